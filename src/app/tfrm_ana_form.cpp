/*
 * Builds and runs the main window. createCommands() makes every QAction into m_commands and wires
 * it to the screen it opens. The toolbar and the start page then reuse those same actions, so
 * createCommands() must run before buildToolBar() and the StartPage constructor, and
 * buildStatusBar() must run before fillUserPanels() touches m_panels. The expiry screen and the
 * new-document commands ask the start page to recount its expiry line afterwards. The first
 * non-spontaneous show opens the company settings and refills the company and user panels, and
 * every close saves the needs page layout.
 */
#include "app/tfrm_ana_form.h"

#include "app/about_box.h"
#include "app/drawn_icons.h"
#include "app/needs_page.h"
#include "app/screen_launcher.h"
#include "app/start_page.h"
#include "app/tfrm_tanimlar.h"
#include "app/window_placement.h"
#include "backup/tfrm_geri_yukle.h"
#include "backup/tfrm_yedekle.h"
#include "data/messages.h"
#include "data/process_formats.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/transaction.h"
#include "documents/line_import_opener.h"
#include "documents/show_movements.h"
#include "expiry/expiry_query.h"
#include "expiry/tfrm_son_kullanma.h"
#include "history/show_history.h"
#include "import/show_imports.h"
#include "reports/print/report_marks.h"
#include "ui/contact_info.h"
#include "ui/enter_as_tab.h"
#include "ui/modal_runner.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// A column of the current row, or empty while the list is closed or has no row.
QString currentText(const db::Dataset& dataset, const QString& field) {
    // A closed dataset or a missing column gives an empty string before text() is reached.
    if (!dataset.isOpen() || !dataset.hasField(field))
        return {};
    return dataset.text(field);
}

} // namespace

// Both data modules are held by reference, so they must outlive the window.
TFrm_Ana_Form::TFrm_Ana_Form(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                             QWidget* parent)
    : QMainWindow(parent)
    , m_master(master)
    , m_company(company) {
    setObjectName(QStringLiteral("TFrm_Ana_Form"));
    // Every entry screen is opened from here; its "Excel'den Aktar" opens the line import,
    // which stands above the documents and so is handed to them.
    documents::setLineImportOpener(import::showLineImport);
    setWindowTitle(QStringLiteral("Depo Stok - Vizo Ruva Zaziviz 1.0.4"));
    // A fixed border: it can be minimised, not maximised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Every number, date and time the screens show follows these from now on.
    data::applyProcessFormats();
    app::coverDesktop(*this);

    createCommands();
    buildToolBar();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("sayfalar"));
    // The counter runs only while the company database is open and returns 0 otherwise, which
    // hides the line. Each call opens its own transaction and counts lots for expiry::defaultDays
    // from today's date.
    m_startPage = new app::StartPage(
        m_commands,
        [this] {
            if (!m_company.IBDatabase.isOpen())
                return 0;
            // A transaction of its own: what was saved since is counted.
            db::Transaction reading(m_company.IBDatabase);
            return expiry::expiringLotCount(reading, expiry::defaultDays, QDate::currentDate());
        },
        m_pages);
    m_needsPage = new app::NeedsPage(m_company, m_commands, m_pages);
    m_pages->addTab(m_startPage, QStringLiteral("Genel İşlemler"));
    m_pages->addTab(m_needsPage, QStringLiteral("İhtiyaç Olan Stoklar"));
    setCentralWidget(m_pages);

    buildStatusBar();
    ui::EnterAsTab::install(*this);
}

TFrm_Ana_Form::~TFrm_Ana_Form() = default;

