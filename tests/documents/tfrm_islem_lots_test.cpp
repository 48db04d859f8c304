// Lots and expiry dates on the document entry screen, driven with real keys and clicks on a
// real company database: receipts naming their lots, issues and transfers taking the lots
// of their warehouse first-expiring-first (or first-received-first) and split over them,
// a lot chosen by hand, expired lots asked about, the rules "Kaydet" applies, the lot totals
// against the lines, and cards and companies that follow no lots left as they were.
#include "entry_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/line_append.h"
#include "documents/line_lots.h"
#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;
using mastertest::typeText;

// Formats a date the way the tests type it into expiry cells and expect it back in the grid, in
// refusals, in the expired-lot question and in the lot chooser: two-digit day, two-digit month and
// four-digit year, separated by dots.
QString shown(const QDate& date) {
    return date.toString(u"dd.MM.yyyy"_s);
}

// Fixture for every lot test: depoA is made the default warehouse, and two cards are added beside
// the fixture's own stokId card, which follows nothing. milk follows lots and expiry dates, and
// soap follows lots only.
class LotEntryTest : public entrytest::EntryFixture {
protected:
    // The base SetUp runs first because depoA, company and stokId come from it. The default
    // warehouse is set before any line exists, so appended lines and the pendingLots rows land in
    // depoA.
    void SetUp() override {
        EntryFixture::SetUp();
        setDefaultWarehouse(depoA);
        milk = addStock(
            {u"S1"_s, u"Süt"_s, QVariant::fromValue(dec("2")), QVariant::fromValue(dec("3")), {}});
        soap = addStock({u"S2"_s,
                         u"Sabun"_s,
                         QVariant::fromValue(dec("5")),
                         QVariant::fromValue(dec("8")),
                         {}});
        // The tracking flags are written with committed SQL. A screen opened later by driveNew
        // reads them from the database, and no test relies on anything the card editor would do.
        executeCommitted(
            u"update stok set lot_takibi = true, skt_takibi = true where id = %1"_s.arg(milk));
        executeCommitted(u"update stok set lot_takibi = true where id = %1"_s.arg(soap));
    }

    // A line of a card, appended as the picker appends it; the screen then settles its lots.
    void appendStock(qint64 id, const char* miktar) {
        documents::appendLine(company,
                              {id, QVariant::fromValue(dec("2")), QVariant::fromValue(dec("3"))},
                              dec(miktar));
        settle();
    }

    // A saved receipt of one line of a lot, into a warehouse.
    qint64 savedLotReceipt(qint64 id, qint64 depoId, const QString& lotNo, const QDate& date,
                           const char* miktar) {
        // Writes a receipt straight into the tables in a transaction of its own, bypassing the
        // screen. It is committed before returning, so a document opened afterwards finds the lot
        // on hand in that warehouse.
        db::Transaction transaction(company.IBDatabase);
        // The header id comes from the generator inside the same transaction and is returned, so a
        // test can delete this receipt later.
        const qint64 islemId = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
        db::execute(transaction,
                    u"insert into islem (id, giris_cikis, depo_id) values (:ID, 1, :D)"_s,
                    {{u"ID"_s, islemId}, {u"D"_s, depoId}});
        // Both the header and the line carry giris_cikis 1. An empty lotNo is stored as NULL and
        // an invalid date as NULL; the soap receipts pass {} for the date to get a lot with no
        // expiry.
        db::execute(transaction,
                    u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id, "
                    u"lot_no, son_kullanma) values (:ID, :S, :M, 1, :D, :L, :T)"_s,
                    {{u"ID"_s, islemId},
                     {u"S"_s, id},
                     {u"M"_s, QVariant::fromValue(dec(miktar))},
                     {u"D"_s, depoId},
                     {u"L"_s, lotNo.isEmpty() ? QVariant() : QVariant(lotNo)},
                     {u"T"_s, date.isValid() ? QVariant(date) : QVariant()}});
        transaction.commit();
        return islemId;
    }

