/*
 * Implements the count fixture's setup and the helpers that drive the count screen. SetUp signs in
 * and creates two warehouses and three stock cards, one of them with an extra barcode for a
 * package. Stock movements are written straight to the database in their own committed
 * transaction. Scans, typed counts and clicks go through real key and mouse events on the shown
 * screen, and each is followed by settle so that queued events have run before the test reads the
 * grid. TearDown works in reverse order: it closes the screen before the main window it was opened
 * over is destroyed.
 */
#include "count_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/print/report_marks.h"
#include "support/screen_driver.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace counttest {

void CountFixture::SetUp() {
    LineFixture::SetUp();
    data::setProgramFolder(program.path());
    data::installShippedReports(data::reportFolder());
    reportModule.setVariableResolver(reports::reportVariableValue);
    signIn();
    depoA = addDepo(u"Merkez"_s);
    depoB = addDepo(u"Şube"_s);
    su = addStock({u"SU-05"_s, u"Su 0,5 lt"_s, QVariant::fromValue(dec("2")),
                   QVariant::fromValue(dec("3.5")), u"8690000000011"_s});
    cay = addStock({u"CAY-1"_s, u"Çay 1 kg"_s, QVariant::fromValue(dec("80")),
                    QVariant::fromValue(dec("95.25")), u"ABC-CAY"_s});
    un = addStock({u"UN-5"_s, u"Un 5 kg"_s, QVariant::fromValue(dec("40")),
                   QVariant::fromValue(dec("50")), QString()});
    // The package barcode carries a multiplier of 12, so one scan of 8690000000028 adds 12 to the
    // water's counted quantity.
    addExtraBarcode(su, u"8690000000028"_s, QVariant::fromValue(dec("12")));
    mainWindow = std::make_unique<QWidget>();
    mainWindow->resize(1000, 700);
}

void CountFixture::TearDown() {
    closeScreen();
    mainWindow.reset();
    // Clears the program folder so that nothing after this fixture keeps using this test's
    // temporary folder.
    data::setProgramFolder({});
    LineFixture::TearDown();
}

void CountFixture::move(qint64 stokId, qint64 depoId, int girisCikis, const char* miktar,
                        const QDate& tarih) {
    // The header and its single line are inserted in one transaction and share the generated id,
    // so a document is committed whole or not at all.
    db::Transaction transaction(company.IBDatabase);
    const qint64 islemId = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
    db::execute(
        transaction,
        u"insert into islem (id, giris_cikis, depo_id, tarih) values (:ID, :GC, :DEPO, "
        u":TARIH)"_s,
        {{u"ID"_s, islemId}, {u"GC"_s, girisCikis}, {u"DEPO"_s, depoId}, {u"TARIH"_s, tarih}});
    db::execute(transaction,
                u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id) "
                u"values (:ISLEM, :STOK, :MIKTAR, :GC, :DEPO)"_s,
                {{u"ISLEM"_s, islemId},
                 {u"STOK"_s, stokId},
                 {u"MIKTAR"_s, QVariant::fromValue(dec(miktar))},
                 {u"GC"_s, girisCikis},
                 {u"DEPO"_s, depoId}});
    transaction.commit();
}

db::Decimal CountFixture::balance(qint64 stokId, qint64 depoId) {
    // Sums over every line of the card in the warehouse with no date limit. The coalesce turns a
    // card with no lines into 0 instead of null.
    return committedScalar(u"select coalesce(sum(giris - cikis), 0) from islem_satir where "
                           u"stok_id = %1 and depo_id = %2"_s.arg(stokId)
                               .arg(depoId))
        .value<db::Decimal>();
}

TFrm_Sayim& CountFixture::openScreen() {
    screen = std::make_unique<TFrm_Sayim>(master, company, mainWindow.get());
    test::showActive(*screen);
    return *screen;
}