void TFrm_Ana_Form::createCommands() {
    using app::CommandIcon;
    // Each action is parented to the window and lives as long as it does. Without an icon argument
    // the action gets no icon.
    const auto command = [this](const char* objectName, const QString& caption,
                                std::optional<CommandIcon> icon = std::nullopt) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(objectName));
        if (icon)
            action->setIcon(app::commandIcon(*icon));
        return action;
    };
    m_commands.urunler = command("actUrunler", QStringLiteral("Ürünler"), CommandIcon::Products);
    m_commands.cariHesaplar =
        command("actCariHesaplar", QStringLiteral("Cari Hesaplar"), CommandIcon::Accounts);
    m_commands.barkod = command("actBarkod", QStringLiteral("Barkod"), CommandIcon::Barcode);
    m_commands.urunGiris =
        command("actUrunGiris", QStringLiteral("Ürün Giriş"), CommandIcon::Receipt);
    m_commands.urunCikis =
        command("actUrunCikis", QStringLiteral("Ürün Çıkış"), CommandIcon::Issue);
    m_commands.depoTransfer =
        command("actDepoTransfer", QStringLiteral("Depo Transfer"), CommandIcon::Transfer);
    m_commands.girisCikis =
        command("actGirisCikis", QStringLiteral("Giriş/Çıkış"), CommandIcon::DocumentList);
    m_commands.hareketler =
        command("actHareketler", QStringLiteral("Hareketler"), CommandIcon::Movements);
    m_commands.rapor = command("actRapor", QStringLiteral("Rapor"), CommandIcon::Report);
    m_commands.stokSayimi =
        command("actStokSayimi", QStringLiteral("Stok Sayımı"), CommandIcon::Barcode);
    m_commands.sonKullanmaTakibi =
        command("actSonKullanmaTakibi", QStringLiteral("Son Kullanma Takibi"), CommandIcon::Expiry);
    m_commands.ayarlar = command("actAyarlar", QStringLiteral("Ayarlar"), CommandIcon::Settings);
    m_commands.tanimlar =
        command("actTanimlar", QStringLiteral("Tanımlar"), CommandIcon::Definitions);
    m_commands.kullaniciTanimlari =
        command("actKullaniciTanimlari", QStringLiteral("Kullanıcı Tanımları"));
    m_commands.sireketim = command("actSireketim", QStringLiteral("Şirketim"));
    m_commands.yedekle = command("actYedekle", QStringLiteral("Yedekle"));
    m_commands.geriYukle = command("actGeriYukle", QStringLiteral("Geri Yükle"));
    m_commands.degisiklikGecmisi =
        command("actDegisiklikGecmisi", QStringLiteral("Değişiklik Geçmişi"));
    m_commands.firmaDegistir =
        command("actFirmaDegistir", QStringLiteral("Firma Değiştir"), CommandIcon::CompanySwitch);
    m_commands.programdanCikis =
        command("actProgramdanCikis", QStringLiteral("Programdan Çıkış"), CommandIcon::Exit);

    const struct {
        const char* objectName;
        const char16_t* caption;
    } definitions[] = {
        {"actDepo", u"Depo"},          {"actUrunGrubu", u"Ürün Grubu"},
        {"actCariGrup", u"Cari Grup"}, {"actUretici", u"Üretici"},
        {"actUrunTipi", u"Ürün Tipi"}, {"actMarka", u"Marka"},
        {"actBirim", u"Birim"},        {"actRaf", u"Raf"},
        {"actSarfYeri", u"Sarf Yeri"},
    };
    // Index i of m_commands.definitions takes row i of the table, so the table needs at least as
    // many rows as the array. The same index later becomes the DefinitionScreen value.
    for (std::size_t i = 0; i < m_commands.definitions.size(); ++i)
        m_commands.definitions[i] =
            command(definitions[i].objectName, QString::fromUtf16(definitions[i].caption));

    // The start page's picture buttons copy the icon and tooltip set here.
    m_commands.webSite = command("actWebSitesi", QStringLiteral("Web Sitesi"));
    m_commands.webSite->setIcon(app::webIcon());
    m_commands.webSite->setToolTip(QStringLiteral("Depo Stok web sitesi için tıklayınız."));
    m_commands.about = command("actHakkinda", QStringLiteral("Hakkında"));
    m_commands.about->setIcon(app::aboutIcon());
    m_commands.about->setToolTip(QStringLiteral("Vizo Ruva Zaziviz - Hakkında "));

    // The definition screens, in the order of the "Genel Tanımlar" entries.
    for (std::size_t i = 0; i < m_commands.definitions.size(); ++i)
        connect(m_commands.definitions[i], &QAction::triggered, this, [this, i] {
            // i is captured by value, so each action opens its own screen. The cast ties the order
            // of the table rows to the order of DefinitionScreen.
            app::showDefinitionScreen(static_cast<app::DefinitionScreen>(i), m_master, m_company,
                                      this);
        });

    connect(m_commands.urunler, &QAction::triggered, this,
            [this] { app::showStockList(m_master, m_company, this); });
    connect(m_commands.cariHesaplar, &QAction::triggered, this,
            [this] { app::showAccountList(m_master, m_company, this); });
    connect(m_commands.barkod, &QAction::triggered, this,
            [this] { app::showLabelPrinting(m_company, this); });
    connect(m_commands.girisCikis, &QAction::triggered, this, [this] {
        // The list answers the reports' date variables; it clears the mark when it closes.
        reports::setMarked(reports::ReportSource::DocumentList, true);
        app::showDocumentList(m_master, m_company, this);
    });
    connect(m_commands.rapor, &QAction::triggered, this, [this] {
        // The report answers the report variables from its dates while it is open.
        reports::setMarked(reports::ReportSource::StockStatus, true);
        app::showStockStatusReport(m_master, m_company, this);
    });
    // The recount runs once showExpiryScreen returns, so changes made there appear on the start
    // page line.
    connect(m_commands.sonKullanmaTakibi, &QAction::triggered, this, [this] {
        expiry::showExpiryScreen(m_master, m_company, this);
        m_startPage->refreshExpiryLine();
    });
    connect(m_commands.stokSayimi, &QAction::triggered, this, [this] {
        // A count ends in new documents: the right to add them.
        if (data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
            app::showStockCount(m_master, m_company, this);
    });
    // All three new-document commands go through newDocument, which checks the add right and
    // recounts the expiry line.
    connect(m_commands.urunGiris, &QAction::triggered, this,
            [this] { newDocument(documents::DocumentKind::Receipt); });
    connect(m_commands.urunCikis, &QAction::triggered, this,
            [this] { newDocument(documents::DocumentKind::Issue); });
    connect(m_commands.depoTransfer, &QAction::triggered, this,
            [this] { newDocument(documents::DocumentKind::Transfer); });
    connect(m_commands.hareketler, &QAction::triggered, this, [this] {
        // Opened from here, its dates print as the report variables while it is open.
        reports::setMarked(reports::ReportSource::MovementList, true);
        documents::showMovementList(m_master, m_company, this);
    });
    // These handlers are members; most of them first require an administrator.
    connect(m_commands.ayarlar, &QAction::triggered, this, &TFrm_Ana_Form::ayarlar);
    connect(m_commands.kullaniciTanimlari, &QAction::triggered, this,
            &TFrm_Ana_Form::kullaniciTanimlari);
    connect(m_commands.sireketim, &QAction::triggered, this, &TFrm_Ana_Form::sireketim);
    connect(m_commands.yedekle, &QAction::triggered, this, &TFrm_Ana_Form::yedekle);
    connect(m_commands.geriYukle, &QAction::triggered, this, &TFrm_Ana_Form::geriYukle);
    connect(m_commands.degisiklikGecmisi, &QAction::triggered, this,
            [this] { history::showChangeHistory(m_master, m_company, this); });
    connect(m_commands.firmaDegistir, &QAction::triggered, this, &TFrm_Ana_Form::firmaDegistir);
    connect(m_commands.programdanCikis, &QAction::triggered, this, &TFrm_Ana_Form::programdanCikis);
    connect(m_commands.webSite, &QAction::triggered, this, &TFrm_Ana_Form::openWebSite);
    connect(m_commands.about, &QAction::triggered, this, &TFrm_Ana_Form::showAbout);
}

