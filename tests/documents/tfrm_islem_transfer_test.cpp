// Transfers on the entry screen: the layout, the destination that must be chosen before
// lines are added, the issuing line shown while the database keeps the receiving one,
// balances moved between warehouses, and "Yeni" starting another transfer.
#include "entry_fixture.h"

#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;

// Each transfer test starts with Merkez (depoA) as the default warehouse and 10 units received
// there.
class EntryTransferTest : public entrytest::EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        setDefaultWarehouse(depoA);
        receive(depoA, "10");
    }

    // Saves a transfer of `miktar` from A to B through the screen; returns its ID.
    qint64 saveTransfer(const char* miktar) {
        // The destination is always Şube (depoB).
        driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
            choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
            appendLine(miktar);
            click(screen, "bt_kaydet");
        });
        // The highest transfer ID is the one just saved.
        return committedScalar(u"select max(id) from islem where transfer = 1"_s).toLongLong();
    }

    static QLabel* label(TFrm_Islem& screen, const QString& text) {
        // Returns the first label with exactly this text, or null when none has it.
        for (QLabel* each : screen.findChildren<QLabel*>()) {
            if (each->text() == text)
                return each;
        }
        return nullptr;
    }
};

TEST_F(EntryTransferTest, ATransferShowsItsWarehousesAndHidesTheDirection) {
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        // A transfer labels its warehouse "Çıkış Depo :" and has no "Depo :" label; a receipt has
        // the reverse.
        EXPECT_NE(label(screen, u"Çıkış Depo :"_s), nullptr);
        EXPECT_EQ(label(screen, u"Depo :"_s), nullptr);
        ASSERT_NE(label(screen, u"Giriş Depo :"_s), nullptr);
        EXPECT_TRUE(label(screen, u"Giriş Depo :"_s)->isVisible());
        EXPECT_TRUE(widget(screen, "lk_giris_depo")->isVisible());
        ASSERT_NE(label(screen, u"DEPO TRANSFER"_s), nullptr);
        EXPECT_TRUE(label(screen, u"DEPO TRANSFER"_s)->isVisible());
        EXPECT_FALSE(label(screen, u"Giriş/Çıkış :"_s)->isVisible());
        EXPECT_FALSE(widget(screen, "cb_giris_cikis")->isVisible());
        EXPECT_FALSE(widget(screen, "lb_giris_cikis")->isVisible());
        // A transfer header starts as the issuing side, with no destination until one is chosen.
        EXPECT_EQ(company.Tbl_Islem.value(u"TRANSFER"_s).toInt(), 1);
        EXPECT_EQ(company.Tbl_Islem.value(u"GIRIS_CIKIS"_s).toInt(), 2);
        EXPECT_TRUE(company.Tbl_Islem.value(u"TRANSFER_DEPO"_s).isNull());
        click(screen, "bt_iptal");
    });
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        EXPECT_NE(label(screen, u"Depo :"_s), nullptr);
        EXPECT_EQ(label(screen, u"Çıkış Depo :"_s), nullptr);
        // On a receipt the transfer widgets exist but are hidden.
        EXPECT_FALSE(widget(screen, "lk_giris_depo")->isVisible());
        EXPECT_FALSE(label(screen, u"DEPO TRANSFER"_s)->isVisible());
        EXPECT_TRUE(widget(screen, "cb_giris_cikis")->isVisible());
        click(screen, "bt_iptal");
    });
}

TEST_F(EntryTransferTest, LinesAreAddedOnlyOnceTheDestinationIsChosen) {
    QStringList opened;
    driveNew(
        DocumentKind::Transfer,
        [&](TFrm_Islem& screen) {
            // Both F5 and F10 are refused before a destination is chosen: each gives the message,
            // moves focus to the destination, and opens no dialog.
            for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F10}) {
                messages.clear();
                focus(widget(screen, "ed_evrak_no"));
                press(key);
                EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                                   u"Bilgi"_s, u"Giriş Depo Seçiniz !"_s)});
                EXPECT_TRUE(widget(screen, "lk_giris_depo")->hasFocus());
            }
            EXPECT_TRUE(opened.isEmpty());
            choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
            messages.clear();
            // Once the destination is chosen, F5 opens the stock selection dialog.
            press(Qt::Key_F5);
            EXPECT_TRUE(messages.messages().empty());
            click(screen, "bt_iptal");
        },
        [&](QDialog& nested) {
            opened.append(QString::fromLatin1(nested.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    EXPECT_EQ(opened, QStringList{u"TFrm_Stok_Sec"_s});
}

TEST_F(EntryTransferTest, ATransferMovesTheQuantityAndKeepsTheTotal) {
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendLine("2");
        appendLine("1");
        settle();
        // The receiving lines are the database's: the screen shows the issuing ones.
        EXPECT_EQ(grid(screen)->rowCount(), 2);
        // The issuing line is shown, so its warehouse reads Merkez.
        EXPECT_EQ(grid(screen)->displayText(0, u"DEPO_ID"_s), u"Merkez"_s);
        // The sales price on a transfer.
        EXPECT_EQ(grid(screen)->displayText(0, u"TUTAR"_s), u"8,00 "_s);
        mastertest::saveScreenshot(screen, u"depo_transfer"_s);
        messages.queueAnswer(data::MessageAnswer::Yes);
        // Deletes the line of 1, as the saved quantities of 2 show.
        click(screen, "bt_sil");
        click(screen, "bt_kaydet");
    });
    // The database keeps one line per side: transfer 1 is the issuing line in depoA and 2 the
    // receiving line in depoB, both of 2 units.
    EXPECT_EQ(committedColumn(u"select transfer || ':' || depo_id || ':' || "
                              "cast(miktar as integer) from islem_satir where transfer is not "
                              "null order by transfer"_s),
              (QStringList{u"1:%1:2"_s.arg(depoA), u"2:%1:2"_s.arg(depoB)}));
    // The transfer only moves stock: 8 + 2 keeps the total at 10.
    EXPECT_EQ(balance(), dec("10"));
    EXPECT_EQ(balance(depoA), dec("8"));
    EXPECT_EQ(balance(depoB), dec("2"));
}

