/*
 * Drives the signed-in main window through its toolbar, start page, needs page, status bar and
 * menus, and checks which modal screen each command opens, which rights let it open, what it
 * writes and how the window is placed. Most tests call open(), which signs a user in through the
 * fixture, builds TFrm_Ana_Form over the fixture's master and company modules and shows it. A
 * ScopedModalHandler then catches every modal screen, records its class name and returns Rejected
 * so no exec() blocks. Warnings and questions go to the fixture's message recorder, whose queued
 * answers decide the user's replies. Parameterised suites repeat one check over several buttons or
 * menu entries.
 */
#include "app/tfrm_ana_form.h"

#include "documents/tfrm_hareket.h"
#include "installation_fixture.h"
#include "reports/print/report_marks.h"
#include "reports/status/tfrm_envanter.h"
#include "ui/modal_runner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

#include <memory>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using apptest::warning;

// Records the address the program asks the desktop to open instead of starting a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL passed to open(), in call order; it stays empty if the desktop service never calls
    // the slot.
    QList<QUrl> opened;
public slots:
    // Must be a slot under exactly this name, because QDesktopServices::setUrlHandler is given the
    // name as a string and finds the method through the meta-object.
    void open(const QUrl& url) { opened.append(url); }
};

// Records which screens the main window opened modally, and leaves each at once.
struct ScreenRecorder {
    // One class name per modal screen in the order the screens opened, so a screen opened twice is
    // listed twice.
    QStringList shown;
    // Active only while the recorder exists; returning Rejected makes each modal exec() return at
    // once, as if the user had cancelled.
    ui::ScopedModalHandler handler{[this](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        return int(QDialog::Rejected);
    }};
};

// The whole text of a status panel shows: none of it is cut at the panel's edge.
void expectWholeText(const QLabel& panel) {
    // Compares the drawable width inside the margins with the pixel width of the text in the
    // panel's own font: a 140-pixel contents rect fails for a text 150 pixels wide. The streamed
    // text names the failing panel.
    EXPECT_GE(panel.contentsRect().width(), panel.fontMetrics().horizontalAdvance(panel.text()))
        << panel.text().toStdString();
}

// Adds to the installation fixture the shown main window, lookups of its children by object name,
// and clicks and menu choices made as a user makes them.
class MainWindowTest : public apptest::InstallationFixture {
protected:
    // Signs `user` in and shows the main window as the sign-in does. The offscreen screen
    // is only 800 x 600, where the toolbar does not fit; the window is given the work area
    // of a common desktop instead (except where the placement itself is tested).
    void open(const QString& user, bool keepPlacement = false) {
        // Signing in comes first because the window is built over the master and company modules
        // as they stand after sign-in.
        signIn(user);
        window = std::make_unique<TFrm_Ana_Form>(master, company);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // With keepPlacement the window keeps the size and position it chose itself, so the
        // placement test can compare its frame with the work area.
        if (!keepPlacement) {
            // Once placed with its frame, as the window manager shows it.
            QTest::qWait(20);
            // Fixed rather than resized, so the layout cannot grow or shrink the window again;
            // 1366 pixels leave room for the whole toolbar.
            window->setFixedSize(1366, 728);
        }
    }

