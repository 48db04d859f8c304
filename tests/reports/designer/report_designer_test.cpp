/*
 * End-to-end tests of the report designer, driven through its real window. Each test opens the
 * designer through the module's design commands, as the application screens do, and works it with
 * clicks, drags, keys, menu commands and field drops. They check the document model, the undo and
 * redo texts, the questions asked on close and the file written on save. Most also check what the
 * print engine makes of the saved template, as a page model, rendered barcodes or PDF word
 * positions. Parameterised cases open the two shipped forms and compare what the designer holds
 * with the file.
 */
#include "designer_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/designer/designer_view.h"
#include "reports/designer/property_panel.h"
#include "reports/model/template_file.h"
#include "reports/print/document_print.h"
#include "reports/print/list_print.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "support/screen_driver.h"
#include "ui/modal_runner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <ostream>

using namespace Qt::StringLiterals;
using reports::designer::ReportDesigner;

namespace {

class ReportDesignerTest : public designertest::DesignerFixture {
protected:
    // Opens the designer on form for the fixture's current document, through the same call the
    // screens use; drive gets the designer once it shows.
    void designForm(reports::DocumentForm form, const std::function<void(ReportDesigner&)>& drive) {
        design([&] { reports::designDocument(module, master, company, form, nullptr); }, drive);
    }
};

// The bands of the shipped document form "1.dsr".
constexpr int lines = 1;  // master data "Satirlar", 6 mm
constexpr int totals = 2; // report summary "Toplamlar"

TEST_F(ReportDesignerTest, PlacedTextAndDroppedFieldPrintWhereTheyWerePut) {
    QStringList previewText;
    // Records the position of every VD-01 item on the first preview page; VD-01 is the stock code
    // of the first fixture line.
    onPreview = [&previewText](const reports::PageModel& model) {
        for (const reports::PageItem& item : model.pages.at(0).items) {
            if (item.text == u"VD-01")
                previewText << u"%1,%2"_s.arg(item.box.x()).arg(item.box.y());
        }
    };
    designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
        auto& doc = designer.document();
        // a text placed by a click with the text tool, typed in place
        command(designer, u"aracMetin"_s);
        // With the text tool active, one click at (120, 23) mm in the totals band places a 40 by 6
        // mm text there and opens an editor for its text.
        click(designer, pointIn(designer, totals, {120, 23}));
        ASSERT_NE(designer.view().textEditor(), nullptr);
        test::typeText(designer.view().textEditor(), u"Kontrol Eden"_s);
        test::press(Qt::Key_Return);
        const reports::ReportObject& placed = doc.band(totals).objects.back();
        EXPECT_EQ(placed.text, u"Kontrol Eden"_s);
        EXPECT_EQ(placed.box, QRectF(120, 23, 40, 6));

        // the data band made taller by dragging its lower edge
        drag(designer, pointIn(designer, lines, {100, 6}), pointIn(designer, lines, {100, 12}));
        // The lower edge follows the mouse from 6 to 12 mm within the band, so the height becomes
        // 12.
        EXPECT_EQ(doc.band(lines).height, 12);

        // a field dropped into the data band prints its value
        dropField(designer, u"Fr_Rapor_Alt"_s, u"STOK_KODU"_s, pointIn(designer, lines, {150, 8}));
        const reports::ReportObject& field = doc.band(lines).objects.back();
        EXPECT_EQ(field.text, u"[Fr_Rapor_Alt.\"STOK_KODU\"]"_s);
        // Dropped into a data band, the field becomes an expression of the dataset and the quoted
        // field name, with its top left at the drop point.
        EXPECT_EQ(field.box.topLeft(), QPointF(150, 8));

        // into a header band a field brings its caption
        dropField(designer, u"Fr_Rapor_Alt"_s, u"BIRIM"_s, pointIn(designer, 0, {160, 46}));
        // In a header band the drop gives the field's caption instead; the Ctrl+Z right after
        // takes this drop back, so only the data-band field remains.
        EXPECT_EQ(doc.band(0).objects.back().text, u"Birim"_s);
        test::press(Qt::Key_Z, Qt::ControlModifier);
        // the field dropped last is picked again by a click
        click(designer, pointIn(designer, lines, {151, 9}));
        ASSERT_EQ(doc.selection().size(), 1u);
        ASSERT_EQ(doc.object(doc.selection()[0]).text, field.text);

        // moved by the arrow keys: whole millimetres, with Shift tenths
        for (int i = 0; i < 5; ++i)
            test::press(Qt::Key_Right);
        for (int i = 0; i < 5; ++i)
            test::press(Qt::Key_Down, Qt::ShiftModifier);
        // Each Right press moves 1 mm and each Shift+Down 0.1 mm: 150 + 5 = 155 and 8 + 0.5 = 8.5.
        EXPECT_EQ(doc.band(lines).objects.back().box.topLeft(), QPointF(155, 8.5));
        // All ten presses merged into one command, named in the undo action's text, so one Ctrl+Z
        // takes the field back to (150, 8).
        EXPECT_EQ(designer.action(u"geriAl"_s)->text(), u"Geri Al Taşı"_s);
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(doc.band(lines).objects.back().box.topLeft(), QPointF(150, 8));
        EXPECT_EQ(designer.action(u"yinele"_s)->text(), u"Yinele Taşı"_s);
        // Ctrl+Shift+Z redoes the whole nudge in one step.
        test::press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(doc.band(lines).objects.back().box.topLeft(), QPointF(155, 8.5));

        // the preview runs the template as it stands, and the designer stays
        command(designer, u"onizleme"_s);
        // The fixture's handler accepts the preview at once, and the designer must still be open
        // afterwards.
        EXPECT_TRUE(designer.isVisible());

        test::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(doc.isModified());
        // The first Escape only clears the selection; the second closes, and after the Ctrl+S
        // there is nothing to ask.
        test::press(Qt::Key_Escape); // the selection
        test::press(Qt::Key_Escape); // the window: nothing to ask, all is saved
        EXPECT_TRUE(messages.messages().empty());
    });
    // 10 mm margin + 155 mm; the band's rows start below the 58 mm page header
    // the form's code column and the dropped field, on the first line
    ASSERT_EQ(previewText.size(), 2) << previewText.join(u' ').toStdString();
    EXPECT_TRUE(previewText.contains(u"165,76.5"_s)) << previewText.join(u' ').toStdString();

    // The saved file, loaded by the engine and printed, shows the values where placed.
    const QString path = reportFile(u"1.dsr"_s);
    // The designer saved into the file the module loaded, the shipped 1.dsr in the report folder.
    EXPECT_EQ(module.fileName(), path);
    reports::bindDocument(module, master, company);
    module.loadFromFile(path);
    const QString pdf = program.filePath(u"tasarim.pdf"_s);
    // prepare() runs the saved template against the bound current document, and writePdf prints
    // the result for pdfWords to read back.
    reports::writePdf(module.prepare(), pdf);
    std::vector<QPointF> codes;
    QPointF kontrol;
    for (const designertest::PdfWord& word : designertest::pdfWords(pdf)) {
        if (word.text == u"VD-01")
            codes.push_back(word.at);
        if (word.text == u"Kontrol")
            kontrol = word.at;
    }
    ASSERT_EQ(codes.size(), 2u); // the form's own code column and the dropped field
    // Of the two VD-01 words, the dropped field stands at 155 mm in the band, to the right of the
    // form's column, so the larger x is taken.
    const QPointF dropped = codes[0].x() > codes[1].x() ? codes[0] : codes[1];
    EXPECT_NEAR(dropped.x(), 165.5, 1); // and half a millimetre of padding
    // 10 mm top margin, 58 mm of page header and the field's 8.5 mm within the first line give
    // 76.5 mm, allowed 1.5 mm either way.
    EXPECT_NEAR(dropped.y(), 10 + 58 + 8.5, 1.5);
    // The typed text's box started at 120 mm in the band; the 10 mm margin and half a millimetre
    // of padding give 130.5.
    EXPECT_NEAR(kontrol.x(), 10 + 120.5, 1);
}

