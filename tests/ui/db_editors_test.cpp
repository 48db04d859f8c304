/*
 * Tests the data-bound editors (text, memo, number, date, time, timestamp, check box and masked
 * text) against a scratch table, using GoogleTest and QTest. The fixture creates a table with one
 * full row and one all-NULL row and opens a dataset on it. It places each editor in a window
 * beside a plain line edit that takes focus away. Tests drive the editors with real key and mouse
 * events, then check the dataset's current value and, through expectStored, what a post actually
 * wrote. Parameterised suites run one scenario over every editor kind: following the row, refusing
 * changes, and converting numbers, check texts and masks.
 */
#include "ui/db_check_box.h"
#include "ui/db_date_edit.h"
#include "ui/db_date_time_edit.h"
#include "ui/db_mask_edit.h"
#include "ui/db_memo.h"
#include "ui/db_number_edit.h"
#include "ui/db_text_edit.h"
#include "ui/db_time_edit.h"
#include "ui/input_mask_text.h"

#include "data/messages.h"
#include "data/number_format.h"
#include "data/recording_message_sink.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "db/value_compare.h"
#include "support/date_typing_check.h"
#include "support/scratch_database.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Builds an exact decimal as units scaled down by 10^scale, so decimal(12345, 1) is 1234.5, the
// price stored in row 1; comparisons go through db::sameValue.
QVariant decimal(std::int64_t units, int scale) {
    return QVariant::fromValue(db::Decimal(units, scale));
}