    // A missing child adds a non-fatal failure carrying its name and returns null, so later steps
    // can still report what they find.
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The visibility check makes a hidden button, such as one on the other tab page, fail with its
    // object name instead of taking a click that reaches nothing.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Opens the drop-down as its button does and clicks `action` in it.
    void chooseFromMenu(QMenu* menu, QAction* action) {
        ASSERT_NE(menu, nullptr);
        // The popup is placed at a point inside the window, where it is on screen.
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        // Waiting for exposure is needed because a click on a menu that is not yet mapped is lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // Clicking the centre of the action's own rectangle triggers it the way a user's click
        // does, through the menu's mouse handling.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Switches to the second page by clicking its tab, as a user would; the assertion confirms
    // that the click landed on that tab.
    void showNeedsPage() {
        auto* pages = child<QTabWidget>("sayfalar");
        QTabBar* tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(pages->currentIndex(), 1);
    }

    // Null until open() runs, and destroyed with the fixture, so no window outlives its test.
    std::unique_ptr<TFrm_Ana_Form> window;
};

// Here the window is not given a fixed size, so its own placement is what gets checked.
TEST_F(MainWindowTest, ItsFrameFillsTheWorkAreaWithAFixedSize) {
    open(administrator(), true);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Depo Stok - Vizo Ruva Zaziviz 1.0.4"));
    // The frame, title bar included, and not the client area: under a window manager the
    // status bar would otherwise lie below the screen's edge.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() == area; }))
        << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    // The top-left corner of the work area, and not only its size, is where the window sits.
    EXPECT_EQ(window->pos(), area.topLeft());
    // Equal minimum and maximum sizes are what make the size fixed.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Every edge of the status bar is on the screen.
    QStatusBar* status = window->statusBar();
    EXPECT_TRUE(status->isVisible());
    // The status bar's rectangle in global coordinates must lie wholly inside the work area, all
    // four edges included.
    EXPECT_TRUE(area.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    apptest::saveScreenshot(*window, QStringLiteral("ana_form_ekran"));
    // A fixed-size window offers minimising but not maximising.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// Writes the toolbar as a list of texts: "|" for a separator and "<->" for a widget action, the
// stretch that pushes the exit command to the right edge.
TEST_F(MainWindowTest, ToolbarHasItsCommandsInGroupsWithTheExitOnTheRight) {
    open(administrator());
    auto* toolBar = child<QToolBar>("anaToolBar");
    EXPECT_FALSE(toolBar->isMovable());
    EXPECT_FALSE(toolBar->isFloatable());
    EXPECT_FALSE(toolBar->toggleViewAction()->isEnabled());
    QStringList items;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator())
            items.append(QStringLiteral("|"));
        else if (qobject_cast<QWidgetAction*>(action))
            items.append(QStringLiteral("<->"));
        else
            items.append(action->text());
    }
    EXPECT_EQ(items, (QStringList{u"Ürünler"_s,
                                  u"Cari Hesaplar"_s,
                                  u"Barkod"_s,
                                  u"|"_s,
                                  u"Ürün Giriş"_s,
                                  u"Ürün Çıkış"_s,
                                  u"Depo Transfer"_s,
                                  u"|"_s,
                                  u"Giriş/Çıkış"_s,
                                  u"Hareketler"_s,
                                  u"Rapor"_s,
                                  u"Stok Sayımı"_s,
                                  u"|"_s,
                                  u"Ayarlar"_s,
                                  u"Tanımlar"_s,
                                  u"|"_s,
                                  u"Firma Değiştir"_s,
                                  u"<->"_s,
                                  u"|"_s,
                                  u"Programdan Çıkış"_s}));
    QWidget* exit = toolBar->widgetForAction(window->commands().programdanCikis);
    QWidget* switchCompany = toolBar->widgetForAction(window->commands().firmaDegistir);
    // The stretch leaves more than 200 pixels between the company switch and the exit button, and
    // the exit button ends within 12 pixels of the toolbar's right edge.
    EXPECT_GT(exit->geometry().left(), switchCompany->geometry().right() + 200);
    EXPECT_GE(exit->geometry().right(), toolBar->contentsRect().right() - 12);
    EXPECT_EQ(toolBar->iconSize(), QSize(32, 32));
    apptest::saveScreenshot(*window, QStringLiteral("ana_form"));

    // qobject_cast yields null if the widget for the command is not a QToolButton, which the next
    // assertion catches.
    auto* tanimlar =
        qobject_cast<QToolButton*>(toolBar->widgetForAction(window->commands().tanimlar));
    ASSERT_NE(tanimlar, nullptr);
    // InstantPopup makes a click anywhere on the button open its menu instead of triggering the
    // command itself.
    EXPECT_EQ(tanimlar->popupMode(), QToolButton::InstantPopup);
    // The button drops down the menu of its command.
    QMenu* menu = window->commands().tanimlar->menu();
    ASSERT_NE(menu, nullptr);
    // Menu separators have empty text, so they appear as empty strings among the entries.
    QStringList entries;
    for (QAction* action : menu->actions())
        entries.append(action->text());
    // The two administration entries, then, apart, backup and restore, and apart the
    // change history.
    EXPECT_EQ(entries,
              (QStringList{u"Kullanıcı Tanımları"_s, u"Şirketim"_s, QString(), u"Yedekle"_s,
                           u"Geri Yükle"_s, QString(), u"Değişiklik Geçmişi"_s}));
}

// The administrator holds every right, so a disabled command or start-page button here points to
// the window's own setup; the streamed text names it.
TEST_F(MainWindowTest, EveryCommandOfTheToolbarAndTheStartPageIsEnabled) {
    open(administrator());
    const app::MainCommands& commands = window->commands();
    for (QAction* action :
         {commands.urunler, commands.cariHesaplar, commands.barkod, commands.urunGiris,
          commands.urunCikis, commands.depoTransfer, commands.hareketler, commands.rapor,
          commands.ayarlar, commands.tanimlar, commands.firmaDegistir, commands.programdanCikis,
          commands.girisCikis})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    // Start-page buttons that repeat toolbar commands must be enabled as well.
    for (const char* twin : {"btnStokListesi", "btnCariHesapListesi", "btnBarkodYazdirma",
                             "btnStokHareketListesi", "btnStokDurumRaporu", "btnGirisCikisListesi"})
        EXPECT_TRUE(child<QToolButton>(twin)->isEnabled()) << twin;
}

// Each click runs its list modally and the recorder closes it, so both names are recorded in click
// order.
TEST_F(MainWindowTest, ProductsAndAccountsOpenTheirLists) {
    open(administrator());
    ScreenRecorder screens;
    click(child<QToolButton>("actUrunlerButton"));
    click(child<QToolButton>("btnCariHesapListesi"));
    EXPECT_EQ(screens.shown, (QStringList{u"TFrm_Stok_Liste"_s, u"TFrm_Cari_Liste"_s}));
}

// The import screens stand above the lists and the entry screen, which get their openers
// from the program: each opens from its button as before.
TEST_F(MainWindowTest, ImportScreensOpenFromTheListsAndTheEntryScreen) {
    open(administrator());
    QStringList shown;
    // The same handler catches the import screens opened from inside a list, so their names follow
    // the list's own in the record.
    const ui::ScopedModalHandler handler([&](QDialog& screen) {
        const QString name = QString::fromLatin1(screen.metaObject()->className());
        shown.append(name);
        // Picks the import button by object name for the three screens that have one; any other
        // screen gets null and is only rejected.
        const char* importButton = name == u"TFrm_Stok_Liste"_s   ? "btnExceldenAktar"
                                   : name == u"TFrm_Cari_Liste"_s ? "cxButton7"
                                   : name == u"TFrm_Islem"_s      ? "cxButton2"
                                                                  : nullptr;
        if (importButton) {
            // Shown first so that its buttons are laid out and visible when clicked.
            screen.show();
            auto* button = screen.findChild<QPushButton*>(QString::fromLatin1(importButton));
            EXPECT_NE(button, nullptr) << importButton;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    });
    click(child<QToolButton>("actUrunlerButton"));
    click(child<QToolButton>("btnCariHesapListesi"));
    click(child<QToolButton>("btnStokGiris"));
    EXPECT_EQ(shown, (QStringList{u"TFrm_Stok_Liste"_s, u"TFrm_Stok_Excel"_s, u"TFrm_Cari_Liste"_s,
                                  u"TFrm_Cari_Excel"_s, u"TFrm_Islem"_s, u"TFrm_Islem_Excel"_s}));
    // The entry screen writes its header inside Tr_Edit without committing; rolling back keeps
    // that pending change from reaching later steps.
    company.Tr_Edit.rollbackRetaining();
}

TEST_F(MainWindowTest, BarkodOpensTheLabelScreenFromTheToolbarAndTheStartPage) {
    open(administrator());
    ScreenRecorder screens;
    click(child<QToolButton>("actBarkodButton"));
    click(child<QToolButton>("btnBarkodYazdirma"));
    EXPECT_EQ(screens.shown, (QStringList{u"TFrm_Barkod_Yazdir"_s, u"TFrm_Barkod_Yazdir"_s}));
}

TEST_F(MainWindowTest, GirisCikisOpensTheDocumentListMarkedForReports) {
    open(administrator());
    QStringList shown;
    std::vector<bool> markedWhileOpen;
    // The mark is read inside the handler, that is, while the list is still open.
    const ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        markedWhileOpen.push_back(reports::isMarked(reports::ReportSource::DocumentList));
        return int(QDialog::Rejected);
    });
    click(child<QToolButton>("actGirisCikisButton"));
    click(child<QToolButton>("btnGirisCikisListesi"));
    EXPECT_EQ(shown, (QStringList{u"TFrm_Giris_Cikis"_s, u"TFrm_Giris_Cikis"_s}));
    EXPECT_EQ(markedWhileOpen, (std::vector<bool>{true, true}));
    // The closed list took its mark away.
    EXPECT_FALSE(reports::isMarked(reports::ReportSource::DocumentList));
}

