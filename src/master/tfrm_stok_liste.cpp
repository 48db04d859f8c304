/*
 * Builds the stock list dialog: the constructor prepares the read-only list and the product-group
 * lookup, both on the company's Tr_List, then has the list screen frame build the filter panel,
 * the grid columns and the command column around them. The frame gets the list dataset and the
 * options from frameOptions(), and it calls sorgula() when a search is asked for; sorgula() turns
 * filter() into the list's statement. Lot tracking is optional: m_lotBazinda stays null in a
 * company without lots, and each lot step (the checkbox, the three lot columns, their tab stop)
 * checks it first.
 */
#include "master/tfrm_stok_liste.h"

#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "lots/lot_tracking.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/lookup_combo_filler.h"
#include "ui/tfrm_kolon_ayarla.h"
#include "ui/work_area_placement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Collects the frame's settings in one place so the member initialiser can pass them; the layout
// file comes from the static layoutFileName(), so no object is needed yet.
ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.layoutFile = TFrm_Stok_Liste::layoutFileName();
    options.openList = data::OpenList::StockList;
    options.columnChooserCaller = ui::column_chooser_caller::stokListesi;
    options.windowKind = ui::WindowKind::FixedCloseBox;
    options.enter = ui::EnterKey::SearchesInFilters;
    options.escape = ui::EscapeKey::ClosesFromEveryControl;
    options.refusedSearch = ui::RefusedSearch::LeavesListClosed;
    return options;
}

} // namespace

