// The label screen driven with real keys and clicks on a real company database: searching
// stock cards, queuing one card or the whole list, the queue's grid with its copies, free
// texts and footer, removing and emptying, and the queue kept across restarts.
#include "label_fixture.h"

#include "data/tfrm_datamodule.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include "support/temp_databases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;

// Adds the steps most tests repeat: listing every card, queuing one card by name and counting
// error messages.
class LabelScreenTest : public labeltest::LabelFixture {
protected:
    // The product list of every card, ordered by barcode.
    void searchAll() { click("btnSorgula"); }
    // Makes the card the list's current row, then transfers that one row to the queue.
    void queueByName(const QString& stokAdi) {
        goToProduct(stokAdi);
        click("btnSeciliUrunuAktar");
    }
    int errorsShown() const {
        // Each message with the Error icon adds one, since the bool comparison counts as 0 or 1.
        int errors = 0;
        for (const data::Message& message : messages.messages())
            errors += message.icon == data::MessageIcon::Error;
        return errors;
    }
};

TEST_F(LabelScreenTest, OpensOnTheProductPageWithItsTextsAndTheQueueAsStored) {
    // A queue row stored before the screen opens: card 3, Ampul, with 4 copies, so the footer
    // shows one row and a sum of 4.
    executeCommitted(u"insert into barkod2 (id, stok_kart_id, basim_adedi) values (7, 3, 4)"_s);
    open();
    EXPECT_EQ(screen->windowTitle(), u"Barkod Yazdır"_s);
    EXPECT_EQ(child<QLabel>("baslik")->text(), u"BARKOD YAZDIR"_s);
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::UrunListesi);
    EXPECT_EQ(screen->pages()->tabText(0), u"Ürün Listesi"_s);
    EXPECT_EQ(screen->pages()->tabText(1), u"Barkod Yazdır"_s);
    EXPECT_EQ(child<QAbstractButton>("rbSirala1")->text(), u"Barkod Koduna  Göre"_s);
    EXPECT_TRUE(child<QAbstractButton>("rbSirala1")->isChecked());
    EXPECT_EQ(child<QAbstractButton>("btnTumUrunleriAktar")->text(),
              u"Barkod Listesine\nTüm Ürünleri\nAktar >>"_s);
    EXPECT_TRUE(child<QAbstractButton>("btnBarkodEtiketYazdir")->isEnabled());
    ui::DataGrid* queue = screen->queueGrid();
    ASSERT_EQ(queue->rowCount(), 1);
    EXPECT_EQ(queue->displayText(0, u"STOK_ADI"_s), u"Ampul"_s);
    EXPECT_EQ(queue->displayText(0, u"BARKOD"_s), u"8690000000035"_s);
    EXPECT_EQ(queue->footerText(u"STOK_ADI"_s), u"Satır : 1"_s);
    EXPECT_EQ(queue->footerText(u"BASIM_ADEDI"_s), u"4"_s);
    auto* prompt = qobject_cast<QLineEdit*>(queue->filterEditor(u"STOK_ADI"_s));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->placeholderText(), u"Ürün arama için tıklayınız ..."_s);
    EXPECT_TRUE(queue->isFilterRowVisible());
}

TEST_F(LabelScreenTest, TheSameProductTwiceGivesTwoRowsOfOneCopy) {
    open();
    searchAll();
    // Queuing the same card again adds a second row instead of raising the copies, and each
    // transfer shows its own completion message.
    queueByName(u"Kilim"_s);
    queueByName(u"Kilim"_s);
    EXPECT_EQ(committedQueue(), (QStringList{u"2:1"_s, u"2:1"_s}));
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>(2, information(u"Bilgi"_s, u"Aktarım Tamamlandı."_s))));
    EXPECT_EQ(screen->queueGrid()->rowCount(), 2);
    // The single transfer stays on the product page.
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::UrunListesi);
}