    // The open document's lines as "lot|expiry|quantity", in the order of entry, unsaved
    // ones included; a transfer's receiving lines with `receiving`.
    QStringList pendingLots(bool receiving = false) {
        // With receiving false, %2 is empty and the filter reads "transfer is distinct from 2":
        // every line whose transfer is not 2, NULL included. With receiving true it reads "is not
        // distinct from 2", so only the receiving lines match.
        db::Dataset rows(company.Tr_Edit);
        rows.setSelectSql(
            u"select coalesce(lot_no, '-') || '|' || coalesce(cast(son_kullanma as "
            u"varchar(10)), '-') || '|' || cast(miktar as integer) || '|' || depo_id "
            u"from islem_satir where islem_id = %1 and transfer is %2 distinct from 2 "
            u"order by id"_s.arg(company.Tbl_Islem.value(u"ID"_s).toString(),
                                 receiving ? u"not"_s : QString()));
        rows.open();
        rows.fetchAll();
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values.append(rows.value(row, 0).toString());
        return values;
    }

    // Builds the expected pendingLots value. An empty lot or an invalid date becomes "-" to match
    // the SQL coalesce, so lot({}, {}, 3, depoA) gives "-|-|3|" followed by depoA's id. The first
    // two fields are filled in a single arg call, so text inside a lot number is not taken for a
    // later placeholder.
    static QString lot(const QString& lotNo, const QDate& date, int miktar, qint64 depo) {
        return u"%1|%2|%3|%4"_s
            .arg(lotNo.isEmpty() ? u"-"_s : lotNo,
                 date.isValid() ? date.toString(Qt::ISODate) : u"-"_s)
            .arg(miktar)
            .arg(depo);
    }

    // Committed balances per stock, warehouse, lot and expiry read from the lot totals, and
    // the same summed independently over the lines: both as "stok|depo|lot|date|balance".
    QStringList lotTotals() {
        return committedColumn(
            u"select stok_id || '|' || depo_id || '|' || coalesce(lot_no, '-') || '|' || "
            u"coalesce(cast(son_kullanma as varchar(10)), '-') || '|' || "
            u"cast(sum(giris - cikis) as integer) from lot_bakiye "
            u"group by stok_id, depo_id, lot_no, son_kullanma "
            u"having sum(giris - cikis) <> 0 order by 1"_s);
    }
    // Sums giris minus cikis over the lines themselves, limited to lines carrying a lot or a date.
    // lotTotals() == lineTotals() therefore checks that the lot totals table agrees with the lines
    // after every save or delete.
    QStringList lineTotals() {
        return committedColumn(
            u"select stok_id || '|' || depo_id || '|' || coalesce(lot_no, '-') || '|' || "
            u"coalesce(cast(son_kullanma as varchar(10)), '-') || '|' || "
            u"cast(sum(giris - cikis) as integer) from islem_satir "
            u"where lot_no is not null or son_kullanma is not null "
            u"group by stok_id, depo_id, lot_no, son_kullanma "
            u"having sum(giris - cikis) <> 0 order by 1"_s);
    }
    // Unlike lot(), this has no "-" case. It only spells out groups that have both a lot and a
    // valid expiry date, so totals of soap lots are checked only through the comparison with
    // lineTotals.
    static QString total(qint64 stok, qint64 depo, const QString& lotNo, const QDate& date,
                         int balance) {
        return u"%1|%2|%3|%4|%5"_s.arg(stok)
            .arg(depo)
            .arg(lotNo, date.toString(Qt::ISODate))
            .arg(balance);
    }