TEST_F(ReportDesignerTest, MissingTemplateOpensANewReportThatSavesUnderTheAskedName) {
    // With no template for the production form, the designer opens a new report titled as unnamed.
    QFile::remove(reportFile(u"Uretim.dsr"_s));
    QString askedIn;
    // The chooser records the folder it is offered and returns a name without an extension; the
    // title and file below show .dsr added on save.
    module.setDesignerFileChooser([&askedIn](QWidget*, const QString& folder) {
        askedIn = folder;
        return data::joinPath(folder, u"UretimYeni"_s);
    });
    designForm(reports::DocumentForm::Production, [&](ReportDesigner& designer) {
        EXPECT_EQ(designer.windowTitle(), u"Rapor Tasarımı - Adsız"_s);
        const reports::ReportTemplate& report = designer.document().report();
        EXPECT_EQ(report.page, reports::PageSetup{}); // A4 portrait, 10 mm margins
        command(designer, u"aracMetin"_s);
        // With the text tool, a click at (5, 2) in band 0 of the new report places a text there.
        click(designer, pointIn(designer, 0, {5, 2}));
        test::typeText(designer.view().textEditor(), u"Üretim Fişi"_s);
        test::press(Qt::Key_Return);
        command(designer, u"kaydet"_s);
        EXPECT_EQ(designer.windowTitle(), u"Rapor Tasarımı - UretimYeni.dsr"_s);
        command(designer, u"kapat"_s);
    });
    EXPECT_EQ(askedIn, data::reportFolder());
    const QString saved = reportFile(u"UretimYeni.dsr"_s);
    ASSERT_TRUE(QFileInfo::exists(saved));
    const reports::ReportTemplate report = reports::loadTemplate(saved);
    ASSERT_EQ(report.bands.at(0).objects.size(), 1u);
    const reports::ReportObject& text = report.bands[0].objects[0];
    EXPECT_EQ(text.text, u"Üretim Fişi"_s);
    // A text made in the designer takes the family of the application's interface font.
    EXPECT_EQ(text.font.family, QApplication::font().family()); // the interface font
    // The asked name replaces the form's default file name, so nothing is written as Uretim.dsr.
    EXPECT_FALSE(QFileInfo::exists(reportFile(u"Uretim.dsr"_s)));
}