// "Rapor" marks the stock status report as the report source before it opens; the report
// clears the mark as it closes.
TEST_F(MainWindowTest, ReportOpensTheStockStatusReportMarked) {
    open(administrator());
    QStringList shown;
    bool markedWhileOpen = false;
    // The mark is read while the report is open; after the click the same mark must be gone.
    ui::ScopedModalHandler handler{[&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        markedWhileOpen = reports::isMarked(reports::ReportSource::StockStatus);
        // reject() closes the report through QDialog's own path before the handler's result is
        // returned.
        screen.reject();
        return int(QDialog::Rejected);
    }};
    click(child<QToolButton>("btnStokDurumRaporu"));
    EXPECT_EQ(shown, QStringList{u"TFrm_Envanter"_s});
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_FALSE(reports::isMarked(reports::ReportSource::StockStatus));
}

// The report's movement button opens the movement list preset to the current product.
TEST_F(MainWindowTest, ReportsMovementButtonOpensTheMovementListOfTheRow) {
    open(administrator());
    // Inserted after the window is open, so the report's query finds this product when it runs.
    executeOnCompany(u"insert into stok (id, stok_kodu, stok_adi) values (1, 'R1', 'Raporlu')"_s);
    QStringList shown;
    QString presetCode;
    ui::ScopedModalHandler handler{[&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        // The handler is re-entered for the movement list opened from within the report; the casts
        // tell the two screens apart.
        if (auto* movements = qobject_cast<TFrm_Hareket*>(&screen)) {
            // The preset reaches the filters when the list shows.
            movements->show();
            presetCode = movements->filter().urunKodu;
        }
        if (qobject_cast<TFrm_Envanter*>(&screen)) {
            // "btnSorgula" first fills the report's rows; only then does "btnUrunHareket" have a
            // current row whose product it can hand on.
            for (const char* button : {"btnSorgula", "btnUrunHareket"})
                QTest::mouseClick(screen.findChild<QPushButton*>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
        }
        screen.reject();
        return int(QDialog::Rejected);
    }};
    click(child<QToolButton>("btnStokDurumRaporu"));
    EXPECT_EQ(shown, (QStringList{u"TFrm_Envanter"_s, u"TFrm_Hareket"_s}));
    // R1 is the only product, so it is the current row after the query.
    EXPECT_EQ(presetCode, u"R1"_s);
}

// The line-break in a button's text splits its caption over two lines.
TEST_F(MainWindowTest, StartPageShowsTitleHelpAndTwoLineButtons) {
    open(administrator());
    EXPECT_EQ(child<QLabel>("baslik")->text(), QStringLiteral("VIZO RUVA ZAZIVIZ 1.0.4"));
    EXPECT_EQ(child<QLabel>("yardimBaslik")->text(), QStringLiteral("Genel Kullanım Bilgisi :"));
    EXPECT_TRUE(child<QLabel>("yardimMetni")->text().contains(u"\"Stok Giriş\""_s));
    EXPECT_EQ(child<QToolButton>("btnStokGiris")->text(), QStringLiteral("Stok\nGiriş"));
    EXPECT_EQ(child<QToolButton>("btnStokHareketListesi")->text(),
              QStringLiteral("Stok Hareket\nListesi"));
    EXPECT_EQ(child<QToolButton>("webResmi")->toolTip(),
              QStringLiteral("Depo Stok web sitesi için tıklayınız."));
    EXPECT_EQ(child<QToolButton>("hakkindaResmi")->toolTip(),
              QStringLiteral("Vizo Ruva Zaziviz - Hakkında "));
    auto* tabs = child<QTabWidget>("sayfalar");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Genel İşlemler"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("İhtiyaç Olan Stoklar"));
}

TEST_F(MainWindowTest, NeedsPageHasItsButtonRowAndTabStrip) {
    open(administrator());
    // The needs page's controls are only visible after its tab is chosen.
    showNeedsPage();
    EXPECT_EQ(child<QPushButton>("btnIhtiyacUrunGiris")->text(), QStringLiteral("Ürün Giriş "));
    EXPECT_EQ(child<QPushButton>("btnIhtiyacUrunCikis")->text(), QStringLiteral("Ürün Çıkış"));
    EXPECT_EQ(child<QPushButton>("btnExcelAktar")->text(), QStringLiteral("Excel'e Aktar >>"));
    EXPECT_EQ(child<QPushButton>("btnKolonGosterGizle")->text(),
              QStringLiteral("Kolon Göster/Gizle"));
    auto* strip = child<QTabBar>("ihtiyacSekmeleri");
    ASSERT_EQ(strip->count(), 2);
    EXPECT_EQ(strip->tabText(0), QStringLiteral("Maksimum Stok Değeri İçin İhtiyaç"));
    EXPECT_EQ(strip->tabText(1), QStringLiteral("Minimum Stok Değeri İçin İhtiyaç"));
    apptest::saveScreenshot(*window, QStringLiteral("ana_form_ihtiyac"));
}

TEST_F(MainWindowTest, StatusBarShowsTheCompanyAndTheUserSizedByTheirLength) {
    open(administrator());
    // Empty entries stand for panels that show no text.
    const QStringList expected = {u"Depo Stok - Vizo Ruva Zaziviz"_s,
                                  u"https://depostok.example"_s,
                                  u"destek@depostok.example"_s,
                                  {},
                                  u"Aktif Firma: DEMO"_s,
                                  u"Kullanıcı: yonetici"_s,
                                  {},
                                  {}};
    for (int i = 0; i < TFrm_Ana_Form::statusPanelCount; ++i)
        EXPECT_EQ(window->statusPanel(i)->text(), expected[i]) << i;
    // At least 10 pixels per character of the company code plus 100: "DEMO" gives 10 × 4 + 100 =
    // 140 pixels; the user "yonetici" gives 10 × 8 + 100 = 180.
    EXPECT_GE(window->statusPanel(4)->width(), 10 * 4 + 100);
    EXPECT_GE(window->statusPanel(5)->width(), 10 * 8 + 100);
    // The last panel puts its text on the right.
    EXPECT_TRUE(window->statusPanel(7)->alignment() & Qt::AlignRight);
    // Each text fits its panel, the company's and the user's after signing in too.
    for (int i : {0, 1, 2, 4, 5})
        expectWholeText(*window->statusPanel(i));
}

TEST_F(MainWindowTest, ShowingTheWindowAppliesTheCompanysDecimals) {
    signIn(administrator());
    // The company's settings row asks for 4 money decimals and 2 quantity decimals.
    executeOnCompany(u"insert into tanimlar (id, para_ondalik, miktar_ondalik) values (1, 4, 2)"_s);
    TFrm_Ana_Form form(master, company);
    // Formats of the whole process are set when the window is made.
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 1), QStringLiteral("1.234.567,5"));
    // Until the window is shown the company module still has 3 money decimals; showing it reads
    // the settings row and applies it.
    EXPECT_EQ(company.para_ondalik_format.decimals(), 3);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(company.para_ondalik_format.decimals(), 4);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 2);
    // The settings table is left open after it has been read.
    EXPECT_TRUE(company.Tbl_Tanimlar.isOpen());
}

