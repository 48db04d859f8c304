#pragma once

#include <QString>

namespace data {

// The one way the program asks or tells the user something in a message box. Code that
// has no widgets (rights checks, sign-in rules) and every screen call showMessage(); the
// application installs a sink that shows real message boxes, tests install a
// RecordingMessageSink (data/recording_message_sink.h) that records each message and
// answers from a script.

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The button Enter presses: Yes unless a question must not be answered by a hurried
    // Enter (restoring another company's backup).
    MessageAnswer defaultAnswer = MessageAnswer::Yes;

    friend bool operator==(const Message&, const Message&) = default;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer show(const Message& message) = 0;
};

// Installs the sink (not owned; null for none) and returns the one it replaces.
MessageSink* setMessageSink(MessageSink* sink);
MessageSink* messageSink();

// Shows the message through the installed sink. With none installed the message goes to
// standard error and the answer is the cautious one (cautiousAnswer).
MessageAnswer showMessage(const Message& message);
// That cautious answer: Ok, No to a question, Cancel where cancelling is offered.
MessageAnswer cautiousAnswer(const Message& message);

// The question the cards, lists and the document lines ask before deleting the current
// row: "Seçili kaydı silmek istiyor musunuz ?" ("Dikkat", warning, Yes/No). True on Yes.
bool confirmDeletingSelected();

// Installs a sink for the lifetime of the guard and puts the previous one back.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink)
        : m_previous(setMessageSink(&sink)) {}
    ~ScopedMessageSink() { setMessageSink(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};

} // namespace data
