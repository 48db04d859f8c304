#include "data/messages.h"

#include <QTextStream>

#include <cstdio>

namespace data {

namespace {

// The program has one user-interface thread, which alone shows messages.
MessageSink* installedSink = nullptr;

MessageAnswer defaultAnswer(const Message& message) {
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

MessageSink* setMessageSink(MessageSink* sink) {
    MessageSink* previous = installedSink;
    installedSink = sink;
    return previous;
}

MessageSink* messageSink() {
    return installedSink;
}

MessageAnswer showMessage(const Message& message) {
    if (installedSink)
        return installedSink->show(message);
    QTextStream err(stderr);
    err << message.title << QStringLiteral(": ") << message.text << Qt::endl;
    return defaultAnswer(message);
}

MessageAnswer RecordingMessageSink::show(const Message& message) {
    m_messages.push_back(message);
    if (m_answers.empty())
        return defaultAnswer(message);
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool confirmDeletingSelected() {
    return showMessage({QStringLiteral("Dikkat"),
                        QStringLiteral("Seçili kaydı silmek istiyor musunuz ?"),
                        MessageIcon::Warning, MessageButtons::YesNo}) == MessageAnswer::Yes;
}

} // namespace data
