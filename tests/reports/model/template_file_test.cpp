/*
 * Checks saving and loading of template files. A template with every band and object kind and
 * non-default options must load equal and save again to the same bytes. An empty template
 * round-trips too. Damaged, foreign, newer or oversized files, a missing file, and a save target
 * that cannot be written each throw a ReportError naming the file.
 */
#include "reports/model/report_error.h"
#include "reports/model/template_file.h"
#include "support/temp_databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A template that uses every kind of band and object and every option away from its
// default, so that nothing is lost on the way through the file.
reports::ReportTemplate everything() {
    // The title holds quotes and angle brackets that the XML writer must escape and the reader
    // restore.
    reports::ReportTemplate report;
    report.title = u"Deneme \"şablon\" <1>"_s;
    report.page.width = 100.5;
    report.page.marginLeft = 4.25;
    report.variables.push_back({u"Toplam2"_s, u"Fr_Rapor_Alt.\"MIKTAR\" * 2"_s});
    // Walks the band and object kinds by their enum values from 0 up to the last one, so each kind
    // appears once.
    for (int k = 0; k <= int(reports::BandKind::ReportSummary); ++k) {
        reports::Band band;
        band.kind = reports::BandKind(k);
        band.name = u"Bant%1"_s.arg(k);
        band.height = 7.5 + k;
        if (band.kind == reports::BandKind::MasterData) {
            band.dataset = u"Fr_FU"_s;
            band.copies = u"Fr_FU.\"ADET\""_s;
            band.columns = 3;
            band.columnGap = 2.5;
            band.rowGap = 1;
            band.keepTogether = true;
        }
        if (band.kind == reports::BandKind::GroupHeader) {
            band.condition = u"Fr_Rapor_Ust.\"GRUP\""_s;
            band.startNewPage = true;
        }
        band.canGrow = k % 2 == 0;
        band.canShrink = k % 3 == 0;
        for (int o = 0; o <= int(reports::ObjectKind::CheckBox); ++o) {
            reports::ReportObject object;
            object.kind = reports::ObjectKind(o);
            object.name = u"Nesne%1_%2"_s.arg(k).arg(o);
            object.box = QRectF(1.5 * o, 0.25, 30, 5.75);
            // The text mixes a field reference, "]]", a line break and leading spaces, which must
            // all come back unchanged. Object 1 has empty text, so an empty value must round-trip
            // too.
            object.text = o == 1 ? QString() : u"Stok: [Fr_FU.\"STOK_ADI\"] & ]]\n  ikinci satır"_s;
            object.format = o == 0 ? u"para"_s : QString();
            object.font = {u"DejaVu Sans"_s, 8.5, true, o % 2 == 0, o == 3};
            object.hAlign = reports::HAlign(o % 3);
            object.vAlign = reports::VAlign((o + 1) % 3);
            object.wordWrap = o % 2 == 1;
            object.canGrow = o == 0;
            object.frame = {true, o > 2, false, true, 0.5, QColor(u"#336699"_s)};
            object.fill = o == 2 ? QColor(u"#eeeeee"_s) : QColor();
            object.color = o == 5 ? QColor(u"#ff0000"_s) : QColor(Qt::black);
            object.barcode = reports::BarcodeKind(k % 6);
            object.showText = k % 2 == 1;
            if (object.kind != reports::ObjectKind::Barcode) {
                // only barcodes keep these in the file
                object.barcode = reports::BarcodeKind::Ean13;
                object.showText = true;
            }
            band.objects.push_back(object);
        }
        report.bands.push_back(band);
    }
    return report;
}

// A failed open is recorded with EXPECT and yields empty bytes, so the comparison that follows
// still runs.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// ASSERT_TRUE in a void helper only returns from the helper. The calling test goes on and fails
// later, at the load.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Saving the loaded copy to a second file and comparing the bytes shows that the writer's output
// depends only on the template.
TEST(TemplateFileTest, SavedTemplateLoadsEqualAndSavesAgainByteForByte) {
    const test::TempFolder folder;
    const QString first = folder.filePath(u"1.dsr"_s);
    const QString second = folder.filePath(u"2.dsr"_s);
    const reports::ReportTemplate original = everything();
    reports::saveTemplate(original, first);
    const reports::ReportTemplate loaded = reports::loadTemplate(first);
    EXPECT_EQ(loaded, original);
    reports::saveTemplate(loaded, second);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST(TemplateFileTest, FileStartsWithTheVersionedRootElement) {
    const QByteArray xml = reports::writeTemplate(everything());
    EXPECT_TRUE(
        xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<depo-report version=\"1\""))
        << xml.left(100).constData();
}

