// The document entry screen opened as the program opens it and driven with real keys and
// clicks: receipts and issues moving the balance, "Kaydet" committing and "İptal" undoing
// everything written through Tr_Edit, "Yeni" starting further documents, the recently
// used lists, the layout and the rights that gate the header.
#include "entry_fixture.h"

#include "data/open_lists.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/tfrm_islem.h"
#include "support/date_typing_check.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;
using mastertest::typeText;

// The fixture as it stands, with nothing added.
class EntryScreenTest : public entrytest::EntryFixture {};

TEST_F(EntryScreenTest, ReceiptsRaiseAndIssuesLowerTheBalanceOfTheirWarehouse) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        EXPECT_EQ(screen.windowTitle(), u"Ürün Giriş/Çıkış"_s);
        EXPECT_EQ(combo(screen, "lk_depo")->currentText(), u"Merkez"_s);
        // Lines of 5 and 3 units, so the receipt raises the balance by 8.
        appendLine("5");
        appendLine("3");
        settle();
        EXPECT_EQ(grid(screen)->rowCount(), 2);
        EXPECT_EQ(grid(screen)->displayText(0, u"STOK_ADI"_s), u"Vida 6 mm"_s);
        EXPECT_EQ(grid(screen)->displayText(1, u"BIRIM"_s), u"ADET"_s);
        // The purchase price, and the amount the database worked out.
        EXPECT_EQ(grid(screen)->displayText(0, u"TUTAR"_s), u"12,50 "_s);
        // The footer under the code column counts the rows.
        EXPECT_EQ(grid(screen)->footerText(u"STOK_KODU"_s), u"Satır: 2"_s);
        EXPECT_EQ(grid(screen)->footerText(u"TUTAR"_s), u"20,00"_s);
        mastertest::saveScreenshot(screen, u"urun_giris"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(balance(depoA), dec("8"));
    EXPECT_EQ(committedColumn(u"select giris_cikis from islem"_s), QStringList{u"1"_s});
    // A new header is dated today.
    EXPECT_EQ(committedScalar(u"select tarih from islem"_s).toDate(), QDate::currentDate());

    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("2");
        settle();
        // The sales price on an issue.
        EXPECT_EQ(grid(screen)->displayText(0, u"TUTAR"_s), u"8,00 "_s);
        mastertest::saveScreenshot(screen, u"urun_cikis"_s);
        click(screen, "bt_kaydet");
    });
    // 8 received less 2 issued.
    EXPECT_EQ(balance(depoA), dec("6"));
}

// The header's dates, typed as users type dates: "Evrak Tarihi" on the first page, the
// dates of dispatch and delivery on the second.
TEST_F(EntryScreenTest, HeaderDatesTakeEveryUsualWayOfTypingThem) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // The typed dates are read back from the header dataset, so each must reach its field and
        // not just the editor.
        db::Dataset& header = company.Tbl_Islem;
        for (const auto& [name, field] : {std::pair{"ed_tarih", u"TARIH"_s},
                                          std::pair{"ed_gonderim_tarihi", u"GONDERIM_TARIHI"_s},
                                          std::pair{"ed_teslim_tarihi", u"TESLIM_TARIHI"_s}}) {
            SCOPED_TRACE(name);
            auto* edit = qobject_cast<QDateTimeEdit*>(widget(screen, name));
            ASSERT_NE(edit, nullptr);
            // The dispatch and delivery dates sit on the second page, which is shown first so that
            // their editors can take focus and keys.
            if (!edit->isVisible())
                screen.findChild<QTabWidget*>()->setCurrentIndex(1);
            test::checkDateTyping({edit, [&header, field] { return header.value(field).toDate(); }},
                                  messages);
        }
        mastertest::saveScreenshot(screen, u"urun_giris_tarihler"_s);
        click(screen, "bt_iptal");
    });
}

TEST_F(EntryScreenTest, KaydetWithoutAWarehouseAsksForOneAndSavesNothing) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // No default warehouse was set, so the header starts with no warehouse, read as 0.
        EXPECT_EQ(company.Tbl_Islem.value(u"DEPO_ID"_s).toLongLong(), 0);
        appendLine("5");
        settle();
        // Refused: an information message, focus moved to the warehouse box, nothing committed.
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                           u"Bilgi"_s, u"Depo Seçiniz !"_s)});
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(widget(screen, "lk_depo")->hasFocus());
        EXPECT_TRUE(committedColumn(u"select id from islem"_s).isEmpty());

        messages.clear();
        // Once a warehouse is chosen the same Kaydet saves without a word, putting the 5 units in
        // Şube.
        choose(combo(screen, "lk_depo"), u"Şube"_s);
        click(screen, "bt_kaydet");
        EXPECT_TRUE(messages.messages().empty());
    });
    EXPECT_EQ(balance(depoB), dec("5"));
    // With no warehouse given the balance covers all of them.
    EXPECT_EQ(balance(), dec("5"));
}

TEST_F(EntryScreenTest, CancellingANewDocumentWithNothingAddedLeavesNoHeader) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // The header is written at once, inside the edit transaction.
        EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 1);
        click(screen, "bt_iptal");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 0);
    EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 0);
}