    // Clicks a cell of the lines grid, types over it and presses Enter.
    static void typeInCell(TFrm_Islem& screen, int row, const QString& field, const QString& text) {
        ui::DataGrid* lines = grid(screen);
        const int column = lines->columnIndex(field);
        ASSERT_GE(column, 0) << field.toStdString();
        QTableView* view = lines->view(lines->column(column).band);
        const QModelIndex cell = lines->rowModel().index(row, column);
        // The click lands in the centre of the cell's visual rectangle. The following ASSERT
        // confirms the grid's current field really moved to that column before any typing.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        settle();
        ASSERT_EQ(lines->currentField(), field);
        // Ctrl+A selects the cell's existing text, so the typing replaces it rather than
        // appending. An empty text is cleared with Backspace, which the first test shows leaves
        // the lot NULL rather than an empty string.
        press(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            press(Qt::Key_Backspace);
        else
            typeText(text);
        press(Qt::Key_Return);
        settle();
    }

    // Collects only the texts of the recorded messages, so an unexpected message can be printed
    // when an expectation fails.
    QStringList messageTexts() const {
        QStringList texts;
        for (const data::Message& message : messages.messages())
            texts.append(message.text);
        return texts;
    }

    // The warning "Kaydet" shows when it refuses: the rule's text, a blank line, then the fixed
    // note that the document was not saved, with a single OK button.
    static data::Message refusal(const QString& text) {
        return {u"Uyarı"_s, text + u"\n\nBelge kaydedilmedi."_s, data::MessageIcon::Warning,
                data::MessageButtons::Ok};
    }

    // The expired-lot question, a Yes/No with No as its default answer. Tests queue the answer
    // they want before the step that asks it.
    static data::Message expiredQuestion(const QString& text) {
        return {u"Onay"_s, text, data::MessageIcon::Question, data::MessageButtons::YesNo,
                data::MessageAnswer::No};
    }

    // Every date is taken relative to the day the test runs, so early always expires before late,
    // and passed is always ten days in the past.
    const QDate today = QDate::currentDate();
    const QDate early = today.addMonths(6);  // expires first
    const QDate late = today.addMonths(12);  // expires later
    const QDate passed = today.addDays(-10); // expired
    qint64 milk = 0;                         // follows lots and expiry dates
    qint64 soap = 0;                         // follows lots only
};

// --- receipts -----------------------------------------------------------------------------

TEST_F(LotEntryTest, AReceiptOfTwoLotsIsTypedIntoTheGridAndSavedWithTheirExpiryDates) {
    // Lot and expiry columns show because milk follows both. The two lines keep the lots and dates
    // typed for them, in entry order, since a receipt takes its lots from what is typed rather
    // than from stock.
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        ui::DataGrid* lines = grid(screen);
        EXPECT_TRUE(lines->isColumnVisible(lines->columnIndex(u"LOT_NO"_s)));
        EXPECT_TRUE(lines->isColumnVisible(lines->columnIndex(u"SON_KULLANMA"_s)));
        EXPECT_EQ(lines->columnCaption(lines->columnIndex(u"LOT_NO"_s)), u"Lot No"_s);
        EXPECT_EQ(lines->columnCaption(lines->columnIndex(u"SON_KULLANMA"_s)), u"Son Kullanma"_s);
        appendStock(milk, "5");
        appendStock(milk, "4");
        // A lot typed and taken back leaves the line without one, not with an empty text.
        typeInCell(screen, 0, u"LOT_NO"_s, u"X"_s);
        typeInCell(screen, 0, u"LOT_NO"_s, QString());
        // The pending count covers both lines, the one cleared and the one never given a lot, so
        // it is expected at 2.
        EXPECT_EQ(pendingScalar(u"select count(*) from islem_satir where lot_no is null"_s).toInt(),
                  2);
        typeInCell(screen, 0, u"LOT_NO"_s, u"L1"_s);
        // Enter goes on from the lot to its expiry date.
        EXPECT_EQ(lines->currentField(), u"SON_KULLANMA"_s);
        typeInCell(screen, 0, u"SON_KULLANMA"_s, shown(late));
        typeInCell(screen, 1, u"LOT_NO"_s, u"L2"_s);
        typeInCell(screen, 1, u"SON_KULLANMA"_s, shown(early));
        EXPECT_EQ(lines->displayText(1, u"SON_KULLANMA"_s), shown(early));
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L1"_s, late, 5, depoA), lot(u"L2"_s, early, 4, depoA)}));
        mastertest::saveScreenshot(screen, u"islem_lotlu_giris"_s);
        click(screen, "bt_kaydet");
    });
    // An empty message list means "Kaydet" accepted the receipt without a refusal or a question.
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 5),
                                        total(milk, depoA, u"L2"_s, early, 4)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, AfterPickingATrackedCardTheGridWaitsInItsLotCell) {
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            // A line of stokId, which follows nothing, comes first, so the card picked below
            // becomes row 1 and is the one expected to wait in LOT_NO.
            appendStock(stokId, "1");
            // F5 is pressed from the document number field, and the picker callback below handles
            // the dialog it opens.
            focus(widget(screen, "ed_evrak_no"));
            press(Qt::Key_F5);
            settle();
            // The entry screen is in front again once the picker is closed.
            screen.activateWindow();
            ASSERT_TRUE(
                QTest::qWaitFor([&screen] { return QApplication::activeWindow() == &screen; }));
            settle();
            ui::DataGrid* lines = grid(screen);
            ASSERT_EQ(lines->rowCount(), 2);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_TRUE(lines->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(lines->displayText(1, u"STOK_KODU"_s), u"S1"_s);
            EXPECT_EQ(lines->currentRow(), 1);
            EXPECT_EQ(lines->currentField(), u"LOT_NO"_s);
            typeText(u"L5"_s);
            press(Qt::Key_Return);
            settle();
            EXPECT_EQ(lines->currentField(), u"SON_KULLANMA"_s);
            typeText(shown(late));
            press(Qt::Key_Return);
            settle();
            // Row 0 keeps no lot or date because its card tracks nothing, while row 1 carries what
            // was typed. Its quantity of 1 is whatever the picker gave it.
            EXPECT_EQ(pendingLots(),
                      (QStringList{lot({}, {}, 1, depoA), lot(u"L5"_s, late, 1, depoA)}));
            click(screen, "bt_kaydet");
        },
        [&](QDialog& picker) {
            picker.show();
            picker.activateWindow();
            EXPECT_TRUE(
                QTest::qWaitFor([&picker] { return QApplication::activeWindow() == &picker; }));
            // S1 is typed into the picker's code filter, and bt_sec then adds the card to the
            // document.
            focus(picker.findChild<QWidget*>(u"STOK_KODU"_s));
            typeText(u"S1"_s);
            press(Qt::Key_Return);
            auto* pick = picker.findChild<QPushButton*>(u"bt_sec"_s);
            EXPECT_NE(pick, nullptr);
            if (pick)
                QTest::mouseClick(pick, Qt::LeftButton);
            // The line was already added by bt_sec, so rejecting only closes the picker; its
            // result is handed back to driveNew.
            picker.reject();
            return picker.result();
        });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L5"_s, late, 1)}));
}

