// The count screen driven as a user and a hand scanner drive it: reads with real key events
// into the reader, quantities typed into the grid and picked with the stock picker, the
// differences applied as two documents, a sheet kept over a restart, the cards nobody
// counted, two warehouses counted side by side and the count's date.
#include "count_fixture.h"

#include "count/count_sheet.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/tfrm_stok_sec.h"
#include "support/date_typing_check.h"
#include "support/screen_driver.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using counttest::dec;

class CountScreenTest : public counttest::CountFixture {};

TEST_F(CountScreenTest, ScansTypedAndPickedCountsApplyAsOneReceiptAndOneIssue) {
    const QDate before = today.addDays(-10);
    move(su, depoA, 1, "30", before);
    move(cay, depoA, 1, "5", before);
    move(un, depoA, 1, "10", before);
    move(un, depoB, 1, "4", before); // another warehouse: not part of this count

    openScreen();
    newSheet(u"Merkez"_s, today, u"Yıl sonu"_s);
    // Two packages of 12 and one bottle; the quantity per read stays 1.
    scan(u"8690000000028"_s);
    scan(u"8690000000028"_s);
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"25"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MEVCUT"_s), u"30"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"FARK"_s), u"-5"_s);
    EXPECT_TRUE(screen->codeEditor()->text().isEmpty());
    // Letters typed in lower case find the code stored in upper case.
    scan(u"abc-cay"_s);
    EXPECT_EQ(cell(u"CAY-1"_s, u"MIKTAR"_s), u"1"_s);
    // A code nobody knows: a note beside the reader and no box; nothing is counted.
    scan(u"4006381333931"_s);
    EXPECT_EQ(screen->note()->text(), u"Barkod bulunamadı: 4006381333931"_s);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->lines().recordCount(), 2);
    EXPECT_TRUE(screen->codeEditor()->hasFocus());
    // The next read goes on at once and clears the note.
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"26"_s);
    EXPECT_TRUE(screen->note()->text().startsWith(u"SU-05 Su 0,5 lt: 26"_s))
        << screen->note()->text().toStdString();

    // Counted by hand: the tea is typed over, the flour picked with the picker.
    typeCount(u"CAY-1"_s, u"7"_s);
    EXPECT_EQ(cell(u"CAY-1"_s, u"FARK"_s), u"2"_s);
    {
        const ui::ScopedModalHandler picker([&](QDialog& dialog) {
            auto& sec = dynamic_cast<TFrm_Stok_Sec&>(dialog);
            sec.sorgula();
            EXPECT_TRUE(sec.resultDataset().locate(u"ID"_s, un));
            sec.urunSec();
            return int(QDialog::Rejected);
        });
        test::press(Qt::Key_F5);
    }
    EXPECT_EQ(cell(u"UN-5"_s, u"MIKTAR"_s), u"1"_s);
    typeCount(u"UN-5"_s, u"10"_s);
    EXPECT_EQ(cell(u"UN-5"_s, u"FARK"_s), u"0"_s);
    EXPECT_EQ(screen->grid()->footerText(u"FARK"_s).trimmed(), u"-2"_s);
    test::saveScreenshot(*screen, u"sayim_sayarken"_s);

    // Nothing is written to any balance until the differences are applied.
    EXPECT_EQ(committedDocuments().size(), 4);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_isle");
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].title, u"Dikkat"_s);
    EXPECT_TRUE(messages.messages()[0].text.startsWith(
        u"Sayım farkları işlenecek: 1 üründe fazla (giriş fişi), 1 üründe eksik"_s))
        << messages.messages()[0].text.toStdString();
    EXPECT_EQ(messages.messages()[1],
              mastertest::information(u"Bilgi"_s, u"Sayım farkları işlendi."_s));

    const qint64 sheetId = screen->sheet()->id;
    EXPECT_EQ(screen->sheet()->state, count::SheetState::Applied);
    const QString date = today.toString(u"yyyy-MM-dd"_s);
    const QStringList documents = committedDocuments();
    ASSERT_EQ(documents.size(), 6); // four earlier ones and exactly two new
    // In the order the cards were first counted: the shortage of water, the surplus of tea.
    EXPECT_EQ(
        documents[4],
        u"2 Sayım Farkı %1 %2 SAYIM-%3 %4:4.00:2:%2"_s.arg(date).arg(depoA).arg(sheetId).arg(su));
    EXPECT_EQ(
        documents[5],
        u"1 Sayım Farkı %1 %2 SAYIM-%3 %4:2.00:1:%2"_s.arg(date).arg(depoA).arg(sheetId).arg(cay));
    EXPECT_TRUE(committedScalar(u"select notlar from islem where evrak_no = 'SAYIM-%1' and "
                                u"giris_cikis = 2"_s.arg(sheetId))
                    .toString()
                    .startsWith(u"%1 numaralı sayımın eksikleri (Depo: Merkez"_s.arg(sheetId)));
    // Lines at the card's purchase price.
    EXPECT_EQ(
        committedColumn(
            u"select cast(cast(fiyat as numeric(18,2)) as varchar(20)) from islem_satir where "
            u"islem_id in (select id from islem where evrak_no starting "
            u"'SAYIM') order by id"_s),
        (QStringList{u"2.00"_s, u"80.00"_s}));
    EXPECT_EQ(balance(su, depoA), dec("26"));
    EXPECT_EQ(balance(cay, depoA), dec("7"));
    EXPECT_EQ(balance(un, depoA), dec("10"));
    EXPECT_EQ(balance(un, depoB), dec("4"));

    // Closed for changes: the reader and the commands that change the sheet are off.
    for (QWidget* closed : std::initializer_list<QWidget*>{
             screen->codeEditor(), screen->findChild<QPushButton*>(u"bt_isle"_s),
             screen->findChild<QPushButton*>(u"bt_iptal"_s),
             screen->findChild<QPushButton*>(u"bt_urun_ekle"_s)})
        EXPECT_FALSE(closed->isEnabled()) << closed->objectName().toStdString();
    EXPECT_FALSE(screen->lines().canModify());
    EXPECT_FALSE(screen->grid()->column(screen->grid()->columnIndex(u"MIKTAR"_s)).editable);
    // The applied sheet still shows what the count found, not its own documents' effect.
    EXPECT_EQ(cell(u"SU-05"_s, u"MEVCUT"_s), u"30"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"FARK"_s), u"-4"_s);
    EXPECT_TRUE(screen->findChild<QLabel*>(u"lb_durum"_s)->text().contains(u"İşlendi"_s));
    test::saveScreenshot(*screen, u"sayim_islendi"_s);
}

