/*
 * Drives the stock card dialog for the master tests on a real company database. SetUp signs in,
 * fills the lookup tables the card's lists read, restarts the id sequences and shows an active
 * main window that the card must be parented to. withNewCard and withChangedCard open the card
 * through the application's openers, while withCard catches its modal run, hands the dialog to a
 * test's steps and returns the dialog's result. The remaining helpers find widgets by object name,
 * click buttons, switch pages and count rows through company.Tr_Edit1.
 */
#include "stok_kart_fixture.h"

#include "db/statement.h"
#include "master/stock_card_openers.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace mastertest {

void StokKartFixture::SetUp() {
    MasterFixture::SetUp();
    signIn();
    executeCommitted(u"insert into uretici (id, uretici) values (1, 'Faber')"_s);
    executeCommitted(u"insert into uretici (id, uretici) values (2, 'Rotring')"_s);
    executeCommitted(u"insert into stok_tipi (id, stok_tipi) values (1, 'Ticari Mal')"_s);
    executeCommitted(u"insert into stok_tipi (id, stok_tipi) values (2, 'Hammadde')"_s);
    executeCommitted(u"insert into marka (id, marka) values (1, 'Arçelik')"_s);
    executeCommitted(u"insert into marka (id, marka) values (2, 'Vestel')"_s);
    executeCommitted(u"insert into birim (id, birim) values (1, 'Adet')"_s);
    executeCommitted(u"insert into birim (id, birim) values (2, 'Koli')"_s);
    executeCommitted(u"insert into birim (id, birim) values (3, 'Paket')"_s);
    executeCommitted(u"insert into raf (id, raf) values (1, 'A1')"_s);
    executeCommitted(u"insert into raf (id, raf) values (2, 'B2')"_s);
    executeCommitted(
        u"insert into stok_grup (pr_id, pr_parent, pr_name) values (5, 0, 'Kırtasiye')"_s);
    executeCommitted(
        u"insert into stok_grup (pr_id, pr_parent, pr_name) values (6, 5, 'Kalemler')"_s);
    // The sequences are restarted so the ids of new rows are known in advance; the tests expect
    // 100 for a new card.
    executeCommitted(u"alter sequence GEN_STOK_ID restart with 99"_s);
    executeCommitted(u"alter sequence GEN_BARKOD_ID restart with 499"_s);

    // Every card must be parented to this window, and the window must be active before a card is
    // opened.
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setGeometry(50, 40, 800, 600);
    mainWindow->show();
    activate(*mainWindow);
}

void StokKartFixture::TearDown() {
    // The window is destroyed before the base fixture tears down.
    mainWindow.reset();
    MasterFixture::TearDown();
}

void StokKartFixture::addFilledCard(int extraBarcodes) {
    executeCommitted(
        u"insert into stok (id, stok_kodu, stok_adi, stok_grup_id, uretici_kodu, barkod, "
        "uretici, stok_tipi, marka, model, birim, raf, kdv, alis_fiyat, satis_fiyat, "
        "ozelkod1, ozelkod2, ozelkod3, agirlik, goz, \"MINIMUM\", maksimum, notlar) values "
        "(1, 'KLM-01', 'Kurşun Kalem', 6, 'F-1200', '8690000000017', 'Faber', 'Ticari Mal', "
        "'Arçelik', 'HB', 'Adet', 'A1', 18, 12.5, 19.75, 'Özel bir', 'Özel iki', 'Özel üç', "
        "0.0125, 'G3', 10, 250, 'Kutu açılınca tek tek satılır.')"_s);
    const QStringList units{u"Adet"_s, u"Koli"_s, u"Paket"_s};
    // Extra barcodes get ids from 10 and codes from 8690000010000, with units cycling through
    // Adet, Koli and Paket and multipliers of 1 and then i times 12. For two barcodes that gives
    // 10, Adet, 1 and 11, Koli, 12.
    for (int i = 0; i < extraBarcodes; ++i)
        executeCommitted(u"insert into barkod (id, stok_id, barkod, birim, katsayi) values "
                         "(%1, 1, '86900000%2', '%3', %4)"_s.arg(10 + i)
                             .arg(10000 + i)
                             .arg(units[i % units.size()])
                             .arg(i == 0 ? u"1"_s : QString::number(i * 12)));
}

void StokKartFixture::withCard(const std::function<void()>& open, const Steps& steps) {
    // Cleared so that a run in which open shows no dialog fails the check below.
    cardShown = false;
    {
        // The handler answers the modal run of any dialog opened inside this block, rejecting at
        // once any dialog that is not a card. The card is shown and activated before the steps so
        // keyboard input reaches it, and its result after the steps becomes the run's result.
        const ui::ScopedModalHandler handler([this, &steps](QDialog& dialog) {
            auto* card = qobject_cast<TFrm_Stok_Kart*>(&dialog);
            EXPECT_NE(card, nullptr) << dialog.objectName().toStdString();
            if (!card)
                return int(QDialog::Rejected);
            cardShown = true;
            EXPECT_EQ(dialog.parentWidget(), mainWindow.get());
            dialog.show();
            activate(dialog);
            steps(*card);
            return dialog.result();
        });
        // The handler stays installed only until this block closes.
        open();
    }
    EXPECT_TRUE(cardShown);
    activate(*mainWindow); // the window manager's part once the card has gone
}

void StokKartFixture::withNewCard(const Steps& steps) {
    withCard([this] { master::newStockCard(master, company, mainWindow.get()); }, steps);
}

void StokKartFixture::withChangedCard(qint64 stokId, const Steps& steps) {
    withCard([this, stokId] { master::changeStockCard(master, company, stokId, mainWindow.get()); },
             steps);
}

QWidget* StokKartFixture::field(TFrm_Stok_Kart& card, const char* name) {
    auto* found = card.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QPushButton* StokKartFixture::button(TFrm_Stok_Kart& card, const char* name) {
    auto* found = card.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void StokKartFixture::click(TFrm_Stok_Kart& card, const char* name) {
    QPushButton* found = button(card, name);
    // A fatal assertion returns only from this helper, so the calling test goes on once the
    // failure is recorded.
    ASSERT_NE(found, nullptr);
    // Only a visible button is clicked, as a user could.
    ASSERT_TRUE(found->isVisible()) << name;
    QTest::mouseClick(found, Qt::LeftButton);
}

QString StokKartFixture::shownText(TFrm_Stok_Kart& card, const char* name) {
    QWidget* editor = field(card, name);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    // Any other kind of widget gives an empty text.
    return {};
}

void StokKartFixture::showPage(TFrm_Stok_Kart& card, int page) {
    QTabBar* tabs = card.pages()->tabBar();
    // Clicks the centre of the tab, as a user would, then checks that the page really changed.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(card.pages()->currentIndex(), page);
}

void StokKartFixture::activate(QWidget& window) {
    window.activateWindow();
    // Waits until the window manager reports this window as active, and fails the test if it never
    // does.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
}

qint64 StokKartFixture::pendingCount(const QString& sql) {
    // Runs on company.Tr_Edit1, where the tests see the card's unsaved rows before kaydet and none
    // after iptal.
    return db::scalar(company.Tr_Edit1, sql).toLongLong();
}

} // namespace mastertest