// One parameter set for a refused receipt. name becomes the suffix of the generated test name
// through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
struct MissingCase {
    const char* name;
    const char* lotNo;   // typed into the line, or nullptr
    bool withDate;       // an expiry date typed
    const char* refusal; // what "Kaydet" says about line 2
};

class MissingLotTest : public LotEntryTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingLotTest, AReceiptLineOfATrackedCardNeedsWhatTheCardFollows) {
    const MissingCase& given = GetParam();
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendStock(stokId, "1"); // a card that follows nothing needs nothing
        appendStock(milk, "5");
        if (given.lotNo)
            typeInCell(screen, 1, u"LOT_NO"_s, QString::fromUtf8(given.lotNo));
        if (given.withDate)
            typeInCell(screen, 1, u"SON_KULLANMA"_s, shown(late));
        click(screen, "bt_kaydet");
        // Refused: the screen stays open with the document as it was.
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{refusal(QString::fromUtf8(given.refusal))});
        click(screen, "bt_iptal");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 0);
}

// In "Neither", only the lot message is expected, not the date message too, so the lot is checked
// first and one refusal is shown per save.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingLotTest,
    ::testing::Values(MissingCase{"NoLot", nullptr, true,
                                  "2. satırdaki 'S1 Süt' için lot numarası girilmelidir."},
                      MissingCase{"NoDate", "L1", false,
                                  "2. satırdaki 'S1 Süt' için son kullanma tarihi girilmelidir."},
                      MissingCase{"Neither", nullptr, false,
                                  "2. satırdaki 'S1 Süt' için lot numarası girilmelidir."}),
    [](const auto& info) { return std::string(info.param.name); });

