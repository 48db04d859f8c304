// The stock picker driven with real keys and clicks over an open document: searching from
// every filter editor, clearing the group and the ordering, balances that count saved
// documents only, picks with the typed quantity and line amount, the buttons that open
// the card, the balances and the picture, the right that guards "Yeni", and a search the
// database refuses.
#include "line_fixture.h"

#include "data/process_formats.h"
#include "documents/tfrm_stok_sec.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"
#include "ui/window_beside.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;
using linetest::StoredLine;
using mastertest::press;
using mastertest::typeText;

// Each test gets two warehouses, two groups and three stocks, with XAB-1 and AB2 in group 5. The
// picker is built only in open(), after sign-in and an open document, and is held in `picker` so
// that the helpers and the tests share it.
class PickerTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        depoB = addDepo(u"Şube"_s);
        // Groups take fixed ids so that GroupIsChosenAndClearedWithDelete can compare the filter's
        // grupId with 5.
        executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values (5, -1, "
                         u"'Halılar')"_s);
        executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values (6, -1, "
                         u"'Kilimler')"_s);
        // The two numbers are the prices the pick cases expect: a receipt line takes 7.25 and an
        // issue line takes 9.5. The barcode is the one the BARKOD search finds with "0001".
        xab = addStock({u"XAB-1"_s, u"Yün halı"_s, QVariant::fromValue(dec("7.25")),
                        QVariant::fromValue(dec("9.5")), u"8690001"_s});
        ab2 = addStock({u"AB2"_s,
                        u"İPEK HALI"_s,
                        QVariant::fromValue(dec("100")),
                        QVariant::fromValue(dec("150")),
                        {}});
        kilim = addStock({u"K-1"_s,
                          u"Kilim"_s,
                          QVariant::fromValue(dec("3")),
                          QVariant::fromValue(dec("4")),
                          {}});
        // K-1 stays out of every group, so choosing Halılar leaves two rows and Kilimler leaves
        // none.
        executeCommitted(
            u"update stok set stok_grup_id = 5 where id in (%1, %2)"_s.arg(xab).arg(ab2));
    }

    void TearDown() override {
        // The picker, built over the fixture's master and company, is destroyed before the
        // fixture's own teardown runs.
        picker.reset();
        LineFixture::TearDown();
    }

    // girisCikis 1 opens a receipt and 2 opens an issue; the pick cases show which price each
    // takes. Waiting until the picker is the active window lets the simulated keys from press and
    // typeText reach it.
    void open(int girisCikis = 1, const QString& user = everyRight()) {
        signIn(user);
        openDocument(girisCikis, depoA);
        picker = std::make_unique<TFrm_Stok_Sec>(master, company);
        picker->show();
        picker->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == picker.get(); }));
    }

    // A missing child is recorded as a failure naming it and comes back null; callers that would
    // dereference it check with ASSERT first.
    template <typename T = QWidget> T* child(const QString& name) {
        auto* found = picker->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void click(const QString& name) {
        auto* button = child<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types into a filter editor and presses Enter there.
    void search(const QString& editor, const QString& text) {
        QWidget* field = child(editor);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // Only line edits are cleared; the GRUP_ID combo box keeps its choice and just receives
        // the Return.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->clear();
        typeText(text);
        // Return in a filter editor runs the search with every filled criterion; with empty text
        // it lists all stocks.
        press(Qt::Key_Return);
    }

    // Replaces an editor's text by keystrokes (select all, Delete, type), as a user would, so the
    // editor's own key handling runs. With empty text the box is left blank, as
    // ClearedAmountKeepsTheCardPrice needs.
    void retype(const QString& editor, const QString& text) {
        auto* field = child<QLineEdit>(editor);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        press(Qt::Key_Delete);
        typeText(text);
    }

    // The result column `field` as shown, top to bottom.
    QStringList shown(const QString& field) const {
        QStringList texts;
        ui::DataGrid* grid = picker->grid();
        for (int row = 0; row < grid->rowCount(); ++row)
            texts.append(grid->displayText(row, field).trimmed());
        return texts;
    }

    // Makes the row with this code current, as a click on it does.
    void clickRow(const QString& code) {
        ui::DataGrid* grid = picker->grid();
        // The row is found in displayed order, so it follows the current sorting; the click lands
        // at the centre of that row's STOK_ADI cell in the middle band.
        const int row = shown(u"STOK_KODU"_s).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(u"STOK_ADI"_s));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    void doubleClickRow(const QString& code) {
        ui::DataGrid* grid = picker->grid();
        const int row = shown(u"STOK_KODU"_s).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(u"STOK_ADI"_s));
        const QPoint where = view->visualRect(cell).center();
        // The single click first makes the row current; the double click and the closing release
        // then follow at the same point.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, where);
    }

    // Ids returned when SetUp adds warehouses and stocks; tests compare the stored lines' stokId
    // against them.
    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 xab = 0;
    qint64 ab2 = 0;
    qint64 kilim = 0;
    std::unique_ptr<TFrm_Stok_Sec> picker;
};

