/*
 * Tests for ui::DbComboBox and ui::DbLookupCombo bound to a field of a db::Dataset, run against a
 * scratch database the fixture fills. Each test binds a box to the ayar rows and drives it from
 * both sides. It moves or edits the dataset and checks what the box shows, and it types or chooses
 * in the box and checks the dataset's state and stored value. The look-up tests also take their
 * item list from a second dataset over depo. Most keyboard tests show the box and wait until it is
 * exposed before sending keys, so the box can take the focus.
 */
#include "ui/db_combo_box.h"
#include "ui/db_lookup_combo.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A settings-like table with two rows and a look-up list of warehouses.
class BoundEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ayar row 1 names depot 10 (Merkez); row 2 names depot 99, which no depo row has, so the
        // look-up tests can show a key missing from the list.
        scratch.run(u"create table ayar (id integer not null primary key, ondalik integer, "
                    "depo_id integer)"_s);
        scratch.run(u"create sequence gen_ayar_id"_s);
        scratch.run(u"create table depo (id integer not null primary key, depo_adi varchar(40))"_s);
        scratch.run(u"insert into ayar values (1, 2, 10)"_s);
        scratch.run(u"insert into ayar values (2, 4, 99)"_s);
        scratch.run(u"insert into depo values (10, 'Merkez')"_s);
        scratch.run(u"insert into depo values (20, 'Şube')"_s);
        rows.setSelectSql(u"select * from ayar order by id"_s);
        // GEN_AYAR_ID is given as the sequence for new rows;
        // FirstChangeOfAnEmptyTableAppendsItsRow expects ID to be filled as soon as the row is
        // appended.
        rows.setUpdateTable(u"AYAR"_s, u"ID"_s, u"GEN_AYAR_ID"_s);
        depots.setSelectSql(u"select * from depo order by id"_s);
        // Both datasets are open before any test binds a box, so the bind itself must show the
        // current row.
        rows.open();
        depots.open();
    }

    // A change made in the box with the keyboard: Down chooses the next item.
    static void chooseNext(QComboBox& box) {
        // Without the focus the key click would not reach the box.
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Down);
    }

    test::ScratchDatabase scratch;
    // Members are built in the order declared: the database first, then the transaction on its
    // connection, then the two datasets on it; they are destroyed in reverse.
    db::Transaction transaction{scratch.connection()};
    db::Dataset rows{transaction};
    db::Dataset depots{transaction};
};