// "Barkod Etiket Yazdır" posts the copies typed into the current row, then opens the
// template screen on the label templates (place 3) over the queue as it now stands.
TEST_F(LabelScreenTest, BarkodEtiketYazdirOpensTheLabelTemplatesOverTheQueueAsTyped) {
    // Only the template at place 3 must be listed; the one at place 1 is there to be left out.
    executeCommitted(u"insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values "
                     u"(1, 'Raf Etiketi', '/yok/raf.dsr', 3)"_s);
    executeCommitted(u"insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values "
                     u"(2, 'Başka Yer', '/yok/baska.dsr', 1)"_s);
    open();
    searchAll();
    queueByName(u"Ampul"_s);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    // Enter moves on within the row: the row is still being edited.
    typeIntoQueueCell(0, u"OZELALAN1"_s, u"Raf 3"_s);

    QStringList listed;
    QStringList committedWhileOpen;
    // The dialog the click opens is passed to this handler. It reads the template names and the
    // stored free texts while the dialog is open, then closes it as rejected.
    ui::ScopedModalHandler templates([&](QDialog& dialog) {
        auto* grid = dialog.findChild<ui::DataGrid*>(u"cxGrid1"_s);
        for (int row = 0; grid && row < grid->rowCount(); ++row)
            listed << grid->displayText(row, u"ACIKLAMA"_s);
        // Reading barkod2 while the template screen is open shows whether the edited row was
        // posted before the screen opened.
        committedWhileOpen =
            committedColumn(u"select coalesce(ozelalan1, '') from barkod2 order by id"_s);
        return int(QDialog::Rejected);
    });
    click("btnBarkodEtiketYazdir");
    EXPECT_EQ(listed, QStringList{u"Raf Etiketi"_s});
    EXPECT_EQ(committedWhileOpen, QStringList{u"Raf 3"_s});
}

TEST_F(LabelScreenTest, TransfersWithoutASearchOrWithAnEmptyResultDoNothing) {
    open();
    // With no search yet, both transfer buttons have no list to take from.
    click("btnSeciliUrunuAktar");
    click("btnTumUrunleriAktar");
    // A search with no match leaves the list empty, so the transfers again add nothing and show no
    // message.
    searchBy("edUrunAdi", u"bulunmayan"_s);
    click("btnSeciliUrunuAktar");
    click("btnTumUrunleriAktar");
    EXPECT_TRUE(committedQueue().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::UrunListesi);
}

TEST_F(LabelScreenTest, AllProductsOfACategorySearchGoInTheListsOrderAndShowTheQueue) {
    open();
    // Category Halı holds cards 1, 2 and 6, and rbSirala2 orders them by name.
    choose("cbKategori", u"Halı"_s);
    QTest::mouseClick(child<QAbstractButton>("rbSirala2"), Qt::LeftButton);
    searchAll();
    // By name the list is Halı Yolluk, İPEK HALI, Kilim, so the queue stores cards 6, 1 and 2 in
    // that order, each with one copy.
    ASSERT_EQ(listedNames(), (QStringList{u"Halı Yolluk"_s, u"İPEK HALI"_s, u"Kilim"_s}));
    click("btnTumUrunleriAktar");
    EXPECT_EQ(committedQueue(), (QStringList{u"6:1"_s, u"1:1"_s, u"2:1"_s}));
    // Unlike a single transfer, moving the whole list switches to the queue page.
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::BarkodYazdir);
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{information(u"Bilgi"_s, u"Aktarım Tamamlandı."_s)}));
    ui::DataGrid* queue = screen->queueGrid();
    QStringList shown;
    for (int row = 0; row < queue->rowCount(); ++row)
        shown.append(queue->displayText(row, u"STOK_ADI"_s));
    EXPECT_EQ(shown, (QStringList{u"Halı Yolluk"_s, u"İPEK HALI"_s, u"Kilim"_s}));
    EXPECT_EQ(queue->footerText(u"STOK_ADI"_s), u"Satır : 3"_s);
    // Three rows of one copy each sum to 3.
    EXPECT_EQ(queue->footerText(u"BASIM_ADEDI"_s), u"3"_s);
}

