// The document list driven with real keys and clicks over a company database: the search
// from the editors, the columns, copying a document (and refusing a transfer), opening it
// for change and inspection, deleting it out of every balance, the rights, the report
// dates and a screenshot over the demo data.
#include "entry_fixture.h"

#include "data/demo_data.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/tfrm_giris_cikis.h"
#include "documents/tfrm_islem.h"
#include "reports/print/report_marks.h"
#include "support/date_typing_check.h"
#include "support/temp_databases.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;
using mastertest::press;
using mastertest::typeText;

// Each test saves its documents straight into the company database through saved() and then drives
// a TFrm_Giris_Cikis with mouse clicks and typed keys. Results are checked against the grid's
// display texts, the committed tables and the stock balances. Stock, place of use, warehouses,
// account and the messages log all come from the entry fixture.
class DocumentListTest : public entrytest::EntryFixture {
protected:
    // Holds the header values the tests vary. girisCikis 1 shows as "Ürün Giriş" and 2 as "Ürün
    // Çıkış" in the list, as the first test checks for A12 and T-120.
    struct Header {
        QString evrakNo;
        QDate tarih;
        int girisCikis = 1;
        qint64 depoId = 0;
        std::optional<qint64> transferDepo{}; // a transfer to this warehouse
        // Left as an empty QVariant, no account is bound to the header; only A12 in the first test
        // is given one.
        QVariant cariId{};
    };

    // A saved document with one line of the stock per quantity; returns its ID.
    qint64 saved(const Header& header, const std::vector<const char*>& quantities) {
        // Header and lines go into one transaction, so the list sees a document either whole or
        // not at all.
        db::Transaction transaction(company.IBDatabase);
        // The ID is drawn from GEN_ISLEM_ID inside the same transaction and is used for both the
        // header and every line.
        const qint64 id = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
        // A transfer is marked only by the presence of transferDepo. Both the flag and the
        // destination stay empty QVariants otherwise, and each line repeats the header's values.
        const QVariant transfer = header.transferDepo ? QVariant(1) : QVariant();
        const QVariant destination =
            header.transferDepo ? QVariant(*header.transferDepo) : QVariant();
        // The time is fixed at 14:35:20, which the grid shows as "14:35". The deliverer is fixed
        // as well.
        db::execute(transaction,
                    u"insert into islem (id, evrak_no, tarih, saat, giris_cikis, depo_id, "
                    u"transfer, transfer_depo, cari_id, teslim_eden) values (:ID, :NO, :T, "
                    u"'14:35:20', :GC, :DEPO, :TR, :TDEPO, :CARI, 'Ali')"_s,
                    {{u"ID"_s, id},
                     {u"NO"_s, header.evrakNo},
                     {u"T"_s, header.tarih},
                     {u"GC"_s, header.girisCikis},
                     {u"DEPO"_s, header.depoId},
                     {u"TR"_s, transfer},
                     {u"TDEPO"_s, destination},
                     {u"CARI"_s, header.cariId}});
        // Each quantity string becomes one line for the fixture's stock and place of use, at price
        // 4. For example {"3", "4.5"} gives two lines, of 3 and of 4.5.
        for (const char* miktar : quantities)
            db::execute(transaction,
                        u"insert into islem_satir (islem_id, stok_id, miktar, fiyat, giris_cikis, "
                        u"depo_id, sarf_id, transfer, transfer_depo) values (:ID, :STOK, :M, "
                        u"4, :GC, :DEPO, :SARF, :TR, :TDEPO)"_s,
                        {{u"ID"_s, id},
                         {u"STOK"_s, stokId},
                         {u"M"_s, QVariant::fromValue(dec(miktar))},
                         {u"GC"_s, header.girisCikis},
                         {u"DEPO"_s, header.depoId},
                         {u"SARF"_s, sarfId},
                         {u"TR"_s, transfer},
                         {u"TDEPO"_s, destination}});
        // The commit comes before the list opens, so the list's own transaction can read the rows.
        transaction.commit();
        return id;
    }