// "Farklı Kaydet" writes the edited form under the asked name, in the form's own folder,
// leaves the loaded file as it was, and later saves go to the new file.
TEST_F(ReportDesignerTest, FarkliKaydetWritesANewFileAndKeepsTheLoadedOne) {
    const QString original = reportFile(u"1.dsr"_s);
    const reports::ReportTemplate shipped = reports::loadTemplate(original);
    QString askedIn;
    module.setDesignerFileChooser([&askedIn](QWidget*, const QString& folder) {
        askedIn = folder;
        return data::joinPath(folder, u"1_Kopya"_s);
    });
    designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
        // (50, 33) in totals lies on the text named in the inline comment, and Delete removes it.
        click(designer, pointIn(designer, totals, {50, 33})); // "Teslim Eden"
        ASSERT_EQ(designer.document().selection().size(), 1u);
        test::press(Qt::Key_Delete);
        // Save-as asks for a name in the form's folder and moves the designer onto the new file,
        // as the title shows.
        command(designer, u"farkliKaydet"_s);
        EXPECT_EQ(designer.windowTitle(), u"Rapor Tasarımı - 1_Kopya.dsr"_s);
        click(designer, pointIn(designer, totals, {50, 33}));
        test::press(Qt::Key_Delete);
        // This save goes to 1_Kopya.dsr, not to the loaded 1.dsr, which must stay equal to the
        // shipped file.
        command(designer, u"kaydet"_s);
        command(designer, u"kapat"_s);
    });
    // Compared as canonical paths, so a relative or linked spelling of the same folder still
    // matches.
    EXPECT_EQ(QFileInfo(askedIn).canonicalFilePath(),
              QFileInfo(original).absoluteDir().canonicalPath());
    EXPECT_EQ(reports::loadTemplate(original), shipped);
    const reports::ReportTemplate copy = reports::loadTemplate(reportFile(u"1_Kopya.dsr"_s));
    EXPECT_LT(copy.bands[totals].objects.size(), shipped.bands[totals].objects.size());
}

