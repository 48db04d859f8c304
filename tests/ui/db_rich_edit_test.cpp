// The notes editor over a real text blob: HTML stored, plain text shown as it is, NULL
// when emptied, refusal on an inspected row, and Enter leaving the editor on a card.
#include "ui/db_rich_edit.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows 1 to 3 hold a plain note with angle brackets and an ampersand, an HTML note, and NULL; next
// is the widget that focus should reach when the editor lets it go.
class DbRichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sub_type 1 with character set win1254 makes the column a text blob that must carry the
        // Turkish letters both ways.
        scratch.run(u"create table urun (id integer not null primary key, "
                    "notlar blob sub_type 1 character set win1254)"_s);
        scratch.run(u"insert into urun values (1, 'Düz metin: <5 adet> & fazlası')"_s);
        scratch.run(u"insert into urun values (2, '<html><body><p><b>Kalın</b> yazı</p>"
                    "</body></html>')"_s);
        scratch.run(u"insert into urun (id) values (3)"_s);
        rows.setSelectSql(u"select * from urun order by id"_s);
        rows.setUpdateTable(u"URUN"_s, u"ID"_s);
        rows.open();

        auto* layout = new QVBoxLayout(&window);
        editor = new ui::DbRichEdit(&window);
        editor->bind(rows, u"NOTLAR"_s);
        layout->addWidget(editor);
        next = new QLineEdit(&window);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // Focus and key tests need the window active, not merely shown.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Posts and commits the current edit first, then reads through a separate transaction.
    QVariant committed(int id) {
        rows.post();
        transaction.commitRetaining();
        db::Transaction reader(scratch.connection());
        return db::scalar(reader, u"select notlar from urun where id = %1"_s.arg(id));
    }

    test::ScratchDatabase scratch;
    db::Transaction transaction{scratch.connection()};
    db::Dataset rows{transaction};
    QWidget window;
    ui::DbRichEdit* editor = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(DbRichEditTest, ShowsPlainTextAsItIsAndHtmlFormatted) {
    // Angle brackets in a plain note are text, not markup.
    EXPECT_EQ(editor->toPlainText(), u"Düz metin: <5 adet> & fazlası"_s);
    rows.next();
    EXPECT_EQ(editor->toPlainText(), u"Kalın yazı"_s);
    QTextCursor cursor(editor->document());
    // After one step the cursor's character format is that of the first letter of Kalın, which the
    // HTML marks bold.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    rows.next();
    EXPECT_TRUE(editor->toPlainText().isEmpty());
}

TEST_F(DbRichEditTest, TypedTextIsStoredAsHtmlThatReadsBack) {
    rows.last();
    editor->setFocus();
    QTest::keyClicks(editor, u"Raf 3"_s);
    // Ctrl+B switches bold on for what is typed next, so only " dikkat" is bold.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, u" dikkat"_s);
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    const QString stored = committed(3).toString();
    EXPECT_TRUE(Qt::mightBeRichText(stored)) << stored.toStdString();

    // Shown again from the database: the same words, the last one bold.
    rows.close();
    // Closing and reopening reloads the note from the database, not from the editor.
    rows.open();
    rows.last();
    EXPECT_EQ(editor->toPlainText(), u"Raf 3 dikkat"_s);
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // Position 2 lies inside Raf, typed before bold was switched on.
    cursor.setPosition(2);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(DbRichEditTest, EmptiedEditorStoresNull) {
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // Deleting every character must store NULL, not an empty HTML document.
    EXPECT_TRUE(committed(1).isNull());
}

TEST_F(DbRichEditTest, InspectedRowRefusesTyping) {
    rows.setCanModify(false);
    rows.next(); // an inspected record is shown read-only
    editor->setFocus();
    QTest::keyClicks(editor, u"x"_s);
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_EQ(editor->toPlainText(), u"Kalın yazı"_s);
}

TEST_F(DbRichEditTest, EnterMovesOnOnlyWhereAsked) {
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // Without the option, Return inserts a paragraph break, turning the one-block note into two
    // blocks.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->document()->blockCount(), 2);

    editor->setEnterMovesFocus(true);
    // With it, Return hands focus to next and adds no block; Tab moves focus on as well.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(editor->document()->blockCount(), 2);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
}

} // namespace