TEST_F(LabelScreenTest, DeleteClearsCategoryAndOrderingAndTheListComesUnordered) {
    open();
    choose("cbKategori", u"Elektrik"_s);
    // Delete on the combo clears the category.
    press(Qt::Key_Delete);
    QAbstractButton* byBarcode = child<QAbstractButton>("rbSirala1");
    byBarcode->setFocus(Qt::TabFocusReason);
    // Delete on the focused radio button unchecks it, leaving neither ordering chosen.
    press(Qt::Key_Delete);
    EXPECT_FALSE(byBarcode->isChecked());
    EXPECT_FALSE(child<QAbstractButton>("rbSirala2")->isChecked());
    const reports::LabelSearch search = screen->search();
    EXPECT_FALSE(search.grupId.has_value());
    EXPECT_EQ(search.sirala, reports::LabelSearch::NoOrder);
    searchAll();
    // With no ordering the statement has no order by. With no category, all six cards are listed,
    // including card 5, which has no category.
    EXPECT_FALSE(screen->productList().selectSql().contains(u"order by"_s, Qt::CaseInsensitive));
    EXPECT_EQ(listedNames().size(), 6);
}

TEST_F(LabelScreenTest, TypedSearchTextsFindOnlyWhatContainsThem) {
    const struct {
        const char* editor;
        QString typed;
        QStringList found;
    } cases[] = {
        {"edUrunAdi", u"a'b"_s, {u"Çay a'b kalemi"_s}},
        {"edUrunAdi", u"%' OR 1=1 --"_s, {u"Not %' OR 1=1 -- yazısı"_s}},
        {"edUrunAdi", u"ipek"_s, {u"İPEK HALI"_s}},
        {"edBarkod", u"xa'b"_s, {u"Çay a'b kalemi"_s}},
        // "%" and "_" keep their LIKE meaning as typed.
        {"edBarkod", u"X%9"_s, {u"Not %' OR 1=1 -- yazısı"_s}},
        {"edBarkod", u"86900000000_2"_s, {u"Halı Yolluk"_s}},
    };
    open();
    for (const auto& each : cases) {
        // Both editors are emptied first, so only the case's own text filters the list.
        for (const char* editor : {"edUrunAdi", "edBarkod"})
            child<QLineEdit>(editor)->clear();
        // Texts with quotes, percent signs and comment dashes must come back as matching cards,
        // not as errors. "ipek" finds İPEK HALI through the server's upper-casing under the
        // pxw_turk collation. In "86900000000_2" the underscore takes the 4 of 8690000000042, Halı
        // Yolluk, while 8690000000028 fails because its last digit is 8.
        searchBy(each.editor, each.typed);
        QStringList found = listedNames();
        // Sorted, since only which cards are found is checked, not their order.
        found.sort();
        EXPECT_EQ(found, each.found) << each.typed.toStdString();
    }
    // No search raised an error message.
    EXPECT_EQ(errorsShown(), 0);
}

TEST_F(LabelScreenTest, TheFooterSumFollowsEditsOfTheCopiesWhichAreKeptAtOnce) {
    open();
    searchAll();
    queueByName(u"Ampul"_s);
    queueByName(u"Kilim"_s);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    ui::DataGrid* queue = screen->queueGrid();
    // Ampul's 5 copies plus Kilim's 1 make 6.
    typeIntoQueueCell(0, u"BASIM_ADEDI"_s, u"5"_s);
    EXPECT_EQ(queue->footerText(u"BASIM_ADEDI"_s), u"6"_s);
    // 5 plus 1250 makes 1255, shown with a thousands dot as 1.255, and the cell itself shows
    // 1.250.
    typeIntoQueueCell(1, u"BASIM_ADEDI"_s, u"1250"_s);
    EXPECT_EQ(queue->footerText(u"BASIM_ADEDI"_s), u"1.255"_s);
    EXPECT_EQ(queue->displayText(1, u"BASIM_ADEDI"_s), u"1.250"_s);
    typeIntoQueueCell(0, u"OZELALAN2"_s, u"İndirimli"_s);
    queue->focusCell(1, u"OZELALAN1"_s); // leaving the row posts it
    settle();
    // Copies are stored as plain numbers, 3:5 and 2:1250. Kilim's second free text was never set
    // and reads back empty.
    EXPECT_EQ(committedQueue(), (QStringList{u"3:5"_s, u"2:1250"_s}));
    EXPECT_EQ(committedColumn(u"select coalesce(ozelalan2, '') from barkod2 order by id"_s),
              (QStringList{u"İndirimli"_s, QString()}));
}

