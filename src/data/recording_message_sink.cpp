/*
 * Each message is recorded before it is answered. Queued answers are used in order, once each;
 * after that, cautiousAnswer decides.
 */
#include "data/recording_message_sink.h"

namespace data {

MessageAnswer RecordingMessageSink::show(const Message& message) {
    m_messages.push_back(message);
    if (m_answers.empty())
        return cautiousAnswer(message);
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace data
