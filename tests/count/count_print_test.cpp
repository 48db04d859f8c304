// The printed count sheets through the shipped templates, read back from the PDF the
// preview writes: the filled sheet with the expected balances, counts and differences, and
// the empty one for counting on paper.
#include "count_fixture.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "reports/print/report_preview.h"
#include "reports/render/output_readers.h"
#include "ui/modal_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class CountPrintTest : public counttest::CountFixture {
protected:
    void SetUp() override {
        CountFixture::SetUp();
        {
            db::Transaction t(master.IBDatabase);
            db::execute(t, u"insert into firma_tanim (id, firma_kodu, unvani) values (900, "
                           u"'DNM', 'Deneme Ticaret A.Ş.')"_s);
            t.commit();
        }
        master.Tbl_Firmalar.open();
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"ID"_s, 900));
    }

    // Presses a print button; the preview it shows is written to PDF and read back.
    QString printed(const char* button) {
        QString text;
        const ui::ScopedModalHandler previews([&](QDialog& dialog) {
            auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
            if (!preview) {
                ADD_FAILURE() << "not a preview: " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            preview->show();
            QTest::qWait(50);
            const QString path = program.filePath(QString::fromLatin1(button) + u".pdf"_s);
            preview->exportPdf(path);
            preview->close();
            text = test::pdfPages(path).join(u'\n').simplified();
            return int(QDialog::Accepted);
        });
        click(button);
        return text;
    }
};

TEST_F(CountPrintTest, TheFilledSheetShowsCountsAndDifferencesTheEmptyOneTheCardsToCount) {
    move(su, depoA, 1, "30", today.addDays(-1));
    move(cay, depoA, 1, "5", today.addDays(-1));
    move(un, depoB, 1, "9", today.addDays(-1)); // another warehouse
    openScreen();
    newSheet(u"Merkez"_s, today, u"Raf A"_s);
    scan(u"8690000000028"_s);
    scan(u"8690000000028"_s); // 24 of 30

    const QString filled = printed("bt_yazdir");
    const QString date = today.toString(u"dd.MM.yyyy"_s);
    for (const QString& expected : {u"Deneme Ticaret A.Ş."_s, u"STOK SAYIM LİSTESİ"_s,
                                    u"Sayım No: %1"_s.arg(screen->sheet()->id), u"Depo: Merkez"_s,
                                    u"Sayım Tarihi: %1"_s.arg(date), u"Raf A"_s, u"Durum: Açık"_s,
                                    u"SU-05 Su 0,5 lt 30 24 -6"_s, u"Toplam (1 ürün) 30 24 -6"_s})
        EXPECT_TRUE(filled.contains(expected))
            << expected.toStdString() << " in " << filled.toStdString();
    EXPECT_FALSE(filled.contains(u"CAY-1"_s)); // not counted yet

    const QString paper = printed("bt_bos_liste");
    for (const QString& expected :
         {u"STOK SAYIM FORMU"_s, u"Depo: Merkez"_s, u"CAY-1 Çay 1 kg ABC-CAY"_s,
          u"SU-05 Su 0,5 lt 8690000000011"_s, u"2 ürün"_s})
        EXPECT_TRUE(paper.contains(expected))
            << expected.toStdString() << " in " << paper.toStdString();
    // Counting on paper shows no balance to copy from, and nothing of another warehouse.
    EXPECT_FALSE(paper.contains(u" 30 "_s));
    EXPECT_FALSE(paper.contains(u"UN-5"_s));
}

} // namespace