    // The list gets the main window as parent. The wait for activation makes sure later key
    // presses reach the list and not another window.
    std::unique_ptr<TFrm_Giris_Cikis> openList() {
        auto list = std::make_unique<TFrm_Giris_Cikis>(master, company, mainWindow.get());
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }

    // ASSERT_NE only leaves this helper when the button is missing. The calling test goes on and
    // fails on its later checks.
    static void clickOn(TFrm_Giris_Cikis& list, const char* objectName) {
        auto* found = list.findChild<QPushButton*>(QString::fromLatin1(objectName));
        ASSERT_NE(found, nullptr) << objectName;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // The editor is focused first, so typeText's key events land in it the way a user's typing
    // would.
    static void typeInto(TFrm_Giris_Cikis& list, const char* objectName, const QString& text) {
        auto* editor = list.findChild<QWidget*>(QString::fromLatin1(objectName));
        ASSERT_NE(editor, nullptr) << objectName;
        focus(editor);
        typeText(text);
    }

    // The documents the list shows, by number, in its order.
    static QStringList numbers(TFrm_Giris_Cikis& list) {
        // Reads what the grid displays in "EVRAK_NO", row by row, so the check covers the list's
        // order as well as its content.
        QStringList result;
        for (int row = 0; row < list.grid()->rowCount(); ++row)
            result.append(list.grid()->displayText(row, u"EVRAK_NO"_s));
        return result;
    }

    static void selectDocument(TFrm_Giris_Cikis& list, const QString& evrakNo) {
        // locate makes the first document with this number the dataset's current record. The
        // buttons below act on that record. The test fails here if nothing matches.
        ASSERT_TRUE(list.dataset().locate(u"EVRAK_NO"_s, evrakNo)) << evrakNo.toStdString();
        settle();
    }

    // Fails the test when any screen is shown.
    static ui::ScopedModalHandler noScreen() {
        // The handler lives only as long as the returned object, so callers keep it in a named
        // const. Any dialog shown meanwhile is rejected and fails the test.
        return ui::ScopedModalHandler([](QDialog& dialog) {
            ADD_FAILURE() << "unexpected screen " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        });
    }
};

TEST_F(DocumentListTest, SearchesFromTheEditorsAndShowsEveryKindOfDocument) {
    // Only A12 carries the account, so only its row has a "UNVANI".
    const qint64 yildiz = cariId;
    saved({u"A12"_s, QDate(2024, 3, 5), 1, depoA, {}, yildiz}, {"5"});
    saved({u"2012-5"_s, QDate(2024, 3, 1), 2, depoA}, {"1"});
    saved({u"T-120"_s, QDate(2024, 4, 1), 2, depoA, depoB}, {"2"});
    saved({u"B7"_s, QDate(2024, 2, 1), 1, depoB}, {"3"});
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), u"Ürün Giriş/Çıkış Listesi"_s);
    // Nothing is listed before the first search.
    EXPECT_EQ(list->grid()->rowCount(), 0);
    EXPECT_EQ(list->findChild<QComboBox*>(u"cbGirisCikis"_s)->currentText(), u"Tümü"_s);

    clickOn(*list, "btnSorgula");
    // Rows come in date order: B7 (1 Feb), 2012-5 (1 Mar), A12 (5 Mar), T-120 (1 Apr). Row 2 is
    // therefore A12 and row 3 is T-120.
    EXPECT_EQ(numbers(*list), (QStringList{u"B7"_s, u"2012-5"_s, u"A12"_s, u"T-120"_s}));
    ui::DataGrid& grid = *list->grid();
    EXPECT_EQ(grid.displayText(2, u"TARIH"_s), u"05.03.2024"_s);
    EXPECT_EQ(grid.displayText(2, u"SAAT"_s), u"14:35"_s);
    EXPECT_EQ(grid.displayText(2, u"UNVANI"_s), u"Yıldız Ticaret"_s);
    EXPECT_EQ(grid.displayText(2, u"GIRIS_CIKIS"_s), u"Ürün Giriş"_s);
    // The transfer column shows an empty box for a plain document and a checked box for a
    // transfer.
    EXPECT_EQ(grid.displayText(2, u"TRANSFER"_s), u"\u2610"_s);
    EXPECT_EQ(grid.displayText(3, u"GIRIS_CIKIS"_s), u"Ürün Çıkış"_s);
    EXPECT_EQ(grid.displayText(3, u"TRANSFER"_s), u"\u2611"_s);
    // The issuing warehouse and the destination of T-120 come from depoA and depoB, shown by their
    // names.
    EXPECT_EQ(grid.displayText(3, u"DEPO_ADI"_s), u"Merkez"_s);
    EXPECT_EQ(grid.displayText(3, u"TRANSFERDEPO"_s), u"Şube"_s);

    // "12" matches anywhere in the number, so 2012-5, A12 and T-120 stay and only B7 drops out.
    typeInto(*list, "edEvrakNo", u"12"_s);
    clickOn(*list, "btnSorgula");
    EXPECT_EQ(numbers(*list), (QStringList{u"2012-5"_s, u"A12"_s, u"T-120"_s}));

    // "Ürün Çıkış" finds the issue and the transfer.
    choose(list->findChild<QComboBox*>(u"cbGirisCikis"_s), u"Ürün Çıkış"_s);
    clickOn(*list, "btnSorgula");
    // The number filter "12" still stands. Of the three documents left, only the two saved with
    // girisCikis 2 remain.
    EXPECT_EQ(numbers(*list), (QStringList{u"2012-5"_s, u"T-120"_s}));

    // A warehouse chosen, then emptied again with Delete.
    choose(list->findChild<QComboBox*>(u"cbGirisCikis"_s), u"Tümü"_s);
    auto* depo = list->findChild<QComboBox*>(u"cbDepo"_s);
    // Şube finds nothing because the number filter still holds. B7, the only document stored in
    // that warehouse, has no "12" in its number.
    choose(depo, u"Şube"_s);
    clickOn(*list, "btnSorgula");
    EXPECT_EQ(numbers(*list), QStringList{});
    focus(depo);
    // Delete empties the focused look-up. The next search then returns to the three documents that
    // contain "12".
    press(Qt::Key_Delete);
    EXPECT_EQ(depo->currentText(), QString());
    clickOn(*list, "btnSorgula");
    EXPECT_EQ(numbers(*list).size(), 3);
    mastertest::saveScreenshot(*list, u"giris_cikis_liste"_s);

    // Escape closes the list; that it is no longer visible proves the key was taken.
    press(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
}