void TFrm_Ana_Form::buildToolBar() {
    auto* toolBar = new QToolBar(QStringLiteral("Komutlar"), this);
    toolBar->setObjectName(QStringLiteral("anaToolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Not closable: no context menu offers to hide it.
    toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // This menu is attached to the Tanımlar action itself and holds users, company, backup,
    // restore and change history, split into three groups.
    auto* tanimlarMenu = new QMenu(this);
    tanimlarMenu->setObjectName(QStringLiteral("tanimlarMenu"));
    tanimlarMenu->addAction(m_commands.kullaniciTanimlari);
    tanimlarMenu->addAction(m_commands.sireketim);
    tanimlarMenu->addSeparator();
    tanimlarMenu->addAction(m_commands.yedekle);
    tanimlarMenu->addAction(m_commands.geriYukle);
    tanimlarMenu->addSeparator();
    tanimlarMenu->addAction(m_commands.degisiklikGecmisi);
    m_commands.tanimlar->setMenu(tanimlarMenu);

    // Groups: lists | new documents | document lists and report | settings | company |
    // exit, alone on the right.
    const QAction* groupStarts[] = {m_commands.urunGiris, m_commands.girisCikis, m_commands.ayarlar,
                                    m_commands.firmaDegistir};
    // A separator goes in before each action listed in groupStarts, so urunGiris, girisCikis,
    // ayarlar and firmaDegistir each open a group. Each button gets its action's name plus
    // "Button", for example actUrunlerButton.
    for (QAction* action :
         {m_commands.urunler, m_commands.cariHesaplar, m_commands.barkod, m_commands.urunGiris,
          m_commands.urunCikis, m_commands.depoTransfer, m_commands.girisCikis,
          m_commands.hareketler, m_commands.rapor, m_commands.stokSayimi, m_commands.ayarlar,
          m_commands.tanimlar, m_commands.firmaDegistir}) {
        if (std::find(std::begin(groupStarts), std::end(groupStarts), action) !=
            std::end(groupStarts))
            toolBar->addSeparator();
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(action->objectName() +
                                                        QStringLiteral("Button"));
    }
    // With InstantPopup, a click on the Tanımlar button opens its menu at once instead of
    // triggering the action.
    if (auto* tanimlarButton =
            qobject_cast<QToolButton*>(toolBar->widgetForAction(m_commands.tanimlar)))
        tanimlarButton->setPopupMode(QToolButton::InstantPopup);

    // The expanding spacer takes all spare width and pushes the separator and the exit button to
    // the right edge. Exit is added after the loop so it stands there alone.
    auto* spacer = new QWidget(toolBar);
    spacer->setObjectName(QStringLiteral("sagaYaslama"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addSeparator();
    toolBar->addAction(m_commands.programdanCikis);
    toolBar->widgetForAction(m_commands.programdanCikis)
        ->setObjectName(m_commands.programdanCikis->objectName() + QStringLiteral("Button"));

    addToolBar(Qt::TopToolBarArea, toolBar);
}

void TFrm_Ana_Form::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("dxStatusBar1"));
    bar->setSizeGripEnabled(false);
    // One text per panel, in panel order. Panels 0 to 2 hold fixed texts, 4 and 5 the company and
    // user captions that fillUserPanels completes, and 3, 6 and 7 start empty.
    const QString texts[statusPanelCount] = {
        QStringLiteral("Depo Stok - Vizo Ruva Zaziviz"),
        ui::contactWebAddress(),
        ui::contactMailAddress(),
        {},
        QStringLiteral("Aktif Firma: "),
        QStringLiteral("Kullanıcı: "),
        {},
        {},
    };
    for (int i = 0; i < statusPanelCount; ++i) {
        auto* panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // Panel 7 alone gets stretch 1 and right alignment, taking whatever width is left.
        if (i == 7) {
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bar->addWidget(panel, 1);
        } else {
            // The fixed texts get room for themselves; the empty ones a small panel.
            if (i != 4 && i != 5)
                panel->setFixedWidth(
                    std::max(50, panel->fontMetrics().horizontalAdvance(texts[i]) + 20));
            bar->addWidget(panel);
        }
        m_panels[static_cast<std::size_t>(i)] = panel;
    }
    // This first fill runs before the window is shown; while the tables are closed the panels hold
    // only their captions, until showEvent fills them again.
    fillUserPanels(100);
}

// Reads the current company code and user name; either is empty while its table is closed or lacks
// the column.
void TFrm_Ana_Form::fillUserPanels(int extraWidth) {
    const QString code = currentText(m_master.Tbl_Firmalar, QStringLiteral("FIRMA_KODU"));
    const QString user = currentText(m_master.Tbl_Kullanicilar, QStringLiteral("KULLANICI_ADI"));
    const auto fill = [extraWidth](QLabel& panel, const QString& caption, const QString& value) {
        panel.setText(caption + value);
        // Sized from the value, and never narrower than the whole text: a short code
        // after a restore or switch (+ 50) would cut the company's name.
        const int textWidth = panel.fontMetrics().horizontalAdvance(panel.text()) +
                              panel.contentsMargins().left() + panel.contentsMargins().right() +
                              2 * panel.frameWidth();
        // Takes the larger of 10 pixels per value character plus extraWidth, and the measured full
        // text. Code ABC with extraWidth 100 gives 130, unless the whole caption plus margins and
        // frame measures wider.
        panel.setFixedWidth(std::max(10 * static_cast<int>(value.size()) + extraWidth, textWidth));
    };
    fill(*m_panels[4], QStringLiteral("Aktif Firma: "), code);
    fill(*m_panels[5], QStringLiteral("Kullanıcı: "), user);
}

void TFrm_Ana_Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once, when the window first appears; not again after being minimised.
    if (event->spontaneous())
        return;
    // The settings are opened before the panels are refilled with extra width 100.
    m_company.openSettingsAndApplyFormats();
    fillUserPanels(100);
}

void TFrm_Ana_Form::closeEvent(QCloseEvent* event) {
    // The close box asks nothing; the needs list keeps its layout for the next run.
    m_needsPage->saveLayout();
    QMainWindow::closeEvent(event);
}

// Without the add right nothing opens and nothing is recounted. Otherwise the expiry line is
// recounted once openNewDocument returns.
void TFrm_Ana_Form::newDocument(documents::DocumentKind kind) {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    documents::openNewDocument(m_master, m_company, kind, this);
    // A receipt or issue of lots changes what expires.
    m_startPage->refreshExpiryLine();
}

void TFrm_Ana_Form::ayarlar() {
    // This handler and the ones below return at once when the user is not an administrator.
    // Screens made as locals run modally and are destroyed when the handler returns.
    if (!data::checkAdministrator(m_master.Tbl_Kullanicilar))
        return;
    TFrm_Tanimlar screen(m_master, m_company, this);
    ui::runModal(screen);
}

void TFrm_Ana_Form::kullaniciTanimlari() {
    if (!data::checkAdministrator(m_master.Tbl_Kullanicilar))
        return;
    app::showUsers(m_master, m_company, this);
}

void TFrm_Ana_Form::sireketim() {
    if (!data::checkAdministrator(m_master.Tbl_Kullanicilar))
        return;
    app::showCompanyDefinitions(m_master, m_company, this);
}

void TFrm_Ana_Form::yedekle() {
    if (!data::checkAdministrator(m_master.Tbl_Kullanicilar))
        return;
    TFrm_Yedekle screen(m_master, this);
    ui::runModal(screen);
}

// After the restore screen closes, the panels are refilled with extra width 50 instead of the
// startup's 100.
void TFrm_Ana_Form::geriYukle() {
    if (!data::checkAdministrator(m_master.Tbl_Kullanicilar))
        return;
    TFrm_Geri_Yukle screen(m_master, m_company, this);
    ui::runModal(screen);
    // The company may now work on the restored file.
    fillUserPanels(50);
}

void TFrm_Ana_Form::firmaDegistir() {
    app::showCompanySwitch(m_master, m_company, this);
    // Whatever the outcome, the panels show the rows the switch left current.
    fillUserPanels(50);
}

// Any answer other than Yes keeps the program running. The company database is closed before
// close() sends the close event; that event saves the needs layout, and as the last window lets
// the loop end.
void TFrm_Ana_Form::programdanCikis() {
    const data::MessageAnswer answer = data::showMessage(
        {QStringLiteral("Bilgi"), QStringLiteral("Programdan çıkmak istiyor musunuz?"),
         data::MessageIcon::Information, data::MessageButtons::YesNo});
    if (answer != data::MessageAnswer::Yes)
        return;
    m_company.IBDatabase.close();
    close();
}

// Opens the same address that the status bar's second panel shows.
void TFrm_Ana_Form::openWebSite() {
    QDesktopServices::openUrl(QUrl(ui::contactWebAddress()));
}

void TFrm_Ana_Form::showAbout() {
    app::AboutBox box(this);
    ui::runModal(box);
}