// The object name of a command that needs the administrator right, and the class of the screen it
// opens.
struct GateCase {
    const char* command;
    const char* screen;
};

// Lets gtest print a failing case as its command name instead of raw bytes.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.command;
}

class AdministratorGateTest : public MainWindowTest,
                              public ::testing::WithParamInterface<GateCase> {
protected:
    // "actAyarlar" is a toolbar button; every other case is an action of the "tanimlarMenu"
    // drop-down, found by object name and clicked inside the opened menu.
    void choose() {
        const QString command = QString::fromLatin1(GetParam().command);
        if (command == u"actAyarlar"_s) {
            click(child<QToolButton>("actAyarlarButton"));
            return;
        }
        chooseFromMenu(child<QMenu>("tanimlarMenu"), window->findChild<QAction*>(command));
    }
};

// A user who may add records but lacks the administrator right gets one warning, and no screen
// opens.
TEST_P(AdministratorGateTest, WithoutYoneticiTheScreenDoesNotOpen) {
    open(adder()); // may add, but is no administrator
    ScreenRecorder screens;
    choose();
    EXPECT_TRUE(screens.shown.isEmpty());
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{warning(u"Giriş Yetkiniz Yok !"_s)}));
}

// The administrator opens exactly the screen of the case, without any message.
TEST_P(AdministratorGateTest, WithYoneticiTheScreenOpens) {
    open(administrator());
    ScreenRecorder screens;
    choose();
    EXPECT_EQ(screens.shown, QStringList{QString::fromLatin1(GetParam().screen)});
    EXPECT_TRUE(messages.messages().empty());
}