// The spreadsheet carries the directions by name as the grid shows them, and the transfer
// mark as "EVET" or "HAYIR", words a spreadsheet filters by; read back with a reader of its
// own (Python's openpyxl).
TEST_F(DocumentListTest, ExportWritesTheDirectionsAsShown) {
    // One receipt and one transfer, so the spreadsheet must show both words of each column.
    saved({u"G-1"_s, QDate(2024, 1, 1), 1, depoA}, {"1"});
    saved({u"TR-1"_s, QDate(2024, 1, 2), 2, depoA, depoB}, {"1"});
    auto list = openList();
    clickOn(*list, "btnSorgula");
    test::TempFolder folder;
    const QString file = folder.filePath(u"liste.xlsx"_s);
    // The export works on the grid as it stands after the search, with the two documents in date
    // order.
    ui::exportGrid(*list->grid(), file);
    // The script prints cells 0, 5 and the last cell of every row, joined by '|'. Per the expected
    // header row, these are "Evrak No", "Transfer" and "Giriş/Çıkış".
    QProcess reader;
    // The system interpreter, where the installed openpyxl is.
    reader.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import openpyxl, sys\n"
                  u"sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                  u"for row in sheet.iter_rows():\n"
                  u"    print('|'.join(str(row[i].value) for i in (0, 5, len(row) - 1)))\n"_s,
                  file});
    // The wait is capped at 60 seconds. A process that never started also makes waitForFinished
    // return false.
    ASSERT_TRUE(reader.waitForFinished(60000));
    // A non-zero exit prints the interpreter's error output, so a missing module shows in the
    // failure.
    ASSERT_EQ(reader.exitCode(), 0)
        << reader.readAllStandardError().toStdString() << " (python3 with openpyxl is needed)";
    // The first printed line is the header row of captions, followed by the rows in the grid's
    // order.
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(u'\n'),
              (QStringList{u"Evrak No|Transfer|Giriş/Çıkış"_s, u"G-1|HAYIR|Ürün Giriş"_s,
                           u"TR-1|EVET|Ürün Çıkış"_s}));
    // The screen keeps its check box.
    EXPECT_EQ(list->grid()->displayText(1, u"TRANSFER"_s), u"\u2611"_s);
}