TEST_F(ReportDesignerTest, ClosingWithChangesAsksAndCancelKeepsTheDesignerOpen) {
    const QString path = reportFile(u"1.dsr"_s);
    const struct {
        data::MessageAnswer answer;
        bool closes;
        bool saved;
    } cases[] = {
        {data::MessageAnswer::Cancel, false, false},
        {data::MessageAnswer::No, true, false},
        {data::MessageAnswer::Yes, true, true},
    };
    // Each answer runs in a fresh designer on a freshly installed shipped form, with the messages
    // cleared and the answer queued before the close.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // the shipped form each time, never over a user's file
        QFile::remove(path);
        data::installShippedReports(data::reportFolder());
        const reports::ReportTemplate shipped = reports::loadTemplate(path);
        messages.clear();
        messages.queueAnswer(c.answer);
        bool stayedOpen = false;
        designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
            click(designer, pointIn(designer, totals, {50, 33})); // "Teslim Eden"
            ASSERT_EQ(designer.document().selection().size(), 1u);
            test::press(Qt::Key_Delete);
            // The delete left nothing selected, so this Escape closes and triggers the save
            // question instead of clearing a selection.
            test::press(Qt::Key_Escape); // nothing selected now: Esc closes
            stayedOpen = designer.isVisible();
            // Only Cancel keeps the window open; the test then queues No and rejects it so
            // design() can return, which adds a second question to the messages.
            if (stayedOpen) {
                messages.queueAnswer(data::MessageAnswer::No);
                designer.reject();
            }
        });
        ASSERT_GE(messages.messages().size(), 1u);
        const data::Message& asked = messages.messages()[0];
        EXPECT_EQ(asked.text, u"Değişiklikler kaydedilsin mi?"_s);
        EXPECT_EQ(asked.buttons, data::MessageButtons::YesNoCancel);
        EXPECT_EQ(stayedOpen, !c.closes) << int(c.answer);
        const reports::ReportTemplate now = reports::loadTemplate(path);
        // Only Yes writes the file, and then with exactly the one deleted object fewer in totals.
        EXPECT_EQ(now != shipped, c.saved) << int(c.answer);
        if (c.saved) {
            EXPECT_EQ(now.bands[totals].objects.size() + 1, shipped.bands[totals].objects.size());
        }
    }
}