// Each instance is named after its command, which gtest accepts as a test name because these names
// contain only letters.
INSTANTIATE_TEST_SUITE_P(Entries, AdministratorGateTest,
                         ::testing::Values(GateCase{"actAyarlar", "TFrm_Tanimlar"},
                                           GateCase{"actKullaniciTanimlari", "TFrm_Kullanici"},
                                           GateCase{"actSireketim", "TFrm_Firma_Tanimlari"},
                                           GateCase{"actYedekle", "TFrm_Yedekle"},
                                           GateCase{"actGeriYukle", "TFrm_Geri_Yukle"},
                                           GateCase{"actDegisiklikGecmisi",
                                                    "TFrm_Degisiklik_Gecmisi"}),
                         [](const auto& info) { return std::string(info.param.command); });

// The button's object name, whether it sits on the needs page, the GIRIS_CIKIS value the new
// header must carry and whether TRANSFER is set.
struct NewDocumentCase {
    const char* button;
    bool onNeedsPage;
    int girisCikis;
    bool transfer;
};

// Failing cases are printed by their button name.
void PrintTo(const NewDocumentCase& c, std::ostream* out) {
    *out << c.button;
}

class NewDocumentTest : public MainWindowTest,
                        public ::testing::WithParamInterface<NewDocumentCase> {
protected:
    void press() {
        // Needs-page buttons are hidden until their page is shown, and click() requires a visible
        // widget.
        if (GetParam().onNeedsPage)
            showNeedsPage();
        click(window->findChild<QAbstractButton*>(QString::fromLatin1(GetParam().button)));
    }

    // Counts the rows of islem that a separate query on the company database sees, so uncommitted
    // rows are not counted.
    qlonglong documents() { return scalarOnCompany(u"select count(*) from islem"_s).toLongLong(); }
};

