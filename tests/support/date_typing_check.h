#pragma once

#include "data/recording_message_sink.h"

#include <QDate>
#include <QDateTimeEdit>

#include <functional>

// The ways a user types a date, checked on a date editor of a screen with real key and
// mouse events: every way gives 01.11.2026 and keeps the focus in the editor, also typed
// over a date the editor shows; a date that does not exist is refused with a message;
// Delete empties an editor that may be empty.
namespace test {

struct DateEditorUnderTest {
    QDateTimeEdit* editor = nullptr;
    // The date the screen reads from the editor (its field, its filter); null when empty.
    std::function<QDate()> value;
    bool canBeEmpty = true;
};

// The editor must be shown in the active window. Messages go to `messages`.
void checkDateTyping(const DateEditorUnderTest& subject, data::RecordingMessageSink& messages);

} // namespace test