// "Evrak Tarihi", both editors, typed as users type dates: "01.11.2026" is the 1st of
// November and its "2026" does not go on into "Cari Hesap".
TEST_F(DocumentListTest, DatesTakeEveryUsualWayOfTypingThem) {
    auto list = openList();
    // Each editor is paired with the filter-record field it feeds, FTARIH or ETARIH.
    for (const auto& [name, field] :
         {std::pair{"edFTarih", u"FTARIH"_s}, std::pair{"edETarih", u"ETARIH"_s}}) {
        SCOPED_TRACE(name);
        auto* edit = list->findChild<QDateTimeEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr);
        db::Dataset& filter = list->filterRecord();
        // The lambda reads the date the filter record holds after each typing. The check therefore
        // compares against what a search would use, not against the editor's own text.
        test::checkDateTyping({edit, [&filter, field] { return filter.value(field).toDate(); }},
                              messages);
    }
    // The account editor and its filter field both stay empty, so no typed year digits went on
    // past the date editor.
    EXPECT_TRUE(list->findChild<QLineEdit*>(u"edCari"_s)->text().isEmpty());
    EXPECT_TRUE(list->filterRecord().value(u"CARI"_s).toString().isEmpty());
    mastertest::saveScreenshot(*list, u"giris_cikis_tarih_yazildi"_s);
}

TEST_F(DocumentListTest, DatesBoundTheSearchOnlyWhenBothAreGivenAndFeedTheReports) {
    // The three dates fall either side of and inside March 2024: 29 Feb, 1 Mar and 1 Apr.
    saved({u"february"_s, QDate(2024, 2, 29), 1, depoA}, {"1"});
    saved({u"march"_s, QDate(2024, 3, 1), 1, depoA}, {"1"});
    saved({u"april"_s, QDate(2024, 4, 1), 1, depoA}, {"1"});
    // The main window marks the list before opening it; the list answers the report
    // variables while it is open.
    reports::setMarked(reports::ReportSource::DocumentList, true);
    auto list = openList();
    // With only the start date typed, all three documents are still listed. The start date is
    // reported all the same, while "bitis" stays unset.
    typeInto(*list, "edFTarih", u"01032024"_s);
    clickOn(*list, "btnSorgula");
    EXPECT_EQ(numbers(*list).size(), 3);
    EXPECT_EQ(reports::reportVariable(u"Baslangic"_s), u"01.03.2024"_s);
    EXPECT_EQ(reports::reportVariable(u"bitis"_s), std::nullopt);

    // With both ends given, 1 to 31 March keeps only "march". 29 February and 1 April fall
    // outside.
    typeInto(*list, "edETarih", u"31032024"_s);
    clickOn(*list, "btnSorgula");
    EXPECT_EQ(numbers(*list), QStringList{u"march"_s});
    EXPECT_EQ(reports::reportVariable(u"BITIS"_s), u"31.03.2024"_s);

    // Closing with "Kapat" clears the mark and with it every report variable of the list.
    clickOn(*list, "btnKapat");
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(reports::isMarked(reports::ReportSource::DocumentList));
    EXPECT_EQ(reports::reportVariable(u"Baslangic"_s), std::nullopt);
}

