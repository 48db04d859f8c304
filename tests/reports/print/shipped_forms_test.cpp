/*
 * Checks two shipped templates, the stock status report and the barcode label sheet, against a
 * small seeded company. SetUp installs the shipped reports into a temporary program folder, signs
 * in, sets the number formats and adds a depot, three barcoded cards and three saved movements.
 * prepare gives the data module the company's number settings and a resolver for "Baslangic" and
 * "Bitis", then loads a template by name and lays it out. text reads a layout back as PDF text,
 * and screenshot shows it in a preview. Each test binds its datasets to the template's names
 * before calling prepare.
 */
#include "line_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "master/stock_list_query.h"
#include "reports/print/document_print.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/status/stock_status_query.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The status report and the label sheet as shipped, over a company with three cards that
// have barcodes and movements.
class ShippedFormsTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        data::setProgramFolder(program.path());
        data::installShippedReports(data::reportFolder());
        signIn();
        master.Tbl_Firmalar.open();
        // Two decimals for money and none for quantities, which is why prices read "1.234,50 TL"
        // and amounts read "40".
        executeCommitted(u"update or insert into tanimlar (id, para_ondalik, miktar_ondalik) "
                         u"values (1, 2, 0) matching (id)"_s);
        company.openSettingsAndApplyFormats();
        const qint64 depo = addDepo(u"Merkez"_s);
        const qint64 a = addStock({u"A-1"_s, u"Çay Bardağı"_s, 10, 12.5, u"8690000000012"_s});
        const qint64 b = addStock({u"B-2"_s, u"Kahve Fincanı"_s, 20, 1234.5, u"8690000000029"_s});
        addStock({u"C-3"_s, u"Şeker Kabı"_s, 5, 7.25, u"8690000000036"_s});
        // A-1 gets 40 on movement kind 1 and 15 on kind 2, and B-2 gets 3 on kind 1. The status
        // rows then read "40 15 25", "3 0 3" and "0 0 0" for C-3, with totals 43 15 28.
        addSavedMovement(a, depo, 1, "40");
        addSavedMovement(a, depo, 2, "15");
        addSavedMovement(b, depo, 1, "3");
    }

    reports::PageModel prepare(const QString& name, QVariant baslangic = {}, QVariant bitis = {}) {
        module.setNumberSettings(reports::companyNumberSettings(company));
        // The dates are captured by value and matched without regard to case. Any other variable
        // gets an empty QVariant, and so do both dates when prepare is called without them.
        module.setVariableResolver([=](const QString& variable) -> QVariant {
            if (variable.compare(u"Baslangic", Qt::CaseInsensitive) == 0)
                return baslangic;
            if (variable.compare(u"Bitis", Qt::CaseInsensitive) == 0)
                return bitis;
            return {};
        });
        module.loadFromFile(TFrm_DataModule_Rapor::reportPath(name));
        return module.prepare();
    }

    QString text(const reports::PageModel& model) {
        // Each call overwrites the same cikti.pdf, so a text must be read before the next call.
        reports::writePdf(model, program.filePath(u"cikti.pdf"_s));
        return test::pdfPages(program.filePath(u"cikti.pdf"_s)).join(u'\n');
    }

    void screenshot(reports::PageModel model, const QString& name) {
        // The preview takes the model by move, which is why screenshot takes its model by value
        // and the caller keeps its own copy.
        reports::ReportPreview preview(std::move(model));
        preview.show();
        // Gives the window time to be shown and painted before it is captured.
        QTest::qWait(50);
        mastertest::saveScreenshot(preview, name);
    }

    test::TempFolder program;
    TFrm_DataModule_Rapor module;
};

TEST_F(ShippedFormsTest, StatusReportShowsBalancesAndTheMarkedDates) {
    db::Dataset rows(company.Tr_List);
    const data::BoundSelect select = reports::stockStatusSelect({});
    rows.setSelectSql(select.sql);
    // Every bound parameter of the select must be set before open.
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);
    const reports::PageModel model = prepare(u"Stok.dsr"_s, u"01.01.2026"_s, u"31.12.2026"_s);
    const QString all = text(model);
    EXPECT_TRUE(all.contains(u"ÜRÜN DURUM RAPORU"_s));
    EXPECT_TRUE(all.contains(u"Tarih: 01.01.2026 - 31.12.2026"_s)) << all.toStdString();
    EXPECT_TRUE(all.simplified().contains(u"A-1 Çay Bardağı 40 15 25"_s)) << all.toStdString();
    EXPECT_TRUE(all.simplified().contains(u"C-3 Şeker Kabı 0 0 0"_s));
    EXPECT_TRUE(all.simplified().contains(u"Toplam (3 ürün) 43 15 28"_s)) << all.toStdString();
    screenshot(model, u"rapor_onizleme_durum"_s);

    // no marked screen: the dates print empty, and so does their caption
    const QString unmarked = text(prepare(u"Stok.dsr"_s));
    EXPECT_FALSE(unmarked.contains(u"Tarih:"_s)) << unmarked.toStdString();
}

TEST_F(ShippedFormsTest, LabelSheetCarriesNameEan13AndPriceOfEveryCard) {
    db::Dataset rows(company.Tr_List);
    const auto select = master::stockListSelect({});
    rows.setSelectSql(select.sql);
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    module.bindDataset(u"Fr_FU"_s, &rows);
    module.bindDataset(u"Fr_FT"_s, &company.Tbl_Tanimlar);
    const reports::PageModel model = prepare(u"Barkod/Barkod1.dsr"_s);
    const QString all = text(model);
    EXPECT_TRUE(all.contains(u"Kahve Fincanı"_s));
    EXPECT_TRUE(all.contains(u"1.234,50 TL"_s)) << all.toStdString();
    // The barcodes are decoded from a picture of page 0. They are sorted so the check does not
    // depend on the order in which they are found.
    QStringList decoded = test::decodeBarcodes(reports::renderPage(model, 0, 300));
    decoded.sort();
    EXPECT_EQ(decoded.join(u' ').toStdString(),
              "EAN-13:8690000000012 EAN-13:8690000000029 EAN-13:8690000000036");
    screenshot(model, u"rapor_onizleme_etiket"_s);
}

} // namespace