// Writing a default template, reading it back and writing again must give the same bytes as the
// first write.
TEST(TemplateFileTest, EmptyTemplateRoundTrips) {
    const QByteArray xml = reports::writeTemplate({});
    const reports::ReportTemplate back = reports::readTemplate(xml, u"bos.dsr"_s);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(reports::writeTemplate(back), xml);
}

struct BadFile {
    const char* description;
    QByteArray content;
    const char* expected; // part of the message after the file name
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.description;
}

class BadTemplateFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadTemplateFileTest, GivesATurkishMessageNamingTheFile) {
    const test::TempFolder folder;
    const QString path = folder.filePath(u"Bozuk Şablon.dsr"_s);
    writeFile(path, GetParam().content);
    try {
        reports::loadTemplate(path);
        FAIL() << "loaded: " << GetParam().description;
    } catch (const reports::ReportError& error) {
        EXPECT_TRUE(error.message().contains(u"Bozuk Şablon.dsr"_s))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().expected)))
            << error.message().toStdString();
    }
}

QByteArray valid() {
    return reports::writeTemplate(everything());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateFileTest,
    ::testing::Values(
        BadFile{"empty", QByteArray(), "bozuk"},
        BadFile{"cut in half", valid().left(valid().size() / 2), "bozuk"},
        BadFile{"binary", QByteArray("\x1f\x8b\x08\x00garbage\xff\xfe", 15), "bozuk"},
        BadFile{"foreign xml", "<?xml version=\"1.0\"?><TfrxReport Version=\"6\"/>",
                "Depo Stok rapor şablonu değil"},
        BadFile{"newer version", "<depo-report version=\"7\"/>", "sürüm 7"},
        BadFile{"no version", "<depo-report/>", "\"version\""},
        BadFile{
            "bad number",
            "<depo-report version=\"1\"><band kind=\"master-data\" height=\"on\"/></depo-report>",
            "\"height\" niteliğinin değeri \"on\" geçersiz"},
        BadFile{"bad band kind",
                "<depo-report version=\"1\"><band kind=\"sidebar\"/></depo-report>", "\"sidebar\""},
        BadFile{"unknown object",
                "<depo-report version=\"1\"><band kind=\"master-data\"><chart x=\"0\" y=\"0\" "
                "width=\"1\" height=\"1\"/></band></depo-report>",
                "\"chart\""},
        BadFile{"object without a box",
                "<depo-report version=\"1\"><band "
                "kind=\"master-data\"><text>a</text></band></depo-report>",
                "\"x\" niteliği eksik"},
        BadFile{"two roots", "<depo-report version=\"1\"/><depo-report version=\"1\"/>", "bozuk"},
        BadFile{"more objects than a template holds",
                "<depo-report version=\"1\"><band kind=\"master-data\">" +
                    QByteArray("<line name=\"L\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>")
                        .repeated(5001) +
                    "</band></depo-report>",
                "5000 nesneden çok nesne var (satır 1)"},
        BadFile{"tags that do not match",
                "<depo-report version=\"1\"><band kind=\"master-data\"></page></depo-report>",
                "XML yapısı bozuk"}));

// A missing file is reported as not opened, with the file name quoted just before the phrase.
TEST(TemplateFileTest, MissingFileGivesTheMessageNamingIt) {
    const test::TempFolder folder;
    const QString path = folder.filePath(u"yok.dsr"_s);
    try {
        reports::loadTemplate(path);
        FAIL();
    } catch (const reports::ReportError& error) {
        EXPECT_TRUE(error.message().contains(u"yok.dsr\" rapor şablonu açılamadı"_s))
            << error.message().toStdString();
    }
}

// Saving onto an existing folder must fail with a "could not save" message and leave the folder in
// place.
TEST(TemplateFileTest, SaveThatCannotWriteSaysSo) {
    const test::TempFolder folder;
    // a folder where the file should go: nothing can be written there
    const QString path = folder.filePath(u"klasor.dsr"_s);
    ASSERT_TRUE(QDir().mkdir(path));
    try {
        reports::saveTemplate(everything(), path);
        FAIL();
    } catch (const reports::ReportError& error) {
        EXPECT_TRUE(error.message().contains(u"klasor.dsr\" rapor şablonu kaydedilemedi"_s))
            << error.message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