// L1 is already on record with the late date. Typing it with the early date is refused, and the
// message quotes the recorded date.
TEST_F(LotEntryTest, ALotAlreadyRecordedWithAnotherExpiryDateIsRefusedNamingLineLotAndDate) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendStock(milk, "2");
        typeInCell(screen, 0, u"LOT_NO"_s, u"L1"_s);
        typeInCell(screen, 0, u"SON_KULLANMA"_s, shown(early));
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{refusal(
                      u"1. satırdaki 'S1 Süt' için L1 lotu %1 son kullanma tarihiyle kayıtlı; "
                      u"bir lotun tek bir son kullanma tarihi olur."_s.arg(shown(late)))});
        // Clearing the sink means the next expectation sees only what the following save says.
        messages.clear();
        // Two lines of this document disagreeing are refused too.
        typeInCell(screen, 0, u"SON_KULLANMA"_s, shown(late));
        appendStock(milk, "1");
        typeInCell(screen, 1, u"LOT_NO"_s, u"L7"_s);
        typeInCell(screen, 1, u"SON_KULLANMA"_s, shown(late));
        appendStock(milk, "1");
        typeInCell(screen, 2, u"LOT_NO"_s, u"L7"_s);
        typeInCell(screen, 2, u"SON_KULLANMA"_s, shown(early));
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{refusal(
                      u"3. satırdaki 'S1 Süt' için L7 lotu %1 son kullanma tarihiyle kayıtlı; "
                      u"bir lotun tek bir son kullanma tarihi olur."_s.arg(shown(late)))});
        messages.clear();
        // With the recorded date the document is saved.
        typeInCell(screen, 2, u"SON_KULLANMA"_s, shown(late));
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 7),
                                        total(milk, depoA, u"L7"_s, late, 2)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

// --- issues and transfers -----------------------------------------------------------------

TEST_F(LotEntryTest, AnIssueLargerThanTheFirstLotIsSplitOverTheLotsEarliestExpiryFirst) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    // L3 expires before both depoA lots but lies in depoB, so an issue from depoA must not touch
    // it.
    savedLotReceipt(milk, depoB, u"L3"_s, today.addMonths(1), "9"); // another warehouse
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // 7 is more than the 4 of L2, which expires first. L2 is taken whole, and the remaining 3
        // come from L1.
        appendStock(milk, "7");
        // The earliest expiry first, then the next lot for the rest, in lines of their own.
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L2"_s, early, 4, depoA), lot(u"L1"_s, late, 3, depoA)}));
        ui::DataGrid* lines = grid(screen);
        ASSERT_EQ(lines->rowCount(), 2);
        EXPECT_EQ(lines->displayText(0, u"LOT_NO"_s), u"L2"_s);
        EXPECT_EQ(lines->displayText(1, u"LOT_NO"_s), u"L1"_s);
        EXPECT_EQ(lines->displayText(1, u"SON_KULLANMA"_s), shown(late));
        mastertest::saveScreenshot(screen, u"islem_lotlara_bolunmus_cikis"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // L2's 4 minus 4 nets to zero and is dropped by the having clause. L1 is left with 5 minus 3,
    // and L3 is untouched.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 2),
                                        total(milk, depoB, u"L3"_s, today.addMonths(1), 9)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, WhatNoLotCoversStaysOnALineWithoutALotAndAQuantityChangeSpreadsAgain) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // 12 against the 9 on hand: 4 from L2, 5 from L1, and the 3 no lot covers stay on a line
        // without a lot.
        appendStock(milk, "12");
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L2"_s, early, 4, depoA), lot(u"L1"_s, late, 5, depoA),
                               lot({}, {}, 3, depoA)}));
        // The first line typed larger takes what is left of the lots: nothing.
        typeInCell(screen, 0, u"MIKTAR"_s, u"2"_s);
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L2"_s, early, 2, depoA), lot(u"L1"_s, late, 5, depoA),
                               lot({}, {}, 3, depoA)}));
        // Raising the lotless line to 4 spreads it again: it takes the 2 of L2 left by row 0, and
        // 2 stay without a lot. pendingLots orders by id, so the new L2 line is listed before the
        // lotless one.
        typeInCell(screen, 2, u"MIKTAR"_s, u"4"_s);
        // The line without a lot finds the two L2 the first line left.
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L2"_s, early, 2, depoA), lot(u"L1"_s, late, 5, depoA),
                               lot(u"L2"_s, early, 2, depoA), lot({}, {}, 2, depoA)}));
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(lotTotals(), lineTotals());
    // All 9 units of lot stock are issued, L2 as 2 plus 2 and L1 as 5, so every lot group nets to
    // zero. The lotless line is outside both totals.
    EXPECT_TRUE(lotTotals().isEmpty()) << lotTotals().join(u' ').toStdString();
}