TEST_F(ReportDesignerTest, LabelTemplateMadeInTheDesignerPrintsDecodableBarcodes) {
    // Removed so that designLabels opens a new report; the chooser then saves it as
    // Barkod/Barkod1.dsr under the folder it is given.
    QFile::remove(reportFile(reports::labelFormFile()));
    module.setDesignerFileChooser([](QWidget*, const QString& folder) {
        return data::joinPath(folder, u"Barkod/Barkod1.dsr"_s);
    });
    db::Transaction read(company.IBDatabase);
    // The cards that designLabels receives: the three fixture stocks in id order.
    db::Dataset cards(read);
    cards.setSelectSql(u"select stok_kodu, stok_adi, barkod from stok order by id"_s);
    cards.open();
    // Finds a property box by object name, requires it visible on the current tab, types the value
    // and commits it with Return.
    const auto typeNumber = [](ReportDesigner& designer, const char* name, const QString& value) {
        QWidget* box = designer.properties().findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        ASSERT_TRUE(box->isVisible()) << name;
        test::typeInto(*box, value);
        test::press(Qt::Key_Return);
    };
    design([&] { reports::designLabels(module, company, cards, nullptr); },
           [&](ReportDesigner& designer) {
               auto& doc = designer.document();
               // the page: a click on the paper outside the bands
               click(designer, designer.view().viewportPoint({100, 4}));
               ASSERT_EQ(designer.properties().currentPage(), 2);
               for (const char* margin : {"solBosluk", "ustBosluk", "sagBosluk", "altBosluk"})
                   typeNumber(designer, margin, u"0"_s);
               EXPECT_EQ(doc.report().page.marginLeft, 0);
               EXPECT_EQ(doc.report().page.marginBottom, 0);
               // only the data band stays: the header and the footer go
               click(designer, pointIn(designer, 0, {50, -2}));
               // A click 2 mm above a band's area picks the band, and bandiSil removes it; once
               // band 0 is gone, the third band becomes band 1, so these two removals take the
               // header and the footer.
               command(designer, u"bandiSil"_s);
               click(designer, pointIn(designer, 1, {50, -2}));
               command(designer, u"bandiSil"_s);
               ASSERT_EQ(doc.bandCount(), 1);
               click(designer, pointIn(designer, 0, {50, -2}));
               // With the band picked, the properties show tab 1, which holds the height, column
               // and dataset boxes.
               ASSERT_EQ(designer.properties().currentPage(), 1);
               typeNumber(designer, "bantYuksekligi", u"37"_s);
               typeNumber(designer, "sutunSayisi", u"3"_s);
               auto* dataset = designer.properties().findChild<QComboBox*>(u"bantVeriKumesi"_s);
               dataset->setFocus();
               // Each Down steps the dataset combo until it shows Fr_FU; the count bounds the loop
               // if that entry is absent.
               for (int i = 0; i < dataset->count() && dataset->currentText() != u"Fr_FU"; ++i)
                   test::press(Qt::Key_Down);
               const reports::Band& band = doc.band(0);
               EXPECT_EQ(band.height, 37);
               EXPECT_EQ(band.columns, 3);
               EXPECT_EQ(band.dataset, u"Fr_FU"_s);
               // a barcode drawn by a drag, fed by the field through its properties
               command(designer, u"aracBarkod"_s);
               // With the barcode tool, a drag from (10, 2) to (60, 26) draws a 50 by 24 mm box,
               // and the object is an EAN-13 barcode without further choice.
               drag(designer, pointIn(designer, 0, {10, 2}), pointIn(designer, 0, {60, 26}));
               ASSERT_EQ(doc.selection().size(), 1u);
               auto* text = designer.properties().findChild<QPlainTextEdit*>(u"nesneMetni"_s);
               test::typeInto(*text, u"[Fr_FU.\"BARKOD\"]"_s);
               // Moving focus to the view writes the typed expression into the selected object.
               designer.view().setFocus(); // leaving the field writes it
               const reports::ReportObject& barcode = doc.band(0).objects.at(0);
               EXPECT_EQ(barcode.kind, reports::ObjectKind::Barcode);
               EXPECT_EQ(barcode.barcode, reports::BarcodeKind::Ean13);
               EXPECT_EQ(barcode.box, QRectF(10, 2, 50, 24));
               EXPECT_EQ(barcode.text, u"[Fr_FU.\"BARKOD\"]"_s);
               // and the name below it
               dropField(designer, u"Fr_FU"_s, u"STOK_ADI"_s, pointIn(designer, 0, {5, 29}));
               test::saveScreenshot(designer, u"tasarim_yeni_etiket"_s);
               test::press(Qt::Key_S, Qt::ControlModifier);
               command(designer, u"kapat"_s);
           });
    const reports::ReportTemplate saved =
        reports::loadTemplate(reportFile(reports::labelFormFile()));
    ASSERT_EQ(saved.bands.size(), 1u);
    EXPECT_EQ(saved.bands[0].columns, 3);
    // Three cards in three 70 mm columns fit on one page; the name placed at x 5 repeats at 5, 75
    // and 145 mm.
    const reports::PageModel model = module.prepare();
    ASSERT_EQ(model.pages.size(), 1u);
    // The page is rendered at 300 dpi and scanned; results come back as type and value and are
    // sorted so column order does not matter.
    QStringList codes = test::decodeBarcodes(reports::renderPage(model, 0, 300));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{u"EAN-13:8690000000012"_s, u"EAN-13:8690000000029"_s,
                                  u"EAN-13:8690000000036"_s}));
    // side by side in 70 mm columns of the 210 mm paper
    std::vector<double> names;
    for (const reports::PageItem& item : model.pages[0].items) {
        if (item.text == u"Vida 4x40" || item.text == u"Somun M8" || item.text == u"Pul Geniş")
            names.push_back(item.box.x());
    }
    EXPECT_EQ(names, (std::vector<double>{5, 75, 145}));
}

