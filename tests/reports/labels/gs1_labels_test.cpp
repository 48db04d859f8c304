// Labels with lots: "Belgeden Aktar" queues a received line's lot and expiry date, a
// GS1-128 barcode object prints them with the card's GTIN as AIs 01, 17 and 10 (read back
// with zbarimg), and a carton's GS1 code scanned into the search box finds its card.
#include "label_fixture.h"

#include "db/dataset.h"
#include "lots/gs1_scan.h"
#include "reports/model/template_file.h"
#include "reports/render/dataset_row_reader.h"
#include "reports/render/gs1_barcode_value.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/report_runner.h"
#include "reports/render/template_builder.h"
#include "support/scanner_keys.h"

#include <QDate>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class Gs1LabelsTest : public labeltest::LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        // Cards 1 and 2 follow lots; card 3 follows nothing. Their barcodes as printed on
        // goods, with right check digits.
        executeCommitted(u"update stok set barkod = '8690000000005' where id = 1"_s);
        executeCommitted(u"update stok set barkod = '8690000000012' where id = 2"_s);
        executeCommitted(u"update stok set barkod = '8690000000029' where id = 3"_s);
        executeCommitted(
            u"update stok set lot_takibi = true, skt_takibi = true where id in (1, 2)"_s);
        document(20, 1, u"GR-LOT-1"_s, u"2026-12-10"_s, {{1, u"2"_s}, {2, u"1"_s}, {3, u"1"_s}});
        executeCommitted(u"update islem_satir set lot_no = 'L-24A', son_kullanma = '2027-06-30' "
                         u"where islem_id = 20 and stok_id = 1"_s);
        executeCommitted(u"update islem_satir set lot_no = 'K9', son_kullanma = '2028-02-29' "
                         u"where islem_id = 20 and stok_id = 2"_s);
    }

    // The queue as committed: "card:copies:lot:expiry" per row.
    QStringList committedLots() {
        QStringList rows;
        db::Transaction read(company.IBDatabase);
        db::Dataset queue(read);
        queue.setSelectSql(u"select stok_kart_id, basim_adedi, lot_no, son_kullanma from "
                           u"barkod2 order by id"_s);
        queue.open();
        queue.fetchAll();
        for (int row = 0; row < queue.recordCount(); ++row)
            rows << u"%1:%2:%3:%4"_s.arg(
                queue.value(row, 0).toString(), queue.value(row, 1).toString(),
                queue.value(row, 2).toString(), queue.value(row, 3).toDate().toString(Qt::ISODate));
        return rows;
    }

    // A label of the queue's rows with a GS1-128 barcode of the card's GTIN, expiry and lot,
    // as a user designs it, written to a file and read back.
    static std::shared_ptr<reports::ReportTemplate> gs1Label() {
        reports::ReportTemplate report;
        report.bands.push_back(test::band(
            reports::BandKind::MasterData, 40, u"Fr_FU"_s,
            {test::barcode(
                u"Gs1"_s, 5, 5, 120, 30,
                u"(01)[Fr_FU.\"BARKOD\"](17)[Fr_FU.\"SON_KULLANMA\"](10)[Fr_FU.\"LOT_NO\"]"_s,
                reports::BarcodeKind::Gs1_128)}));
        auto reread = std::make_shared<reports::ReportTemplate>(
            reports::readTemplate(reports::writeTemplate(report), u"gs1.dsr"_s));
        EXPECT_EQ(reread->bands.at(0).objects.at(0).barcode, reports::BarcodeKind::Gs1_128);
        return reread;
    }
};

TEST_F(Gs1LabelsTest, BelgedenAktarQueuesTheLotAndExpiryOfEachLine) {
    open();
    screen->queueDocument(20);
    EXPECT_EQ(committedLots(),
              (QStringList{u"1:2:L-24A:2027-06-30"_s, u"2:1:K9:2028-02-29"_s, u"3:1::"_s}));
    // The queue's dataset carries them to the templates.
    db::Dataset& queue = company.Tbl_Barkod;
    ASSERT_TRUE(queue.isOpen());
    queue.first();
    EXPECT_EQ(queue.value(u"LOT_NO"_s).toString(), u"L-24A"_s);
    EXPECT_EQ(queue.value(u"SON_KULLANMA"_s).toDate(), QDate(2027, 6, 30));
}