// Without the right to add, the refusal comes before anything is written or even opened: no row,
// no open Tbl_Islem and no screen.
TEST_P(NewDocumentTest, WithoutEkleTheUserIsRefusedAndNothingIsWritten) {
    open(limited());
    ScreenRecorder screens;
    press();
    EXPECT_EQ(messages.messages(), (std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)}));
    EXPECT_EQ(documents(), 0);
    EXPECT_FALSE(company.Tbl_Islem.isOpen());
    EXPECT_TRUE(screens.shown.isEmpty());
}

TEST_P(NewDocumentTest, WithEkleTheEntryScreenShowsAPresetUnsavedHeader) {
    open(adder());
    QStringList shown;
    QVariantList header;
    // The header is read from Tbl_Islem inside the handler, while the entry screen is open and the
    // record is still unsaved.
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        for (const char* field : {"GIRIS_CIKIS", "TRANSFER", "TARIH"})
            header.append(company.Tbl_Islem.value(QString::fromLatin1(field)));
        return int(QDialog::Rejected);
    });
    press();
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(shown, QStringList{u"TFrm_Islem"_s});
    EXPECT_EQ(header.at(0).toInt(), GetParam().girisCikis);
    // TRANSFER stays null except for transfers: the "actDepoTransferButton" case expects
    // GIRIS_CIKIS 2 and a non-null TRANSFER.
    EXPECT_EQ(header.at(1).isNull(), !GetParam().transfer);
    EXPECT_EQ(header.at(2).toDate(), QDate::currentDate());
    // Written only inside the entry screen's transaction: nothing is saved yet.
    EXPECT_EQ(documents(), 0);
    // Drops the header written inside Tr_Edit so that nothing pending is left behind.
    company.Tr_Edit.rollbackRetaining();
}

// Three toolbar buttons, three start-page buttons and two needs-page buttons; the two sets with
// the same roles expect the same header values.
INSTANTIATE_TEST_SUITE_P(Commands, NewDocumentTest,
                         ::testing::Values(NewDocumentCase{"actUrunGirisButton", false, 1, false},
                                           NewDocumentCase{"actUrunCikisButton", false, 2, false},
                                           NewDocumentCase{"actDepoTransferButton", false, 2, true},
                                           NewDocumentCase{"btnStokGiris", false, 1, false},
                                           NewDocumentCase{"btnStokCikis", false, 2, false},
                                           NewDocumentCase{"btnDepoTransfer", false, 2, true},
                                           NewDocumentCase{"btnIhtiyacUrunGiris", true, 1, false},
                                           NewDocumentCase{"btnIhtiyacUrunCikis", true, 2, false}),
                         [](const auto& info) { return std::string(info.param.button); });