TEST_F(ReportDesignerTest, DamagedTemplateIsReportedAndNotDesigned) {
    const QString path = reportFile(u"1.dsr"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncated XML over the shipped form, so loading it fails.
        file.write("<?xml version=\"1.0\"?><depo-report version=\"1\"><band kind=\"page-he");
    }
    bool opened = false;
    // Any dialog reaching the handler marks the designer as opened; a failed load must not open
    // one.
    ui::ScopedModalHandler handler([&opened](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    reports::designDocument(module, master, company, reports::DocumentForm::Standard, nullptr);
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, u"Uyarı"_s);
    // The single warning names the file with native separators.
    EXPECT_TRUE(messages.messages()[0].text.contains(QDir::toNativeSeparators(path)));
}

// A save that cannot be written says so and keeps the changes: closing then stays open
// even when the answer was to save.
TEST_F(ReportDesignerTest, FailedSaveIsReportedAndKeepsTheDesignerOpen) {
    QFile::remove(reportFile(u"Uretim.dsr"_s));
    // A path inside folders that do not exist, so writing the file fails.
    module.setDesignerFileChooser([this](QWidget*, const QString&) {
        return program.filePath(u"olmayan/klasor/Uretim.dsr"_s);
    });
    designForm(reports::DocumentForm::Production, [&](ReportDesigner& designer) {
        test::press(Qt::Key_Down, Qt::NoModifier); // nothing picked: nothing moves
        command(designer, u"aracCizgi"_s);
        // The line tool's click puts a line into band 1 and marks the document modified.
        click(designer, pointIn(designer, 1, {0, 1}));
        ASSERT_TRUE(designer.document().isModified());
        messages.queueAnswer(data::MessageAnswer::Yes);
        // Yes tries the save, which fails with a warning; the designer then stays open and keeps
        // its changes.
        command(designer, u"kapat"_s);
        EXPECT_TRUE(designer.isVisible());
        EXPECT_TRUE(designer.document().isModified());
        messages.queueAnswer(data::MessageAnswer::No);
        command(designer, u"kapat"_s);
    });
    // The first close question, the failed-save warning, and the second close question, answered
    // No.
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages()[1].title, u"Uyarı"_s); // the failed save
    EXPECT_TRUE(messages.messages()[1].text.contains(u"kaydedilemedi"_s))
        << messages.messages()[1].text.toStdString();
}

TEST_F(ReportDesignerTest, PicksArrangesResizesAndCopiesObjectsWithMouseAndKeys) {
    designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
        auto& doc = designer.document();
        // Names of the selected objects, in selection order.
        const auto names = [&doc] {
            QStringList selected;
            for (const auto ref : doc.selection())
                selected << doc.object(ref).name;
            return selected;
        };
        // A copy of the totals object with that name, or a default-built object when none matches.
        const auto object = [&doc](const QString& name) {
            for (const auto& each : doc.band(totals).objects) {
                if (each.name == name)
                    return each;
            }
            return reports::ReportObject{};
        };
        // a rubber band around the two texts of "Teslim Eden"
        drag(designer, pointIn(designer, totals, {5, 28}), pointIn(designer, totals, {85, 43}));
        // The drag starts on empty paper and draws a rubber band; the two texts inside it are
        // selected.
        EXPECT_EQ(names(), (QStringList{u"TeslimEdenBaslik"_s, u"TeslimEden"_s}));
        // Shift+click adds and takes away
        click(designer, pointIn(designer, totals, {145, 33}), Qt::ShiftModifier);
        // (145, 33) adds TeslimAlanBaslik and (45, 39) takes away the already selected TeslimEden.
        click(designer, pointIn(designer, totals, {45, 39}), Qt::ShiftModifier);
        EXPECT_EQ(names(), (QStringList{u"TeslimEdenBaslik"_s, u"TeslimAlanBaslik"_s}));
        // Left align brings TeslimAlanBaslik from x 110 to 10 in one command named in the undo
        // text; Ctrl+Z puts it back at 110.
        command(designer, u"solaHizala"_s);
        EXPECT_EQ(object(u"TeslimAlanBaslik"_s).box.x(), 10);
        EXPECT_EQ(designer.action(u"geriAl"_s)->text(), u"Geri Al Hizala"_s);
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(object(u"TeslimAlanBaslik"_s).box.x(), 110);

        // copy and paste: beside the originals, with names of their own
        const std::size_t before = doc.band(totals).objects.size();
        test::press(Qt::Key_C, Qt::ControlModifier);
        test::press(Qt::Key_V, Qt::ControlModifier);
        // Pasting adds two objects named Metin1 and Metin2 and selects them; Ctrl+X then cuts the
        // selected copies, so the count returns to what it was.
        ASSERT_EQ(doc.band(totals).objects.size(), before + 2);
        EXPECT_EQ(names(), (QStringList{u"Metin1"_s, u"Metin2"_s}));
        EXPECT_EQ(doc.object(doc.selection()[0]).box, QRectF(12, 32, 70, 6));
        test::press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(doc.band(totals).objects.size(), before);

        // one object resized by its corner handle, then by Ctrl+arrow
        click(designer, pointIn(designer, totals, {45, 39}));
        ASSERT_EQ(names(), QStringList{u"TeslimEden"_s});
        drag(designer, pointIn(designer, totals, {80, 42}), pointIn(designer, totals, {90, 45}));
        // The bottom-right handle sits at (80, 42); dragging it by (10, 3) turns the box at (10,
        // 36) into 80 by 9 mm.
        EXPECT_EQ(object(u"TeslimEden"_s).box, QRectF(10, 36, 80, 9));
        // Ctrl+Right grows the width by one millimetre, from 80 to 81.
        test::press(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(object(u"TeslimEden"_s).box.width(), 81);
        // and moved by the mouse, onto the grid
        drag(designer, pointIn(designer, totals, {45, 39}), pointIn(designer, totals, {55.3, 41}));
        // The drag moves by (10.3, 2) from (10, 36), giving (20.3, 38); snapping to the grid
        // leaves (20, 38).
        EXPECT_EQ(object(u"TeslimEden"_s).box.topLeft(), QPointF(20, 38));

        // a double click edits the text in place
        QTest::mouseDClick(designer.view().viewport(), Qt::LeftButton, Qt::NoModifier,
                           pointIn(designer, totals, {50, 40}));
        ASSERT_NE(designer.view().textEditor(), nullptr);
        test::typeText(designer.view().textEditor(), u"[Fr_Rapor_Ust.\"TESLIM_ALAN\"]"_s);
        test::press(Qt::Key_Return);
        EXPECT_EQ(object(u"TeslimEden"_s).text, u"[Fr_Rapor_Ust.\"TESLIM_ALAN\"]"_s);
        // the company's money format offered by name
        auto* format = designer.properties().findChild<QComboBox*>(u"bicim"_s);
        ASSERT_NE(format, nullptr);
        // Focused as by Tab; one Down picks the next entry, the company money format, stored on
        // the object as "para".
        format->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Down);
        EXPECT_EQ(format->currentText(), u"Para (şirketin para biçimi)"_s);
        EXPECT_EQ(object(u"TeslimEden"_s).format, u"para"_s);
        // The edits are discarded: the close question is answered No.
        messages.queueAnswer(data::MessageAnswer::No);
        command(designer, u"kapat"_s);
    });
}

