/*
 * Checks that data::showMessage sends each message to the sink installed at the time, and that
 * with no sink it returns a default answer: Ok for an Ok-only notice and No for a yes/no question.
 * RecordingMessageSink keeps every message it receives in order and answers from a queue of
 * scripted answers. ScopedMessageSink installs a sink for its own lifetime and puts the previous
 * one back when it is destroyed, so guards can nest. confirmDeletingSelected asks one fixed
 * warning question through the same path and returns true only on Yes.
 */
#include "data/messages.h"
#include "data/recording_message_sink.h"
#include "support/text.h"

#include <gtest/gtest.h>

namespace {

using test::q;

// A notice with only an Ok button; with no sink, and with an empty script, it is answered Ok.
const data::Message notice{q("Bilgi"), q("Kaydedildi."), data::MessageIcon::Information,
                           data::MessageButtons::Ok};
// A yes/no warning, the case where the default answer has to be the cautious No.
const data::Message question{q("Dikkat"), q("Silinsin mi?"), data::MessageIcon::Warning,
                             data::MessageButtons::YesNo};

TEST(MessagesTest, WithoutSinkTheCautiousAnswerIsGiven) {
    // This needs every earlier test's guard to have restored the null sink; a sink left installed
    // would turn these defaults into recorded answers.
    ASSERT_EQ(data::messageSink(), nullptr);
    EXPECT_EQ(data::showMessage(notice), data::MessageAnswer::Ok);
    EXPECT_EQ(data::showMessage(question), data::MessageAnswer::No);
}

TEST(MessagesTest, RecordingSinkRecordsAndAnswersFromItsScript) {
    data::RecordingMessageSink sink;
    const data::ScopedMessageSink installed(sink);
    sink.queueAnswer(data::MessageAnswer::Yes);
    EXPECT_EQ(data::showMessage(question), data::MessageAnswer::Yes);
    // The one queued Yes was taken by the previous call, so this call gets the same No as when no
    // sink is installed.
    EXPECT_EQ(data::showMessage(question), data::MessageAnswer::No); // script used up
    EXPECT_EQ(data::showMessage(notice), data::MessageAnswer::Ok);
    // Messages answered from the empty script are recorded too, all three in the order they were
    // shown.
    ASSERT_EQ(sink.messages().size(), 3u);
    EXPECT_EQ(sink.messages()[0], question);
    EXPECT_EQ(sink.messages()[2], notice);
}

TEST(MessagesTest, GuardsRestoreThePreviousSinkInOrder) {
    data::RecordingMessageSink outer;
    data::RecordingMessageSink inner;
    {
        // Guards are destroyed in reverse order: the inner one restores outer, then outer restores
        // null, and each message reaches only the sink current when it was shown.
        const data::ScopedMessageSink first(outer);
        {
            const data::ScopedMessageSink second(inner);
            data::showMessage(notice);
        }
        EXPECT_EQ(data::messageSink(), &outer);
        data::showMessage(question);
    }
    EXPECT_EQ(data::messageSink(), nullptr);
    EXPECT_EQ(inner.messages().size(), 1u);
    ASSERT_EQ(outer.messages().size(), 1u);
    EXPECT_EQ(outer.messages()[0], question);
}

} // namespace

namespace {

// Answers are taken from the queue in order, one per question: the first call gets Yes and the
// second gets No.
TEST(MessagesTest, TheDeletionQuestionIsTrueOnlyOnYes) {
    data::RecordingMessageSink sink;
    const data::ScopedMessageSink scoped(sink);
    sink.queueAnswer(data::MessageAnswer::Yes);
    sink.queueAnswer(data::MessageAnswer::No);
    EXPECT_TRUE(data::confirmDeletingSelected());
    EXPECT_FALSE(data::confirmDeletingSelected());
    const data::Message asked{QStringLiteral("Dikkat"),
                              QStringLiteral("Seçili kaydı silmek istiyor musunuz ?"),
                              data::MessageIcon::Warning, data::MessageButtons::YesNo};
    // Both calls must show exactly the same message: title, text, icon and buttons.
    EXPECT_EQ(sink.messages(), (std::vector<data::Message>{asked, asked}));
}

} // namespace
