/*
 * Prints the goods receipt through the shipped templates and reads the output back. The fixture
 * signs in, sets company formats of 2 money and 1 quantity decimals, and opens a receipt of three
 * lines. Tests store and reread the document, bind the data module to the master and company
 * datasets, and load a form template. They then check the text of the PDF, CSV and spreadsheet
 * output and the preview. Missing and damaged templates are checked for the note or single warning
 * they produce.
 */
#include "line_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/model/report_error.h"
#include "reports/print/document_print.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A signed-in company with three cards and an open receipt of three lines, its program
// folder holding the shipped templates.
class DocumentFormTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        // The program folder must be set before the shipped templates are installed and before
        // signing in, as the report folder is taken from it.
        data::setProgramFolder(program.path());
        data::installShippedReports(data::reportFolder());
        signIn();
        {
            db::Transaction t(master.IBDatabase);
            db::execute(t, u"insert into firma_tanim (id, firma_kodu, unvani, adres_1, il, "
                           u"telefon_1, vergi_dairesi, vergi_no) values (900, 'DNM', "
                           u"'Deneme Ticaret A.Ş.', 'Atatürk Cad. No 5', 'İzmir', "
                           u"'0232 111 22 33', 'Konak', '1234567890')"_s);
            t.commit();
        }
        master.Tbl_Firmalar.open();
        // Locating company 900 makes it the current row of Tbl_Firmalar, so the form header prints
        // its details.
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"ID"_s, 900));
        // Sets the money and quantity decimals before the formats are applied, so the printed
        // amounts use 2 and 1 decimals.
        executeCommitted(u"update or insert into tanimlar (id, para_ondalik, miktar_ondalik) "
                         u"values (1, 2, 1) matching (id)"_s);
        company.openSettingsAndApplyFormats();
        const qint64 depo = addDepo(u"Merkez Depo"_s);
        const qint64 vida = addStock({u"VD-01"_s, u"Vida 4x40"_s, 1.5, 2.0, {}});
        const qint64 somun = addStock({u"SM-02"_s, u"Somun M8"_s, 1234.5, 1500, {}});
        const qint64 pul = addStock({u"PL-03"_s, u"Pul Geniş"_s, 0.25, 0.5, {}});
        openDocument(1, depo);
        db::Dataset& header = company.Tbl_Islem;
        header.setValue(u"EVRAK_NO"_s, u"GF-2026/17"_s);
        header.setValue(u"TESLIM_EDEN"_s, u"Ahmet Yılmaz"_s);
        header.setValue(u"TESLIM_ALAN"_s, u"Ayşe Demir"_s);
        // Amounts are 100 x 1,5 = 150, 2,5 x 1234,5 = 3.086,25 and 1000 x 0,25 = 250, which the
        // form test expects to find.
        addLine(vida, "100", 1.5, depo);
        addLine(somun, "2.5", 1234.5, depo);
        addLine(pul, "1000", 0.25, depo);
        // the header's last change is still pending, as on the screen
    }

    // Appends and posts one receipt line for the open document. The quantity is given as decimal
    // text so it keeps its exact value.
    void addLine(qint64 stok, const char* miktar, double fiyat, qint64 depo) {
        db::Dataset& lines = company.Tbl_Islem_Satir;
        lines.append();
        lines.setValue(u"ISLEM_ID"_s, documentId());
        lines.setValue(u"STOK_ID"_s, stok);
        lines.setValue(u"MIKTAR"_s, QVariant::fromValue(linetest::dec(miktar)));
        lines.setValue(u"FIYAT"_s, fiyat);
        lines.setValue(u"GIRIS_CIKIS"_s, 1);
        lines.setValue(u"DEPO_ID"_s, depo);
        lines.post();
    }

    // Binds the datasets, loads the template file for the form, and writes the prepared report to
    // a PDF. It returns the text of all pages, one page per line.
    QString documentPdf(reports::DocumentForm form) {
        TFrm_DataModule_Rapor module;
        reports::bindDocument(module, master, company);
        module.loadFromFile(TFrm_DataModule_Rapor::reportPath(reports::documentFormFile(form)));
        const QString path = program.filePath(u"belge.pdf"_s);
        reports::writePdf(module.prepare(), path);
        return test::pdfPages(path).join(u'\n');
    }

    test::TempFolder program;
};