TEST_F(EntryTransferTest, ATransferIntoItsOwnWarehouseIsRefusedAndSavesNothing) {
    const QStringList before = committedTables();
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendLine("2");
        settle();
        // Changed after a line was added, the destination is now the source itself.
        choose(combo(screen, "lk_giris_depo"), u"Merkez"_s);
        messages.clear();
        click(screen, "bt_kaydet");
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                           u"Bilgi"_s, u"Giriş ve çıkış deposu aynı olamaz !"_s)});
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(widget(screen, "lk_giris_depo")->hasFocus());
        // Nothing is committed while the screen stays open.
        EXPECT_EQ(committedTables(), before);
        click(screen, "bt_iptal");
    });
    EXPECT_EQ(committedTables(), before);
    EXPECT_EQ(balance(depoA), dec("10"));
}

TEST_F(EntryTransferTest, ChangingTheDestinationOfASavedTransferMovesWhatItReceived) {
    const qint64 islemId = saveTransfer("2");
    ASSERT_EQ(balance(depoB), dec("2"));
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              EXPECT_EQ(grid(screen)->rowCount(), 1);
              // Atölye is depoC: the 2 received units move from depoB to depoC while depoA keeps
              // its 8.
              choose(combo(screen, "lk_giris_depo"), u"Atölye"_s);
              click(screen, "bt_kaydet");
          });
    EXPECT_EQ(balance(depoA), dec("8"));
    EXPECT_EQ(balance(depoB), dec("0"));
    EXPECT_EQ(balance(depoC), dec("2"));
    EXPECT_EQ(committedScalar(u"select transfer_depo from islem where id = %1"_s.arg(islemId))
                  .toLongLong(),
              depoC);
}

TEST_F(EntryTransferTest, ChangingTheSourceOfASavedTransferMovesWhatItIssued) {
    const qint64 islemId = saveTransfer("3");
    // 5 units in Atölye, so that issuing 3 from there leaves 2.
    receive(depoC, "5");
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // The issuing side moves to Atölye: depoA gets its 3 back to 10, depoC drops to 5 -
              // 3 = 2, and Şube keeps the 3.
              choose(combo(screen, "lk_depo"), u"Atölye"_s);
              click(screen, "bt_kaydet");
          });
    EXPECT_EQ(balance(depoA), dec("10"));
    EXPECT_EQ(balance(depoB), dec("3"));
    EXPECT_EQ(balance(depoC), dec("2"));
}

TEST_F(EntryTransferTest, YeniOnATransferStartsAnotherTransfer) {
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        appendLine("1");
        // Yeni keeps the transfer flag, the source and the destination, with no lines.
        click(screen, "bt_yeni");
        EXPECT_EQ(company.Tbl_Islem.value(u"TRANSFER"_s).toInt(), 1);
        EXPECT_EQ(company.Tbl_Islem.value(u"TRANSFER_DEPO"_s).toLongLong(), depoB);
        EXPECT_EQ(company.Tbl_Islem.value(u"DEPO_ID"_s).toLongLong(), depoA);
        EXPECT_EQ(combo(screen, "lk_giris_depo")->currentText(), u"Şube"_s);
        EXPECT_EQ(grid(screen)->rowCount(), 0);
        appendLine("4");
        settle();
        EXPECT_EQ(grid(screen)->rowCount(), 1);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(committedScalar(u"select count(*) from islem where transfer = 1 and "
                              "transfer_depo = %1"_s.arg(depoB))
                  .toInt(),
              2);
    // depoA keeps 10 - 1 - 4 = 5, and depoB receives 1 + 4 = 5.
    EXPECT_EQ(balance(depoA), dec("5"));
    EXPECT_EQ(balance(depoB), dec("5"));
}

} // namespace
