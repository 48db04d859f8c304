/*
 * Tests DesignerDocument, the editable model behind the report designer, on the small two-band
 * template that sample() builds. One parameterised test runs each kind of edit and checks the
 * contract they share. The edit must leave exactly one undo command with the expected name, show
 * the asked change through report() and set isModified. Undo must give back the template from
 * before and clear isModified, and redo must give back the one after. Separate tests cover merged
 * moves of one selection, the band-order rules behind canMoveBand, naming and selecting pasted
 * objects, and the page and bands of newReport().
 */
#include "reports/designer/designer_document.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;
using reports::BandKind;
using reports::ObjectKind;
using reports::designer::DesignerDocument;
using reports::designer::ObjectRef;

namespace {

// Gives every text a fixed 30 by 6 mm box at (x, y); the cases below rest on these sizes, for
// example a width change of -40 that would leave -10.
reports::ReportObject text(const QString& name, double x, double y, const QString& value = {}) {
    reports::ReportObject object;
    object.name = name;
    object.box = QRectF(x, y, 30, 6);
    object.text = value;
    return object;
}

// A page header with two texts and a data band with one.
reports::ReportTemplate sample() {
    reports::ReportTemplate report;
    reports::Band header;
    header.kind = BandKind::PageHeader;
    header.name = u"Baslik"_s;
    header.height = 20;
    header.objects = {text(u"Unvan"_s, 0, 0, u"Firma"_s), text(u"Tarih"_s, 100, 0, u"[Date]"_s)};
    reports::Band data;
    data.kind = BandKind::MasterData;
    data.name = u"Satirlar"_s;
    data.height = 6;
    data.dataset = u"Fr_Rapor_Alt"_s;
    data.objects = {text(u"Kod"_s, 0, 0, u"[Fr_Rapor_Alt.\"STOK_KODU\"]"_s)};
    report.bands = {header, data};
    return report;
}

// One row of the parameterised test: a label used for output and test names, the edit to run, the
// undo text it must leave, and a predicate on the resulting template.
struct EditCase {
    const char* what;
    std::function<void(DesignerDocument&)> edit;
    QString commandName;
    std::function<bool(const reports::ReportTemplate&)> holds;
};

// The case's name in test names and failures.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.what;
}

class DesignerDocumentTest : public ::testing::TestWithParam<EditCase> {};

// Every edit is one named command: it changes the template as asked, undo gives back the
// template before it, redo the one after.
TEST_P(DesignerDocumentTest, EditIsOneCommandThatUndoesAndRedoes) {
    const EditCase& c = GetParam();
    DesignerDocument document(sample());
    // Kept by value before the edit so that the template after undo can be compared with the state
    // the edit started from.
    const reports::ReportTemplate before = document.report();
    c.edit(document);
    // An assertion, not an expectation: with no command or with several, the single undo and redo
    // below would not reach the before and after states.
    ASSERT_EQ(document.undoStack().count(), 1) << c.what;
    EXPECT_EQ(document.undoStack().undoText(), c.commandName) << c.what;
    EXPECT_TRUE(c.holds(document.report())) << c.what;
    EXPECT_TRUE(document.isModified());
    const reports::ReportTemplate after = document.report();
    document.undoStack().undo();
    EXPECT_EQ(document.report(), before) << c.what;
    // Undoing the only command brings the stack back to its clean index, so the document no longer
    // counts as modified.
    EXPECT_FALSE(document.isModified());
    document.undoStack().redo();
    EXPECT_EQ(document.report(), after) << c.what;
}

// Shorthand for the object at position index of band band, used by the predicates below.
const reports::ReportObject& at(const reports::ReportTemplate& r, int band, int index) {
    return r.bands.at(std::size_t(band)).objects.at(std::size_t(index));
}

