#include "app/needs_page.h"

#include "app/main_commands.h"
#include "data/tfrm_datamodule.h"
#include "ui/data_grid.h"
#include "ui/tfrm_kolon_ayarla.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* button(QWidget& parent, const char* objectName, const QString& caption) {
    auto* result = new QPushButton(caption, &parent);
    result->setObjectName(QString::fromLatin1(objectName));
    result->setMinimumHeight(30);
    return result;
}

} // namespace

NeedsPage::NeedsPage(TFrm_DataModule& company, const MainCommands& commands, QWidget* parent)
    : QWidget(parent)
    , Tbl_StokListe(company.Tr_List)
    , m_tabs(new QTabBar(this))
    , m_grid(new ui::DataGrid(this)) {
    setObjectName(QStringLiteral("ihtiyacOlanStoklar"));
    Tbl_StokListe.setObjectName(QStringLiteral("Tbl_StokListe"));
    Tbl_StokListe.setCanModify(false);

    // "Ürün Giriş " keeps its trailing blank: it is the caption the users know.
    QPushButton* giris = button(*this, "btnIhtiyacUrunGiris", QStringLiteral("Ürün Giriş "));
    giris->setIcon(commands.urunGiris->icon());
    connect(giris, &QPushButton::clicked, commands.urunGiris, &QAction::trigger);
    QPushButton* cikis = button(*this, "btnIhtiyacUrunCikis", QStringLiteral("Ürün Çıkış"));
    cikis->setIcon(commands.urunCikis->icon());
    connect(cikis, &QPushButton::clicked, commands.urunCikis, &QAction::trigger);

    QPushButton* export_ = button(*this, "btnExcelAktar", QStringLiteral("Excel'e Aktar >>"));
    connect(export_, &QPushButton::clicked, this,
            [this] { ui::exportGridWithDialog(*m_grid, this); });
    QPushButton* columns =
        button(*this, "btnKolonGosterGizle", QStringLiteral("Kolon Göster/Gizle"));
    connect(columns, &QPushButton::clicked, this, [this] {
        ui::showColumnChooser(ui::column_chooser_caller::anaFormIhtiyac, *m_grid, this);
    });

    auto* row = new QHBoxLayout;
    row->addWidget(giris);
    row->addWidget(cikis);
    row->addStretch(1);
    row->addWidget(export_);
    row->addWidget(columns);

    m_tabs->setObjectName(QStringLiteral("ihtiyacSekmeleri"));
    m_tabs->addTab(QStringLiteral("Maksimum Stok Değeri İçin İhtiyaç"));
    m_tabs->addTab(QStringLiteral("Minimum Stok Değeri İçin İhtiyaç"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    connect(m_tabs, &QTabBar::currentChanged, this, &NeedsPage::tabChanged);

    setUpGrid(company);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(row);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);
}

// The dataset goes before the grid (members before children): the grid lets go of it.
NeedsPage::~NeedsPage() = default;

void NeedsPage::setUpGrid(TFrm_DataModule& company) {
    m_grid->setObjectName(QStringLiteral("ihtiyacListesi"));
    const data::NumberFormat* money = &company.para_ondalik_format;
    const data::NumberFormat* quantity = &company.miktar_ondalik_format;
    const auto column = [](const char* field, const QString& caption, ui::GridBand band, int width,
                           const data::NumberFormat* format = nullptr) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = caption;
        result.band = band;
        result.width = width;
        result.numberFormat = format;
        // The list is read as it is: no sorting, no filtering by the user.
        result.sortable = false;
        result.filterable = false;
        return result;
    };
    using ui::GridBand;
    m_grid->setColumns({
        column("STOK_KODU", QStringLiteral("Ürün Kodu"), GridBand::Left, 110),
        column("STOK_ADI", QStringLiteral("Ürün Adı"), GridBand::Left, 220),
        column("DEPO_ADI", QStringLiteral("Depo"), GridBand::Middle, 120),
        column("URETICI_KODU", QStringLiteral("Üretici Kodu"), GridBand::Middle, 110),
        column("MARKA", QStringLiteral("Marka"), GridBand::Middle, 100),
        column("ALIS_FIYAT", QStringLiteral("Alış Fiyatı"), GridBand::Middle, 95, money),
        column("SATIS_FIYAT", QStringLiteral("Satış Fiyatı"), GridBand::Middle, 95, money),
        column("PR_NAME", QStringLiteral("Ürün Grubu"), GridBand::Middle, 120),
        column("MAKSIMUM", QStringLiteral("Maksimum"), GridBand::Middle, 85, quantity),
        // No caption of its own: the header shows the field's name.
        column("MINIMUM", QString(), GridBand::Middle, 85, quantity),
        column("ihtiyac", QStringLiteral("İhtiyac"), GridBand::Middle, 85, quantity),
        column("Tgiris", QStringLiteral("Giriş"), GridBand::Middle, 80, quantity),
        column("Tcikis", QStringLiteral("Çıkış"), GridBand::Middle, 80, quantity),
        column("MEVCUT", QStringLiteral("Mevcut"), GridBand::Right, 85, quantity),
        column("BIRIM", QStringLiteral("Birim"), GridBand::Right, 70),
    });
    m_grid->setSortingEnabled(false);
    m_grid->setFilterRowVisible(false);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setIncrementalSearch(true);
    m_grid->setEnterMovesToNextCell(true);
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setGridLines(ui::GridLines::Horizontal);
    // On a wide screen the scrolling columns end before the fixed "Mevcut": the last of
    // them reaches up to it instead of a grey gap.
    m_grid->view(ui::GridBand::Middle)->horizontalHeader()->setStretchLastSection(true);
    m_grid->setDataset(&Tbl_StokListe);
}