TEST_F(DocumentListTest, CopyOfAnIssueKeepsNumberDateAndLinesAndCancelLeavesNoTrace) {
    // The fixture's receipt of 20 lets the issues below leave a positive balance. It is also the
    // undated first document in the final list.
    receive(depoA, "20");
    const qint64 original = saved({u"F-7"_s, QDate(2024, 6, 3), 2, depoA}, {"3", "4.5"});
    // A snapshot of every committed table, so the cancelled copy can be shown to have left no
    // change.
    const QStringList before = committedTables();
    auto list = openList();
    clickOn(*list, "btnSorgula");
    selectDocument(*list, u"F-7"_s);

    // drive runs the first lambda, then hands the entry screen that it opens to the second lambda.
    drive([&] { clickOn(*list, "btnKopyala"); },
          [&](TFrm_Islem& screen) {
              db::Dataset& header = company.Tbl_Islem;
              // A new header, not stored yet, with the original's values.
              EXPECT_EQ(header.state(), db::Dataset::State::Insert);
              // The copy must have a new ID, so saving it adds a document instead of overwriting
              // the original.
              EXPECT_NE(header.value(u"ID"_s).toLongLong(), original);
              EXPECT_EQ(header.value(u"EVRAK_NO"_s).toString(), u"F-7"_s);
              EXPECT_EQ(header.value(u"TARIH"_s).toDate(), QDate(2024, 6, 3));
              EXPECT_EQ(grid(screen)->rowCount(), 2);
              // Row 1 is the copied 4.5 line of the fixture's stock.
              EXPECT_EQ(grid(screen)->displayText(1, u"STOK_KODU"_s), u"VIDA-6"_s);
              // Counted in the pending transaction, the two copied lines sit next to the three
              // committed ones (receipt plus F-7) before anything is saved.
              EXPECT_EQ(pendingScalar(u"select count(*) from islem_satir"_s).toInt(), 5);
              click(screen, "bt_iptal");
          });
    EXPECT_EQ(committedTables(), before);
    // After "İptal" the pending copy lines are gone as well, not only absent from the committed
    // tables.
    EXPECT_EQ(pendingScalar(u"select count(*) from islem_satir"_s).toInt(), 3);
    EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 2);
    EXPECT_EQ(numbers(*list).size(), 2);

    // Saved, the copy is a document of its own and the list shows it at once. Its number is
    // the original's: "Kaydet" asks first.
    drive([&] { clickOn(*list, "btnKopyala"); },
          [&](TFrm_Islem& screen) {
              // The queued Yes answers the duplicate-number question asked on "Kaydet".
              messages.queueAnswer(data::MessageAnswer::Yes);
              click(screen, "bt_kaydet");
          });
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text,
              u"Bu evrak numarası başka bir belgede de kullanılmış (F-7: 03.06.2024 tarihli "
              u"belge). Yine de kaydedilsin mi?"_s);
    // Both headers hold the same number, date, direction and warehouse, ordered by ID with the
    // original first.
    EXPECT_EQ(committedColumn(u"select evrak_no || ' ' || tarih || ' ' || giris_cikis || ' ' || "
                              u"depo_id from islem where evrak_no = 'F-7' order by id"_s),
              (QStringList(2, u"F-7 2024-06-03 2 %1"_s.arg(depoA))));
    // Each issue line stores its quantity again in cikis, and the price 4 is kept. Ordered by
    // document and then by line, the original's 3 and 4.5 come before the copy's.
    EXPECT_EQ(
        committedColumn(u"select s.stok_id || ' ' || s.miktar || ' ' || s.cikis || ' ' || "
                        u"s.fiyat || ' ' || s.depo_id || ' ' || s.sarf_id from islem_satir s "
                        u"join islem i on i.id = s.islem_id where i.evrak_no = 'F-7' "
                        u"order by s.islem_id, s.id"_s),
        (QStringList{u"%1 3.0000 3.0000 4.000000 %2 %3"_s.arg(stokId).arg(depoA).arg(sarfId),
                     u"%1 4.5000 4.5000 4.000000 %2 %3"_s.arg(stokId).arg(depoA).arg(sarfId),
                     u"%1 3.0000 3.0000 4.000000 %2 %3"_s.arg(stokId).arg(depoA).arg(sarfId),
                     u"%1 4.5000 4.5000 4.000000 %2 %3"_s.arg(stokId).arg(depoA).arg(sarfId)}));
    // 20 received minus two issues of 3 + 4.5 leaves 20 − 15 = 5 in depoA.
    EXPECT_EQ(balance(depoA), dec("5"));
    // The receipt has no date and comes first.
    EXPECT_EQ(numbers(*list), (QStringList{QString(), u"F-7"_s, u"F-7"_s}));
}