// A quantity typed for one read (a case of twelve) counts that read only: "Miktar :" is 1
// again for the next scan, and stays as typed after a read that found nothing.
TEST_F(CountScreenTest, TheQuantityTypedForOneReadGoesBackToOne) {
    openScreen();
    newSheet(u"Merkez"_s, today);
    auto* quantity = screen->findChild<QLineEdit*>(u"ed_miktar"_s);
    ASSERT_NE(quantity, nullptr);
    test::typeInto(*quantity, u"3"_s);
    screen->codeEditor()->setFocus(Qt::TabFocusReason);
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"3"_s);
    EXPECT_EQ(quantity->text(), u"1"_s);
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"4"_s);

    test::typeInto(*quantity, u"5"_s);
    screen->codeEditor()->setFocus(Qt::TabFocusReason);
    scan(u"4006381333931"_s);
    EXPECT_TRUE(quantity->text().startsWith(u"5"_s)) << quantity->text().toStdString();
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"9"_s);
    EXPECT_EQ(quantity->text(), u"1"_s);
    test::saveScreenshot(*screen, u"sayim_miktar_bire_doner"_s);
}

// The date of a new sheet takes a date typed in any of the usual ways.
TEST_F(CountScreenTest, TheSheetDateTakesEveryUsualWayOfTypingIt) {
    openScreen();
    auto* date = screen->findChild<QDateEdit*>(u"ed_tarih"_s);
    ASSERT_NE(date, nullptr);
    test::checkDateTyping({date, [date] { return date->date(); }, false}, messages);
}

TEST_F(CountScreenTest, AnUnappliedSheetSurvivesARestartAndCountsOn) {
    move(su, depoA, 1, "30", today.addDays(-1));
    openScreen();
    newSheet(u"Merkez"_s, today);
    const qint64 sheetId = screen->sheet()->id;
    scan(u"8690000000028"_s);
    closeScreen();
    // The program ends and starts again.
    company.IBDatabase.close();
    company.openCompany(databaseFolder(), u"DEMO"_s);
    signIn();

    openScreen();
    ASSERT_TRUE(screen->sheet().has_value());
    EXPECT_EQ(screen->sheet()->id, sheetId);
    EXPECT_EQ(screen->sheet()->state, count::SheetState::Open);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"12"_s);
    scan(u"8690000000028"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"24"_s);
    EXPECT_EQ(committedScalar(u"select miktar from sayim_satir"_s).value<db::Decimal>(), dec("24"));
    EXPECT_EQ(
        committedScalar(u"select count(*) from islem where evrak_no starting 'SAYIM'"_s).toInt(),
        0);
}