// QTest::keyClicks knows only ASCII keys; Turkish letters are sent with their text.
void typeText(QWidget* widget, const QString& text) {
    // Walks UTF-16 code units: ASCII uses keyClick, anything else is sent with its own text and
    // its upper-case form as key code, e.g. 'ç' goes as key 'Ç' carrying text "ç".
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// A card-like table: row 1 holds a value in every column, row 2 none.
class DbEditorTest : public ::testing::Test {
public:
    // Row 1 gets a value in every column and row 2 only its key, so each test can compare a filled
    // row with an all-NULL one; the sequence restarts at 10 so appended rows get ids clear of 1
    // and 2.
    void SetUp() override {
        scratch.run(u"create table kart (id integer not null primary key, "
                    "adi varchar(10) character set win1254, "
                    "aciklama varchar(250) character set win1254, "
                    "notlar blob sub_type 1 character set win1254, "
                    "fiyat numeric(18,6), miktar numeric(18,4), adet integer, "
                    "tarih date, saat time, kayit timestamp, "
                    "ekle varchar(5) character set win1254, "
                    "gsm varchar(13) character set win1254)"_s);
        scratch.run(u"create sequence gen_kart_id"_s);
        scratch.run(u"alter sequence gen_kart_id restart with 10"_s);
        scratch.run(u"insert into kart values (1, 'Kalem', 'Mavi', 'Not bir', 1234.5, 12.6, 3, "
                    "'2024-03-15', '10:20:30', '2024-03-15 10:20:30', 'True', "
                    "'(532)555-0104')"_s);
        scratch.run(u"insert into kart (id) values (2)"_s);
        // The update table, key column and sequence let the dataset post edits and number appended
        // rows; it is opened before any editor is bound, since tests expect an editor to show row
        // 1 right after bind.
        rows.setSelectSql(u"select * from kart order by id"_s);
        rows.setUpdateTable(u"KART"_s, u"ID"_s, u"GEN_KART_ID"_s);
        rows.open();

        auto* layout = new QVBoxLayout(&window);
        // elsewhere is the first widget in the layout and the target of leave(), so an editor can
        // lose focus as if the user had tabbed away.
        elsewhere = new QLineEdit(&window);
        elsewhere->setObjectName(u"elsewhere"_s);
        layout->addWidget(elsewhere);
    }

    // Constructs Editor from the extra arguments followed by the window as parent, binds it, then
    // lays it out; the window owns it. For example add<ui::DbTimeEdit>(u"SAAT"_s, u"HH:mm"_s)
    // calls DbTimeEdit("HH:mm", &window).
    template <typename Editor, typename... Args> Editor* add(const QString& field, Args&&... args) {
        auto* editor = new Editor(std::forward<Args>(args)..., &window);
        editor->bind(rows, field);
        window.layout()->addWidget(editor);
        return editor;
    }

    // ASSERT inside this void helper returns only from the helper; tests that then focus an editor
    // rely on the window being active for hasFocus to be true.
    void showWindow() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // As the user reaches a field with Tab: a line editor has its text selected, a date
    // editor its first section.
    static void tabInto(QWidget& editor) {
        // TabFocusReason, not a plain setFocus, is what makes a line edit select all its text and
        // a date edit its first section, so the next keys replace what is shown.
        editor.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(editor.hasFocus());
    }

    // Taking focus away ends editing; number and date editors are expected to write their typed
    // value at this point, as on Enter.
    void leave() { elsewhere->setFocus(Qt::TabFocusReason); }

    // Reads through the same transaction as the dataset, so it sees what post() wrote; the column
    // name is pasted into the SQL, so it must be a plain column of kart.
    QVariant stored(const QString& column, int id = 1) {
        return db::scalar(transaction, u"select %1 from kart where id = %2"_s.arg(column).arg(id));
    }

    // Posts the row and checks what reached the database.
    void expectStored(const QString& column, const QVariant& expected, int id = 1) {
        // Posts first so values still held in the dataset reach the table before the query; on a
        // mismatch the message names the column and the value actually found.
        rows.post();
        const QVariant actual = stored(column, id);
        EXPECT_TRUE(db::sameValue(actual, expected))
            << column.toStdString() << ": " << actual.toString().toStdString();
    }

    // Members build in this order: database, transaction, dataset on it, then a sink that collects
    // messages for the test's lifetime. Because window comes after rows, it and the editors it
    // owns are destroyed before the dataset they are bound to.
    test::ScratchDatabase scratch;
    db::Transaction transaction{scratch.connection()};
    db::Dataset rows{transaction};
    data::RecordingMessageSink messages;
    data::ScopedMessageSink messageSink{messages};
    QWidget window;
    QLineEdit* elsewhere = nullptr;
};

// --- Showing the current row ------------------------------------------------------------

// One editor of each kind, with what it shows.
struct ShownCase {
    // name becomes the test-name suffix; make builds and binds the editor, shown reads what it
    // displays.
    const char* name;
    std::function<QWidget*(DbEditorTest&)> make;
    std::function<QString(QWidget*)> shown;
    QString full;  // row 1
    QString empty; // row 2: NULL
};

class EditorShowsTheRow : public DbEditorTest, public ::testing::WithParamInterface<ShownCase> {};

// Walks row 1, row 2 and back, an edit and cancel made through the dataset, and a close and
// reopen, expecting the display to follow each step. setValue finds the field through the editor's
// object name, which editorOf sets to the field name.
TEST_P(EditorShowsTheRow, FollowsMovesChangesCancelAndClose) {
    const ShownCase& c = GetParam();
    QWidget* editor = c.make(*this);
    const auto shown = [&] { return c.shown(editor); };
    EXPECT_EQ(shown(), c.full);
    rows.next();
    EXPECT_EQ(shown(), c.empty);
    rows.prior();
    EXPECT_EQ(shown(), c.full);
    // A change made elsewhere (another editor, a command) shows at once, and so does its
    // cancel.
    rows.edit();
    rows.setValue(editor->objectName(), QVariant());
    EXPECT_EQ(shown(), c.empty);
    rows.cancel();
    EXPECT_EQ(shown(), c.full);
    // A closed dataset is expected to show like a NULL field.
    rows.close();
    EXPECT_EQ(shown(), c.empty);
    rows.open();
    EXPECT_EQ(shown(), c.full);
}

// Returns a factory because the parameters are built before any fixture exists; it names the
// editor after the field and applies setUp (a mask or number format) before bind, so the first
// shown text already uses it. The editor is not laid out; RefusedChanges adds it itself.
template <typename Editor>
std::function<QWidget*(DbEditorTest&)> editorOf(const QString& field,
                                                std::function<void(Editor&)> setUp = {}) {
    return [field, setUp](DbEditorTest& test) -> QWidget* {
        auto* editor = new Editor(&test.window);
        editor->setObjectName(field);
        if (setUp)
            setUp(*editor);
        editor->bind(test.rows, field);
        return editor;
    };
}

template <typename Widget>
std::function<QString(QWidget*)> shownBy(QString (Widget::*text)() const) {
    // Wraps a const QString getter such as &QLineEdit::text as a function of QWidget*; the
    // static_cast assumes the editor derives from Widget.
    return [text](QWidget* editor) { return (static_cast<Widget*>(editor)->*text)(); };
}

// Date, time and timestamp editors are all read through QDateTimeEdit, so each must derive from
// it.
QString spinBoxText(QWidget* editor) {
    // An empty field shows a blank in place of the value.
    return static_cast<QDateTimeEdit*>(editor)->text().trimmed();
}

// Turns the tick state into words so check boxes fit the same QString comparison as the text
// editors.
QString tickText(QWidget* editor) {
    return static_cast<QCheckBox*>(editor)->isChecked() ? u"ticked"_s : u"clear"_s;
}

// In a Qt input mask, 0 requires a digit, 9 allows one and ";_" shows unfilled places as
// underscores, so a NULL value shows as (___)___-____.
void setGsmMask(ui::DbMaskEdit& edit) {
    edit.setInputMask(u"(000)999-9999;_"_s);
}

// For 1234.5 the number case expects "1.234,50 ": the dot groups thousands, the comma marks
// decimals and the shown text ends in a blank. Only the check box and the masked edit show
// something other than an empty text for NULL.
INSTANTIATE_TEST_SUITE_P(
    Editors, EditorShowsTheRow,
    ::testing::Values(
        ShownCase{"text", editorOf<ui::DbTextEdit>(u"ADI"_s), shownBy(&QLineEdit::text), u"Kalem"_s,
                  QString()},
        ShownCase{"memo", editorOf<ui::DbMemo>(u"NOTLAR"_s), shownBy(&QPlainTextEdit::toPlainText),
                  u"Not bir"_s, QString()},
        ShownCase{"number",
                  editorOf<ui::DbNumberEdit>(u"FIYAT"_s,
                                             [](ui::DbNumberEdit& edit) {
                                                 edit.setFormat(new data::NumberFormat(
                                                     data::NumberFormat::moneyMaxDecimals, 2,
                                                     &edit));
                                             }),
                  shownBy(&QLineEdit::text), u"1.234,50 "_s, QString()},
        ShownCase{"date", editorOf<ui::DbDateEdit>(u"TARIH"_s), spinBoxText, u"15.03.2024"_s,
                  QString()},
        ShownCase{"time", editorOf<ui::DbTimeEdit>(u"SAAT"_s), spinBoxText, u"10:20:30"_s,
                  QString()},
        ShownCase{"timestamp", editorOf<ui::DbDateTimeEdit>(u"KAYIT"_s), spinBoxText,
                  u"15.03.2024 10:20:30"_s, QString()},
        ShownCase{"check", editorOf<ui::DbCheckBox>(u"EKLE"_s), tickText, u"ticked"_s, u"clear"_s},
        ShownCase{"mask", editorOf<ui::DbMaskEdit>(u"GSM"_s, setGsmMask),
                  shownBy(&QLineEdit::displayText), u"(532)555-0104"_s, u"(___)___-____"_s}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// --- Text and memo ----------------------------------------------------------------------

TEST_F(DbEditorTest, TextEditWritesEachKeystrokeAndNullWhenEmptied) {
    // Six keystrokes must put the dataset in Edit and set the field before any post; emptying the
    // text must then give NULL, not an empty string.
    auto* edit = add<ui::DbTextEdit>(u"ADI"_s);
    showWindow();
    tabInto(*edit);
    typeText(edit, u"Defter"_s);
    // Written before any post, so a save button that posts misses nothing.
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    EXPECT_EQ(rows.value(u"ADI"_s).toString(), u"Defter"_s);
    expectStored(u"ADI"_s, u"Defter"_s);

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(rows.value(u"ADI"_s).isNull());
    expectStored(u"ADI"_s, QVariant());
}

TEST_F(DbEditorTest, TextEditTakesNoMoreCharactersThanTheFieldHolds) {
    auto* edit = add<ui::DbTextEdit>(u"ADI"_s);
    // maxLength comes from the varchar(10) column, so the 21-character text keeps only its first
    // ten characters, "Çok uzun b".
    EXPECT_EQ(edit->maxLength(), 10);
    showWindow();
    tabInto(*edit);
    typeText(edit, u"Çok uzun bir ürün adı"_s);
    expectStored(u"ADI"_s, u"Çok uzun b"_s);
}

TEST_F(DbEditorTest, FirstKeystrokeIntoAnEmptyTableAppendsTheRow) {
    // The delete runs outside the dataset, so the dataset is reread before checking that it is
    // empty.
    scratch.run(u"delete from kart"_s);
    rows.fullRefresh();
    ASSERT_TRUE(rows.isEmpty());
    // The first keystroke must append a row; its id comes from the sequence, so it is read back
    // from the dataset rather than assumed.
    auto* edit = add<ui::DbTextEdit>(u"ADI"_s);
    showWindow();
    tabInto(*edit);
    typeText(edit, u"Yeni"_s);
    // The new row must not wipe out what is being typed.
    EXPECT_EQ(edit->text(), u"Yeni"_s);
    EXPECT_EQ(rows.state(), db::Dataset::State::Insert);
    expectStored(u"ADI"_s, u"Yeni"_s, rows.value(u"ID"_s).toInt());
}

TEST_F(DbEditorTest, ReadOnlyLookFollowsWhetherTheRowCanChange) {
    // The test expects an appended row to stay editable until it is posted, after which the editor
    // turns read-only again, and a closed dataset to look read-only too.
    rows.setCanModify(false); // inspection: existing rows stay as they are, new ones may come
    auto* edit = add<ui::DbTextEdit>(u"ADI"_s);
    EXPECT_TRUE(edit->isReadOnly());
    rows.append();
    EXPECT_FALSE(edit->isReadOnly());
    showWindow();
    tabInto(*edit);
    typeText(edit, u"Yeni"_s);
    const int id = rows.value(u"ID"_s).toInt();
    expectStored(u"ADI"_s, u"Yeni"_s, id);
    EXPECT_TRUE(edit->isReadOnly());
    rows.close();
    EXPECT_TRUE(edit->isReadOnly());
}

// Runs over a text blob and a varchar(250) column so both column kinds must hold multi-line text.
class MemoTest : public DbEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MemoTest, WritesLinesAndNullWhenEmptied) {
    const QString field = QString::fromLatin1(GetParam());
    auto* memo = add<ui::DbMemo>(field);
    showWindow();
    tabInto(*memo);
    memo->selectAll();
    typeText(memo, u"Birinci satır"_s);
    // Return inserts a line break, which reaches the stored text as "\n" between the two lines.
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, u"İkinci"_s);
    expectStored(field, u"Birinci satır\nİkinci"_s);

    memo->selectAll();
    // Delete on a full selection empties the memo, and the field must then be NULL.
    QTest::keyClick(memo, Qt::Key_Delete);
    expectStored(field, QVariant());
}

INSTANTIATE_TEST_SUITE_P(TextBlobAndLongText, MemoTest, ::testing::Values("NOTLAR", "ACIKLAMA"));

// --- Numbers ----------------------------------------------------------------------------

TEST_F(DbEditorTest, NumberEditShowsTheSharedFormatAndDrawsAgainWhenItChanges) {
    // The format lives outside the editor and can be shared; changing its decimals must redraw the
    // editor at once, e.g. 3 decimals show 1234.5 as 1.234,500 with its blank.
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    auto* edit = add<ui::DbNumberEdit>(u"FIYAT"_s);
    edit->setFormat(&money);
    showWindow();
    EXPECT_EQ(edit->text(), u"1.234,50 "_s);
    money.setDecimals(3);
    EXPECT_EQ(edit->text(), u"1.234,500 "_s);

    // While the user is in it, the edit format; the whole-number one has no trailing blank.
    tabInto(*edit);
    // With 0 decimals 1234.5 rounds to 1.235 on screen only; the focused edit text drops the
    // trailing blank and regains it on leave.
    money.setDecimals(0);
    EXPECT_EQ(edit->text(), u"1.235"_s);
    leave();
    EXPECT_EQ(edit->text(), u"1.235 "_s);
    // Showing is no change.
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    // The value is still 1234.5 (12345 at scale 1), though the screen shows 1.235.
    EXPECT_TRUE(db::sameValue(rows.value(u"FIYAT"_s), decimal(12345, 1)));

    rows.next();
    // Row 2 holds NULL, shown as an empty text.
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(DbEditorTest, NumberEditWithoutAFormatShowsTheExactValue) {
    // Without a format, numeric(18,4) 12.6 shows as 12,6 with no padded decimals and integer 3 as
    // 3.
    auto* edit = add<ui::DbNumberEdit>(u"MIKTAR"_s);
    EXPECT_EQ(edit->text(), u"12,6"_s);
    auto* whole = add<ui::DbNumberEdit>(u"ADET"_s);
    EXPECT_EQ(whole->text(), u"3"_s);
}

struct TypedNumber {
    // An empty typed text stands for clearing the editor with Backspace instead of typing.
    const char* typed;
    QVariant expected;
};

class NumberTyping : public DbEditorTest, public ::testing::WithParamInterface<TypedNumber> {};

// Tab selects the whole formatted text, so typing replaces it; Enter writes the parsed decimal,
// and the editor then shows the edit form of the new value.
TEST_P(NumberTyping, StoresTheTypedNumberExactly) {
    const TypedNumber& c = GetParam();
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    auto* edit = add<ui::DbNumberEdit>(u"FIYAT"_s);
    edit->setFormat(&money);
    showWindow();
    tabInto(*edit);
    if (*c.typed == '\0')
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        typeText(edit, QString::fromUtf8(c.typed));
    // The first keystroke edits the row; the number is written on Enter.
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    QTest::keyClick(edit, Qt::Key_Return);
    // None of these inputs may raise a message.
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(db::sameValue(rows.value(u"FIYAT"_s), c.expected));
    EXPECT_EQ(edit->text(), money.formatForEdit(c.expected));
    expectStored(u"FIYAT"_s, c.expected);
}

// Each text maps to an exact decimal: "1.234,5" drops the group dot and gives 12345 at scale 1;
// "0,000001" keeps all six decimals of numeric(18,6) although the format shows two; " 7,25 " is
// taken with its blanks; an empty text stores NULL.
INSTANTIATE_TEST_SUITE_P(TurkishNumbers, NumberTyping,
                         ::testing::Values(TypedNumber{"1.234,5", decimal(12345, 1)},
                                           TypedNumber{"12,6", decimal(126, 1)},
                                           TypedNumber{"-0,5", decimal(-5, 1)},
                                           TypedNumber{"1234567", decimal(1234567, 0)},
                                           TypedNumber{"0,000001", decimal(1, 6)},
                                           TypedNumber{" 7,25 ", decimal(725, 2)},
                                           TypedNumber{"", QVariant()}));

// A 0-decimal format shows 8,4 as "8 " but the column keeps 8.4; tabbing back in shows "8", and
// leaving without typing must not write that rounded text back.
TEST_F(DbEditorTest, NumberEditNeverRoundsTheStoredValueToWhatItShows) {
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    auto* edit = add<ui::DbNumberEdit>(u"MIKTAR"_s);
    edit->setFormat(&quantity);
    showWindow();
    tabInto(*edit);
    typeText(edit, u"8,4"_s);
    leave(); // leaving writes, as Enter does
    EXPECT_EQ(edit->text(), u"8 "_s);
    expectStored(u"MIKTAR"_s, decimal(84, 1));

    // Passing through the editor without typing writes nothing back: 8,4 is not made 8.
    tabInto(*edit);
    EXPECT_EQ(edit->text(), u"8"_s);
    leave();
    // Browse after leaving shows that nothing was written.
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_TRUE(db::sameValue(stored(u"MIKTAR"_s), decimal(84, 1)));
}

struct RefusedNumber {
    const char* field;
    const char* typed;
    bool byEnter; // or by leaving the editor
};

class NumberRefusal : public DbEditorTest, public ::testing::WithParamInterface<RefusedNumber> {};

// Each refused text must raise exactly one error naming the text and the field, and put back the
// old value. After Enter the editor still has focus and shows the edit form; after leaving it
// shows the display form.
TEST_P(NumberRefusal, ShowsTheErrorAndKeepsTheOldValue) {
    const RefusedNumber& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    data::NumberFormat format(data::NumberFormat::moneyMaxDecimals, 2);
    auto* edit = add<ui::DbNumberEdit>(field);
    edit->setFormat(&format);
    showWindow();
    const QVariant old = rows.value(field);
    tabInto(*edit);
    typeText(edit, QString::fromUtf8(c.typed));
    if (c.byEnter)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        leave();

    // The application shows the data layer's error in the standard error box.
    ASSERT_EQ(messages.messages().size(), 1u);
    const data::Message& error = messages.messages().front();
    EXPECT_EQ(error.icon, data::MessageIcon::Error);
    // The text says the quoted input is not a valid number for the named field.
    EXPECT_EQ(error.text, u"'%1' %2 alanı için geçerli bir sayı değil."_s.arg(
                              QString::fromUtf8(c.typed), field));
    EXPECT_TRUE(db::sameValue(rows.value(field), old));
    EXPECT_EQ(edit->text(), edit->hasFocus() ? format.formatForEdit(old) : format.format(old));
    // Posting then stores the old value, so a refused text never reaches the table.
    expectStored(field, old);
}

// The dot cases expect "12.6" and "1.23,4", where the dot is not followed by three digits, to be
// refused; "2,5" is refused only because ADET is an integer column.
INSTANTIATE_TEST_SUITE_P(NoNumbers, NumberRefusal,
                         ::testing::Values(RefusedNumber{"FIYAT", "abc", true},
                                           RefusedNumber{"FIYAT", "12a", false},
                                           RefusedNumber{"FIYAT", "1,2,3", true},
                                           // "." groups thousands here; it is no decimal point
                                           RefusedNumber{"FIYAT", "12.6", true},
                                           RefusedNumber{"FIYAT", "1.23,4", false},
                                           // a whole-number column keeps no decimals
                                           RefusedNumber{"ADET", "2,5", true}));

// --- Dates and times --------------------------------------------------------------------

TEST_F(DbEditorTest, DateEditWritesTheTypedDateAndDeleteEmptiesIt) {
    auto* edit = add<ui::DbDateEdit>(u"TARIH"_s);
    // The date editor must offer a calendar popup; eight digits fill day, month and year in turn
    // and show with dots between them.
    EXPECT_TRUE(edit->calendarPopup());
    showWindow();
    tabInto(*edit);
    typeText(edit, u"01022025"_s);
    EXPECT_EQ(edit->text(), u"01.02.2025"_s);
    expectStored(u"TARIH"_s, QDate(2025, 2, 1));

    // Delete empties the whole date, not one section, and writes NULL.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(edit->isNull());
    EXPECT_EQ(edit->text().trimmed(), QString());
    expectStored(u"TARIH"_s, QVariant());
}

TEST_F(DbEditorTest, TypingIntoAnEmptyDateStartsFromToday) {
    // Row 2's date is NULL. A day typed alone is not written yet; Tab then completes it with
    // today's month and year.
    rows.next();
    auto* edit = add<ui::DbDateEdit>(u"TARIH"_s);
    ASSERT_TRUE(edit->isNull());
    showWindow();
    tabInto(*edit);
    // A day alone, taken on leaving: this month's.
    typeText(edit, u"05"_s);
    EXPECT_EQ(edit->text(), u"05"_s);
    EXPECT_TRUE(rows.value(u"TARIH"_s).isNull());
    QTest::keyClick(edit, Qt::Key_Tab);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(rows.value(u"TARIH"_s).toDate(), QDate(today.year(), today.month(), 5));
    tabInto(*edit);
    // Typing eight digits over a filled date replaces all of it.
    typeText(edit, u"05062024"_s);
    expectStored(u"TARIH"_s, QDate(2024, 6, 5), 2);

    // A step from an empty field gives today, not the lowest date there is.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(rows.value(u"TARIH"_s).toDate(), today);
}

// The ways a date is typed into an empty field and over a filled one, Delete, a date that
// does not exist.
TEST_F(DbEditorTest, DateEditTakesADateTypedInEveryUsualWay) {
    rows.next();
    // The shared cases type into this editor and read the result through the dataset. No keystroke
    // may land in the text editor that follows, and the row must post with TARIH NULL afterwards.
    auto* edit = add<ui::DbDateEdit>(u"TARIH"_s);
    auto* after = add<ui::DbTextEdit>(u"ADI"_s);
    showWindow();
    test::checkDateTyping({edit, [this] { return rows.value(u"TARIH"_s).toDate(); }}, messages);
    EXPECT_TRUE(after->text().isEmpty());
    expectStored(u"TARIH"_s, QVariant(), 2);
}

TEST_F(DbEditorTest, AnEmptyDateOnlyClickedStaysEmpty) {
    rows.next();
    auto* edit = add<ui::DbDateEdit>(u"TARIH"_s);
    showWindow();
    // Beside the text, where Qt would step the date back a day.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    // The calendar button: the calendar opens on today.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCalendarWidget* calendar = edit->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    // Closing the popup's window dismisses the calendar without choosing a date, which must leave
    // the field NULL and the dataset in Browse.
    calendar->window()->close();
    leave();
    EXPECT_TRUE(edit->isNull());
    EXPECT_EQ(edit->text().trimmed(), QString());
    EXPECT_TRUE(rows.value(u"TARIH"_s).isNull());
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
}

TEST_F(DbEditorTest, TimeEditWritesTheTypedTimeAndDeleteEmptiesIt) {
    auto* edit = add<ui::DbTimeEdit>(u"SAAT"_s);
    showWindow();
    tabInto(*edit);
    // Six digits fill hours, minutes and seconds: 094512 is 09:45:12.
    typeText(edit, u"094512"_s);
    expectStored(u"SAAT"_s, QTime(9, 45, 12));
    QTest::keyClick(edit, Qt::Key_Delete);
    expectStored(u"SAAT"_s, QVariant());
}

TEST_F(DbEditorTest, TabLeavesDateAndTimeEditorsEmptyOrFilled) {
    auto* time = add<ui::DbTimeEdit>(u"SAAT"_s, u"HH:mm"_s);
    auto* date = add<ui::DbDateEdit>(u"TARIH"_s);
    auto* after = add<ui::DbTextEdit>(u"ADI"_s);
    showWindow();
    // Index 1 is row 2 with empty date and time, index 0 is row 1. On both, Tab and Shift+Tab must
    // move between the three editors rather than between sections inside the date and time
    // editors.
    for (const int row : {1, 0}) { // the second row's date and time are empty
        SCOPED_TRACE(row);
        rows.setCurrentRow(row);
        EXPECT_EQ(time->isNull(), row == 1);
        tabInto(*time);
        QTest::keyClick(time, Qt::Key_Tab);
        EXPECT_TRUE(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_TRUE(after->hasFocus());
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(date->hasFocus());
    }
}

TEST_F(DbEditorTest, TimeEditShowsTheFormatItIsGiven) {
    // The format given to the constructor decides the sections: HH:mm hides the seconds, so
    // 10:20:30 shows as 10:20.
    auto* edit = add<ui::DbTimeEdit>(u"SAAT"_s, u"HH:mm"_s);
    EXPECT_EQ(edit->text(), u"10:20"_s);
    showWindow();
    tabInto(*edit);
    typeText(edit, u"0805"_s);
    EXPECT_EQ(edit->text(), u"08:05"_s);
    // The seconds it does not show are not kept from the old 10:20:30.
    expectStored(u"SAAT"_s, QTime(8, 5));
}

TEST_F(DbEditorTest, DateTimeEditWritesATimestamp) {
    rows.next();
    auto* edit = add<ui::DbDateTimeEdit>(u"KAYIT"_s);
    showWindow();
    tabInto(*edit);
    // Fourteen digits fill the timestamp's day, month, year, hours, minutes and seconds in that
    // order.
    typeText(edit, u"31122024235958"_s);
    expectStored(u"KAYIT"_s, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), 2);
}

// --- Check box --------------------------------------------------------------------------

struct CheckCase {
    QVariant stored;
    bool ticked;
};

class CheckBoxTest : public DbEditorTest, public ::testing::WithParamInterface<CheckCase> {};

// Only the exact text "True" ticks the box: "true", "1" and NULL all show clear. A click and then
// Space each flip the tick and write the opposite text.
TEST_P(CheckBoxTest, OnlyTrueTicksAndAClickWritesTheOtherValue) {
    const CheckCase& c = GetParam();
    // The case's value is posted before the box exists, so its first look comes from binding.
    rows.edit();
    rows.setValue(u"EKLE"_s, c.stored);
    rows.post();
    auto* box = add<ui::DbCheckBox>(u"EKLE"_s, u"Ekle"_s);
    EXPECT_EQ(box->isChecked(), c.ticked);
    showWindow();
    QStyleOptionButton option;
    option.initFrom(box);
    // The click lands at the centre of the indicator rectangle the current style reports, so it
    // hits the box under any style.
    const QPoint indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    EXPECT_EQ(box->isChecked(), !c.ticked);
    expectStored(u"EKLE"_s, c.ticked ? u"False"_s : u"True"_s);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), c.ticked);
    expectStored(u"EKLE"_s, c.ticked ? u"True"_s : u"False"_s);
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, CheckBoxTest,
                         ::testing::Values(CheckCase{u"True"_s, true}, CheckCase{u"False"_s, false},
                                           CheckCase{u"true"_s, false}, CheckCase{u"1"_s, false},
                                           CheckCase{QVariant(), false}));