TEST_F(BoundEditorTest, ComboFollowsTheCurrentRowAndItsChanges) {
    ui::DbComboBox box;
    box.setFixedItems({u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    box.bind(&rows, u"ONDALIK"_s);
    EXPECT_EQ(box.currentText(), u"2"_s);
    rows.next();
    // next() moves to row 2, whose ONDALIK is 4.
    EXPECT_EQ(box.currentText(), u"4"_s);
    // A change written by someone else shows at once, and so does its cancel.
    rows.edit();
    rows.setValue(u"ONDALIK"_s, 1);
    EXPECT_EQ(box.currentText(), u"1"_s);
    rows.cancel();
    EXPECT_EQ(box.currentText(), u"4"_s);
    rows.close();
    // A closed dataset leaves the box with no item chosen.
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(BoundEditorTest, ChoosingAnItemEditsTheRowAndWritesTheValue) {
    ui::DbComboBox box;
    box.setFixedItems({u"0"_s, u"1"_s, u"2"_s, u"3"_s});
    box.bind(&rows, u"ONDALIK"_s);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The current item is "2" (row 1's ONDALIK), so Down chooses "3", and the row enters Edit with
    // 3 written at once.
    chooseNext(box);
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    EXPECT_EQ(rows.value(u"ONDALIK"_s).toInt(), 3);
    EXPECT_EQ(box.currentText(), u"3"_s);
}

TEST_F(BoundEditorTest, TypedTextIsWrittenByCommitAndRefusedWhenNoNumber) {
    ui::DbComboBox box;
    box.setEditable(true);
    box.setFixedItems({u"0"_s, u"1"_s, u"2"_s});
    box.bind(&rows, u"ONDALIK"_s);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    // Backspace empties the text "2"; that first change puts the row in Edit while its value stays
    // 2.
    QTest::keyClick(&box, Qt::Key_Backspace);
    // The first keystroke brings the row into edit mode; the value waits for commit().
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    EXPECT_EQ(rows.value(u"ONDALIK"_s).toInt(), 2);
    QTest::keyClicks(&box, u"12"_s);
    box.commit();
    EXPECT_EQ(rows.value(u"ONDALIK"_s).toInt(), 12);

    box.lineEdit()->selectAll();
    QTest::keyClicks(&box, u"on"_s);
    // "on" is no number, so commit() throws and the row keeps 12, while the box keeps the typed
    // text.
    EXPECT_THROW(box.commit(), db::Error);
    EXPECT_EQ(rows.value(u"ONDALIK"_s).toInt(), 12);
    EXPECT_EQ(box.currentText(), u"on"_s); // the user sees what was typed
}

TEST_F(BoundEditorTest, CommitWithoutAChangeWritesNothing) {
    ui::DbComboBox box;
    box.setEditable(true);
    box.setFixedItems({u"0"_s, u"1"_s, u"2"_s});
    box.bind(&rows, u"ONDALIK"_s);
    box.commit();
    // Nothing was typed, so commit() does not even bring the row into edit.
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
}

TEST_F(BoundEditorTest, FirstChangeOfAnEmptyTableAppendsItsRow) {
    scratch.run(u"delete from ayar"_s);
    // The dataset is refetched so it sees the delete made behind its back.
    rows.fullRefresh();
    ASSERT_TRUE(rows.isEmpty());
    ui::DbComboBox box;
    box.setEditable(true);
    box.setFixedItems({u"0"_s, u"1"_s});
    box.bind(&rows, u"ONDALIK"_s);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QTest::keyClicks(&box, u"1"_s);
    // The new row must not wipe out what is being typed.
    EXPECT_EQ(box.currentText(), u"1"_s);
    EXPECT_EQ(rows.state(), db::Dataset::State::Insert);
    EXPECT_FALSE(rows.value(u"ID"_s).isNull());
    box.commit();
    rows.post();
    // The row reaches the table only after post(), and it is read back through the same
    // transaction.
    EXPECT_EQ(db::scalar(transaction, u"select ondalik from ayar"_s).toInt(), 1);
}

TEST_F(BoundEditorTest, TheEnsureEditingHookCanBeReplaced) {
    ui::DbComboBox box;
    box.setFixedItems({u"0"_s, u"1"_s, u"2"_s, u"3"_s});
    box.bind(&rows, u"ONDALIK"_s);
    int calls = 0;
    // The replacement only counts its calls and edits the row, and one Down key must call it
    // exactly once.
    box.link().setEnsureEditing([&](db::Dataset& dataset) {
        ++calls;
        dataset.edit();
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    chooseNext(box);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rows.value(u"ONDALIK"_s).toInt(), 3);
}

TEST_F(BoundEditorTest, LookupShowsNamesAndStoresKeys) {
    ui::DbLookupCombo box;
    box.setLookup(&depots, u"ID"_s, u"DEPO_ADI"_s);
    // ID is the stored key and DEPO_ADI the shown name, so row 1's key 10 shows as Merkez.
    box.bind(&rows, u"DEPO_ID"_s);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), u"Merkez"_s);
    EXPECT_EQ(box.currentKey().toInt(), 10);
    // A key naming no row of the list shows no choice.
    rows.next();
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(box.currentKey().isNull());

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    // Row 2 shows no choice (key 99), so Down chooses the first item, and Merkez's key 10 is
    // written over 99.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    EXPECT_EQ(rows.value(u"DEPO_ID"_s).toInt(), 10);
    EXPECT_EQ(box.currentText(), u"Merkez"_s);
}

TEST_F(BoundEditorTest, ALookupStoringNamesShowsANameItsListNoLongerHas) {
    // Stored by name: a warehouse renamed in its list keeps the old name on the row.
    scratch.run(u"create table kart (id integer not null primary key, depo varchar(40))"_s);
    scratch.run(u"insert into kart values (1, 'Eski Depo')"_s);
    scratch.run(u"insert into kart values (2, 'Merkez')"_s);
    db::Dataset cards(transaction);
    cards.setSelectSql(u"select * from kart order by id"_s);
    cards.setUpdateTable(u"KART"_s, u"ID"_s);
    cards.open();
    ui::DbLookupCombo box;
    // Key and shown field are both DEPO_ADI, so the row stores the name itself; 'Eski Depo' has no
    // item, so it shows only as placeholder text.
    box.setLookup(&depots, u"DEPO_ADI"_s, u"DEPO_ADI"_s);
    box.bind(&cards, u"DEPO"_s);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.placeholderText(), u"Eski Depo"_s);
    cards.next();
    EXPECT_EQ(box.currentText(), u"Merkez"_s);
    EXPECT_TRUE(box.placeholderText().isEmpty());
    // A look-up storing keys shows nothing for a key its list does not have.
    ui::DbLookupCombo byKey;
    byKey.setLookup(&depots, u"ID"_s, u"DEPO_ADI"_s);
    byKey.bind(&rows, u"DEPO_ID"_s);
    rows.next();
    EXPECT_TRUE(byKey.placeholderText().isEmpty());
}

TEST_F(BoundEditorTest, LookupListFollowsItsDataset) {
    ui::DbLookupCombo box;
    box.setLookup(&depots, u"ID"_s, u"DEPO_ADI"_s);
    box.bind(&rows, u"DEPO_ID"_s);
    scratch.run(u"insert into depo values (30, 'Yeni Depo')"_s);
    // The list is rebuilt when its dataset is refetched, closed or opened again, and the current
    // row's choice (Merkez) is found again each time.
    depots.fullRefresh();
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), u"Yeni Depo"_s);
    EXPECT_EQ(box.currentText(), u"Merkez"_s);
    depots.close();
    EXPECT_EQ(box.count(), 0);
    depots.open();
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentText(), u"Merkez"_s);
}

} // namespace
