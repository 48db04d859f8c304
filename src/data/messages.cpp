/*
 * Routes every message to the user through one installed sink. setMessageSink swaps the global
 * pointer and returns the previous one, which ScopedMessageSink puts back. showMessage passes the
 * message to the sink. With no sink, it writes title and text to standard error and returns
 * cautiousAnswer. The pointer is never owned here.
 */
#include "data/messages.h"

#include <QTextStream>

#include <cstdio>

namespace data {

namespace {

// The program has one user-interface thread, which alone shows messages.
MessageSink* installedSink = nullptr;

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
    return cautiousAnswer(message);
}

MessageAnswer cautiousAnswer(const Message& message) {
    // Without anyone to answer, a Yes/No question becomes No and a three-button one becomes
    // Cancel, so an unseen question is never answered Yes.
    switch (message.buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

bool confirmDeletingSelected() {
    return showMessage({QStringLiteral("Dikkat"),
                        QStringLiteral("Seçili kaydı silmek istiyor musunuz ?"),
                        MessageIcon::Warning, MessageButtons::YesNo}) == MessageAnswer::Yes;
}

} // namespace data