// --- Masked text ------------------------------------------------------------------------

TEST_F(DbEditorTest, MaskEditStoresTheLiteralsWithTheDigits) {
    // Row 2's GSM is NULL. home(false) puts the cursor on the first digit place, so the ten digits
    // fill the mask; the stored text keeps the parentheses and dash.
    rows.next();
    auto* edit = add<ui::DbMaskEdit>(u"GSM"_s);
    edit->setInputMask(u"(000)999-9999;_"_s);
    showWindow();
    tabInto(*edit);
    edit->home(false);
    typeText(edit, u"5325550104"_s);
    EXPECT_EQ(edit->displayText(), u"(532)555-0104"_s);
    expectStored(u"GSM"_s, u"(532)555-0104"_s, 2);

    // Clearing every digit must store NULL, not the literals alone.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->displayText(), u"(___)___-____"_s);
    expectStored(u"GSM"_s, QVariant(), 2);

    // A position left blank is stored as a blank and shown as the mask's blank again.
    rows.edit();
    // A blank stored in a digit place must show as the mask's underscore.
    rows.setValue(u"GSM"_s, u"(   )555-0104"_s);
    EXPECT_EQ(edit->displayText(), u"(___)555-0104"_s);
}

struct MaskCase {
    const char* mask;
    const char* displayed;
    QVariant stored;
};