QString NeedsPage::layoutFileName() {
    return QStringLiteral("StokMiktar");
}

void NeedsPage::saveLayout() {
    if (!m_shown) {
        m_grid->clearFilter();
        return;
    }
    ui::saveGridLayout(*m_grid, layoutFileName());
}

QString NeedsPage::needsSql(Need need) {
    // Per card and line warehouse from the running totals (STOK_BAKIYE_DEPOLAR), where a
    // transfer's goods stand under the warehouse that received them; a card without lines
    // comes once, without a warehouse (the outer join). The cards are walked in key order,
    // each joined to its few totals, so the first rows need no pass over all the others.
    const QString limit =
        need == Need::Maximum ? QStringLiteral("stok.maksimum") : QStringLiteral("stok.minimum");
    return QStringLiteral("select depo.depo_adi, stok_grup.pr_name, stok.stok_kodu, "
                          "stok.uretici_kodu, stok.marka, stok.stok_adi, stok.alis_fiyat, "
                          "stok.satis_fiyat, stok.birim, stok.maksimum, stok.minimum, "
                          "coalesce(a.giris, 0) tgiris, coalesce(a.cikis, 0) tcikis, "
                          "coalesce(a.giris - a.cikis, 0) mevcut, (") +
           limit +
           QStringLiteral(" - coalesce(a.giris - a.cikis, 0)) ihtiyac from stok "
                          "left outer join stok_bakiye_depolar(stok.id) a on (1 = 1) "
                          "left outer join depo on (a.depo_id = depo.id) "
                          "left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "
                          "order by stok.id");
}

void NeedsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // the window coming back from the task bar, not the page being chosen
    ui::restoreGridLayout(*m_grid, layoutFileName());
    m_shown = true;
    // Through tab 1 to tab 0: the list always opens on tab 0, freshly read.
    m_tabs->setCurrentIndex(1);
    m_tabs->setCurrentIndex(0);
}

void NeedsPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        Tbl_StokListe.close();
}

void NeedsPage::tabChanged(int index) {
    // The tab being left decides: leaving tab 1 lists the needs up to the maximum, leaving
    // tab 0 those up to the minimum.
    const int left = m_shownTab;
    m_shownTab = index;
    rebuild(left == 1 ? Need::Maximum : Need::Minimum);
}

void NeedsPage::rebuild(Need need) {
    const bool maximum = need == Need::Maximum;
    m_grid->setColumnVisible(m_grid->columnIndex(QStringLiteral("MINIMUM")), !maximum);
    m_grid->setColumnVisible(m_grid->columnIndex(QStringLiteral("MAKSIMUM")), maximum);
    Tbl_StokListe.close();
    Tbl_StokListe.setSelectSql(needsSql(need));
    Tbl_StokListe.open();
}

} // namespace app