// Before any search the result dataset stays closed and the grid is empty. The group box lists
// both groups with none chosen, and of the two ordering buttons only "by code" is checked, which
// the test marks with *.
TEST_F(PickerTest, ShowsItsFiltersAndAnEmptyResultUntilTheFirstSearch) {
    open();
    EXPECT_EQ(picker->windowTitle(), u"Ürünler");
    QStringList captions;
    for (const QLabel* label : picker->findChildren<QLabel*>())
        captions.append(label->text());
    for (const QString& caption : {u"Ürün Kodu "_s, u"Ürün Adı "_s, u"Grup Adı"_s, u"Sıralama"_s,
                                   u"Özel Alan 1"_s, u"Özel Alan 2"_s, u"Özel Alan 3"_s, u"Marka"_s,
                                   u"Model"_s, u"Barkod"_s, u"Miktar :"_s, u"Tutar :"_s})
        EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
    QStringList radios;
    for (const QRadioButton* radio : picker->findChildren<QRadioButton*>())
        radios.append(radio->text() + (radio->isChecked() ? u"*"_s : u""_s));
    EXPECT_EQ(radios, (QStringList{u"Ürün Koduna Göre*"_s, u"Ürün Adına Göre"_s}));
    // Quantity starts at 1 and the amount at zero.
    EXPECT_EQ(child<QLineEdit>(u"ed_miktar"_s)->text(), u"1");
    // Money shows three decimals until the company says otherwise.
    EXPECT_EQ(child<QLineEdit>(u"ed_tutar"_s)->text(), u"0,000");
    auto* groups = child<QComboBox>(u"GRUP_ID"_s);
    EXPECT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->currentIndex(), -1);

    ui::DataGrid* grid = picker->grid();
    QStringList columns;
    for (const int index : grid->columnsInViewOrder())
        columns.append(grid->columnCaption(index));
    EXPECT_EQ(columns, (QStringList{u"Ürün kodu"_s, u"Ürün Adı"_s, u"Marka"_s, u"Barkod"_s,
                                    u"Raf"_s, u"Ürün Grubu"_s, u"Model"_s, u"Özel Alan 1"_s,
                                    u"Özel Alan 2"_s, u"Özel Alan 3"_s, u"Mevcut"_s}));
    // The address is compared, so the column uses the company's own quantity format object and
    // follows later changes to its decimals.
    const ui::GridColumn& mevcut = grid->column(grid->columnIndex(u"MEVCUT"_s));
    EXPECT_EQ(mevcut.band, ui::GridBand::Right);
    EXPECT_EQ(mevcut.numberFormat, &company.miktar_ondalik_format);
    EXPECT_FALSE(picker->resultDataset().isOpen());
    EXPECT_EQ(grid->rowCount(), 0);
}