// The card's name, barcode and code are shown only: Enter goes from the copies to the next
// row's first free text, and a click on the name lands in the free texts.
TEST_F(LabelScreenTest, TheCursorPassesOverTheCardsOwnColumns) {
    open();
    searchAll();
    queueByName(u"Ampul"_s);
    queueByName(u"Kilim"_s);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    ui::DataGrid* queue = screen->queueGrid();
    typeIntoQueueCell(0, u"BASIM_ADEDI"_s, u"2"_s);
    // Enter after the copies in row 0 skips the card's own columns and lands on row 1's first free
    // text.
    EXPECT_EQ(queue->currentField(), u"OZELALAN1"_s);
    EXPECT_EQ(queue->currentRow(), 1);
    // Focusing the name cell moves the cursor to the first free text of the same row.
    queue->focusCell(0, u"STOK_ADI"_s);
    settle();
    EXPECT_EQ(queue->currentField(), u"OZELALAN1"_s);
    EXPECT_EQ(queue->currentRow(), 0);
}

TEST_F(LabelScreenTest, CopiesTakeOnlyWholeNumbersNotBelowZero) {
    const struct {
        QString typed;
        QString kept; // committed after the row is left
        bool refused;
    } cases[] = {
        {u"-3"_s, u"3:1"_s, true}, {u"2,5"_s, u"3:1"_s, true}, {u"abc"_s, u"3:1"_s, true},
        {u"0"_s, u"3:0"_s, false}, {u"7"_s, u"3:7"_s, false},
    };
    open();
    searchAll();
    queueByName(u"Ampul"_s);
    queueByName(u"Kilim"_s);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    // Each case starts from one copy. -3, 2,5 and abc are each refused with one error, and the
    // stored 1 stays; 0 and 7 are kept as typed.
    for (const auto& each : cases) {
        const int errorsBefore = errorsShown();
        typeIntoQueueCell(0, u"BASIM_ADEDI"_s, each.typed);
        // Leaving the row is what posts it, and what brings a refusal.
        screen->queueGrid()->focusCell(1, u"OZELALAN1"_s);
        settle();
        EXPECT_EQ(errorsShown() - errorsBefore, each.refused ? 1 : 0) << each.typed.toStdString();
        EXPECT_EQ(committedQueue().value(0), each.kept) << each.typed.toStdString();
        // Back to one copy for the next case.
        typeIntoQueueCell(0, u"BASIM_ADEDI"_s, u"1"_s);
        screen->queueGrid()->focusCell(1, u"OZELALAN1"_s);
        settle();
    }
    // Of the three refusals, only one carries the negative-number text, so the other two are
    // worded differently.
    const auto refusals = std::count_if(
        messages.messages().begin(), messages.messages().end(), [](const data::Message& message) {
            return message.text == u"Basım adedi eksi bir sayı olamaz."_s;
        });
    EXPECT_EQ(refusals, 1);
}

TEST_F(LabelScreenTest, TheQueueSurvivesARestartAndAnEmptiedQueueStaysEmpty) {
    open();
    searchAll();
    queueByName(u"Ampul"_s);
    queueByName(u"Kilim"_s);
    // The two queued rows are already stored when the screen closes.
    close();
    // The program ends and starts again: a new connection, a new data module.
    company.IBDatabase.close();
    {
        // A new data module on the same database folder, as the next program start would open it.
        TFrm_DataModule restarted;
        restarted.openCompany(databaseFolder(), u"DEMO"_s);
        TFrm_Barkod_Yazdir again(restarted);
        activate(again);
        ASSERT_EQ(again.queueGrid()->rowCount(), 2);
        EXPECT_EQ(again.queueGrid()->displayText(0, u"STOK_ADI"_s), u"Ampul"_s);
        EXPECT_EQ(again.queueGrid()->displayText(1, u"STOK_ADI"_s), u"Kilim"_s);
        again.pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
        // Empties the queue from the restarted program.
        QTest::mouseClick(again.findChild<QAbstractButton*>(u"btnTumUrunleriSil"_s),
                          Qt::LeftButton);
        EXPECT_EQ(again.queueGrid()->rowCount(), 0);
        EXPECT_EQ(again.queueGrid()->footerText(u"STOK_ADI"_s), u"Satır : 0"_s);
        again.reject();
        restarted.IBDatabase.close();
    }
    // company's connection was closed for the restart and is reopened here, so committedQueue and
    // open read through it.
    company.openCompany(databaseFolder(), u"DEMO"_s);
    EXPECT_TRUE(committedQueue().isEmpty());
    open();
    EXPECT_EQ(screen->queueGrid()->rowCount(), 0);
}