void CountFixture::closeScreen() {
    // Does nothing when no screen is open, so TearDown can call it after a test that already
    // closed the screen.
    if (!screen)
        return;
    screen->close();
    screen.reset();
}

void CountFixture::settle() {
    // Makes several passes so that events posted while earlier ones were being handled are
    // processed too.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void CountFixture::click(const char* objectName) {
    test::clickEnabled(test::buttonNamed(*screen, objectName));
    settle();
}

void CountFixture::newSheet(const QString& depoAdi, const QDate& tarih, const QString& aciklama) {
    auto* depo = screen->findChild<QComboBox*>(u"cb_depo"_s);
    const int index = depo->findText(depoAdi);
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_GE(index, 0) << depoAdi.toStdString();
    depo->setCurrentIndex(index);
    auto* date = screen->findChild<QDateEdit*>(u"ed_tarih"_s);
    date->setFocus(Qt::TabFocusReason);
    date->setDate(tarih);
    if (!aciklama.isEmpty())
        test::typeInto(*screen->findChild<QLineEdit*>(u"ed_aciklama"_s), aciklama);
    click("bt_yeni");
    ASSERT_TRUE(screen->sheet().has_value());
    // scan() asserts that the code editor has focus, so this waits until the new sheet has moved
    // focus there.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return QApplication::focusWidget() == screen->codeEditor(); }));
}

void CountFixture::scan(const QString& code) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, screen->codeEditor());
    QTest::keyClicks(focus, code);
    QTest::keyClick(focus, Qt::Key_Return);
}

void CountFixture::typeCount(const QString& stokKodu, const QString& quantity) {
    ui::DataGrid* grid = screen->grid();
    int row = -1;
    // Keeps the last matching row; row stays -1 when no row shows the code.
    for (int each = 0; each < grid->rowCount(); ++each)
        if (grid->displayText(each, u"STOK_KODU"_s) == stokKodu)
            row = each;
    ASSERT_GE(row, 0) << stokKodu.toStdString();
    const int column = grid->columnIndex(u"MIKTAR"_s);
    QTableView* view = grid->view(grid->column(column).band);
    const QModelIndex index = grid->rowModel().index(row, column);
    // Clicks the centre of the cell in the view that holds the column's band, which makes that
    // cell current.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    settle();
    ASSERT_EQ(grid->currentField(), u"MIKTAR"_s);
    // Ctrl+A selects the text already in the cell, so the typed quantity replaces it instead of
    // being appended.
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::typeText(quantity);
    test::press(Qt::Key_Return);
    settle();
}

QString CountFixture::cell(const QString& stokKodu, const QString& field) {
    ui::DataGrid* grid = screen->grid();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->displayText(row, u"STOK_KODU"_s) == stokKodu)
            return grid->displayText(row, field).trimmed();
    // Returns this marker when the card has no row at all. That keeps a missing row apart from a
    // row whose cell is empty, as with an uncounted card the user chose not to count as 0.
    return u"<yok>"_s;
}

QStringList CountFixture::committedDocuments() {
    // Builds one text per islem row in id order: the direction, the operation type or '-', the
    // date, the warehouse, the document number or '-', then the lines as
    // stok:miktar:giris_cikis:depo joined by commas. A count's shortage, for example, reads "2
    // Sayım Farkı <date> <depo> SAYIM-<id> <stok>:4.00:2:<depo>".
    return committedColumn(
        u"select i.giris_cikis || ' ' || coalesce(t.islem_tipi, '-') || ' ' || "
        u"coalesce(i.tarih, '-') || ' ' || i.depo_id || ' ' || coalesce(i.evrak_no, '-') || ' ' || "
        u"(select list(s.stok_id || ':' || cast(s.miktar as numeric(18,2)) || ':' || "
        u"s.giris_cikis || ':' || s.depo_id, ',') from islem_satir s where s.islem_id = i.id) "
        u"from islem i left join islem_tipi t on (t.id = i.islem_tipi_id) order by i.id"_s);
}

} // namespace counttest
