// "Son Kullanma Takibi" driven by real keys over lots received and issued through document
// lines: the days ahead, the warehouse, refreshing, the order by date, the lots past their
// date marked, the export read back with openpyxl and the print read back from its PDF.
#include "expiry_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "expiry/expiry_query.h"
#include "expiry/tfrm_son_kullanma.h"
#include "output_readers.h"
#include "reports/print/report_marks.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "support/workbook_rows.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using expirytest::ExpiryFixture;

// Each test signs in through SetUp and then calls open() itself; the screen member owns the
// window, so a second open() replaces and destroys the first one.
class ExpiryScreenTest : public ExpiryFixture {
protected:
    // The base SetUp runs first, so the fixture's data and company exist before signIn uses them.
    void SetUp() override {
        ExpiryFixture::SetUp();
        signIn();
    }

    // QTest key presses go to the active window, so open() waits until the screen is active; a
    // failed ASSERT here returns only from open().
    void open() {
        screen = std::make_unique<TFrm_Son_Kullanma>(master, company);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // EXPECT rather than ASSERT lets the test go on, and it names the object that was missing; the
    // caller gets null back.
    template <typename T> T* child(const char* name) const {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The rows as the grid shows them: "STOK_KODU DEPO LOT_NO SON_KULLANMA KALAN_GUN MIKTAR".
    QStringList shownRows() const {
        // Cells are trimmed and joined with one space, so a lot with no number leaves two spaces
        // in a row, as in "YOG Şube  <date>".
        QStringList rows;
        const ui::DataGrid& grid = *screen->grid();
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (const QString& field : {u"STOK_KODU"_s, u"DEPO_ADI"_s, u"LOT_NO"_s,
                                         u"SON_KULLANMA"_s, u"KALAN_GUN"_s, u"MIKTAR"_s})
                cells << grid.displayText(row, field).trimmed();
            rows << cells.join(u' ');
        }
        return rows;
    }

    // Dates are relative to today, the same way the fixture's lots are, so the expected rows match
    // on any day; for example -5 gives the date five days ago as dd.MM.yyyy.
    static QString dateText(int fromToday) {
        return QDate::currentDate().addDays(fromToday).toString(u"dd.MM.yyyy"_s);
    }

    // The rows of the fixture found within 30 days, in every warehouse.
    static QStringList withinThirtyDays() {
        // Earliest date first. The two negative rows are past their date, and the row at exactly
        // 30 days (L-SINIR) is listed, so the limit counts itself in. L-UZAK at 31 days is left
        // out until 31 days are asked for.
        return {u"SUT Merkez L-GECMIS "_s + dateText(-5) + u" -5 12"_s,
                u"YOG Şube  "_s + dateText(-2) + u" -2 1"_s,
                u"SUT Merkez L-BUGUN "_s + dateText(0) + u" 0 3"_s,
                u"SUT Merkez L-ON "_s + dateText(10) + u" 10 5"_s,
                u"YOG Şube  "_s + dateText(20) + u" 20 5"_s,
                u"SUT Merkez L-SINIR "_s + dateText(30) + u" 30 4"_s};
    }

    // The colour the grid draws row `row`'s cells of `field` in.
    QVariant foreground(int row, const QString& field) const {
        // ForegroundRole is read from the row model at the field's column; an invalid QVariant
        // means the grid set no colour for that cell.
        const ui::DataGrid& grid = *screen->grid();
        const QAbstractItemModel& model = grid.rowModel();
        return model.index(row, grid.columnIndex(field)).data(Qt::ForegroundRole);
    }

    // Ctrl+A selects what the spin box holds, so the typed digits replace the old value and are
    // not added to it; Return makes the screen read the list again.
    void typeDays(const QString& days) {
        auto* gun = child<QSpinBox>("seGun");
        gun->setFocus(Qt::TabFocusReason);
        QTest::keyClick(gun, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gun, days);
        QTest::keyClick(gun, Qt::Key_Return);
    }

    std::unique_ptr<TFrm_Son_Kullanma> screen;
};

TEST_F(ExpiryScreenTest, ShowsWhatExpiresWithinThirtyDaysEarliestFirstWhenItOpens) {
    open();
    EXPECT_EQ(screen->windowTitle(), u"Son Kullanma Takibi"_s);
    EXPECT_EQ(child<QSpinBox>("seGun")->value(), 30);
    EXPECT_EQ(child<QComboBox>("cbDepo")->currentText(), u"Tümü"_s);
    ui::DataGrid& grid = *screen->grid();
    QStringList captions;
    // Captions are taken in the order the columns are shown, not in model order.
    for (int column : grid.columnsInViewOrder())
        captions << grid.columnCaption(column);
    EXPECT_EQ(captions, (QStringList{u"Stok Kodu"_s, u"Stok Adı"_s, u"Depo"_s, u"Lot No"_s,
                                     u"Son Kullanma"_s, u"Kalan Gün"_s, u"Miktar"_s, u"Birim"_s}));
    // A lot issued in full, one beyond the days and a card without lots are not there.
    EXPECT_EQ(shownRows(), withinThirtyDays());
    // Name and unit are checked apart from shownRows, which leaves those columns out.
    EXPECT_EQ(grid.displayText(0, u"STOK_ADI"_s), u"Süt"_s);
    EXPECT_EQ(grid.displayText(1, u"BIRIM"_s), u"KG"_s);
    mastertest::saveScreenshot(*screen, u"son_kullanma_takibi"_s);
}

TEST_F(ExpiryScreenTest, LotsPastTheirDateAreDrawnRedAndTheOthersPlain) {
    open();
    // Asserting six rows keeps the fixed loop below inside the grid.
    ASSERT_EQ(screen->grid()->rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        // With the earliest rows first, rows 0 and 1 are the lots 5 and 2 days past their date;
        // row 2 has 0 days left and counts as not yet past.
        const bool expired = row < 2; // 5 and 2 days past; the lot of today is still good
        for (const QString& field : {u"STOK_KODU"_s, u"LOT_NO"_s, u"KALAN_GUN"_s, u"MIKTAR"_s}) {
            const QVariant colour = foreground(row, field);
            EXPECT_EQ(colour.isValid(), expired) << row << ' ' << field.toStdString();
            if (expired) {
                EXPECT_EQ(colour.value<QColor>(), QColor(192, 0, 0));
            }
        }
    }
}

TEST_F(ExpiryScreenTest, DaysTypedAndEnterReadTheListAgain) {
    open();
    // 31 days adds L-UZAK at the end, since its date is the latest. With 0 days only the first
    // three rows stay (-5, -2, 0), which is expected.mid(0, 3).
    typeDays(u"31"_s);
    QStringList expected = withinThirtyDays();
    expected << u"SUT Merkez L-UZAK "_s + dateText(31) + u" 31 9"_s;
    EXPECT_EQ(shownRows(), expected);
    typeDays(u"0"_s);
    EXPECT_EQ(shownRows(), expected.mid(0, 3));
}

TEST_F(ExpiryScreenTest, F5ReadsWhatWasReceivedMeanwhile) {
    open();
    ASSERT_EQ(screen->grid()->rowCount(), 6);
    // Another desk receives a lot that expires tomorrow.
    line(sut, 1, merkez, 8, u"L-YARIN"_s, day(1));
    EXPECT_EQ(screen->grid()->rowCount(), 6);
    screen->grid()->setFocus(Qt::TabFocusReason);
    // F5 goes to the grid, which has focus. L-YARIN (+1 day) sorts after today's lot (row 2) and
    // before +10, so it becomes row 3, and the count rises to 7.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(shownRows().value(3), u"SUT Merkez L-YARIN "_s + dateText(1) + u" 1 8"_s);
    EXPECT_EQ(screen->grid()->rowCount(), 7);
}

TEST_F(ExpiryScreenTest, ChoosingAWarehouseListsItsLotsOnly) {
    open();
    auto* depo = child<QComboBox>("cbDepo");
    depo->setFocus(Qt::TabFocusReason);
    // "Tümü", then the warehouses by name: Merkez, Şube.
    QTest::keyClick(depo, Qt::Key_Down);
    ASSERT_EQ(depo->currentText(), u"Merkez"_s);
    EXPECT_EQ(shownRows(), (QStringList{withinThirtyDays()[0], withinThirtyDays()[2],
                                        withinThirtyDays()[3], withinThirtyDays()[5]}));
    QTest::keyClick(depo, Qt::Key_Down);
    ASSERT_EQ(depo->currentText(), u"Şube"_s);
    EXPECT_EQ(shownRows(), (QStringList{withinThirtyDays()[1], withinThirtyDays()[4]}));
    QTest::keyClick(depo, Qt::Key_Up);
    QTest::keyClick(depo, Qt::Key_Up);
    EXPECT_EQ(depo->currentText(), u"Tümü"_s);
    EXPECT_EQ(shownRows(), withinThirtyDays());
}

TEST_F(ExpiryScreenTest, EscClosesFromTheGridAndTheFilters) {
    // Each pass opens a new screen and focuses one control, so Esc is checked from each of the
    // three places.
    for (const char* control : {"cxGrid1", "seGun", "cbDepo"}) {
        open();
        auto* widget = child<QWidget>(control);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible()) << control;
        EXPECT_EQ(screen->result(), int(QDialog::Rejected));
    }
}