// Members are initialised in their header order, so Tbl_Stok_Liste already exists when m_frame
// receives it; m_frame must stay declared after the list.
TFrm_Stok_Liste::TFrm_Stok_Liste(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , Tbl_Stok_Liste(company.Tr_List)
    , m_groups(company.Tr_List)
    , m_frame(*this, Tbl_Stok_Liste, frameOptions()) {
    setObjectName(QStringLiteral("TFrm_Stok_Liste"));
    setWindowTitle(QStringLiteral("Ürünler"));
    // Over the whole work area of the desktop, frame included.
    ui::fillWorkArea(*this);

    // The list never writes, but the STOK table and its ID key let a re-read find the same card
    // again.
    Tbl_Stok_Liste.setObjectName(QStringLiteral("Tbl_Stok_Liste"));
    Tbl_Stok_Liste.setCanModify(false);
    // Nothing is written through the list; the key lets a re-read come back to its card.
    Tbl_Stok_Liste.setUpdateTable(QStringLiteral("STOK"), QStringLiteral("ID"));
    // The groups are ordered by name under the pxw_turk collation, so names sort by Turkish rules
    // rather than raw code points.
    m_groups.setObjectName(QStringLiteral("Tbl_Stok_Grup_Lkp"));
    m_groups.setSelectSql(
        QStringLiteral("select pr_id, pr_name from stok_grup order by pr_name collate pxw_turk"));

    // The order of these calls matters: buildGrid() and setKeyboardOrder() read m_lotBazinda and
    // the editors that buildFilters() creates. If the grid were built first, the lot columns would
    // never be added.
    QLabel* heading = m_frame.heading(QStringLiteral("STOK KARTLARI"), QStringLiteral("baslik"));
    QWidget* filters = buildFilters();
    buildGrid();
    QWidget* commands = buildCommands();
    setKeyboardOrder();
    // The frame calls this when a search is asked for, for example Enter in a filter; the
    // "Sorgula" button calls sorgula() directly.
    m_frame.setSearch([this] { sorgula(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(filters);
    auto* body = new QHBoxLayout;
    body->addWidget(grid(), 1);
    body->addWidget(commands);
    layout->addLayout(body, 1);

    // Filled last, once m_grup exists and the dataset is wired.
    fillGroups();
}

// The list goes before the grid (members before children): the grid lets go of it.
TFrm_Stok_Liste::~TFrm_Stok_Liste() = default;

// Static so frameOptions() can use it before any screen exists.
QString TFrm_Stok_Liste::layoutFileName() {
    return QStringLiteral("\\Ayarlar\\Stok");
}

QWidget* TFrm_Stok_Liste::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("filtreler"));
    using F = master::StockListFilter;
    // Each text filter comes from the frame with the maximum length that StockListFilter allows
    // for that field.
    const auto filterEdit = [this, panel](const QString& objectName, int maxLength) {
        return m_frame.filterEdit(*panel, objectName, maxLength);
    };
    m_stokKodu = filterEdit(QStringLiteral("edStokKodu"), F::stokKoduLength);
    m_barkod = filterEdit(QStringLiteral("edBarkod"), F::barkodLength);
    m_stokAdi = filterEdit(QStringLiteral("edStokAdi"), F::stokAdiLength);
    m_grup = new QComboBox(panel);
    m_grup->setObjectName(QStringLiteral("cbGrup"));
    // The group combo is made here rather than through filterEdit, so it is handed to the frame as
    // a filter on its own.
    m_frame.addFilter(m_grup);
    m_marka = filterEdit(QStringLiteral("edMarka"), F::textLength);
    m_raf = filterEdit(QStringLiteral("edRaf"), F::textLength);
    m_ozelAlan1 = filterEdit(QStringLiteral("edOzelAlan1"), F::textLength);
    m_ozelAlan2 = filterEdit(QStringLiteral("edOzelAlan2"), F::textLength);
    m_ozelAlan3 = filterEdit(QStringLiteral("edOzelAlan3"), F::textLength);
    m_model = filterEdit(QStringLiteral("edModel"), F::textLength);

    m_sirala = new QComboBox(panel);
    m_sirala->setObjectName(QStringLiteral("cbSirala"));
    const QString orderings[] = {
        QStringLiteral("Ürün Kodu"),   QStringLiteral("Ürün Adı"),    QStringLiteral("Marka"),
        QStringLiteral("Model"),       QStringLiteral("Özel Alan 1"), QStringLiteral("Özel Alan 2"),
        QStringLiteral("Özel Alan 3"), QStringLiteral("Barkod"),
    };
    // The item data run from 1 to 8, not from 0: "Ürün Kodu" carries 1 and "Barkod" carries 8.
    // filter() passes that number on as sirala.
    for (int i = 0; i < 8; ++i)
        m_sirala->addItem(orderings[i], i + 1);
    m_sirala->setCurrentIndex(0); // ordered by code until the user chooses otherwise
    m_diger = new QCheckBox(QStringLiteral("Stokta bulunan ürünleri göster"), panel);
    m_diger->setObjectName(QStringLiteral("chkDiger"));
    // A company that follows no lots sees the list as before.
    if (lots::companyTracksLots(m_company.Tr_List)) {
        m_lotBazinda = new QCheckBox(QStringLiteral("Lot Bazında"), panel);
        m_lotBazinda->setObjectName(QStringLiteral("chkLotBazinda"));
    }

    const auto button = [this, panel](const QString& objectName, const QString& caption) {
        QPushButton* result = m_frame.button(*panel, objectName, caption);
        result->setMinimumHeight(30);
        return result;
    };
    m_sorgula = button(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"));
    connect(m_sorgula, &QPushButton::clicked, this, &TFrm_Stok_Liste::sorgula);
    m_exceldenAktar =
        button(QStringLiteral("btnExceldenAktar"), QStringLiteral("Excel'den\nAktar"));
    connect(m_exceldenAktar, &QPushButton::clicked, this, [this] {
        // Nothing happens unless the caller has set an opener and the user holds the "ekle" right
        // in Tbl_Kullanicilar.
        if (m_importOpener && data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
            m_importOpener(this);
    });
    // The label printing comes with its own screen.
    m_barkodYazdir = button(QStringLiteral("btnBarkodYazdir"), QStringLiteral("Barkod Yazdır"));
    // The menu belongs to the button, so it lives and dies with it. One action previews the labels
    // for the listed cards; the other opens the label designer on the same list.
    auto* labels = new QMenu(m_barkodYazdir);
    labels->setObjectName(QStringLiteral("barkodMenusu"));
    QAction* print = labels->addAction(QStringLiteral("Barkod Yazdır"));
    print->setObjectName(QStringLiteral("barkodYazdir"));
    connect(print, &QAction::triggered, this, &TFrm_Stok_Liste::barkodYazdir);
    QAction* design = labels->addAction(QStringLiteral("Barkod Çıktı Tasarla"));
    design->setObjectName(QStringLiteral("barkodCiktiTasarla"));
    connect(design, &QAction::triggered, this, [this] {
        reports::designLabels(TFrm_DataModule_Rapor::instance(), m_company, Tbl_Stok_Liste, this);
    });
    m_barkodYazdir->setMenu(labels);

    // Each label is bound to its editor as a buddy, so the label's mnemonic focuses that editor.
    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    // Rows 0–2 hold label and editor pairs in column pairs 0–1, 2–3 and 4–5. Row 3 holds the
    // ordering row across columns 1–5, and column 6 holds the buttons, with the Excel import
    // spanning rows 1–2.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* codes = new QHBoxLayout;
    codes->addWidget(m_stokKodu, 1);
    codes->addWidget(m_barkod, 1);
    grid->addWidget(label(QStringLiteral("Kod/Barkod"), m_stokKodu), 0, 0);
    grid->addLayout(codes, 0, 1);
    grid->addWidget(label(QStringLiteral("Ürün Adı "), m_stokAdi), 1, 0);
    grid->addWidget(m_stokAdi, 1, 1);
    grid->addWidget(label(QStringLiteral("Grup Adı"), m_grup), 2, 0);
    grid->addWidget(m_grup, 2, 1);
    grid->addWidget(label(QStringLiteral("Marka"), m_marka), 0, 2);
    grid->addWidget(m_marka, 0, 3);
    grid->addWidget(label(QStringLiteral("Raf"), m_raf), 1, 2);
    grid->addWidget(m_raf, 1, 3);
    grid->addWidget(label(QStringLiteral("Model"), m_model), 2, 2);
    grid->addWidget(m_model, 2, 3);
    grid->addWidget(label(QStringLiteral("Özel Alan 1"), m_ozelAlan1), 0, 4);
    grid->addWidget(m_ozelAlan1, 0, 5);
    grid->addWidget(label(QStringLiteral("Özel Alan 2"), m_ozelAlan2), 1, 4);
    grid->addWidget(m_ozelAlan2, 1, 5);
    grid->addWidget(label(QStringLiteral("Özel Alan 3"), m_ozelAlan3), 2, 4);
    grid->addWidget(m_ozelAlan3, 2, 5);
    auto* ordering = new QHBoxLayout;
    ordering->addWidget(label(QStringLiteral("Sıralama"), m_sirala));
    ordering->addWidget(m_sirala);
    ordering->addSpacing(12);
    ordering->addWidget(m_diger);
    if (m_lotBazinda) {
        ordering->addSpacing(12);
        ordering->addWidget(m_lotBazinda);
    }
    ordering->addStretch(1);
    grid->addLayout(ordering, 3, 1, 1, 5);
    grid->addWidget(m_sorgula, 0, 6);
    grid->addWidget(m_exceldenAktar, 1, 6, 2, 1);
    grid->addWidget(m_barkodYazdir, 3, 6);
    // The editor columns share spare width 3:2:2; the label columns keep their natural width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    return panel;
}

QWidget* TFrm_Stok_Liste::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("komutlar"));
    // Every command button gets the same 30-pixel minimum height as the filter buttons.
    const auto tall = [](QPushButton* button) {
        button->setMinimumHeight(30);
        return button;
    };
    // The frame builds the button and connects it to the given member function of this screen.
    const auto add = [this, panel, tall](const QString& objectName, const QString& caption,
                                         void (TFrm_Stok_Liste::*command)()) {
        return tall(m_frame.command(*panel, objectName, caption, this, command));
    };
    // A column beside the grid: the work area of a small desktop is too narrow for them in
    // one row under it.
    auto* buttons = new QVBoxLayout(panel);
    // Keeps the column wide enough for the longest captions, such as "Depo Stok Durum".
    panel->setMinimumWidth(130);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(
        add(QStringLiteral("btnYeni"), QStringLiteral("Yeni"), &TFrm_Stok_Liste::yeni));
    buttons->addWidget(
        add(QStringLiteral("btnKopyala"), QStringLiteral("Kopyala"), &TFrm_Stok_Liste::kopyala));
    buttons->addWidget(
        add(QStringLiteral("btnDuzenle"), QStringLiteral("Düzenle"), &TFrm_Stok_Liste::duzenle));
    buttons->addWidget(
        add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), &TFrm_Stok_Liste::incele));
    buttons->addWidget(add(QStringLiteral("btnSil"), QStringLiteral("Sil"), &TFrm_Stok_Liste::sil));
    buttons->addSpacing(12);
    buttons->addWidget(add(QStringLiteral("btnDepoStokDurum"), QStringLiteral("Depo Stok Durum"),
                           &TFrm_Stok_Liste::depoStokDurum));
    buttons->addWidget(
        add(QStringLiteral("btnResim"), QStringLiteral("Resim"), &TFrm_Stok_Liste::resim));
    buttons->addWidget(add(QStringLiteral("btnUrunHareket"), QStringLiteral("Ürün Hareket"),
                           &TFrm_Stok_Liste::urunHareket));
    buttons->addStretch(1);
    // After the stretch, these three sit at the bottom of the column, under the card commands.
    buttons->addWidget(tall(m_frame.columnChooserButton(
        *panel, QStringLiteral("btnKolonGosterGizle"), QStringLiteral("Kolon Göster/Gizle"))));
    buttons->addWidget(tall(m_frame.exportButton(*panel, QStringLiteral("btnExcelAktar"),
                                                 QStringLiteral("Excel'e Aktar >>"))));
    buttons->addWidget(
        tall(m_frame.closeButton(*panel, QStringLiteral("btnKapat"), QStringLiteral("KAPAT"))));
    return panel;
}