TEST_F(Gs1LabelsTest, Gs1BarcodeReadsBackAsTheAisOfTheLabel) {
    open();
    screen->queueDocument(20);
    db::Dataset& queue = company.Tbl_Barkod;
    queue.first();
    reports::DatasetRowReader reader(queue);
    reports::ReportRunner runner;
    runner.bind(u"Fr_FU"_s, &reader);
    const reports::PageModel model = runner.run(gs1Label());
    // The first label of each row (copies are not asked for here): one a page.
    struct Expected {
        QString gtin;
        QString lot;
        QDate expiry;
    };
    const Expected expected[] = {{u"08690000000005"_s, u"L-24A"_s, QDate(2027, 6, 30)},
                                 {u"08690000000012"_s, u"K9"_s, QDate(2028, 2, 29)},
                                 // Nothing to say of lot and expiry: the GTIN alone.
                                 {u"08690000000029"_s, {}, {}}};
    ASSERT_EQ(model.pages.size(), 1u);
    const QStringList decoded = test::decodeBarcodes(reports::renderPage(model, 0, 300));
    ASSERT_EQ(decoded.size(), 3) << decoded.join(u" | "_s).toStdString();
    for (int i = 0; i < 3; ++i) {
        // zbarimg names GS1-128 as Code 128 and sends its FNC1 as the group separator.
        QString data = decoded[i];
        ASSERT_TRUE(data.startsWith(u"CODE-128:"_s)) << data.toStdString();
        data = data.mid(9);
        const lots::Gs1Scan scan = lots::parseGs1(data, QDate(2026, 12, 13));
        SCOPED_TRACE(lots::visibleScan(data).toStdString());
        EXPECT_TRUE(scan.ok()) << scan.error.toStdString();
        EXPECT_TRUE(std::any_of(std::begin(expected), std::end(expected), [&](const Expected& e) {
            return e.gtin == scan.gtin && e.lot == scan.lot && e.expiry == scan.expiry;
        }));
    }
}

TEST(Gs1EncoderInputTest, LeavesOutEmptyFieldsAndPadsTheGtin) {
    EXPECT_EQ(reports::gs1EncoderInput(u"(01)8690000000012(17)30.06.2027(10)L-24A"_s),
              u"[01]08690000000012[17]270630[10]L-24A"_s);
    EXPECT_EQ(reports::gs1EncoderInput(u"(01)08690000000012(17)(10)"_s), u"[01]08690000000012"_s);
    EXPECT_EQ(reports::gs1EncoderInput(u"(01)036000291452(17)270600"_s),
              u"[01]00036000291452[17]270600"_s);
    EXPECT_EQ(reports::gs1EncoderInput(u"(01)(10)"_s), std::nullopt);
    EXPECT_EQ(reports::gs1EncoderInput(u"8690000000011"_s), std::nullopt);
    // A GTIN with a wrong check digit would print a code no scanner takes.
    EXPECT_EQ(reports::gs1EncoderInput(u"(01)8690000000011(10)A"_s), std::nullopt);
}

TEST_F(Gs1LabelsTest, ScannedGs1CodeFindsItsCardInTheSearch) {
    open();
    // The scanner types the whole code with its group separator, and Enter searches.
    auto* search = child<QLineEdit>("edBarkod");
    ASSERT_NE(search, nullptr);
    search->setFocus();
    test::typeScannedCode(search, u"]C10108690000000012"_s + u"10K9"_s +
                                      QString(lots::gs1GroupSeparator) + u"17280200"_s);
    QTest::keyClick(search, Qt::Key_Return);
    settle();
    EXPECT_EQ(listedNames(), QStringList{u"Kilim"_s});
}

} // namespace