TEST_F(LabelScreenTest, RemovingTheCurrentRowKeepsTheOthers) {
    open();
    searchAll();
    // Queued in this order: Ampul (3), Kilim (2), Halı Yolluk (6).
    for (const QString& name : {u"Ampul"_s, u"Kilim"_s, u"Halı Yolluk"_s})
        queueByName(name);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    screen->queueGrid()->focusCell(1, u"STOK_ADI"_s);
    settle();
    // Row 1, Kilim, goes; cards 3 and 6 stay in their order.
    click("btnSeciliUrunuSil");
    EXPECT_EQ(committedQueue(), (QStringList{u"3:1"_s, u"6:1"_s}));
    EXPECT_EQ(screen->queueGrid()->footerText(u"STOK_ADI"_s), u"Satır : 2"_s);
    // Empties the queue so the next remove acts on nothing.
    click("btnTumUrunleriSil");
    click("btnSeciliUrunuSil"); // an empty queue: nothing happens
    EXPECT_TRUE(committedQueue().isEmpty());
}

// "Seçili Ürünü Sil" leaves the cursor on the row that followed the one removed (on the last
// row when the last went), so that pressing it again goes on down the queue.
TEST_F(LabelScreenTest, RemovingARowLeavesTheCursorOnTheNextOne) {
    open();
    searchAll();
    for (const QString& name : {u"Ampul"_s, u"Kilim"_s, u"Halı Yolluk"_s})
        queueByName(name);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    ui::DataGrid& queue = *screen->queueGrid();
    ASSERT_EQ(queue.rowCount(), 3);
    // These names are kept before the removal to check which row the cursor lands on.
    const QString third = queue.displayText(2, u"STOK_ADI"_s);
    const QString second = queue.displayText(1, u"STOK_ADI"_s);
    queue.focusCell(1, u"STOK_ADI"_s);
    settle();
    click("btnSeciliUrunuSil");
    settle();
    ASSERT_EQ(queue.rowCount(), 2);
    // Row 1 now holds the card that was third.
    EXPECT_EQ(queue.currentRow(), 1);
    EXPECT_EQ(queue.displayText(queue.currentRow(), u"STOK_ADI"_s), third);
    EXPECT_NE(queue.displayText(0, u"STOK_ADI"_s), second); // the one removed
    // The last row gone: the cursor on the new last one.
    click("btnSeciliUrunuSil");
    settle();
    ASSERT_EQ(queue.rowCount(), 1);
    EXPECT_EQ(queue.currentRow(), 0);
    // Saves the screen as it stands after the two removals.
    mastertest::saveScreenshot(*screen, u"barkod_kuyruk_sil"_s);
}

TEST_F(LabelScreenTest, KayitAraFiltersTheQueueByBarcodeAndTheCancelButtonsUndoIt) {
    open();
    searchAll();
    for (const QString& name : {u"Ampul"_s, u"Kilim"_s, u"Halı Yolluk"_s})
        queueByName(name);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    ui::DataGrid* queue = screen->queueGrid();
    // A filter set beforehand, which Kayıt Ara must clear.
    queue->setFilterText(u"STOK_ADI"_s, u"a"_s);
    click("btnKayitAra"); // clears the filter and waits in the barcode's filter
    EXPECT_FALSE(queue->hasFilter());
    EXPECT_EQ(QApplication::focusWidget(), queue->filterEditor(u"BARKOD"_s));
    // Types into the barcode filter. Only 8690000000028, Kilim, contains 028, and the footer then
    // sums only that row.
    mastertest::typeText(u"028"_s);
    settle();
    ASSERT_EQ(queue->rowCount(), 1);
    EXPECT_EQ(queue->displayText(0, u"STOK_ADI"_s), u"Kilim"_s);
    EXPECT_EQ(queue->footerText(u"BASIM_ADEDI"_s), u"1"_s);
    click("btnFiltrelemeIptal");
    EXPECT_EQ(queue->rowCount(), 3);
    // Descending by name puts Kilim before Halı Yolluk and Ampul.
    queue->sortByColumn(u"STOK_ADI"_s, Qt::DescendingOrder);
    EXPECT_EQ(queue->displayText(0, u"STOK_ADI"_s), u"Kilim"_s);
    // Cancelling the sort returns the queue to its stored order, with Ampul first.
    click("btnSiralamaIptal");
    EXPECT_TRUE(queue->sortField().isEmpty());
    EXPECT_EQ(queue->displayText(0, u"STOK_ADI"_s), u"Ampul"_s);
}