// Checks both conversions without a database: maskedStoredValue turns displayed text into the
// stored value, maskedEditorText turns it back into text a line edit with the same mask displays
// identically.
class MaskText : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskText, StoredValueAndEditorTextRoundTrip) {
    const MaskCase& c = GetParam();
    const QString mask = QString::fromUtf8(c.mask);
    EXPECT_EQ(ui::maskedStoredValue(QString::fromUtf8(c.displayed), mask), c.stored);
    QLineEdit edit;
    edit.setInputMask(mask);
    edit.setText(ui::maskedEditorText(c.stored, mask));
    EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.displayed));
}

// Placeholders ('_' or '*') at typed positions become blanks in the stored text, and a mask with
// nothing typed stores NULL; e.g. "(_12)555-0104" stores "( 12)555-0104".
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskText,
    ::testing::Values(MaskCase{"(000)999-9999;_", "(_12)555-0104", u"( 12)555-0104"_s},
                      MaskCase{"(000)999-9999;_", "(___)___-____", QVariant()},
                      // a literal blank stays; only typed positions turn into blanks
                      MaskCase{"00 00;_", "1_ _2", u"1   2"_s},
                      // escaped and case-switched: "\A" is a literal, ">" takes no place
                      MaskCase{">AA\\A-999;*", "TRA-1**", u"TRA-1  "_s},
                      MaskCase{">AA\\A-999;*", "**A-***", QVariant()}));