// In the add case the object is passed with an empty name and lands second in band 1, after Kod,
// with the free name Metin1.
INSTANTIATE_TEST_SUITE_P(
    Edits, DesignerDocumentTest,
    ::testing::Values(
        EditCase{"add", [](DesignerDocument& d) { d.addObject(1, text({}, 40, 0, u"x"_s)); },
                 u"Metin Ekle"_s,
                 [](const reports::ReportTemplate& r) {
                     // a free name of its kind
                     return r.bands[1].objects.size() == 2 && at(r, 1, 1).name == u"Metin1";
                 }},
        EditCase{"move",
                 [](DesignerDocument& d) {
                     // The two page-header texts start at x 0 and x 100 on y 0, so a move by (2.5,
                     // -1) puts them at (2.5, -1) and (102.5, -1); the negative y is accepted as
                     // it is.
                     d.setSelection({{0, 0}, {0, 1}});
                     d.moveSelected(2.5, -1);
                 },
                 u"Taşı"_s,
                 [](const reports::ReportTemplate& r) {
                     return at(r, 0, 0).box.topLeft() == QPointF(2.5, -1) &&
                            at(r, 0, 1).box.topLeft() == QPointF(102.5, -1);
                 }},
        EditCase{"resize",
                 [](DesignerDocument& d) {
                     d.setSelection({{1, 0}});
                     // The 30 by 6 box would become -10 by 7; the height takes the full change to
                     // 7 while the width stops at 1.
                     d.resizeSelected(-40, 1);
                 },
                 u"Boyutlandır"_s,
                 [](const reports::ReportTemplate& r) {
                     return at(r, 1, 0).box.size() == QSizeF(1, 7); // never below 1 mm
                 }},
        EditCase{"property",
                 [](DesignerDocument& d) {
                     reports::ReportObject o = d.object({0, 0});
                     o.font.bold = true;
                     o.format = u"para"_s;
                     // The whole object is read, changed and written back, so the two property
                     // changes make one command.
                     d.setObject({0, 0}, o);
                 },
                 u"Özellik Değiştir"_s,
                 [](const reports::ReportTemplate& r) {
                     return at(r, 0, 0).font.bold && at(r, 0, 0).format == u"para";
                 }},
        EditCase{"remove",
                 [](DesignerDocument& d) {
                     d.setSelection({{0, 0}, {1, 0}});
                     // The selection spans both bands: Unvan leaves band 0 and Tarih moves up to
                     // index 0, while Kod leaves band 1 empty, all in one command.
                     d.removeSelected();
                 },
                 u"Sil"_s,
                 [](const reports::ReportTemplate& r) {
                     return r.bands[0].objects.size() == 1 && at(r, 0, 0).name == u"Tarih" &&
                            r.bands[1].objects.empty();
                 }},
        EditCase{"front",
                 [](DesignerDocument& d) {
                     d.setSelection({{0, 0}});
                     // Unvan is first in band 0; bringing it to the front moves it to the end of
                     // the band's list, index 1.
                     d.bringToFront();
                 },
                 u"Öne Getir"_s,
                 [](const reports::ReportTemplate& r) { return at(r, 0, 1).name == u"Unvan"; }},
        EditCase{"to another band",
                 [](DesignerDocument& d) {
                     // Tarih goes from band 0 to the end of band 1 with its top left set to the
                     // given (50, 0) mm, under the same undo text as a plain move.
                     d.moveObjectToBand({0, 1}, 1, {50, 0});
                 },
                 u"Taşı"_s,
                 [](const reports::ReportTemplate& r) {
                     return r.bands[0].objects.size() == 1 && at(r, 1, 1).name == u"Tarih" &&
                            at(r, 1, 1).box.topLeft() == QPointF(50, 0);
                 }},
        EditCase{"add band in print order",
                 [](DesignerDocument& d) { d.addBand(BandKind::ColumnHeader); }, u"Bant Ekle"_s,
                 [](const reports::ReportTemplate& r) {
                     // The page header is band 0 and master data band 1, so a column header is
                     // inserted between them at index 1, not appended, and gets the first free
                     // name of its kind.
                     return r.bands.size() == 3 && r.bands[1].kind == BandKind::ColumnHeader &&
                            r.bands[1].name == u"KolonBasligi1";
                 }},
        EditCase{"remove band", [](DesignerDocument& d) { d.removeBand(0); }, u"Bandı Sil"_s,
                 [](const reports::ReportTemplate& r) {
                     // Removing band 0 takes its two objects with it and leaves only the data
                     // band.
                     return r.bands.size() == 1 && r.bands[0].name == u"Satirlar";
                 }},
        EditCase{"reorder band", [](DesignerDocument& d) { d.moveBand(0, 1); }, u"Bandı Taşı"_s,
                 [](const reports::ReportTemplate& r) { return r.bands[1].name == u"Baslik"; }},
        EditCase{"band height", [](DesignerDocument& d) { d.setBandHeight(1, 12.5); },
                 u"Bant Yüksekliği"_s,
                 [](const reports::ReportTemplate& r) { return r.bands[1].height == 12.5; }},
        EditCase{"page",
                 [](DesignerDocument& d) {
                     reports::PageSetup page = d.report().page;
                     // The default page is 210 by 297, as the newReport test shows, so swapping
                     // the sides gives a width of 297.
                     std::swap(page.width, page.height);
                     page.marginLeft = 0;
                     d.setPage(page);
                 },
                 u"Sayfa Ayarı"_s,
                 [](const reports::ReportTemplate& r) {
                     return r.page.width == 297 && r.page.marginLeft == 0;
                 }}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so any other
        // character, such as the spaces in "to another band", becomes '_'; the cast keeps isalnum
        // defined for chars with the high bit set.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Four 1 mm moves right and one 0.1 mm move down of the same selection merge into one command,
// taking Kod from (0, 0) to (4, 0.1).
TEST(DesignerDocument, ArrowKeyMovesOfOneSelectionUndoAsOneStep) {
    DesignerDocument document(sample());
    document.setSelection({{1, 0}});
    for (int i = 0; i < 4; ++i)
        document.moveSelected(1, 0);
    document.moveSelected(0, 0.1);
    EXPECT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(document.object({1, 0}).box.topLeft(), QPointF(4, 0.1));
    // a move of another selection is a step of its own
    document.setSelection({{0, 0}});
    // The new selection ends the merge, so this move is pushed as a second command.
    document.moveSelected(1, 0);
    EXPECT_EQ(document.undoStack().count(), 2);
    document.undoStack().undo();
    document.undoStack().undo();
    // Two undos take back both commands and leave the template equal to a fresh sample().
    EXPECT_EQ(document.report(), sample());
    // undo brings back the selection the edit had
    EXPECT_EQ(document.selection(), (std::vector<ObjectRef>{{1, 0}}));
}

TEST(DesignerDocument, BandsMoveOnlyWhereTheyStillPrintInOrder) {
    reports::ReportTemplate report = sample();
    // These bands are appended with default fields after the two sample bands, giving the five
    // listed below.
    for (BandKind kind : {BandKind::DetailData, BandKind::GroupHeader, BandKind::GroupFooter}) {
        reports::Band band;
        band.kind = kind;
        report.bands.push_back(band);
    }
    // 0 header, 1 master, 2 detail, 3 group header, 4 group footer
    const DesignerDocument document(report);
    // Each case asks whether band from may move to index to; a move to the same index and one past
    // the five bands are refused, as are moves that break print order.
    const struct {
        int from, to;
        bool allowed;
    } cases[] = {
        {0, 1, true},  {2, 0, false}, // a detail band needs a data band above it
        {1, 2, false}, {4, 3, false}, // a group footer needs its header above it
        {3, 0, true},  {4, 4, false}, {1, 9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.canMoveBand(c.from, c.to), c.allowed) << c.from << "->" << c.to;
}

TEST(DesignerDocument, PastedObjectsGetFreeNamesAndAreSelected) {
    DesignerDocument document(sample());
    // The two page-header texts are pasted behind Kod in band 1; they get names of the text kind
    // instead of their own, while fields such as the text are kept.
    document.addObjects(1, {document.object({0, 0}), document.object({0, 1})}, u"Yapıştır"_s);
    const auto& objects = document.band(1).objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1].name, u"Metin1"_s);
    EXPECT_EQ(objects[2].name, u"Metin2"_s);
    EXPECT_EQ(objects[1].text, u"Firma"_s);
    // The selection moves to the pasted objects at indices 1 and 2, so the next edit acts on them.
    EXPECT_EQ(document.selection(), (std::vector<ObjectRef>{{1, 1}, {1, 2}}));
    EXPECT_EQ(document.undoStack().undoText(), u"Yapıştır"_s);
}

TEST(DesignerDocument, NewReportIsA4PortraitWithTenMillimetreMargins) {
    const reports::ReportTemplate report = DesignerDocument::newReport();
    // The page equals a default-built PageSetup, so the values checked below are also that
    // struct's defaults.
    EXPECT_EQ(report.page, reports::PageSetup{});
    EXPECT_EQ(report.page.width, 210);
    EXPECT_EQ(report.page.height, 297);
    EXPECT_EQ(report.page.marginLeft, 10);
    ASSERT_EQ(report.bands.size(), 3u);
    EXPECT_EQ(report.bands[1].kind, BandKind::MasterData);
}

} // namespace
