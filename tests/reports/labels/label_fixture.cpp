/*
 * Gives the label screen's tests a company with two categories and six stock cards, plus helpers
 * that drive a TFrm_Barkod_Yazdir with real clicks and keys. SetUp stores every row through
 * executeCommitted, so the rows are in the database before any screen reads them. open builds the
 * screen on company, and activate waits until that screen takes the keys. Each helper that sends
 * input ends in settle, so a check made right after it sees the screen's answer. committedQueue
 * and listedNames read back the stored queue and the product list as shown.
 */
#include "label_fixture.h"

#include "ui/data_grid.h"
#include "ui/grid_row_model.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace labeltest {

void LabelFixture::SetUp() {
    MasterFixture::SetUp();
    executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values (1, -1, 'Halı')"_s);
    executeCommitted(
        u"insert into stok_grup (pr_id, pr_parent, pr_name) values (2, -1, 'Elektrik')"_s);
    // By name, the carpets come Halı Yolluk, İPEK HALI, Kilim: not their key order.
    card(1, u"K1"_s, u"8690000000011"_s, u"İPEK HALI"_s, u"1"_s);
    card(2, u"K2"_s, u"8690000000028"_s, u"Kilim"_s, u"1"_s);
    card(3, u"K3"_s, u"8690000000035"_s, u"Ampul"_s, u"2"_s);
    // Card 4 has quotes in its barcode and in its name, and card must double them to insert them.
    card(4, u"K4"_s, u"XA'B-1"_s, u"Çay a'b kalemi"_s, u"2"_s);
    // The group text goes into the statement unquoted, so "NULL" stores no category and this card
    // is listed only when no category is chosen.
    card(5, u"K5"_s, u"X50-9"_s, u"Not %' OR 1=1 -- yazısı"_s, u"NULL"_s);
    card(6, u"K6"_s, u"8690000000042"_s, u"Halı Yolluk"_s, u"1"_s);
}

void LabelFixture::TearDown() {
    // The screen was built on company, so it is destroyed before the base fixture's teardown runs.
    screen.reset();
    MasterFixture::TearDown();
}

void LabelFixture::card(int id, const QString& stokKodu, const QString& barkod,
                        const QString& stokAdi, const QString& grupId) {
    // Doubles each quote and wraps the text in quotes: "Çay a'b kalemi" becomes 'Çay a''b kalemi'.
    const auto quoted = [](QString text) { return u'\'' + text.replace(u'\'', u"''"_s) + u'\''; };
    // grupId goes in as it stands, a number or NULL; both prices are the same for every card.
    executeCommitted(u"insert into stok (id, stok_kodu, barkod, stok_adi, stok_grup_id, "
                     u"alis_fiyat, satis_fiyat) values (%1, %2, %3, %4, %5, 10, 12.5)"_s.arg(id)
                         .arg(quoted(stokKodu), quoted(barkod), quoted(stokAdi), grupId));
}

void LabelFixture::document(int id, int girisCikis, const QString& evrakNo, const QString& tarih,
                            const std::vector<std::pair<int, QString>>& lines, int transfer) {
    executeCommitted(u"insert into islem (id, giris_cikis, evrak_no, tarih, depo_id, transfer) "
                     u"values (%1, %2, '%3', '%4', 1, %5)"_s.arg(id)
                         .arg(girisCikis)
                         .arg(evrakNo, tarih)
                         .arg(transfer));
    for (const auto& [stokId, miktar] : lines)
        executeCommitted(u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, miktar, "
                         u"depo_id) values (%1, %2, %3, %4, %5, 1)"_s.arg(m_nextLine++)
                             .arg(id)
                             .arg(stokId)
                             .arg(girisCikis)
                             .arg(miktar));
}

void LabelFixture::open() {
    // A screen still held is destroyed when this one replaces it; the new one reads the company as
    // it is now.
    screen = std::make_unique<TFrm_Barkod_Yazdir>(company);
    activate(*screen);
}

void LabelFixture::close() {
    screen->reject();
    screen.reset();
}

void LabelFixture::activate(QWidget& window) {
    window.show();
    window.activateWindow();
    // A failed wait ends only this helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    settle();
}

void LabelFixture::settle() {
    QApplication::processEvents();
    // The second pass handles events that the handlers of the first pass posted.
    QApplication::processEvents();
}

void LabelFixture::click(const char* buttonName) {
    auto* button = child<QPushButton>(buttonName);
    // child has already recorded the missing name; this stops the click on a null pointer.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void LabelFixture::searchBy(const char* editor, const QString& text) {
    QWidget* target = child(editor);
    ASSERT_NE(target, nullptr);
    test::typeInto(*target, text);
    mastertest::press(Qt::Key_Return);
    settle();
}

void LabelFixture::choose(const char* comboName, const QString& text) {
    auto* combo = child<QComboBox>(comboName);
    ASSERT_NE(combo, nullptr);
    combo->setFocus(Qt::TabFocusReason);
    // Home selects the first item, then each Down moves one item on, at most count times. A text
    // that is not in the list therefore ends on the last item, and the assert fails.
    mastertest::press(Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        mastertest::press(Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

void LabelFixture::goToProduct(const QString& stokAdi) {
    ui::DataGrid* grid = screen->productGrid();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->displayText(row, u"STOK_ADI"_s) == stokAdi) {
            const int column = grid->columnIndex(u"STOK_ADI"_s);
            // The grid keeps one view per band, so the click goes to the view that holds the name
            // column, at the center of the cell.
            QTableView* view = grid->view(grid->column(column).band);
            const QModelIndex cell = grid->rowModel().index(row, column);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            settle();
            // The product list's current record must follow the click, not just the view's
            // highlight.
            ASSERT_EQ(screen->productList().value(u"STOK_ADI"_s).toString(), stokAdi);
            return;
        }
    FAIL() << "not listed: " << stokAdi.toStdString();
}

void LabelFixture::typeIntoQueueCell(int row, const QString& field, const QString& text) {
    ui::DataGrid* grid = screen->queueGrid();
    // settle lets the focus reach the cell before the keys are typed.
    grid->focusCell(row, field);
    settle();
    mastertest::typeText(text);
    mastertest::press(Qt::Key_Return);
    settle();
}

QStringList LabelFixture::committedQueue() {
    // coalesce turns a row with no copies into "3:" rather than a null; ordering by id gives the
    // order in which rows were added.
    return committedColumn(
        u"select stok_kart_id || ':' || coalesce(basim_adedi, '') from barkod2 order by id"_s);
}

QStringList LabelFixture::listedNames() const {
    QStringList names;
    const ui::DataGrid* grid = screen->productGrid();
    for (int row = 0; row < grid->rowCount(); ++row)
        names.append(grid->displayText(row, u"STOK_ADI"_s));
    return names;
}

} // namespace labeltest