TEST_F(DocumentListTest, CopyingATransferIsRefusedAndOpensNothing) {
    receive(depoA, "10");
    saved({u"TR-1"_s, QDate(2024, 6, 3), 2, depoA, depoB}, {"2"});
    const QStringList before = committedTables();
    auto list = openList();
    clickOn(*list, "btnSorgula");
    selectDocument(*list, u"TR-1"_s);
    // Any screen opened by "Kopyala" would fail the test through this guard.
    const auto guard = noScreen();
    clickOn(*list, "btnKopyala");
    // Exactly one message, the warning, so no question was asked first.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().back(), mastertest::warning(u"Transfer Fişi Kopyalanamaz !"_s));
    EXPECT_EQ(committedTables(), before);
    // The pending count is unchanged, so no copied lines were staged either.
    EXPECT_EQ(pendingScalar(u"select count(*) from islem_satir"_s).toInt(), 3);
}

TEST_F(DocumentListTest, DeletingADocumentTakesItOutOfEveryBalance) {
    // depoA: G-1 receives 15, C-1 issues 3 and TR-1 issues 6, which nets to 6. depoB holds the 2 +
    // 4 that TR-1 moves there.
    saved({u"G-1"_s, QDate(2024, 1, 1), 1, depoA}, {"10", "5"});
    saved({u"C-1"_s, QDate(2024, 1, 2), 2, depoA}, {"3"});
    saved({u"TR-1"_s, QDate(2024, 1, 3), 2, depoA, depoB}, {"2", "4"});
    ASSERT_EQ(balance(depoA), dec("6"));
    ASSERT_EQ(balance(depoB), dec("6"));
    auto list = openList();
    clickOn(*list, "btnSorgula");

    // "No" keeps everything.
    selectDocument(*list, u"TR-1"_s);
    // The queued No answers the delete question, so both the list and the balances must stay as
    // they were.
    messages.queueAnswer(data::MessageAnswer::No);
    clickOn(*list, "btnSil");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().back(),
              mastertest::question(u"Seçili kaydı silmek istiyor musunuz ?"_s));
    EXPECT_EQ(numbers(*list).size(), 3);
    EXPECT_EQ(balance(depoB), dec("6"));

    // The transfer goes with both sides of each line, at once and for good.
    messages.queueAnswer(data::MessageAnswer::Yes);
    // With TR-1 gone, depoA is 15 − 3 = 12 and depoB returns to 0. Of the five saved lines, G-1's
    // two and C-1's one remain.
    clickOn(*list, "btnSil");
    EXPECT_EQ(numbers(*list), (QStringList{u"G-1"_s, u"C-1"_s}));
    EXPECT_EQ(balance(depoA), dec("12"));
    EXPECT_EQ(balance(depoB), dec("0"));
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 3);

    selectDocument(*list, u"G-1"_s);
    messages.queueAnswer(data::MessageAnswer::Yes);
    clickOn(*list, "btnSil");
    EXPECT_EQ(numbers(*list), QStringList{u"C-1"_s});
    // With no warehouse given, the balance spans all warehouses. Only C-1's issue of 3 is left.
    EXPECT_EQ(balance(), dec("-3"));
    EXPECT_EQ(committedColumn(u"select evrak_no from islem"_s), QStringList{u"C-1"_s});

    // The first delete removes C-1, the last document. The second press then finds no record and
    // only informs, which is why the log is cleared between them.
    messages.queueAnswer(data::MessageAnswer::Yes);
    clickOn(*list, "btnSil");
    messages.clear();
    clickOn(*list, "btnSil");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().back(),
              mastertest::information(u"Bilgi"_s, u"Silinecek kayıt bulunumadı !"_s));
    EXPECT_EQ(balance(), dec("0"));
}