// Neither soap lot has an expiry date, so the order comes from receipt: 4 is split as all 3 of
// A-OLD, then 1 of B-NEW.
TEST_F(LotEntryTest, ACardFollowingOnlyLotsIsIssuedFirstReceivedFirst) {
    savedLotReceipt(soap, depoA, u"A-OLD"_s, {}, "3");
    savedLotReceipt(soap, depoA, u"B-NEW"_s, {}, "3");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendStock(soap, "4");
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"A-OLD"_s, {}, 3, depoA), lot(u"B-NEW"_s, {}, 1, depoA)}));
        click(screen, "bt_kaydet");
    });
    // B-NEW keeps 2 with no expiry. total() cannot spell a missing date, so only the agreement of
    // the two totals is checked.
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, ALotChosenByHandIsTakenFirstWithItsRecordedExpiryDate) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendStock(milk, "3");
        // Before any typing, the earliest-expiring L2 is picked for the whole 3.
        EXPECT_EQ(pendingLots(), QStringList{lot(u"L2"_s, early, 3, depoA)});
        // Typing L1 replaces the picked lot and brings along L1's recorded late date, with no date
        // typed.
        typeInCell(screen, 0, u"LOT_NO"_s, u"L1"_s);
        EXPECT_EQ(pendingLots(), QStringList{lot(u"L1"_s, late, 3, depoA)});
        // Larger than the lot chosen: the rest from the next lot in order.
        typeInCell(screen, 0, u"MIKTAR"_s, u"7"_s);
        // 7 is more than L1's 5, so the chosen lot is taken first and the other 2 come from L2,
        // the next in expiry order.
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L1"_s, late, 5, depoA), lot(u"L2"_s, early, 2, depoA)}));
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // L1 nets 5 minus 5 and is dropped by the having clause; L2 is left with 4 minus 2.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L2"_s, early, 2)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, F4ListsTheLotsOnHandAndTheOneChosenIsTaken) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    // ESKI expires first of the three, so it is both first in the chooser and the subject of the
    // expired question while the line is filled.
    savedLotReceipt(milk, depoA, u"ESKI"_s, passed, "2");
    QStringList listed;
    bool redExpired = false;
    messages.queueAnswer(data::MessageAnswer::No); // ESKI, first in line, is not used
    driveNew(
        DocumentKind::Issue,
        [&](TFrm_Islem& screen) {
            // Appending asks about ESKI; the queued No passes it over, so the line gets L2, the
            // next lot in expiry order.
            appendStock(milk, "3");
            EXPECT_EQ(pendingLots(), QStringList{lot(u"L2"_s, early, 3, depoA)});
            // Retyping L2 leaves the line unchanged and only puts the cursor in the lot cell,
            // where F4 opens the chooser.
            typeInCell(screen, 0, u"LOT_NO"_s, u"L2"_s); // the cursor in the line's lot
            press(Qt::Key_F4);
            settle();
            EXPECT_EQ(pendingLots(), QStringList{lot(u"L1"_s, late, 3, depoA)});
            click(screen, "bt_kaydet");
        },
        [&](QDialog& chooser) {
            EXPECT_STREQ(chooser.metaObject()->className(), "TFrm_Lot_Sec");
            chooser.show();
            chooser.activateWindow();
            EXPECT_TRUE(
                QTest::qWaitFor([&chooser] { return QApplication::activeWindow() == &chooser; }));
            auto* table = chooser.findChild<QTableWidget*>(u"lotlar"_s);
            EXPECT_NE(table, nullptr);
            // Without the table, the dialog is rejected so the screen callback can still go on.
            if (!table)
                return static_cast<int>(QDialog::Rejected);
            for (int row = 0; row < table->rowCount(); ++row)
                listed.append(u"%1|%2|%3"_s.arg(table->item(row, 0)->text(),
                                                table->item(row, 1)->text(),
                                                table->item(row, 2)->text()));
            // Only row 0, ESKI, is checked for the red foreground of an expired lot.
            redExpired = table->item(0, 0)->foreground().color() == QColor(Qt::red);
            mastertest::saveScreenshot(chooser, u"islem_lot_sec"_s);
            table->setFocus(Qt::OtherFocusReason);
            // Down to the latest lot, and Enter.
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            return chooser.result();
        });
    // First-expiring-first, the line's own three counted as its own.
    EXPECT_EQ(listed, (QStringList{u"ESKI|%1|2"_s.arg(shown(passed)),
                                   u"L2|%1|4"_s.arg(shown(early)), u"L1|%1|5"_s.arg(shown(late))}));
    EXPECT_TRUE(redExpired);
    // ESKI keeps its 2, L1 is left with 5 minus the 3 moved onto it, and L2 keeps 4 because the
    // line left it.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"ESKI"_s, passed, 2),
                                        total(milk, depoA, u"L1"_s, late, 2),
                                        total(milk, depoA, u"L2"_s, early, 4)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, TheBarcodeStepPutsALotOnTheCurrentLineSplittingAsNeeded) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // As the barcode reader does: the line appended, then its lot put, at once.
        documents::appendLine(company, {milk, {}, {}}, dec("6"));
        // Putting L1 on a line of 6 takes its 5 and lets the rest of 1 go to L2, the next lot in
        // expiry order.
        EXPECT_TRUE(documents::putLotOnCurrentLine(company, u"L1"_s, late));
        settle();
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L1"_s, late, 5, depoA), lot(u"L2"_s, early, 1, depoA)}));
        click(screen, "bt_kaydet");
    });
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendStock(milk, "2");
        // A receipt takes any new lot and date put on its current line; the call returns true.
        EXPECT_TRUE(documents::putLotOnCurrentLine(company, u"L9"_s, early));
        appendStock(stokId, "2");
        // A card that follows nothing takes no lot.
        EXPECT_FALSE(documents::putLotOnCurrentLine(company, u"L9"_s, early));
        settle();
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L9"_s, early, 2, depoA), lot({}, {}, 2, depoA)}));
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // L2 nets 4 minus 1, L1 nets 5 minus 5 and drops out, and L9 comes from the receipt's 2.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L2"_s, early, 3),
                                        total(milk, depoA, u"L9"_s, early, 2)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, AnExpiredLotIsMarkedAndAskedAboutBeforeItIsUsed) {
    savedLotReceipt(milk, depoA, u"ESKI"_s, passed, "3");
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    const QString question =
        u"'S1 Süt' ürününün ESKI lotunun son kullanma tarihi geçmiş (%1). Yine de kullanılsın mı?"_s
            .arg(shown(passed));
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // No (the default): the expired lot is passed over.
        messages.queueAnswer(data::MessageAnswer::No);
        // ESKI expires first, so filling the line asks about it once. With No, all 4 come from L1.
        appendStock(milk, "4");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{expiredQuestion(question)});
        EXPECT_EQ(pendingLots(), QStringList{lot(u"L1"_s, late, 4, depoA)});
        messages.clear();
        // Chosen by hand it is asked about again; Yes uses it, and it shows in red.
        messages.queueAnswer(data::MessageAnswer::Yes);
        // Typing ESKI asks again. With Yes, its 3 are taken first and the remaining 1 comes from
        // L1.
        typeInCell(screen, 0, u"LOT_NO"_s, u"ESKI"_s);
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{expiredQuestion(question)});
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"ESKI"_s, passed, 3, depoA), lot(u"L1"_s, late, 1, depoA)}));
        ui::DataGrid* lines = grid(screen);
        const QModelIndex expired =
            lines->rowModel().index(0, lines->columnIndex(u"SON_KULLANMA"_s));
        // The expired date's cell carries a red ForegroundRole, while a valid lot's cell carries
        // no foreground at all.
        EXPECT_EQ(expired.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        const QModelIndex good = lines->rowModel().index(1, lines->columnIndex(u"SON_KULLANMA"_s));
        EXPECT_FALSE(good.data(Qt::ForegroundRole).isValid());
        // Seen from the next line, the expired one shows its red.
        lines->focusCell(1, u"FIYAT"_s);
        settle();
        mastertest::saveScreenshot(screen, u"islem_suresi_gecmis_lot"_s);
        click(screen, "bt_kaydet");
    });
    // ESKI nets 3 minus 3 and drops out; L1 keeps 5 minus 1.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 4)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, ATransferMovesTheNamedLotsAndItsReceivingLinesFollow) {
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        // The receiving warehouse is chosen by its shown name; the receiving lines below are
        // expected in depoB.
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendStock(milk, "6");
        // The issuing side splits 6 as 4 of L2 and 2 of L1. The receiving lines repeat the same
        // lots, dates and quantities in depoB.
        EXPECT_EQ(pendingLots(),
                  (QStringList{lot(u"L2"_s, early, 4, depoA), lot(u"L1"_s, late, 2, depoA)}));
        EXPECT_EQ(pendingLots(true),
                  (QStringList{lot(u"L2"_s, early, 4, depoB), lot(u"L1"_s, late, 2, depoB)}));
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // depoA's L2 nets to zero and is dropped, while depoB now holds 2 of L1 and 4 of L2.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 3),
                                        total(milk, depoB, u"L1"_s, late, 2),
                                        total(milk, depoB, u"L2"_s, early, 4)}));
    EXPECT_EQ(lotTotals(), lineTotals());
}