// "Stok Sayımı" ends in new documents: it needs the right to add them, from the toolbar and
// from the start page alike.
struct StockCountCase {
    // Object name of the button that starts the count.
    const char* button;
    // Whether the signed-in user holds the right to add documents.
    bool withEkle;
};

// Prints the button together with whether the user holds EKLE, so that the two cases of one button
// can be told apart.
void PrintTo(const StockCountCase& c, std::ostream* out) {
    *out << c.button << (c.withEkle ? " EKLE" : " EKLE yok");
}

class StockCountCommandTest : public MainWindowTest,
                              public ::testing::WithParamInterface<StockCountCase> {};

// With the right the count screen opens without a message; without it the single warning is shown
// and no screen opens.
TEST_P(StockCountCommandTest, OpensTheCountOnlyWithEkle) {
    open(GetParam().withEkle ? adder() : limited());
    QStringList shown;
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    click(window->findChild<QAbstractButton*>(QString::fromLatin1(GetParam().button)));
    if (GetParam().withEkle) {
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(shown, QStringList{u"TFrm_Sayim"_s});
    } else {
        EXPECT_EQ(messages.messages(), (std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)}));
        EXPECT_TRUE(shown.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, StockCountCommandTest,
                         ::testing::Values(StockCountCase{"actStokSayimiButton", true},
                                           StockCountCase{"actStokSayimiButton", false},
                                           StockCountCase{"btnStokSayimi", true},
                                           StockCountCase{"btnStokSayimi", false}),
                         [](const auto& info) {
                             // Adds a suffix because each button appears twice, and gtest needs a
                             // distinct name for every instance.
                             return std::string(info.param.button) +
                                    (info.param.withEkle ? "_Ekle" : "_EkleYok");
                         });

TEST_F(MainWindowTest, ExitAsksAndNoKeepsEverything) {
    open(administrator());
    // The queued No is the answer to the exit question the click raises.
    messages.queueAnswer(data::MessageAnswer::No);
    click(child<QToolButton>("actProgramdanCikisButton"));
    // Exactly one question, an Information box with Yes and No buttons.
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{{u"Bilgi"_s, u"Programdan çıkmak istiyor musunuz?"_s,
                                           data::MessageIcon::Information,
                                           data::MessageButtons::YesNo}}));
    EXPECT_TRUE(window->isVisible());
    // Answering No leaves the company database connected as well as the window shown.
    EXPECT_TRUE(company.IBDatabase.isOpen());
}

TEST_F(MainWindowTest, ExitAnsweredYesDisconnectsTheCompanyAndClosesTheWindow) {
    open(administrator());
    // The Yes answer is consumed by the same single question.
    messages.queueAnswer(data::MessageAnswer::Yes);
    click(child<QToolButton>("actProgramdanCikisButton"));
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_FALSE(window->isVisible());
    // Only the company database is disconnected; the master database stays open.
    EXPECT_FALSE(company.IBDatabase.isOpen());
    EXPECT_TRUE(master.IBDatabase.isOpen());
}

TEST_F(MainWindowTest, CloseBoxClosesWithoutAQuestion) {
    open(administrator());
    // close() returns true when the window accepted the close; only the toolbar's exit command
    // asks first.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindowTest, CancelledCompanySwitchStillRewritesThePanelsWhole) {
    open(administrator());
    ScreenRecorder screens;
    // The recorder cancels the switch screen, so the company and the user stay as they were.
    click(child<QToolButton>("actFirmaDegistirButton"));
    EXPECT_EQ(screens.shown, QStringList{u"TFrm_Firma_Degistir"_s});
    EXPECT_EQ(window->statusPanel(4)->text(), QStringLiteral("Aktif Firma: DEMO"));
    // 10 x 4 + 50 pixels would show "Aktif Firma: D".
    EXPECT_GE(window->statusPanel(4)->width(), 10 * 4 + 50);
    // For the user "yonetici" this is 10 × 8 + 50 = 130 pixels.
    EXPECT_GE(window->statusPanel(5)->width(), 10 * 8 + 50);
    expectWholeText(*window->statusPanel(4));
    expectWholeText(*window->statusPanel(5));
}