// A line held by another copy of the program stops the delete: the error is shown, the
// document stays whole, in the database and in the list, and can be deleted once free.
TEST_F(DocumentListTest, AFailedDeleteLeavesTheDocumentWhole) {
    const qint64 id = saved({u"G-1"_s, QDate(2024, 1, 1), 1, depoA}, {"10", "5"});
    auto list = openList();
    clickOn(*list, "btnSorgula");
    // The uncommitted update in a second transaction holds one line of G-1 until rollback, so the
    // list's delete cannot take it.
    db::Transaction other(company.IBDatabase);
    db::execute(
        other, u"update islem_satir set miktar = 11 where islem_id = %1 and miktar = 10"_s.arg(id));
    messages.queueAnswer(data::MessageAnswer::Yes);
    clickOn(*list, "btnSil");
    // Two messages: the delete question, then the error of the failed delete.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].icon, data::MessageIcon::Error);
    EXPECT_EQ(numbers(*list), QStringList{u"G-1"_s});
    // Rolling back restores the quantity to 10 and frees the line. The balance is then back to 10
    // + 5 = 15.
    other.rollback();
    // Nothing of the refused delete waits in the list's transaction.
    company.Tr_List.commitRetaining();
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 2);
    EXPECT_EQ(balance(depoA), dec("15"));

    messages.queueAnswer(data::MessageAnswer::Yes);
    // Now that the line is free, the same steps delete the document and its lines.
    clickOn(*list, "btnSil");
    EXPECT_EQ(numbers(*list), QStringList{});
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 0);
    EXPECT_EQ(balance(depoA), dec("0"));
}

