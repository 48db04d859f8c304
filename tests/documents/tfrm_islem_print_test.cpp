#include "entry_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/tfrm_islem.h"
#include "reports/designer/report_designer.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"

#include <QDialog>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "Yazdır" and "Yazdır (Üretim)" of the entry screen: the pending edits are stored, then
// the form's preview opens modally over the screen.
class EntryPrintTest : public entrytest::EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        data::installShippedReports(data::reportFolder());
        // the signed-in company's row, as sign-in leaves it
        {
            db::Transaction t(master.IBDatabase);
            db::execute(t, u"insert into firma_tanim (id, firma_kodu, unvani) values (900, "
                           u"'DNM', 'Deneme Ticaret A.Ş.')"_s);
            t.commit();
        }
        master.Tbl_Firmalar.open();
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"ID"_s, 900));
    }

    // Presses the button and returns what the preview shows: its pages' texts.
    QStringList printWith(TFrm_Islem& screen, const char* buttonName) {
        previews.clear();
        click(screen, buttonName);
        return previews;
    }

    int preview(QDialog& dialog) {
        auto* shown = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!shown) {
            ADD_FAILURE() << "unexpected screen " << dialog.metaObject()->className();
            return QDialog::Rejected;
        }
        dialog.show();
        QTest::qWait(50);
        mastertest::saveScreenshot(dialog, u"rapor_onizleme_giris"_s);
        previews << u"pages:%1"_s.arg(shown->pageCount());
        for (const char* text :
             {"VIDA-6", "Vida 6 mm", "ÜRÜN GİRİŞ FİŞİ", "ÜRETİM FİŞİ", "Deneme Ticaret"}) {
            const QString t = QString::fromUtf8(text);
            if (shown->findNext(t))
                previews << t;
        }
        dialog.close();
        return QDialog::Accepted;
    }

    QStringList previews;
    // The program's report module, as start-up makes it.
    TFrm_DataModule_Rapor reportModule;
};

TEST_F(EntryPrintTest, PrintStoresThePendingLineAndPreviewsTheForm) {
    driveNew(
        documents::DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            appendLine("3");
            company.Tbl_Islem_Satir.edit();
            company.Tbl_Islem_Satir.setValue(u"MIKTAR"_s, QVariant::fromValue(linetest::dec("7")));
            const QStringList shown = printWith(screen, "bt_yazdir");
            EXPECT_TRUE(shown.contains(u"pages:1"_s)) << shown.join(u',').toStdString();
            EXPECT_TRUE(shown.contains(u"VIDA-6"_s));
            EXPECT_TRUE(shown.contains(u"ÜRÜN GİRİŞ FİŞİ"_s));
            EXPECT_TRUE(shown.contains(u"Deneme Ticaret"_s));
            // the changed quantity was stored, with the amount the database derived
            EXPECT_EQ(company.Tbl_Islem_Satir.state(), db::Dataset::State::Browse);
            EXPECT_EQ(pendingScalar(u"select tutar from islem_satir"_s).value<db::Decimal>(),
                      linetest::dec("17.5"));
            EXPECT_TRUE(printWith(screen, "bt_yazdir_uretim").contains(u"ÜRETİM FİŞİ"_s));
            click(screen, "bt_iptal");
        },
        [&](QDialog& dialog) { return preview(dialog); });
    // printing committed nothing
    EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 0);
}

// "Çıktı Tasarla" stores the pending line first, as "Yazdır" does; "Çıktı Tasarla (Üretim)"
// does not. Both open the designer on their form with the document's columns to drag.
TEST_F(EntryPrintTest, DesignCommandsOpenTheDesignerOnTheirForms) {
    QStringList opened;
    driveNew(
        documents::DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            appendLine("3");
            company.Tbl_Islem_Satir.edit();
            company.Tbl_Islem_Satir.setValue(u"MIKTAR"_s, QVariant::fromValue(linetest::dec("7")));
            click(screen, "bt_tasarla_uretim");
            EXPECT_EQ(company.Tbl_Islem_Satir.state(), db::Dataset::State::Edit);
            click(screen, "bt_tasarla");
            EXPECT_EQ(company.Tbl_Islem_Satir.state(), db::Dataset::State::Browse);
            click(screen, "bt_iptal");
        },
        [&](QDialog& dialog) {
            auto* designer = qobject_cast<reports::designer::ReportDesigner*>(&dialog);
            if (!designer) {
                ADD_FAILURE() << "unexpected screen " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            opened << QFileInfo(designer->document().fileName()).fileName();
            EXPECT_NE(designer->dataTree().itemOf(u"Fr_Rapor_Alt"_s, u"STOK_KODU"_s), nullptr);
            EXPECT_NE(designer->dataTree().itemOf(u"Fr_Rapor_Ust"_s, u"EVRAK_NO"_s), nullptr);
            return int(QDialog::Rejected);
        });
    EXPECT_EQ(opened, (QStringList{u"Uretim.dsr"_s, u"1.dsr"_s}));
}

} // namespace