// Opened beside lines that leave only a small band of the screen free (above them, or
// hardly anything), the picker still shows ten rows of products: it covers part of the
// document rather than showing four.
TEST_F(PickerTest, OpensShowingTenRowsHoweverLittleRoomTheLinesLeave) {
    signIn();
    openDocument(1, depoA);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Two free bands are tried: just over half the available height, and 120 pixels; with a
    // 1000-pixel area that is 540 and 120.
    for (const int free : {area.height() / 2 + 40, 120}) {
        SCOPED_TRACE(free);
        TFrm_Stok_Sec shown(master, company);
        // The lines take everything below the free band, so only `free` pixels stay open above
        // them.
        const QRect lines(area.left(), area.top() + free, area.width(), area.height() - free);
        // Each pass gets its own name.
        ui::openBeside(shown, lines, u"onRowsTest%1"_s.arg(free));
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        QTest::qWait(200); // placed again once the frame is known
        const QTableView* rows = shown.grid()->view(ui::GridBand::Middle);
        // Whole rows that fit: the viewport height divided by one row's height, rounded down, must
        // be at least 10.
        EXPECT_GE(rows->viewport()->height() / rows->verticalHeader()->defaultSectionSize(), 10)
            << rows->viewport()->height();
        // The picker's frame must also stay inside the available screen area.
        EXPECT_TRUE(area.contains(shown.frameGeometry()));
        if (free == 120)
            mastertest::saveScreenshot(shown, u"stok_sec_az_yer"_s);
    }
}

