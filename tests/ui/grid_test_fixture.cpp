/*
 * Builds a small stock database for the grid tests and drives a shown grid as a user would. SetUp
 * creates the depo and urun tables and a sequence, inserts two depots and five products, and
 * points `products` (updatable through URUN, ID and GEN_URUN_ID) and `depots` at them. showGrid
 * puts a DataGrid over `products` in a new window, opens both datasets and gives the grid focus.
 * The helpers find a field's band view from its column, then click, type or press keys there.
 * `stored` reads back through the same transaction the datasets use.
 */
#include "grid_test_fixture.h"

#include "db/statement.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace gridtest {

void GridFixture::SetUp() {
    // Held until TearDown resets it, after the window, so messages raised while the grid is
    // destroyed are still recorded into `messages`.
    scopedMessages = std::make_unique<data::ScopedMessageSink>(messages);
    scratch.run(u"create table depo (id integer not null primary key, "
                "depo_adi varchar(40) character set win1254)"_s);
    scratch.run(u"create table urun (id integer not null primary key, "
                "kod varchar(20) character set win1254, ad varchar(60) character set win1254, "
                "fiyat numeric(18,6), miktar numeric(18,4), depo_id integer, tarih date)"_s);
    scratch.run(u"create sequence gen_urun_id"_s);
    // Keeps ids drawn from the sequence clear of the fixed rows 1 to 5.
    scratch.run(u"alter sequence gen_urun_id restart with 100"_s);
    scratch.run(u"insert into depo values (10, 'Merkez')"_s);
    scratch.run(u"insert into depo values (20, 'Şube')"_s);
    // The five rows carry the edge cases: a null price (5), a negative price and zero quantity
    // (4), a null depot (4), null dates (3, 5), and names with Turkish letters, including a dotted
    // capital İ.
    scratch.run(u"insert into urun values (1, 'K1', 'Kalem', 1234.5, 10, 10, '2024-12-31')"_s);
    scratch.run(u"insert into urun values (2, 'D2', 'Defter', 20, 3.5, 20, '2025-01-02')"_s);
    scratch.run(u"insert into urun values (3, 'S3', 'İSTANBUL Silgisi', 0.5, 100, 10, null)"_s);
    scratch.run(u"insert into urun values (4, 'C4', 'Çanta', -7.25, 0, null, '2025-02-03')"_s);
    scratch.run(u"insert into urun values (5, 'K5', 'Kağıt', null, 2, 20, null)"_s);
    products.setSelectSql(u"select * from urun order by id"_s);
    products.setUpdateTable(u"URUN"_s, u"ID"_s, u"GEN_URUN_ID"_s);
    depots.setSelectSql(u"select * from depo order by id"_s);
}

void GridFixture::TearDown() {
    // The grid is a child of the window, so it goes with it; `grid` must not be used after this
    // until showGrid runs again.
    window.reset();
    scopedMessages.reset();
}

void GridFixture::addProducts(int count) {
    // Uses its own transaction, committed at once, apart from the fixture's `transaction`. With
    // count 3 it adds ids 1001 to 1003, codes U0001 to U0003, price i, quantity 1, depot 10 and no
    // date.
    db::Transaction setup(scratch.connection());
    db::execute(setup, u"execute block as declare i integer = 0; begin "
                       "while (i < %1) do begin i = i + 1; "
                       "insert into urun values (1000 + :i, 'U' || lpad(:i, 4, '0'), "
                       "'Ürün ' || lpad(:i, 4, '0'), :i, 1, 10, null); end end"_s.arg(count));
    setup.commit();
}

std::vector<ui::GridColumn> GridFixture::standardColumns() {
    // Members left unset keep GridColumn's defaults; AD and FIYAT take its default band.
    std::vector<ui::GridColumn> columns(6);
    columns[0].field = u"KOD"_s;
    columns[0].caption = u"Kod"_s;
    columns[0].band = ui::GridBand::Left;
    columns[0].width = 70;
    columns[1].field = u"AD"_s;
    columns[1].caption = u"Ürün Adı"_s;
    columns[1].width = 160;
    columns[2].field = u"FIYAT"_s;
    columns[2].caption = u"Fiyat"_s;
    // The grid keeps pointers to the fixture's `money` and `quantity`, so the fixture must outlive
    // it.
    columns[2].numberFormat = &money;
    columns[3].field = u"DEPO_ID"_s;
    columns[3].caption = u"Depo"_s;
    // DEPO_ID shows the DEPO_ADI of the `depots` row whose ID matches.
    columns[3].lookup = ui::GridLookup{&depots, u"ID"_s, u"DEPO_ADI"_s};
    columns[4].field = u"TARIH"_s; // no caption: the field's name
    columns[5].field = u"MIKTAR"_s;
    columns[5].caption = u"Miktar"_s;
    columns[5].band = ui::GridBand::Right;
    columns[5].numberFormat = &quantity;
    return columns;
}

void GridFixture::showGrid(std::vector<ui::GridColumn> columns) {
    window = std::make_unique<QWidget>();
    window->resize(760, 320);
    auto* layout = new QVBoxLayout(window.get());
    grid = new ui::DataGrid(window.get());
    layout->addWidget(grid);
    grid->setColumns(std::move(columns));
    grid->setDataset(&products);
    depots.open();
    products.open();
    window->show();
    // On failure this returns from showGrid only; the test records the failure and the focus steps
    // below are skipped.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // focused() asks QApplication for the focus widget, which needs this window active.
    QApplication::setActiveWindow(window.get());
    grid->setFocus();
}

QTableView* GridFixture::viewOf(const QString& field) const {
    return view(grid->column(grid->columnIndex(field)).band);
}

QPoint GridFixture::cellCentre(int row, const QString& field) const {
    QTableView* band = viewOf(field);
    // The grid's column index is used as the model column in every band's view; the rect is in
    // viewport coordinates, as the mouse helpers expect.
    return band->visualRect(band->model()->index(row, grid->columnIndex(field))).center();
}

void GridFixture::clickCell(int row, const QString& field) {
    QTest::mouseClick(viewOf(field)->viewport(), Qt::LeftButton, {}, cellCentre(row, field));
}

void GridFixture::doubleClickCell(int row, const QString& field) {
    QWidget* viewport = viewOf(field)->viewport();
    const QPoint at = cellCentre(row, field);
    // A user's double click starts with a single click, so the view sees the press and release
    // before the double-click event.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

QWidget* GridFixture::focused() const {
    return QApplication::focusWidget();
}

void GridFixture::press(int key, Qt::KeyboardModifiers modifiers) {
    // Looked up on each key, since a key can move the focus, for example into an opened editor.
    QWidget* target = focused();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void GridFixture::type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focused();
        ASSERT_NE(target, nullptr);
        // ASCII goes through keyClick as a key code; other characters, such as 'Ü', go as
        // Key_unknown carrying the text itself.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QVariant GridFixture::stored(const QString& sql) {
    // Reads inside `transaction`, so it sees what the datasets wrote but have not committed.
    return db::scalar(transaction, sql);
}

void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    // No folder set, no picture.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents(); // the views lay themselves out on the next turn
    widget.grab().save(QDir(folder).filePath(name + u".png"_s));
}

} // namespace gridtest