TEST_F(EntryScreenTest, CancellingUndoesAddedLinesHeaderChangesAndDeletedLines) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("4");
        appendLine("6");
        click(screen, "bt_kaydet");
    });
    // Committed rows after the first save, to be compared once the changes are cancelled.
    const QStringList before = committedTables();
    ASSERT_EQ(before.size(), 3);
    const qint64 islemId = committedScalar(u"select id from islem"_s).toLongLong();

    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // Adds a line of 9 units, moves the header to Şube, types a number, then deletes a
              // line with the Yes queued for the delete question.
              appendLine("9");
              choose(combo(screen, "lk_depo"), u"Şube"_s);
              focus(widget(screen, "ed_evrak_no"));
              typeText(u"A-17"_s);
              messages.queueAnswer(data::MessageAnswer::Yes);
              click(screen, "bt_sil");
              // Three lines less the deleted one.
              EXPECT_EQ(grid(screen)->rowCount(), 2);
              // Changing the header's warehouse also moved the remaining lines to depoB in the
              // pending data.
              EXPECT_EQ(
                  pendingScalar(u"select count(*) from islem_satir where depo_id = %1"_s.arg(depoB))
                      .toInt(),
                  2);
              click(screen, "bt_iptal");
          });
    // İptal undoes every one of those changes, so the balance is back to 4 + 6.
    EXPECT_EQ(committedTables(), before);
    EXPECT_EQ(balance(depoA), dec("10"));
}

TEST_F(EntryScreenTest, AnotherCopyCannotChangeTheHeaderOfAnOpenDocument) {
    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_kaydet");
    });
    const qint64 islemId = committedScalar(u"select id from islem"_s).toLongLong();
    // A transaction of its own on the same database, standing for another copy of the program.
    db::Transaction other(company.IBDatabase);
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              focus(widget(screen, "ed_evrak_no"));
              typeText(u"A-1"_s);
              appendLine("2");
              // The document is held from the moment it opened for change: another copy is
              // refused at once, in Turkish, and this one saves what it typed.
              try {
                  db::execute(other,
                              u"update islem set evrak_no = 'B-2' where id = %1"_s.arg(islemId));
                  ADD_FAILURE() << "another copy changed an open document";
              } catch (const db::Error& error) {
                  EXPECT_TRUE(error.message().startsWith(u"Bu kaydı başka bir kullanıcı"_s))
                      << error.what();
              }
              click(screen, "bt_kaydet");
              EXPECT_TRUE(messages.messages().empty());
          });
    // The screen's number is kept, and the balance is the 1 first saved plus the added 2.
    EXPECT_EQ(committedScalar(u"select evrak_no from islem"_s).toString(), u"A-1"_s);
    EXPECT_EQ(balance(depoA), dec("3"));
}

TEST_F(EntryScreenTest, SavingReReadsAnOpenDocumentList) {
    setDefaultWarehouse(depoA);
    // The document list behind the screen, searched before the document existed.
    db::Dataset list(company.Tr_List);
    // Opened before the save, so the rows it fetched cannot hold the new document.
    list.setSelectSql(u"select id from islem"_s);
    list.open();
    // Registered as the document list, so saving on the screen rereads it. The registration lasts
    // until the end of the scope.
    const data::OpenListRegistration registration(data::OpenList::DocumentList, list);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) { click(screen, "bt_kaydet"); });
    list.fetchAll();
    EXPECT_EQ(list.recordCount(), 1);
}

struct YeniCase {
    // Becomes the suffix of the test name.
    const char* name;
    // Object name of the button that leaves the screen.
    const char* leaveButton;
    // The documents expected to be committed after leaving.
    int savedDocuments;
};

// Lets gtest print a case by its name.
void PrintTo(const YeniCase& c, std::ostream* out) {
    *out << c.name;
}

class YeniTest : public EntryScreenTest, public ::testing::WithParamInterface<YeniCase> {};

TEST_P(YeniTest, DocumentsStartedWithYeniAreSavedOrCancelledTogether) {
    setDefaultWarehouse(depoB);
    // An issue of 1, Yeni, an issue of 2, Yeni, then a third document with no lines. Kaydet
    // commits all three, the empty one included; İptal commits none.
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_yeni");
        // The new document keeps the direction and the warehouse, dated today, no lines.
        EXPECT_EQ(grid(screen)->rowCount(), 0);
        EXPECT_EQ(company.Tbl_Islem.value(u"GIRIS_CIKIS"_s).toInt(), 2);
        EXPECT_EQ(company.Tbl_Islem.value(u"DEPO_ID"_s).toLongLong(), depoB);
        EXPECT_EQ(company.Tbl_Islem.value(u"TARIH"_s).toDate(), QDate::currentDate());
        // Focus goes to the date, the first field of the new header.
        EXPECT_TRUE(widget(screen, "ed_tarih")->hasFocus());
        appendLine("2");
        click(screen, "bt_yeni");
        click(screen, QString::fromLatin1(GetParam().leaveButton).toLatin1().constData());
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), GetParam().savedDocuments);
    // Each document shares depoB, so there is one distinct warehouse, or none when cancelled.
    EXPECT_EQ(committedScalar(u"select count(distinct depo_id) from islem"_s).toInt(),
              GetParam().savedDocuments ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LeftThrough, YeniTest,
                         ::testing::Values(YeniCase{"Kaydet", "bt_kaydet", 3},
                                           YeniCase{"Iptal", "bt_iptal", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryScreenTest, YeniNeedsTheRightToAdd) {
    setDefaultWarehouse(depoA);
    // Signed in with the rights withoutEkle() gives.
    signIn(withoutEkle());
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        click(screen, "bt_yeni");
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{mastertest::warning(u"Yetkiniz Yok !"_s)});
        // Yeni only warns: no second header is written, so the edit transaction still holds one.
        EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 1);
        click(screen, "bt_kaydet");
    });
}

} // namespace