TEST_F(PickerTest, TabFollowsTheFiltersInTheirOrder) {
    open();
    QStringList order;
    // Eleven stops: ten filter stops, with the two radio buttons counting as one, and the search
    // button; the eleventh Tab then leaves bt_sorgula.
    for (int step = 0; step < 11; ++step) {
        order.append(QApplication::focusWidget()->objectName());
        press(Qt::Key_Tab);
    }
    // "Sıralama" is one stop, on its checked button.
    EXPECT_EQ(order, (QStringList{u"STOK_KODU"_s, u"STOK_ADI"_s, u"GRUP_ID"_s, u"rb_kod"_s,
                                  u"OZELALAN1"_s, u"OZELALAN2"_s, u"OZELALAN3"_s, u"MARKA"_s,
                                  u"MODEL"_s, u"BARKOD"_s, u"bt_sorgula"_s}));
    // After the last Tab the focus is inside the grid, the stop after the search button.
    EXPECT_TRUE(picker->grid()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(PickerTest, EnterInEveryFilterEditorSearches) {
    open();
    for (const QString& editor :
         {u"STOK_KODU"_s, u"STOK_ADI"_s, u"GRUP_ID"_s, u"OZELALAN1"_s, u"OZELALAN2"_s,
          u"OZELALAN3"_s, u"MARKA"_s, u"MODEL"_s, u"BARKOD"_s}) {
        // Closing first makes isOpen afterwards prove that this Return opened the result; with no
        // criterion filled, every press lists all three stocks.
        picker->resultDataset().close();
        child(editor)->setFocus();
        press(Qt::Key_Return);
        EXPECT_TRUE(picker->resultDataset().isOpen()) << editor.toStdString();
        EXPECT_EQ(shown(u"STOK_KODU"_s).size(), 3) << editor.toStdString();
    }
    // Nowhere else: not from the pick values.
    picker->resultDataset().close();
    // Return in the quantity box must not search.
    child(u"ed_miktar"_s)->setFocus();
    press(Qt::Key_Return);
    EXPECT_FALSE(picker->resultDataset().isOpen());
}

TEST_F(PickerTest, SearchesWithEveryFilledCriterion) {
    open();
    // "ab" matches inside codes regardless of case, so XAB-1 is found as well as AB2, listed by
    // code.
    search(u"STOK_KODU"_s, u"ab"_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s), (QStringList{u"AB2"_s, u"XAB-1"_s}));
    // Each criterion is cleared before the next one, since every filled criterion narrows the
    // search.
    child<QLineEdit>(u"STOK_KODU"_s)->clear();
    // "ipek" finds "İPEK HALI", so the match also ignores case for the Turkish İ.
    search(u"STOK_ADI"_s, u"ipek"_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList{u"AB2"_s});
    // PR_NAME shows the stock's group name, here group 5.
    EXPECT_EQ(shown(u"PR_NAME"_s), QStringList{u"Halılar"_s});
    child<QLineEdit>(u"STOK_ADI"_s)->clear();
    search(u"BARKOD"_s, u"0001"_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList{u"XAB-1"_s});
}

TEST_F(PickerTest, GroupIsChosenAndClearedWithDelete) {
    open();
    auto* groups = child<QComboBox>(u"GRUP_ID"_s);
    groups->setFocus();
    // The group is chosen in code, not by keys; Return then searches with it.
    groups->setCurrentIndex(groups->findText(u"Halılar"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(u"STOK_KODU"_s), (QStringList{u"AB2"_s, u"XAB-1"_s}));
    EXPECT_EQ(picker->filter().grupId, 5);

    // Delete in the combo box clears both the choice and the filter's grupId.
    press(Qt::Key_Delete);
    EXPECT_EQ(groups->currentIndex(), -1);
    EXPECT_EQ(picker->filter().grupId, std::nullopt);
    press(Qt::Key_Return);
    EXPECT_EQ(shown(u"STOK_KODU"_s).size(), 3);
}

TEST_F(PickerTest, OrderingFollowsTheRadioButtonsAndDeleteClearsIt) {
    open();
    // With an empty code text every stock is listed, ordered by code by default.
    search(u"STOK_KODU"_s, u""_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s), (QStringList{u"AB2"_s, u"K-1"_s, u"XAB-1"_s}));

    // The second radio button is "Ürün Adına Göre", following the order checked in the first test.
    auto* byName = picker->findChildren<QRadioButton*>().at(1);
    QTest::mouseClick(byName, Qt::LeftButton);
    EXPECT_EQ(picker->filter().sirala, documents::StockPickerFilter::UrunAdi);
    search(u"STOK_KODU"_s, u""_s);
    // Under the Turkish collation the names İPEK HALI, Kilim and Yün halı sort like their codes,
    // so only the SQL's order clause shows the change.
    EXPECT_EQ(shown(u"STOK_KODU"_s), (QStringList{u"AB2"_s, u"K-1"_s, u"XAB-1"_s}));
    EXPECT_TRUE(
        picker->resultDataset().selectSql().endsWith(u"order by stok_adi collate pxw_turk"_s));

    byName->setFocus();
    // Delete on a radio button unchecks both buttons, and the next search has no order clause.
    press(Qt::Key_Delete);
    for (const QRadioButton* radio : picker->findChildren<QRadioButton*>())
        EXPECT_FALSE(radio->isChecked());
    EXPECT_EQ(picker->filter().sirala, std::nullopt);
    search(u"STOK_KODU"_s, u""_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s).size(), 3);
    EXPECT_FALSE(picker->resultDataset().selectSql().contains(u"order by"_s));
}

TEST_F(PickerTest, BalanceCountsSavedDocumentsOfEveryWarehouseOnly) {
    // A receipt of 10 into Merkez and an issue of 4 from Şube, both saved; the balance sums over
    // warehouses, 10 - 4 = 6, even though the document is in Merkez.
    addSavedMovement(xab, depoA, 1, "10");
    addSavedMovement(xab, depoB, 2, "4");
    // Opened as an issue document.
    open(2);
    search(u"STOK_KODU"_s, u""_s);
    const auto balanceOf = [this](const QString& code) {
        return shown(u"MEVCUT"_s).at(shown(u"STOK_KODU"_s).indexOf(code));
    };
    EXPECT_EQ(balanceOf(u"XAB-1"_s), u"6");
    // AB2 has no movements, so its balance shows 0.
    EXPECT_EQ(balanceOf(u"AB2"_s), u"0");

    // Lines picked into the open document are not saved yet: the balance stays.
    clickRow(u"XAB-1"_s);
    click(u"bt_sec"_s);
    click(u"bt_sec"_s);
    ASSERT_EQ(storedLines().size(), 2u);
    search(u"STOK_KODU"_s, u""_s);
    EXPECT_EQ(balanceOf(u"XAB-1"_s), u"6");
    mastertest::saveScreenshot(*picker, u"stok_sec"_s);
}