TEST_F(DocumentListTest, ChangeAndInspectionOpenTheCurrentDocument) {
    saved({u"G-1"_s, QDate(2024, 1, 1), 1, depoA}, {"10"});
    saved({u"G-2"_s, QDate(2024, 1, 2), 1, depoA}, {"1", "2"});
    auto list = openList();
    // Before the first search there is nothing to open.
    {
        // The guard sits in its own block, so it is gone before the entry screen is opened on
        // purpose below.
        const auto guard = noScreen();
        clickOn(*list, "btnDuzenle");
        clickOn(*list, "btnIncele");
        clickOn(*list, "btnKopyala");
    }
    // Before the first search the three buttons give no message at all, not even a warning.
    EXPECT_TRUE(messages.messages().empty());
    clickOn(*list, "btnSorgula");
    selectDocument(*list, u"G-2"_s);
    drive([&] { clickOn(*list, "btnDuzenle"); },
          [&](TFrm_Islem& screen) {
              EXPECT_FALSE(screen.forInspection());
              EXPECT_EQ(company.Tbl_Islem.value(u"EVRAK_NO"_s).toString(), u"G-2"_s);
              EXPECT_EQ(grid(screen)->rowCount(), 2);
              auto* number = screen.findChild<QLineEdit*>(u"ed_evrak_no"_s);
              ASSERT_NE(number, nullptr);
              focus(number);
              // The old number is selected first, so the typed text replaces "G-2" instead of
              // being added to it.
              number->selectAll();
              typeText(u"G-22"_s);
              click(screen, "bt_kaydet");
          });
    // Saving on the entry screen re-read the list.
    EXPECT_EQ(numbers(*list), (QStringList{u"G-1"_s, u"G-22"_s}));

    selectDocument(*list, u"G-1"_s);
    drive([&] { clickOn(*list, "btnIncele"); },
          [&](TFrm_Islem& screen) {
              // Opened for inspection, the entry screen keeps "Kaydet" disabled.
              EXPECT_TRUE(screen.forInspection());
              EXPECT_EQ(company.Tbl_Islem.value(u"EVRAK_NO"_s).toString(), u"G-1"_s);
              EXPECT_FALSE(button(screen, "bt_kaydet")->isEnabled());
              click(screen, "bt_iptal");
          });
}

// One denied command: a label for the test name, a fixture user to sign in as, and the button to
// click.
struct RightCase {
    const char* name;
    const char* user; // a user of the fixture
    const char* button;
};

// Lets gtest print a case by its label in failure output, instead of as raw bytes.
void PrintTo(const RightCase& c, std::ostream* out) {
    *out << c.name;
}

class DocumentListRights : public DocumentListTest,
                           public ::testing::WithParamInterface<RightCase> {};

// The queued Yes would answer a delete question if one were asked. The single expected message
// proves the rights check comes first.
TEST_P(DocumentListRights, ACommandWithoutItsRightDoesNothing) {
    saved({u"G-1"_s, QDate(2024, 1, 1), 1, depoA}, {"10"});
    signIn(QString::fromLatin1(GetParam().user));
    const QStringList before = committedTables();
    auto list = openList();
    clickOn(*list, "btnSorgula");
    const auto guard = noScreen();
    messages.queueAnswer(data::MessageAnswer::Yes);
    clickOn(*list, GetParam().button);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().back(), mastertest::warning(u"Yetkiniz Yok !"_s));
    // Nothing is committed and the one document stays listed.
    EXPECT_EQ(committedTables(), before);
    EXPECT_EQ(numbers(*list).size(), 1);
}

// Copying is checked with the user eklemez and deleting with the user silmez.
const RightCase rightCases[] = {
    {"KopyalaNeedsEkle", "eklemez", "btnKopyala"},
    {"SilNeedsSil", "silmez", "btnSil"},
};

// Each generated test is named after its case label.
INSTANTIATE_TEST_SUITE_P(Commands, DocumentListRights, ::testing::ValuesIn(rightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list over the demo company, as a new user first sees it.
class DocumentListDemo : public mastertest::MasterFixture {};

TEST_F(DocumentListDemo, DemoDocumentsAreListed) {
    signIn();
    // The company database is closed while the demo data is written, then opened again as "DEMO".
    company.IBDatabase.close();
    data::fillDemoData(companyDatabase());
    company.openCompany(databaseFolder(), u"DEMO"_s);
    TFrm_Giris_Cikis list(master, company);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    auto* sorgula = list.findChild<QPushButton*>(u"btnSorgula"_s);
    ASSERT_NE(sorgula, nullptr);
    QTest::mouseClick(sorgula, Qt::LeftButton);
    // The grid must list every header in the database, and at least one.
    EXPECT_EQ(list.grid()->rowCount(), committedScalar(u"select count(*) from islem"_s).toInt());
    EXPECT_GT(list.grid()->rowCount(), 0);
    mastertest::saveScreenshot(list, u"giris_cikis_liste_demo"_s);
}

} // namespace