void TFrm_Stok_Liste::buildGrid() {
    // The grid gets pointers into m_company's formats, so money and quantity columns follow the
    // company's decimal settings.
    const data::NumberFormat* money = &m_company.para_ondalik_format;
    const data::NumberFormat* quantity = &m_company.miktar_ondalik_format;
    const auto column = [](const char* field, const QString& caption, int width,
                           const data::NumberFormat* format = nullptr) {
        return ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width, format);
    };
    // Receipts, issues and balance use the quantity format; prices use the money format.
    ui::GridColumn mevcut = column("MEVCUT", QStringLiteral("Mevcut"), 90, quantity);
    // The balance stays in sight at the right edge while the other columns scroll.
    mevcut.band = ui::GridBand::Right;
    // A second column on the BARKOD field, hidden until the column chooser shows it.
    ui::GridColumn secondBarcode = column("BARKOD", QStringLiteral("Barkod"), 130);
    secondBarcode.visible = false;
    ui::DataGrid& grid = m_frame.grid();
    std::vector<ui::GridColumn> columns{
        column("STOK_KODU", QStringLiteral("Ürün kodu"), 110),
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 250),
        column("PR_NAME", QStringLiteral("Ürün Grubu"), 130),
        column("MARKA", QStringLiteral("Marka"), 110),
        column("MODEL", QStringLiteral("Model"), 110),
        mevcut,
        column("OZELKOD1", QStringLiteral("Özel Alan 1"), 100),
        column("OZELKOD2", QStringLiteral("Özel Alan 2"), 100),
        column("OZELKOD3", QStringLiteral("Özel Alan 3"), 100),
        column("URETICI_KODU", QStringLiteral("Üretici Kodu"), 100),
        column("AGIRLIK", QStringLiteral("Ağırlık"), 80),
        column("STOK_TIPI", QStringLiteral("Ürün Tipi"), 100),
        column("BARKOD", QStringLiteral("Barkod"), 130),
        column("RAF", QStringLiteral("Raf"), 80),
        column("GOZ", QStringLiteral("Göz"), 60),
        column("BIRIM", QStringLiteral("Birim"), 70),
        column("KDV", QStringLiteral("Kdv"), 60),
        column("URETICI", QStringLiteral("Üretici"), 110),
        column("GIRIS", QStringLiteral("Giriş"), 80, quantity),
        column("CIKIS", QStringLiteral("Çıkış"), 80, quantity),
        secondBarcode,
        column("ALIS_FIYAT", QStringLiteral("Alış Fiyat"), 90, money),
        column("SATIS_FIYAT", QStringLiteral("Satış Fiyat"), 90, money),
    };
    // The lot's own columns, beside the balance; they fill only in a list by lot.
    if (m_lotBazinda) {
        // MEVCUT is always in the list, so the search never reaches end(). The lot columns go in
        // before it: with MEVCUT at index 5, DEPO_ADI, LOT_NO and SON_KULLANMA take 5–7, and
        // MEVCUT moves to 8.
        const auto atBalance =
            std::find_if(columns.begin(), columns.end(), [](const ui::GridColumn& c) {
                return c.field == QStringLiteral("MEVCUT");
            });
        columns.insert(atBalance, {column("DEPO_ADI", QStringLiteral("Depo"), 110),
                                   column("LOT_NO", QStringLiteral("Lot No"), 100),
                                   column("SON_KULLANMA", QStringLiteral("Son Kullanma"), 90)});
    }
    // sorgula() later finds the lot columns by field name, not by position, so this order can
    // change without touching it.
    grid.setColumns(std::move(columns));
    grid.setGroupByBoxVisible(false);
    grid.setFilterRowVisible(false);
    // The list is read only; rows are never added or removed from the keyboard.
    grid.setKeyboardInsertDelete(false);
    grid.setGridLines(ui::GridLines::Horizontal);
}