TEST_F(ExpiryScreenTest, TheExportHoldsTheRowsWithDatesAndNumbers) {
    open();
    const test::TempFolder folder;
    const QString file = folder.filePath(u"skt.xlsx"_s);
    // The grid is written as xlsx and read back one '|' text per row: the header plus the 6 lots
    // gives 7.
    ui::exportGrid(*screen->grid(), file);
    const QStringList rows = test::workbookRows(file);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], u"Stok Kodu|Stok Adı|Depo|Lot No|Son Kullanma|Kalan Gün|Miktar|Birim"_s);
    // openpyxl reads a date cell back as a date and time, a number as a number.
    const QString past = QDate::currentDate().addDays(-5).toString(u"yyyy-MM-dd"_s);
    // The days left (-5) and the quantity (12) come back as numbers, and the date as a date at
    // midnight, so the export keeps its cell types.
    EXPECT_EQ(rows[1], u"SUT|Süt|Merkez|L-GECMIS|"_s + past + u" 00:00:00|-5|12|LT"_s);
    const QString sinir = QDate::currentDate().addDays(30).toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(rows[6], u"SUT|Süt|Merkez|L-SINIR|"_s + sinir + u" 00:00:00|30|4|LT"_s);
}

TEST_F(ExpiryScreenTest, YazdirPrintsTheRowsThroughTheShippedTemplate) {
    // A temporary program folder gets a copy of the shipped report templates; it is cleared again
    // once the print has run.
    const test::TempFolder program;
    data::setProgramFolder(program.path());
    data::installShippedReports(data::reportFolder());
    TFrm_DataModule_Rapor reportModule;
    // The resolver fills the template's variables, such as the filter line "Gün: 31; Depo: Tümü".
    reportModule.setVariableResolver(reports::reportVariableValue);
    open();
    // 31 days lists seven lots, the number the print's "Parti sayısı" line must show.
    typeDays(u"31"_s);
    QString text;
    // The handler takes the modal preview, saves it as a PDF and keeps its text; simplified()
    // turns breaks and runs of spaces into single spaces, so the checks below can match one line.
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        EXPECT_NE(preview, nullptr) << dialog.metaObject()->className();
        if (preview) {
            preview->show();
            // The event loop gets 50 ms after the preview is shown and before the export.
            QTest::qWait(50);
            const QString path = program.filePath(u"skt.pdf"_s);
            preview->exportPdf(path);
            preview->close();
            text = test::pdfPages(path).join(u'\n').simplified();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(child<QPushButton>("btnYazdir"), Qt::LeftButton);
    data::setProgramFolder({});
    EXPECT_TRUE(text.contains(u"SON KULLANMA TAKİBİ"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Gün: 31; Depo: Tümü"_s)) << text.toStdString();
    // A lot past its date prints "Geçti" after its days. Only the two past lots do, which is why
    // the count below is 2.
    EXPECT_TRUE(text.contains(u"SUT Süt Merkez L-GECMIS "_s + dateText(-5) + u" -5 Geçti 12 LT"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"SUT Süt Merkez L-UZAK "_s + dateText(31) + u" 31 9 LT"_s))
        << text.toStdString();
    EXPECT_EQ(test::occurrences(text, u"Geçti"_s), 2);
    EXPECT_TRUE(text.contains(u"Parti sayısı: 7"_s)) << text.toStdString();
}

// The start page's count is the number of rows the screen lists over every warehouse.
TEST_F(ExpiryScreenTest, TheCountMatchesTheListOfEveryWarehouse) {
    // The count is read from the database alone, with no screen, and must match what the screen
    // lists.
    db::Transaction reading(company.IBDatabase);
    const QDate today = QDate::currentDate();
    // 30 days gives the six rows the screen opens with; 31 days adds L-UZAK.
    EXPECT_EQ(expiry::expiringLotCount(reading, 30, today), 6);
    EXPECT_EQ(expiry::expiringLotCount(reading, 31, today), 7);
    // 0 days counts the three lots due by today. Seen from ten days ago, 30 days reaches today
    // plus 20, so the lots at -5, -2, 0, 10 and 20 days count, which makes 5.
    EXPECT_EQ(expiry::expiringLotCount(reading, 0, today), 3);
    // Seen from ten days ago: what expired by twenty days from now.
    EXPECT_EQ(expiry::expiringLotCount(reading, 30, today.addDays(-10)), 5);
}

} // namespace