// --- Read-only and inspection -----------------------------------------------------------

struct RefusedChange {
    const char* name;
    const char* field;
    std::function<QWidget*(DbEditorTest&)> make;
    std::function<QString(QWidget*)> shown;
    // Used only in the read-only-editor variant; the other variant sets the dataset instead.
    std::function<void(QWidget*)> setReadOnly;
    std::function<void(QWidget*)> attempt; // with the editor focused
};

// Every editor kind must offer setReadOnly, the check box included, which a plain QCheckBox does
// not have.
template <typename Editor> std::function<void(QWidget*)> readOnlyOf() {
    return [](QWidget* editor) { static_cast<Editor*>(editor)->setReadOnly(true); };
}

void typeAndEnter(QWidget* editor) {
    typeText(editor, u"5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Types into a section, steps it with Up, then tries Delete, covering the ways a date or time can
// change.
void deleteAndStep(QWidget* editor) {
    typeText(editor, u"01"_s);
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Delete);
}

// Tries the keyboard and a click 8 pixels in from the left at mid-height.
void spaceAndClick(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Space);
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(8, editor->height() / 2));
}

class RefusedChanges : public DbEditorTest,
                       public ::testing::WithParamInterface<std::tuple<RefusedChange, bool>> {};

// Each attempt runs twice: once with the dataset made unmodifiable after the editors exist, once
// with only the editor read-only. Both must refuse silently.
TEST_P(RefusedChanges, LeaveRowAndEditorAsTheyWere) {
    const auto& [c, inspectDataset] = GetParam();
    const QString field = QString::fromLatin1(c.field);
    QWidget* editor = c.make(*this);
    // editorOf does not lay the editor out, so it is added here before showing.
    window.layout()->addWidget(editor);
    if (inspectDataset)
        rows.setCanModify(false); // as an inspecting screen does, after the editors exist
    else
        c.setReadOnly(editor);
    const QVariant old = rows.value(field);
    showWindow();
    tabInto(*editor);
    const QString before = c.shown(editor);
    c.attempt(editor);
    // Refused silently: no error box, no edit mode, nothing written, nothing shown changed.
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_TRUE(db::sameValue(rows.value(field), old));
    EXPECT_EQ(c.shown(editor), before);
}