// "Sayılmayanları Göster": the cards with a balance nobody counted join the sheet; they
// count as 0 only when the user says so.
struct UncountedCase {
    const char* name;
    data::MessageAnswer answer;
    const char* flourAfter; // the uncounted card's balance after applying
    const char* shownCount; // its counted quantity as the grid shows it
};

void PrintTo(const UncountedCase& c, std::ostream* out) {
    *out << c.name;
}

class UncountedTest : public counttest::CountFixture,
                      public ::testing::WithParamInterface<UncountedCase> {};

TEST_P(UncountedTest, UncountedCardsCountAsZeroOnlyWhenConfirmed) {
    move(su, depoA, 1, "30", today.addDays(-1));
    move(un, depoA, 1, "10", today.addDays(-1));
    move(cay, depoA, 1, "5", today.addDays(-1));
    move(cay, depoA, 2, "5", today.addDays(-1)); // balance 0: not listed
    openScreen();
    newSheet(u"Merkez"_s, today);
    scan(u"8690000000011"_s);
    messages.queueAnswer(GetParam().answer);
    click("bt_sayilmayan");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
              u"Sayılmayan 1 ürün listede. Bu ürünlerin sayılan miktarı 0 kabul edilsin mi ?"_s);
    EXPECT_EQ(screen->lines().recordCount(), 2);
    EXPECT_EQ(cell(u"UN-5"_s, u"MEVCUT"_s), u"10"_s);
    EXPECT_EQ(cell(u"UN-5"_s, u"MIKTAR"_s), QString::fromLatin1(GetParam().shownCount));
    EXPECT_EQ(cell(u"CAY-1"_s, u"MIKTAR"_s), u"<yok>"_s);

    messages.clear();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_isle");
    EXPECT_EQ(balance(su, depoA), dec("1"));
    EXPECT_EQ(balance(un, depoA), dec(GetParam().flourAfter));
    EXPECT_EQ(balance(cay, depoA), dec("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UncountedTest,
    ::testing::Values(UncountedCase{"Evet", data::MessageAnswer::Yes, "0", "0"},
                      UncountedCase{"Hayir", data::MessageAnswer::No, "10", ""}),
    [](const ::testing::TestParamInfo<UncountedCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(CountScreenTest, TwoSheetsOfTwoWarehousesDoNotMix) {
    move(su, depoA, 1, "30", today.addDays(-1));
    move(su, depoB, 1, "8", today.addDays(-1));
    openScreen();
    newSheet(u"Merkez"_s, today);
    const qint64 merkez = screen->sheet()->id;
    scan(u"8690000000028"_s); // 12
    newSheet(u"Şube"_s, today);
    const qint64 sube = screen->sheet()->id;
    EXPECT_EQ(screen->lines().recordCount(), 0);
    scan(u"8690000000011"_s);
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MEVCUT"_s), u"8"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"2"_s);

    // Back to the first sheet through the list of sheets.
    auto* sheets = screen->findChild<QComboBox*>(u"cb_sayim"_s);
    const int index = sheets->findData(merkez);
    ASSERT_GE(index, 0);
    sheets->setFocus();
    sheets->setCurrentIndex(index);
    emit sheets->activated(index);
    EXPECT_EQ(screen->sheet()->id, merkez);
    EXPECT_EQ(cell(u"SU-05"_s, u"MEVCUT"_s), u"30"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"12"_s);

    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_isle");
    EXPECT_EQ(balance(su, depoA), dec("12"));
    EXPECT_EQ(balance(su, depoB), dec("8")); // the other sheet is still open
    db::Transaction check(company.IBDatabase);
    EXPECT_EQ(count::loadSheet(check, sube).state, count::SheetState::Open);
    EXPECT_EQ(
        committedScalar(u"select sum(miktar) from sayim_satir where sayim_id = %1"_s.arg(sube))
            .value<db::Decimal>(),
        dec("2"));
    check.commit();

    // The second sheet applied in its turn takes the operation type the first one made.
    screen->openSheet(sube);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_isle");
    EXPECT_EQ(balance(su, depoB), dec("2"));
    EXPECT_EQ(balance(su, depoA), dec("12"));
    EXPECT_EQ(committedScalar(u"select count(*) from islem_tipi"_s).toInt(), 1);
    EXPECT_EQ(committedScalar(u"select count(distinct islem_tipi_id) from islem where evrak_no "
                              u"starting 'SAYIM'"_s)
                  .toInt(),
              1);
}

TEST_F(CountScreenTest, TheExpectedBalanceLeavesOutDocumentsDatedAfterTheCount) {
    const QDate countDate = today.addDays(-5);
    move(su, depoA, 1, "30", countDate.addDays(-1));
    move(su, depoA, 2, "4", countDate);              // on the day: counts
    move(su, depoA, 1, "100", countDate.addDays(1)); // after the count: does not
    openScreen();
    newSheet(u"Merkez"_s, countDate);
    scan(u"8690000000028"_s);
    scan(u"8690000000028"_s); // 24 on the shelf on the count's day
    EXPECT_EQ(cell(u"SU-05"_s, u"MEVCUT"_s), u"26"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"FARK"_s), u"-2"_s);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_isle");
    // The shortage is booked on the count's day; what came later stays on top of it.
    EXPECT_EQ(committedColumn(u"select tarih from islem where evrak_no starting 'SAYIM'"_s),
              QStringList{countDate.toString(u"yyyy-MM-dd"_s)});
    EXPECT_EQ(balance(su, depoA), dec("124"));
    EXPECT_EQ(committedScalar(u"select sum(l.giris - l.cikis) from islem_satir l join islem i on "
                              u"(i.id = l.islem_id) where i.tarih <= '%1'"_s.arg(
                                  countDate.toString(u"yyyy-MM-dd"_s)))
                  .value<db::Decimal>(),
              dec("24"));
}

// Two people count one warehouse with two copies of the program: every read counts, none
// is written over with what the other copy read before.
TEST_F(CountScreenTest, TwoCopiesCountingOneSheetBothCount) {
    move(su, depoA, 1, "30", today.addDays(-1));
    move(cay, depoA, 1, "5", today.addDays(-1));
    openScreen();
    newSheet(u"Merkez"_s, today);
    const qint64 sheetId = screen->sheet()->id;
    scan(u"8690000000028"_s); // 12 here
    {
        db::Transaction other(company.IBDatabase); // the other copy
        count::LineCounter counter(other, sheetId);
        EXPECT_EQ(counter.add(su, dec("12")), screen->lines().value(u"ID"_s).toLongLong());
        // The tea has no line yet: the other copy makes it.
        EXPECT_FALSE(counter.add(cay, dec("1")));
        db::execute(other, u"insert into sayim_satir (id, sayim_id, stok_id, miktar) values "
                           u"(gen_id(gen_sayim_satir_id, 1), %1, %2, 1)"_s.arg(sheetId)
                               .arg(cay));
        other.commit();
    }
    scan(u"8690000000011"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"25"_s);
    scan(u"abc-cay"_s);
    EXPECT_EQ(cell(u"CAY-1"_s, u"MIKTAR"_s), u"2"_s);
    EXPECT_EQ(committedColumn(u"select cast(miktar as integer) from sayim_satir order by id"_s),
              (QStringList{u"25"_s, u"2"_s}));
}

TEST_F(CountScreenTest, CancellingAnUnappliedSheetLeavesNoDocumentAndClosesIt) {
    move(su, depoA, 1, "30", today.addDays(-1));
    openScreen();
    newSheet(u"Merkez"_s, today);
    scan(u"8690000000011"_s);
    // Not confirmed: nothing happens.
    click("bt_iptal");
    EXPECT_EQ(screen->sheet()->state, count::SheetState::Open);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("bt_iptal");
    EXPECT_EQ(screen->sheet()->state, count::SheetState::Cancelled);
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 1);
    EXPECT_EQ(balance(su, depoA), dec("30"));
    EXPECT_FALSE(screen->codeEditor()->isEnabled());
    // A closed sheet takes no more counts, from this copy or another.
    db::Transaction other(company.IBDatabase);
    EXPECT_THROW(count::addToCountedLine(other, screen->sheet()->id, su, dec("1")), db::Error);
    EXPECT_THROW(count::applyDifferences(other, screen->sheet()->id), db::Error);
    // Reopened later, the newest open sheet is none.
    closeScreen();
    openScreen();
    EXPECT_FALSE(screen->sheet().has_value());
    EXPECT_FALSE(screen->codeEditor()->isEnabled());
}

} // namespace