TEST_F(LotEntryTest, DeletingAReceiptOfALotAlreadyIssuedLeavesTheLotTotalsFollowingTheLines) {
    const qint64 receipt = savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    savedLotReceipt(milk, depoA, u"L2"_s, early, "4");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // 6 is taken as 4 of L2 and 2 of L1, leaving 3 of L1.
        appendStock(milk, "6");
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, 3)}));
    // The document list deletes the header; the database removes its lines.
    executeCommitted(u"delete from islem where id = %1"_s.arg(receipt));
    // With its receipt line gone, L1 keeps only the issue of 2, so both totals show minus 2.
    EXPECT_EQ(lotTotals(), (QStringList{total(milk, depoA, u"L1"_s, late, -2)}));
    EXPECT_EQ(lotTotals(), lineTotals());
    // An issue now finds nothing of L1 on hand, and nothing of L2 either.
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendStock(milk, "1");
        // L1 is negative and L2 is at zero, so no lot has stock and the whole 1 stays on a lotless
        // line.
        EXPECT_EQ(pendingLots(), QStringList{lot({}, {}, 1, depoA)});
        click(screen, "bt_iptal");
    });
}

// --- cards and companies that follow no lots ----------------------------------------------

TEST_F(LotEntryTest, ALineOfACardFollowingNothingTakesNoLotAndIsNotSplit) {
    receive(depoA, "10");
    savedLotReceipt(milk, depoA, u"L1"_s, late, "5");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        // stokId follows neither lots nor dates, so typing a lot into its line is refused with an
        // error titled with the application's name.
        appendStock(stokId, "7");
        typeInCell(screen, 0, u"LOT_NO"_s, u"L1"_s);
        const data::Message refused{ui::applicationTitle(),
                                    u"Bu ürünün kartında lot ve son kullanma takibi yapılmıyor."_s,
                                    data::MessageIcon::Error, data::MessageButtons::Ok};
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{refused});
        messages.clear();
        // The refused text is taken back.
        typeInCell(screen, 0, u"LOT_NO"_s, QString());
        EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(pendingLots(), QStringList{lot({}, {}, 7, depoA)});
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // The 10 received less the 7 issued leaves 3 in depoA, counted by the plain balance rather
    // than by lots.
    EXPECT_EQ(balance(depoA), dec("3"));
}

TEST_F(LotEntryTest, ACompanyFollowingNoLotsSeesNoLotColumns) {
    // Every card is changed, with lot_takibi set to NULL and skt_takibi to false, so no card in
    // the company follows lots; the lines grid then hides both columns.
    executeCommitted(u"update stok set lot_takibi = null, skt_takibi = false"_s);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        ui::DataGrid* lines = grid(screen);
        EXPECT_FALSE(lines->isColumnVisible(lines->columnIndex(u"LOT_NO"_s)));
        EXPECT_FALSE(lines->isColumnVisible(lines->columnIndex(u"SON_KULLANMA"_s)));
        appendStock(milk, "2");
        click(screen, "bt_kaydet");
    });
    EXPECT_TRUE(messages.messages().empty()) << messageTexts().join(u'\n').toStdString();
    // The saved milk line must carry neither a lot nor an expiry date.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir where lot_no is not null or "
                              u"son_kullanma is not null"_s)
                  .toInt(),
              0);
}

} // namespace