// Combine pairs each of the seven editor cases with both settings, giving 14 tests named e.g.
// text_InspectedRow and text_ReadOnlyEditor.
INSTANTIATE_TEST_SUITE_P(
    Editors, RefusedChanges,
    ::testing::Combine(
        ::testing::Values(
            RefusedChange{"text", "ADI", editorOf<ui::DbTextEdit>(u"ADI"_s),
                          shownBy(&QLineEdit::text), readOnlyOf<ui::DbTextEdit>(), typeAndEnter},
            RefusedChange{"memo", "NOTLAR", editorOf<ui::DbMemo>(u"NOTLAR"_s),
                          shownBy(&QPlainTextEdit::toPlainText), readOnlyOf<ui::DbMemo>(),
                          typeAndEnter},
            RefusedChange{"number", "FIYAT", editorOf<ui::DbNumberEdit>(u"FIYAT"_s),
                          shownBy(&QLineEdit::text), readOnlyOf<ui::DbNumberEdit>(), typeAndEnter},
            RefusedChange{"date", "TARIH", editorOf<ui::DbDateEdit>(u"TARIH"_s), spinBoxText,
                          readOnlyOf<ui::DbDateEdit>(), deleteAndStep},
            RefusedChange{"time", "SAAT", editorOf<ui::DbTimeEdit>(u"SAAT"_s), spinBoxText,
                          readOnlyOf<ui::DbTimeEdit>(), deleteAndStep},
            RefusedChange{"check", "EKLE", editorOf<ui::DbCheckBox>(u"EKLE"_s), tickText,
                          readOnlyOf<ui::DbCheckBox>(), spaceAndClick},
            RefusedChange{"mask", "GSM", editorOf<ui::DbMaskEdit>(u"GSM"_s, setGsmMask),
                          shownBy(&QLineEdit::displayText), readOnlyOf<ui::DbMaskEdit>(),
                          typeAndEnter}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_InspectedRow" : "_ReadOnlyEditor");
    });

// --- Look -------------------------------------------------------------------------------

// A card-like form with one editor of each kind, for looking at: run with
// DEPO_SCREENSHOT_DIR set.
TEST_F(DbEditorTest, Screenshot) {
    // Skips unless the variable names a folder; otherwise it builds a separate form and saves one
    // grab on row 1 (filled) and one on row 2 (empty).
    const QString folder = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "DEPO_SCREENSHOT_DIR not set";
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);
    QWidget form;
    form.setWindowTitle(u"Düzenleyiciler"_s);
    auto* layout = new QFormLayout(&form);
    const auto row = [&](const QString& caption, QWidget* editor) {
        layout->addRow(caption, editor);
        return editor;
    };
    // row() returns the editor it laid out, so the cast back lets it be bound in the same
    // statement.
    static_cast<ui::DbTextEdit*>(row(u"Ürün Adı :"_s, new ui::DbTextEdit(&form)))
        ->bind(rows, u"ADI"_s);
    auto* price = new ui::DbNumberEdit(&form);
    price->setFormat(&money);
    price->bind(rows, u"FIYAT"_s);
    row(u"Alış Fiyatı :"_s, price);
    auto* minimum = new ui::DbNumberEdit(&form);
    minimum->setFormat(&quantity);
    minimum->bind(rows, u"MIKTAR"_s);
    row(u"Minimum Miktar :"_s, minimum);
    static_cast<ui::DbDateEdit*>(row(u"Evrak Tarihi :"_s, new ui::DbDateEdit(&form)))
        ->bind(rows, u"TARIH"_s);
    static_cast<ui::DbTimeEdit*>(row(u"Saat :"_s, new ui::DbTimeEdit(u"HH:mm"_s, &form)))
        ->bind(rows, u"SAAT"_s);
    auto* gsm = new ui::DbMaskEdit(&form);
    gsm->setInputMask(u"(000)999-9999;_"_s);
    gsm->bind(rows, u"GSM"_s);
    row(u"Gsm No :"_s, gsm);
    static_cast<ui::DbCheckBox*>(row(u"Yetki :"_s, new ui::DbCheckBox(u"Ekle"_s, &form)))
        ->bind(rows, u"EKLE"_s);
    static_cast<ui::DbMemo*>(row(u"Notlar :"_s, new ui::DbMemo(&form)))->bind(rows, u"NOTLAR"_s);
    // Sized before showing so both grabs come out the same size.
    form.resize(420, 330);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // mkpath creates the folder with any missing parents and fails the test if it cannot.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(form.grab().save(folder + u"/db_editors_full.png"_s));
    // Moving to row 2 updates the bound editors, so the second grab shows the empty row.
    rows.next();
    ASSERT_TRUE(form.grab().save(folder + u"/db_editors_empty.png"_s));
}

} // namespace