// Two mouse drags of one selection are two steps to undo; arrow-key nudges of it one after
// another still undo as one.
TEST_F(ReportDesignerTest, EachMouseDragIsItsOwnUndoStepWhileArrowNudgesMerge) {
    designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
        auto& doc = designer.document();
        // Top left of TeslimEden in totals, or (-1, -1) when it is missing.
        const auto at = [&doc] {
            for (const auto& each : doc.band(totals).objects) {
                if (each.name == u"TeslimEden"_s)
                    return each.box.topLeft();
            }
            return QPointF(-1, -1);
        };
        click(designer, pointIn(designer, totals, {45, 39}));
        ASSERT_EQ(doc.selection().size(), 1u);
        const QPointF start = at();
        // Each drag is released before the next begins, and each gives its own command, so two
        // Ctrl+Z are needed to reach start.
        drag(designer, pointIn(designer, totals, {45, 39}), pointIn(designer, totals, {55, 39}));
        const QPointF first = at();
        ASSERT_NE(first, start);
        drag(designer, pointIn(designer, totals, {55, 39}), pointIn(designer, totals, {65, 39}));
        const QPointF second = at();
        ASSERT_NE(second, first);
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(at(), first);
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(at(), start);

        // Two Right presses in a row merge, so one Ctrl+Z returns to start.
        test::press(Qt::Key_Right);
        test::press(Qt::Key_Right);
        EXPECT_GT(at().x(), start.x());
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(at(), start);
        messages.queueAnswer(data::MessageAnswer::No);
        command(designer, u"kapat"_s);
    });
}

