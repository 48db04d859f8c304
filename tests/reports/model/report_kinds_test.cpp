/*
 * Checks the band and object kind tables. One test puts one band of every kind, each holding one
 * object of every kind, through a saved template file and compares the result. The other checks
 * that each table row has its own XML name, caption and name prefix, that an XML name maps back to
 * its kind, and that bands are listed in increasing print order.
 */
#include "reports/model/report_kinds.h"
#include "reports/model/template_file.h"
#include "support/temp_databases.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::BandKind;
using reports::ObjectKind;

namespace {

// A template with one band of every kind, each holding one object of every kind, goes
// through a file and comes back with every kind as it was.
TEST(ReportKindsTest, EveryKindGoesThroughTheTemplateFileUnderItsOwnName) {
    reports::ReportTemplate report;
    // Only data bands get a dataset, as the file keeps a dataset for those alone.
    for (const reports::BandKindInfo& bandKind : reports::bandKindTable) {
        reports::Band band;
        band.kind = bandKind.kind;
        band.name = reports::bandNamePrefix(bandKind.kind) + u'1';
        if (bandKind.dataBand)
            band.dataset = u"Fr_Rapor"_s;
        for (const reports::ObjectKindInfo& objectKind : reports::objectKindTable) {
            reports::ReportObject object;
            object.kind = objectKind.kind;
            // The object name joins the band name and the object prefix, so names stay distinct
            // across bands.
            object.name = band.name + reports::objectNamePrefix(objectKind.kind);
            object.box = QRectF(1, 1, 10, 5);
            band.objects.push_back(object);
        }
        report.bands.push_back(band);
    }
    test::TempFolder folder;
    const QString path = folder.filePath(u"turler.dsr"_s);
    reports::saveTemplate(report, path);
    // The whole template compares equal after the file round trip, so every kind survives saving
    // and loading.
    EXPECT_EQ(reports::loadTemplate(path), report);
}

// The table names every kind once: file names, captions and name prefixes differ from
// kind to kind, and a name read from a file gives back its kind.
TEST(ReportKindsTest, NamesCaptionsAndPrefixesAreDistinctAndReadBack) {
    QSet<QString> names;
    QSet<QString> captions;
    QSet<QString> prefixes;
    int lastOrder = -1;
    for (const reports::BandKindInfo& row : reports::bandKindTable) {
        names << row.xmlName.toString();
        captions << row.caption.toString();
        prefixes << row.namePrefix.toString();
        EXPECT_EQ(reports::bandKindOfXmlName(row.xmlName), row.kind);
        // Print order must rise strictly from row to row; the first row only has to be above -1.
        EXPECT_GT(row.printOrder, lastOrder) << "the table lists the bands in print order";
        lastOrder = row.printOrder;
        EXPECT_EQ(reports::isDataBand(row.kind),
                  row.kind == BandKind::MasterData || row.kind == BandKind::DetailData);
    }
    // Equal set and table sizes mean no two rows share an XML name, caption or prefix.
    EXPECT_EQ(names.size(), qsizetype(reports::bandKindTable.size()));
    EXPECT_EQ(captions.size(), qsizetype(reports::bandKindTable.size()));
    EXPECT_EQ(prefixes.size(), qsizetype(reports::bandKindTable.size()));
    // A name that is not in the table gives an empty result rather than some default kind.
    EXPECT_FALSE(reports::bandKindOfXmlName(u"ana-veri"));
    names.clear();
    captions.clear();
    prefixes.clear();
    for (const reports::ObjectKindInfo& row : reports::objectKindTable) {
        names << row.xmlName.toString();
        captions << row.caption.toString();
        prefixes << row.namePrefix.toString();
        EXPECT_EQ(reports::objectKindOfXmlName(row.xmlName), row.kind);
    }
    EXPECT_EQ(names.size(), qsizetype(reports::objectKindTable.size()));
    EXPECT_EQ(captions.size(), qsizetype(reports::objectKindTable.size()));
    EXPECT_EQ(prefixes.size(), qsizetype(reports::objectKindTable.size()));
    EXPECT_EQ(reports::objectKindCaption(ObjectKind::CheckBox), u"Onay Kutusu"_s);
    EXPECT_EQ(reports::bandKindCaption(BandKind::GroupFooter), u"Grup Altı"_s);
}

} // namespace