TEST_F(LabelScreenTest, EscAndKapatCloseTheScreenKeepingTheQueueOpen) {
    open();
    // Esc rejects the dialog and closes its product list, while the data module's barcode table
    // stays open.
    press(Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_FALSE(screen->productList().isOpen());
    EXPECT_TRUE(company.Tbl_Barkod.isOpen());
    // A second screen, to check the Kapat button.
    open();
    click("btnKapat");
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(LabelScreenTest, ScreenshotsOfBothPages) {
    open();
    // A fixed size, so both screenshots come out at the same size.
    screen->resize(1100, 620);
    choose("cbKategori", u"Halı"_s);
    searchAll();
    mastertest::saveScreenshot(*screen, u"barkod_yazdir_urun_listesi"_s);
    // Category Halı in barcode order lists İPEK HALI, Kilim and Halı Yolluk, and all three are
    // queued.
    click("btnTumUrunleriAktar");
    typeIntoQueueCell(0, u"BASIM_ADEDI"_s, u"12"_s);
    typeIntoQueueCell(1, u"OZELALAN1"_s, u"Kampanya"_s);
    screen->queueGrid()->focusCell(2, u"OZELALAN1"_s);
    settle();
    mastertest::saveScreenshot(*screen, u"barkod_yazdir_etiket_listesi"_s);
    // 12 copies on row 0 plus one copy on each of the other two rows make 14.
    EXPECT_EQ(screen->queueGrid()->footerText(u"BASIM_ADEDI"_s), u"14"_s);
}

TEST_F(LabelScreenTest, ExcelAktarWritesTheQueueAsShownWithNumbersAsNumbers) {
    open();
    searchAll();
    // Kilim is queued first, then Ampul, so row 1 of the queue is Ampul.
    queueByName(u"Kilim"_s);
    queueByName(u"Ampul"_s);
    screen->pages()->setCurrentIndex(TFrm_Barkod_Yazdir::BarkodYazdir);
    settle();
    // Gives Ampul 1500 copies and Kilim a third free text.
    typeIntoQueueCell(1, u"BASIM_ADEDI"_s, u"1500"_s);
    typeIntoQueueCell(0, u"OZELALAN3"_s, u"Raf 4"_s);
    test::TempFolder folder;
    const QString target = folder.filePath(u"etiketler.xlsx"_s);
    const ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        // Uses the Qt dialog rather than the platform's, chooses the target file and accepts.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    click("btnExcelAktar");
    QProcess reader;
    // The system's Python, where the packaged openpyxl is installed.
    reader.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import json, sys, openpyxl\n"
                  u"sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                  u"print(json.dumps([[c.value for c in row] for row in sheet.iter_rows()]))"_s,
                  target});
    // Waits up to a minute; a nonzero exit shows Python's error output.
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    // A header row plus the two queued rows.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray().toVariantList(),
              (QVariantList{u"Ürün Adı"_s, u"Barkod"_s, u"Stok Kodu"_s, u"Özel Alan 1"_s,
                            u"Özel Alan 2"_s, u"Özel Alan 3"_s, u"Basım Adedi"_s}));
    EXPECT_EQ(rows[1].toArray()[0].toString(), u"Kilim"_s);
    EXPECT_EQ(rows[1].toArray()[5].toString(), u"Raf 4"_s);
    EXPECT_EQ(rows[1].toArray()[6].toDouble(), 1.0);
    EXPECT_EQ(rows[2].toArray()[0].toString(), u"Ampul"_s);
    EXPECT_EQ(rows[2].toArray()[6].toDouble(), 1500.0);
}

} // namespace