// An edit, its undo and its redo each make the scene once, by keys and by the mouse.
TEST_F(ReportDesignerTest, EachEditUndoAndRedoRebuildsTheSceneOnce) {
    designForm(reports::DocumentForm::Standard, [&](ReportDesigner& designer) {
        click(designer, pointIn(designer, totals, {45, 39}));
        ASSERT_EQ(designer.document().selection().size(), 1u);
        // Counts the view's sceneRebuilt signals from here on; each step below must rebuild the
        // scene exactly once.
        QSignalSpy rebuilt(&designer.view(), &reports::designer::DesignerView::sceneRebuilt);
        test::press(Qt::Key_Right);
        EXPECT_EQ(rebuilt.size(), 1) << "nudge";
        rebuilt.clear();
        test::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rebuilt.size(), 1) << "undo";
        rebuilt.clear();
        command(designer, u"yinele"_s);
        EXPECT_EQ(rebuilt.size(), 1) << "redo";
        rebuilt.clear();
        drag(designer, pointIn(designer, totals, {46, 39}), pointIn(designer, totals, {56, 39}));
        EXPECT_EQ(rebuilt.size(), 1) << "drag";
        messages.queueAnswer(data::MessageAnswer::No);
        command(designer, u"kapat"_s);
    });
}

// screenshot names both the saved picture and the test case; file is relative to the report
// folder; labels selects designLabels instead of designDocument.
struct ShippedForm {
    const char* screenshot;
    QString file;
    bool labels;
};

void PrintTo(const ShippedForm& form, std::ostream* out) {
    *out << form.screenshot;
}

class ShippedFormsInDesigner : public ReportDesignerTest,
                               public ::testing::WithParamInterface<ShippedForm> {};

// The designer on a shipped form: every band drawn with its caption, the bound datasets'
// real columns and the variables in the data tree.
TEST_P(ShippedFormsInDesigner, ShowsTheBandsAndTheBoundFields) {
    const ShippedForm& form = GetParam();
    db::Transaction read(company.IBDatabase);
    db::Dataset cards(read);
    cards.setSelectSql(u"select * from stok order by id"_s);
    cards.open();
    design(
        [&] {
            if (form.labels)
                reports::designLabels(module, company, cards, nullptr);
            else
                reports::designDocument(module, master, company, reports::DocumentForm::Standard,
                                        nullptr);
        },
        [&](ReportDesigner& designer) {
            // Loaded inside drive, after the designer opened the same file, to compare with the
            // model it holds.
            const reports::ReportTemplate shipped = reports::loadTemplate(reportFile(form.file));
            EXPECT_EQ(designer.document().report(), shipped);
            // The view lays out one band per template band.
            EXPECT_EQ(designer.view().layout().bandCount(), int(shipped.bands.size()));
            auto& tree = designer.dataTree();
            for (const auto& [dataset, field] :
                 form.labels
                     ? std::vector<std::pair<QString, QString>>{{u"Fr_FU"_s, u"BARKOD"_s},
                                                                {u"Fr_FT"_s, u"PARA_ONDALIK"_s}}
                     : std::vector<std::pair<QString, QString>>{{u"Fr_Rapor_Alt"_s, u"STOK_KODU"_s},
                                                                {u"Fr_Rapor_Ust"_s, u"EVRAK_NO"_s},
                                                                {u"Fr_Firma"_s, u"UNVANI"_s}}) {
                EXPECT_NE(tree.itemOf(dataset, field), nullptr) << field.toStdString();
            }
            // Variables sit in the tree under an empty dataset name.
            for (const QString& variable :
                 {u"Baslangic"_s, u"Bitis"_s, u"Page#"_s, u"TotalPages#"_s, u"Date"_s})
                EXPECT_NE(tree.itemOf({}, variable), nullptr) << variable.toStdString();
            // the first object picked: the properties show it
            const reports::ReportObject& first = shipped.bands[0].objects[0];
            // A click at the centre of the first object selects it, and the properties switch to
            // the object tab, 0.
            click(designer, pointIn(designer, 0, first.box.center()));
            EXPECT_EQ(designer.properties().currentPage(), 0);
            // Both screenshots are taken at this size.
            designer.resize(1400, 900);
            test::saveScreenshot(designer, QString::fromLatin1(form.screenshot));
            command(designer, u"kapat"_s);
        });
}

INSTANTIATE_TEST_SUITE_P(Forms, ShippedFormsInDesigner,
                         ::testing::Values(ShippedForm{"tasarim_belge", u"1.dsr"_s, false},
                                           ShippedForm{"tasarim_etiket", u"Barkod/Barkod1.dsr"_s,
                                                       true}),
                         [](const ::testing::TestParamInfo<ShippedForm>& info) {
                             // The screenshot name doubles as the test name, so it must be a valid
                             // one.
                             return std::string(info.param.screenshot);
                         });

} // namespace