// Tab goes through the editors in this order, then "Sorgula" and the Excel import, then ordering,
// the stock checkbox and label printing.
void TFrm_Stok_Liste::setKeyboardOrder() {
    QWidget* const order[] = {m_stokKodu,  m_barkod, m_stokAdi,     m_grup,
                              m_marka,     m_raf,    m_ozelAlan1,   m_ozelAlan2,
                              m_ozelAlan3, m_model,  m_sorgula,     m_exceldenAktar,
                              m_sirala,    m_diger,  m_barkodYazdir};
    // Each widget is chained to the one before it: 15 widgets make 14 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Setting m_diger→m_lotBazinda and then m_lotBazinda→m_barkodYazdir replaces the earlier
    // direct link, placing the lot checkbox between the two.
    if (m_lotBazinda) {
        setTabOrder(m_diger, m_lotBazinda);
        setTabOrder(m_lotBazinda, m_barkodYazdir);
    }
}

// Also called after each card command through cardCommandTarget(), so a group saved meanwhile
// shows up without reopening the screen.
void TFrm_Stok_Liste::fillGroups() {
    // Read afresh after every card: a group added meanwhile is offered too. The empty entry
    // chooses every group.
    ui::fillLookupComboAfresh(*m_grup, m_groups, QStringLiteral("PR_ID"), QStringLiteral("PR_NAME"),
                              ui::EmptyChoice::Offered);
}

// Reads only the widgets; the frame's search turns the record into the statement.
master::StockListFilter TFrm_Stok_Liste::filter() const {
    master::StockListFilter result;
    result.stokKodu = m_stokKodu->text();
    result.barkod = m_barkod->text();
    result.stokAdi = m_stokAdi->text();
    // The empty entry carries no data, so grupId keeps its default and no group is filtered.
    if (const QVariant group = m_grup->currentData(); group.isValid())
        result.grupId = group.toLongLong();
    result.marka = m_marka->text();
    result.raf = m_raf->text();
    result.ozelAlan1 = m_ozelAlan1->text();
    result.ozelAlan2 = m_ozelAlan2->text();
    result.ozelAlan3 = m_ozelAlan3->text();
    result.model = m_model->text();
    // An entry without data gives NoOrder; every added item carries a number from 1 to 8.
    result.sirala = m_sirala->currentData().isValid() ? m_sirala->currentData().toInt()
                                                      : master::StockListFilter::NoOrder;
    result.diger = m_diger->isChecked();
    // False when the checkbox was never created, so a company without lots never asks for a list
    // by lot.
    result.lotBazinda = m_lotBazinda && m_lotBazinda->isChecked();
    return result;
}