// One pick: the document direction, the quantity and amount as typed into the boxes, and the
// stored line's expected quantity, price and amount as decimal text with a point.
struct PickCase {
    const char* name;
    int girisCikis;
    const char16_t* miktar; // as typed
    const char16_t* tutar;  // as typed; empty: cleared with Delete
    const char* lineMiktar;
    const char* lineFiyat;
    const char* lineTutar;
};

// Lets gtest print a case by its name.
void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

class PickValuesTest : public PickerTest, public ::testing::WithParamInterface<PickCase> {};

// "XAB" matches only XAB-1, so it is the current row and bt_sec picks it without a row click.
TEST_P(PickValuesTest, TypedQuantityAndAmountMakeTheLine) {
    const PickCase& c = GetParam();
    open(c.girisCikis);
    search(u"STOK_KODU"_s, u"XAB"_s);
    retype(u"ed_miktar"_s, QString::fromUtf16(c.miktar));
    retype(u"ed_tutar"_s, QString::fromUtf16(c.tutar));
    click(u"bt_sec"_s);

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, xab);
    EXPECT_EQ(lines[0].miktar, dec(c.lineMiktar));
    EXPECT_EQ(lines[0].fiyat, dec(c.lineFiyat));
    EXPECT_EQ(lines[0].tutar, dec(c.lineTutar));
    // The values stay for the next pick, shown with the company's decimals.
    EXPECT_EQ(data::parseNumber(child<QLineEdit>(u"ed_miktar"_s)->text()),
              data::parseNumber(QString::fromUtf16(c.miktar)));
    EXPECT_EQ(data::parseNumber(child<QLineEdit>(u"ed_tutar"_s)->text()),
              data::parseNumber(QString::fromUtf16(c.tutar)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickValuesTest,
    ::testing::Values(PickCase{"ReceiptTakesThePurchasePrice", 1, u"2", u"0", "2", "7.25", "14.5"},
                      PickCase{"IssueTakesTheSalesPrice", 2, u"2", u"0", "2", "9.5", "19"},
                      PickCase{"AmountOverQuantity", 1, u"4", u"10", "4", "2.5", "10"},
                      PickCase{"AmountWrittenTheTurkishWay", 2, u"1,5", u"1.500,75", "1.5",
                               "1000.5", "1500.75"},
                      PickCase{"ClearedAmountKeepsTheCardPrice", 2, u"3", u"", "3", "9.5", "28.5"},
                      PickCase{"ZeroQuantityKeepsTheCardPrice", 1, u"0", u"10", "0", "7.25", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// With two decimals for both, the boxes start as "1,00" and "0,00" and reformat when focus leaves,
// using a comma for decimals and a dot for thousands: "1234,5" becomes "1.234,50".
TEST_F(PickerTest, QuantityAndAmountShowTheCompanysDecimalsOnceLeft) {
    company.miktar_ondalik_format.setDecimals(2);
    company.para_ondalik_format.setDecimals(2);
    open();
    auto* miktar = child<QLineEdit>(u"ed_miktar"_s);
    auto* tutar = child<QLineEdit>(u"ed_tutar"_s);
    ASSERT_TRUE(miktar && tutar);
    EXPECT_EQ(miktar->text(), u"1,00"_s);
    EXPECT_EQ(tutar->text(), u"0,00"_s);
    retype(u"ed_miktar"_s, u"12"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(miktar->text(), u"12,00"_s);
    retype(u"ed_tutar"_s, u"1234,5"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(tutar->text(), u"1.234,50"_s);
    // A text that is no number stays for the pick to refuse.
    retype(u"ed_miktar"_s, u"on iki"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(miktar->text(), u"on iki"_s);
    retype(u"ed_miktar"_s, u"12,5"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(miktar->text(), u"12,50"_s);
    // Another setting of decimals shows at once, but never rounds what the box holds.
    company.miktar_ondalik_format.setDecimals(3);
    EXPECT_EQ(miktar->text(), u"12,500"_s);
    company.miktar_ondalik_format.setDecimals(0);
    EXPECT_EQ(miktar->text(), u"12,500"_s);

    // The quantity box still holds 12,500, so the K-1 line is stored with 12.5.
    search(u"STOK_KODU"_s, u"K-1"_s);
    clickRow(u"K-1"_s);
    click(u"bt_sec"_s);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].miktar, dec("12.5"));
}

// Delete empties the amount box rather than setting it to zero; an empty amount is what keeps the
// card price.
TEST_F(PickerTest, DeleteClearsTheAmount) {
    open();
    child(u"ed_tutar"_s)->setFocus();
    press(Qt::Key_Delete);
    EXPECT_EQ(child<QLineEdit>(u"ed_tutar"_s)->text(), u"");
}

// Rows show as AB2, K-1, XAB-1. AB2 is picked twice with the button and K-1 by double click at its
// receipt price 3; then Down moves to XAB-1 and Return picks it.
TEST_F(PickerTest, PickingTwiceAddsTwoLinesAndADoubleClickOrEnterPicksToo) {
    open();
    search(u"STOK_KODU"_s, u""_s);
    clickRow(u"AB2"_s);
    click(u"bt_sec"_s);
    click(u"bt_sec"_s);
    doubleClickRow(u"K-1"_s);
    // Focus must be in the grid so that Down and Return act on rows; Return in a filter would
    // search instead.
    ASSERT_TRUE(picker->grid()->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].stokId, ab2);
    EXPECT_EQ(lines[1].stokId, ab2);
    EXPECT_EQ(lines[2].stokId, kilim);
    EXPECT_EQ(lines[2].fiyat, dec("3"));
    EXPECT_EQ(lines[3].stokId, xab);
    // The picker stays open, the document's lines show the last one.
    EXPECT_TRUE(picker->isVisible());
    // The document's current line is the one picked last.
    EXPECT_EQ(company.Tbl_Islem_Satir.text(u"STOK_KODU"_s), u"XAB-1");
}

TEST_F(PickerTest, RowCommandsDoNothingWithoutRows) {
    open();
    QStringList opened;
    // Every modal dialog is logged by class name and rejected at once, so no window blocks the
    // test.
    ui::ScopedModalHandler handler([&opened](QDialog& dialog) {
        opened.append(QString::fromLatin1(dialog.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    // Pass 0 clicks the buttons before any search, with the result closed; pass 1 clicks them
    // after a search that matched nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& button :
             {u"bt_sec"_s, u"bt_incele"_s, u"bt_depo_durum"_s, u"bt_resim"_s})
            click(button);
        // Then with a result that has no rows.
        search(u"STOK_KODU"_s, u"yok böyle"_s);
    }
    EXPECT_EQ(opened, QStringList{});
    EXPECT_TRUE(storedLines().empty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PickerTest, RowCommandsOpenTheirScreensForTheCurrentStock) {
    open();
    search(u"STOK_KODU"_s, u""_s);
    clickRow(u"K-1"_s);
    QStringList opened;
    qint64 cardId = 0;
    QStringList cardState;
    // Records each dialog and, for the stock card, which record it shows and whether the card, its
    // barcodes and the Yeni and Kaydet buttons can be used, with - for no and + for yes.
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        opened.append(name);
        // The card's state is read only while its table is open; otherwise cardId stays 0 and the
        // check fails.
        if (name == u"TFrm_Stok_Kart"_s && company.Tbl_Stok_Kart.isOpen()) {
            cardId = company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong();
            // Shown for inspection: neither the card nor its barcodes may change.
            cardState.append(company.Tbl_Stok_Kart.canModify() ? u"kart"_s : u"-"_s);
            cardState.append(company.Tbl_Stok_Barkod.canModify() ? u"barkod"_s : u"-"_s);
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == u"Yeni"_s || button->text() == u"Kaydet"_s)
                    cardState.append(button->text() + (button->isEnabled() ? u"+"_s : u"-"_s));
        }
        return int(QDialog::Rejected);
    });
    click(u"bt_incele"_s);
    EXPECT_EQ(cardId, kilim);
    EXPECT_EQ(cardState, (QStringList{u"-"_s, u"-"_s, u"Yeni-"_s, u"Kaydet-"_s}));
    // Closed, the card gives the permission back.
    EXPECT_TRUE(company.Tbl_Stok_Kart.canModify());
    EXPECT_TRUE(company.Tbl_Stok_Barkod.canModify());
    // The warehouse status and picture dialogs follow, each rejected by the handler.
    click(u"bt_depo_durum"_s);
    click(u"bt_resim"_s);
    EXPECT_EQ(opened,
              (QStringList{u"TFrm_Stok_Kart"_s, u"TFrm_Depo_Durum"_s, u"TFrm_Resim_Goster"_s}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PickerTest, NewCardNeedsTheRightToAdd) {
    // withoutEkle signs in a user without the right to add.
    open(1, withoutEkle());
    QStringList opened;
    ui::ScopedModalHandler handler([&opened](QDialog& dialog) {
        opened.append(QString::fromLatin1(dialog.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    click(u"bt_yeni"_s);
    EXPECT_EQ(opened, QStringList{});
    // The refusal is a single warning, and no card opens.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], mastertest::warning(u"Yetkiniz Yok !"_s));
}

TEST_F(PickerTest, NewCardOpensTheCardWithTheRight) {
    open();
    QStringList opened;
    ui::ScopedModalHandler handler([&opened](QDialog& dialog) {
        opened.append(QString::fromLatin1(dialog.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    click(u"bt_yeni"_s);
    EXPECT_EQ(opened, QStringList{u"TFrm_Stok_Kart"_s});
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PickerTest, KapatAndEscClose) {
    open();
    click(u"bt_kapat"_s);
    EXPECT_FALSE(picker->isVisible());
    // Closing with Kapat counts as a reject.
    EXPECT_EQ(picker->QDialog::result(), QDialog::Rejected);

    // Shown again and searched, so that there is an open result for Esc to let go of.
    picker->show();
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == picker.get(); }));
    search(u"STOK_KODU"_s, u""_s);
    press(Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    // Closing lets go of the result.
    EXPECT_FALSE(picker->resultDataset().isOpen());
}

TEST_F(PickerTest, RefusedSearchShowsTheErrorAndLeavesTheResultClosed) {
    open();
    search(u"STOK_KODU"_s, u""_s);
    ASSERT_TRUE(picker->resultDataset().isOpen());
    // A character the columns' Turkish code page cannot hold.
    search(u"STOK_ADI"_s, u"中"_s);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    // After the refused search the earlier result is closed too, not left showing.
    EXPECT_FALSE(picker->resultDataset().isOpen());
    EXPECT_EQ(picker->grid()->rowCount(), 0);

    // The next search works as ever.
    child<QLineEdit>(u"STOK_ADI"_s)->clear();
    // "k-" matches only K-1; the failed search leaves nothing behind that breaks the next one.
    search(u"STOK_KODU"_s, u"k-"_s);
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList{u"K-1"_s});
}

} // namespace