TEST_F(DocumentFormTest, FormShowsTheHeaderEveryLineAndTotalsInTheCompanysFormats) {
    reports::storeAndRereadDocument(company);
    // Storing and rereading leaves the header in Edit, as it was on screen.
    EXPECT_EQ(company.Tbl_Islem.state(), db::Dataset::State::Edit);
    const QString text = documentPdf(reports::DocumentForm::Standard);
    for (const QString& expected :
         {u"Deneme Ticaret A.Ş."_s, u"ÜRÜN GİRİŞ FİŞİ"_s, u"Evrak No: GF-2026/17"_s,
          u"Merkez Depo"_s, u"VD-01"_s, u"Vida 4x40"_s, u"SM-02"_s, u"Somun M8"_s, u"PL-03"_s,
          u"Pul Geniş"_s, u"Teslim Eden"_s, u"Ahmet Yılmaz"_s, u"Teslim Alan"_s, u"Ayşe Demir"_s,
          u"Sayfa 1/1"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }
    // quantities with 1 decimal, money with 2, amounts as the database derived them
    EXPECT_TRUE(text.contains(u"1.000,0"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1.234,50"_s));
    EXPECT_TRUE(text.contains(u"3.086,25"_s)); // 2,5 x 1.234,50
    EXPECT_TRUE(text.contains(u"1.102,5"_s));  // total quantity
    EXPECT_TRUE(text.contains(u"3.486,25"_s)); // 150 + 3.086,25 + 250
}

TEST_F(DocumentFormTest, ProductionSlipListsTheLinesWithoutPrices) {
    reports::storeAndRereadDocument(company);
    const QString text = documentPdf(reports::DocumentForm::Production);
    EXPECT_TRUE(text.contains(u"ÜRETİM FİŞİ"_s));
    EXPECT_TRUE(text.contains(u"Somun M8"_s));
    // The production slip carries no prices, so the unit price 1.234,50 must not appear.
    EXPECT_FALSE(text.contains(u"1.234,50"_s)) << text.toStdString();
}

TEST_F(DocumentFormTest, MissingTemplateShowsTheEmptyReportWithANote) {
    QFile::remove(data::joinPath(data::reportFolder(), u"1.dsr"_s));
    const QString text = documentPdf(reports::DocumentForm::Standard);
    // Without the template the report is empty apart from a note naming the missing file.
    EXPECT_TRUE(text.contains(u"Rapor şablonu bulunamadı:"_s)) << text.toStdString();
    // simplified() joins the note's wrapped lines, so the file name is found even if it breaks
    // across lines.
    EXPECT_TRUE(text.simplified().contains(u"1.dsr"_s));
    EXPECT_FALSE(text.contains(u"Vida"_s));
}

TEST_F(DocumentFormTest, DamagedTemplateGivesTheMessageAndNothingElse) {
    const QString path = data::joinPath(data::reportFolder(), u"1.dsr"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The XML stops inside an attribute, so reading the template must fail.
        file.write("<?xml version=\"1.0\"?><depo-report version=\"1\"><band kind=\"page-hea");
    }
    bool previewShown = false;
    // Runs once the event loop turns. It closes any preview window that opened, so the test cannot
    // hang, and records that one was shown.
    QTimer::singleShot(0, [&previewShown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<reports::ReportPreview*>(w)) {
                previewShown = true;
                w->close();
            }
        }
    });
    TFrm_DataModule_Rapor module;
    reports::previewDocument(module, master, company, reports::DocumentForm::Standard, nullptr);
    // Exactly one warning with the native path of the damaged file, and no preview, is what the
    // failure must produce.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, u"Uyarı"_s);
    EXPECT_TRUE(messages.messages()[0].text.contains(QDir::toNativeSeparators(path)))
        << messages.messages()[0].text.toStdString();
    EXPECT_FALSE(previewShown);
}

TEST_F(DocumentFormTest, StoringForThePrintRereadsTheHeaderAndTheDerivedAmounts) {
    // The current line is the last one added, the 0,25 washer, so its quantity becomes 2000.
    company.Tbl_Islem_Satir.edit();
    company.Tbl_Islem_Satir.setValue(u"MIKTAR"_s, QVariant::fromValue(linetest::dec("2000")));
    reports::storeAndRereadDocument(company);
    EXPECT_EQ(company.Tbl_Islem.state(), db::Dataset::State::Edit);
    // After storing, the lines are back in Browse with the amount the database derived, while the
    // header stays in Edit.
    EXPECT_EQ(company.Tbl_Islem_Satir.state(), db::Dataset::State::Browse);
    // the database's amount of the changed line: 2000 x 0,25
    const db::Decimal tutar = company.Tbl_Islem_Satir.value(u"TUTAR"_s).value<db::Decimal>();
    EXPECT_EQ(tutar, linetest::dec("500"));
    EXPECT_EQ(company.Tbl_Islem.text(u"EVRAK_NO"_s), u"GF-2026/17"_s);
}

TEST_F(DocumentFormTest, DataRowsGoToACsvFileWithSemicolons) {
    reports::storeAndRereadDocument(company);
    TFrm_DataModule_Rapor module;
    reports::bindDocument(module, master, company);
    module.loadFromFile(TFrm_DataModule_Rapor::reportPath(u"1.dsr"_s));
    const QString path = program.filePath(u"satirlar.csv"_s);
    module.exportRowsCsv(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // the header and the three lines
    const QStringList header = lines[0].split(u';');
    EXPECT_TRUE(header.contains(u"STOK_KODU"_s)) << lines[0].toStdString();
    // Columns are found by header name, so the check does not depend on column order. Row 2 is the
    // second line added.
    const int code = int(header.indexOf(u"STOK_KODU"_s));
    const int name = int(header.indexOf(u"STOK_ADI"_s));
    EXPECT_EQ(lines[2].split(u';')[code], u"SM-02"_s);
    EXPECT_EQ(lines[2].split(u';')[name], u"Somun M8"_s);
}

TEST_F(DocumentFormTest, DataRowsGoToASpreadsheetWithNumbersAsNumbers) {
    reports::storeAndRereadDocument(company);
    TFrm_DataModule_Rapor module;
    reports::bindDocument(module, master, company);
    module.loadFromFile(TFrm_DataModule_Rapor::reportPath(u"1.dsr"_s));
    const QString path = program.filePath(u"satirlar.xlsx"_s);
    module.exportRowsSpreadsheet(path);
    QProcess python;
    // the system python, which the Debian package python3-openpyxl serves
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import openpyxl,sys\n"
                  u"ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                  u"rows = list(ws.iter_rows(values_only=True))\n"
                  u"h = rows[0]\n"
                  u"print(len(rows), rows[2][h.index('STOK_ADI')], rows[2][h.index('TUTAR')])"_s,
                  path});
    // Allows the interpreter up to a minute to start and read the workbook.
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), u"4 Somun M8 3086.25"_s)
        << python.readAllStandardError().constData();
}

TEST_F(DocumentFormTest, PreviewPagesThroughTheFormAndFindsText) {
    reports::storeAndRereadDocument(company);
    TFrm_DataModule_Rapor module;
    reports::bindDocument(module, master, company);
    module.loadFromFile(TFrm_DataModule_Rapor::reportPath(u"1.dsr"_s));
    reports::ReportPreview preview(module.prepare());
    preview.show();
    EXPECT_EQ(preview.pageCount(), 1);
    // The lowercase "somun" is found in "Somun M8", so the search ignores case. Text not on the
    // page is not found.
    EXPECT_TRUE(preview.findNext(u"somun"_s));
    EXPECT_FALSE(preview.findNext(u"yok böyle bir şey"_s));
    preview.exportPng(program.filePath(u"sayfa.png"_s));
    EXPECT_TRUE(QFile::exists(program.filePath(u"sayfa.png"_s)));
    mastertest::saveScreenshot(preview, u"rapor_onizleme_belge"_s);
}

} // namespace
