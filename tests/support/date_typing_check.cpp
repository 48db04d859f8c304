#include "support/date_typing_check.h"

#include "support/screen_driver.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace test {

namespace {

// A click into the middle of the editor's text, where the month is: no section chosen by
// the keyboard first.
void clickIntoText(QDateTimeEdit& editor) {
    // Keys go where the focus is only in the active window.
    if (!editor.window()->isActiveWindow()) {
        editor.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.window()));
    }
    const QPoint point(editor.width() / 4, editor.height() / 2);
    QWidget* target = editor.childAt(point); // the editor's line of text
    if (!target)
        target = &editor;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&editor, point));
    if (!editor.hasFocus()) // the window still being activated
        editor.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return editor.hasFocus(); }));
}

struct TypedCase {
    QString keys;
    bool completeAtOnce; // a four-digit year: taken without leaving the editor
};

} // namespace

void checkDateTyping(const DateEditorUnderTest& subject, data::RecordingMessageSink& messages) {
    QDateTimeEdit& editor = *subject.editor;
    const QDate expected(2026, 11, 1);
    const QDate other(2024, 3, 15);
    const TypedCase cases[] = {{u"01.11.2026"_s, true}, {u"1.11.2026"_s, true},
                               {u"01112026"_s, true},   {u"1.11.26"_s, false},
                               {u"011126"_s, false},    {u"01/11/2026"_s, true}};
    for (const bool overFilledDate : {false, true}) {
        for (const TypedCase& typed : cases) {
            SCOPED_TRACE(
                (typed.keys + (overFilledDate ? u" over 15.03.2024"_s : u""_s)).toStdString());
            clickIntoText(editor);
            if (overFilledDate) {
                typeText(u"15.03.2024"_s);
                ASSERT_EQ(subject.value(), other);
            } else if (subject.canBeEmpty) {
                press(Qt::Key_Delete);
                ASSERT_FALSE(subject.value().isValid());
            }
            clickIntoText(editor);
            typeText(typed.keys);
            EXPECT_TRUE(editor.hasFocus()) << "the date went on into another field";
            if (typed.completeAtOnce) {
                EXPECT_EQ(subject.value(), expected);
                EXPECT_EQ(editor.text(), u"01.11.2026"_s);
            }
            press(Qt::Key_Tab);
            EXPECT_EQ(subject.value(), expected);
            EXPECT_EQ(editor.date(), expected);
        }
    }
    EXPECT_TRUE(messages.messages().empty());

    // A date that does not exist: refused, the editor keeps its date.
    clickIntoText(editor);
    typeText(u"31.02.2026"_s);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().text, u"'31.02.2026' geçerli bir tarih değil."_s);
    EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Warning);
    EXPECT_EQ(subject.value(), expected);
    EXPECT_EQ(editor.text(), u"01.11.2026"_s);
    EXPECT_TRUE(editor.hasFocus());
    messages.clear();
    // Also when a two-digit year leaves it open until the editor is left.
    typeText(u"30.2.26"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(subject.value(), expected);
    messages.clear();

    // Escape gives back the date shown before typing.
    clickIntoText(editor);
    typeText(u"05.0"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(editor.text(), u"01.11.2026"_s);
    EXPECT_EQ(subject.value(), expected);

    if (subject.canBeEmpty) {
        clickIntoText(editor);
        press(Qt::Key_Delete);
        EXPECT_FALSE(subject.value().isValid());
        EXPECT_EQ(editor.text().trimmed(), QString());
        // Delete in the middle of typing empties as well.
        clickIntoText(editor);
        typeText(u"05.0"_s);
        press(Qt::Key_Delete);
        EXPECT_FALSE(subject.value().isValid());
        EXPECT_EQ(editor.text().trimmed(), QString());
    }
}

} // namespace test
