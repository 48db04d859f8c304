#pragma once

#include "data/messages.h"

#include <deque>
#include <vector>

namespace data {

// Records every message and answers from a queue of scripted answers; when the queue is
// empty an OK box is answered Ok and a Yes/No question No.
class RecordingMessageSink : public MessageSink {
public:
    MessageAnswer show(const Message& message) override;

    void queueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    std::deque<MessageAnswer> m_answers;
};

} // namespace data