TEST_F(MainWindowTest, CompanySwitchShowsTheNewCompanyAndUser) {
    open(administrator());
    bool drove = false;
    // Fills in the company switch as a user would: picks IKINCI, types the user and password and
    // presses the OK button.
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        auto* companyChoice = screen.findChild<QComboBox*>(u"cxComboBox1"_s);
        auto* user = screen.findChild<QLineEdit*>(u"cxTextEdit1"_s);
        auto* password = screen.findChild<QLineEdit*>(u"cxTextEdit2"_s);
        auto* ok = screen.findChild<QPushButton*>(u"cxButton1"_s);
        // Without all four controls the screen cannot be driven, so the case fails and the screen
        // is cancelled.
        if (!companyChoice || !user || !password || !ok) {
            ADD_FAILURE() << "the company switch lacks its controls";
            return int(QDialog::Rejected);
        }
        companyChoice->setCurrentIndex(companyChoice->findText(u"IKINCI"_s));
        apptest::typeText(user, u"ekleyen"_s);
        apptest::typeText(password, u"x"_s);
        QTest::mouseClick(ok, Qt::LeftButton);
        drove = true;
        // Returns whatever result the OK button left on the screen, which exec() then hands to the
        // window.
        return screen.result();
    });
    click(child<QToolButton>("actFirmaDegistirButton"));
    ASSERT_TRUE(drove);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(window->statusPanel(4)->text(), QStringLiteral("Aktif Firma: IKINCI"));
    // "IKINCI" has 6 characters, so at least 10 × 6 + 50 = 110 pixels; "ekleyen" has 7, so at
    // least 120.
    EXPECT_GE(window->statusPanel(4)->width(), 10 * 6 + 50);
    EXPECT_EQ(window->statusPanel(5)->text(), QStringLiteral("Kullanıcı: ekleyen"));
    EXPECT_GE(window->statusPanel(5)->width(), 10 * 7 + 50);
    expectWholeText(*window->statusPanel(4));
    expectWholeText(*window->statusPanel(5));
    apptest::saveScreenshot(*window, u"ana_form_firma_degisti"_s);
}

TEST_F(MainWindowTest, PicturesOpenTheWebSiteAndTheAboutBox) {
    open(administrator());
    UrlRecorder browser;
    // Routes https addresses to the recorder's open slot instead of the desktop's browser.
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    click(child<QToolButton>("webResmi"));
    // Removed right after the click so that later tests get the default handling back.
    QDesktopServices::unsetUrlHandler(u"https"_s);
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(u"https://depostok.example"_s)});

    QStringList texts;
    QString caption;
    // The about box is shown so its labels are laid out and it can take the Escape key.
    ui::ScopedModalHandler handler([&](QDialog& box) {
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        caption = box.windowTitle();
        for (const QLabel* label : box.findChildren<QLabel*>())
            texts.append(label->text());
        apptest::saveScreenshot(box, QStringLiteral("hakkinda"));
        // Esc closes it.
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
        // Escape has rejected the box, so its result is what exec() returns.
        return box.result();
    });
    click(child<QToolButton>("hakkindaResmi"));
    EXPECT_EQ(caption, QStringLiteral("Hakkında"));
    // Each expected text must be the whole text of one of the box's labels; the order of the
    // labels does not matter.
    for (const QString& expected :
         {u"Depo Stok Hakkında"_s, u"Ürün Adı"_s, u": Vizo Ruva Zaziviz Programı"_s,
          u"Ürün Sürümü"_s, u": 1.0.4"_s, u"Telif Hakkı"_s, u"E-Mail"_s,
          u": destek@depostok.example"_s, u"Web Adresi"_s, u": https://depostok.example"_s,
          u"Gsm No"_s, u": 0 (532) 555 01 04"_s, u"Telefon"_s, u": 0 (212) 555 01 04"_s})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

TEST_F(MainWindowTest, EnterMovesTheFocusOnAsTabDoes) {
    open(administrator());
    window->activateWindow();
    // Focus starts on the tab bar of the start page.
    QTabBar* tabs = child<QTabWidget>("sayfalar")->tabBar();
    tabs->setFocus();
    ASSERT_TRUE(tabs->hasFocus());
    // Return must hand focus to another widget, as Tab would, while some widget keeps the focus.
    QTest::keyClick(tabs, Qt::Key_Return);
    EXPECT_FALSE(tabs->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

} // namespace

#include "tfrm_ana_form_test.moc"
