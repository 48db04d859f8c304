/*
 * Builds and runs the expiry list screen. The constructor lays out a filter row (days and
 * warehouse), a grid over Tbl_Son_Kullanma and a command column, all wired through the shared
 * list-screen frame, and then fills the warehouse combo from Tr_List. sorgula reads the editors
 * into an ExpiryFilter, keeps its date in m_today, refreshes the list transaction and hands the
 * bound select from expirySelect to the frame. The grid reads each cell from Tbl_Son_Kullanma and
 * colours a row red when expiredRow compares its date with m_today. A search starts on the first
 * non-spontaneous show, on F5, on Sorgula, on the frame's search and on a warehouse choice, and
 * each one goes through sorgula.
 */
#include "expiry/tfrm_son_kullanma.h"

#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "lots/lot_tracking.h"
#include "reports/print/list_print.h"
#include "reports/print/report_marks.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/lookup_combo_filler.h"
#include "ui/modal_runner.h"
#include "ui/work_area_placement.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives every command button on this screen the same 30-pixel minimum height, and returns the
// button so the call can wrap the frame's button factories inline.
QPushButton* tall(QPushButton* button) {
    button->setMinimumHeight(30);
    return button;
}

// STOK_ID is the key field, but it does not single out a row here: the query returns one row per
// card, warehouse, lot and date, so one card can appear several times.
ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.layoutFile = TFrm_Son_Kullanma::layoutFileName();
    options.windowKind = ui::WindowKind::FixedCloseBox;
    options.enter = ui::EnterKey::SearchesInFilters;
    options.escape = ui::EscapeKey::ClosesFromEveryControl;
    options.refusedSearch = ui::RefusedSearch::LeavesListClosed;
    options.keyField = u"STOK_ID"_s;
    return options;
}

} // namespace

// Tbl_Son_Kullanma is initialised before m_frame, which takes it by reference, so the two must
// keep this order in the class declaration.
TFrm_Son_Kullanma::TFrm_Son_Kullanma(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                     QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , Tbl_Son_Kullanma(company.Tr_List)
    , m_frame(*this, Tbl_Son_Kullanma, frameOptions()) {
    setObjectName(u"TFrm_Son_Kullanma"_s);
    setWindowTitle(u"Son Kullanma Takibi"_s);
    ui::fillWorkArea(*this);
    Tbl_Son_Kullanma.setObjectName(u"Tbl_Son_Kullanma"_s);
    // The list is only read, and buildGrid also turns off the grid's keyboard insert and delete.
    Tbl_Son_Kullanma.setCanModify(false);

    QLabel* heading = m_frame.heading(u"SON KULLANMA TAKİBİ"_s, u"baslik"_s);
    // The filters are built before the combo is filled below and before any search can run,
    // because filter() and sorgula dereference m_gun and m_depo.
    QWidget* filters = buildFilters();
    buildGrid();
    QWidget* commands = buildCommands();
    // The frame's own searches (Enter in a filter editor, as the options ask) go through sorgula,
    // so they get the same spin-box commit and transaction refresh.
    m_frame.setSearch([this] { sorgula(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(filters);
    auto* body = new QHBoxLayout;
    body->addWidget(grid(), 1);
    body->addWidget(commands);
    layout->addLayout(body, 1);

    // The warehouses are read once into a local dataset. The offered empty choice becomes the
    // first item, renamed Tümü, and filter() turns an item without valid, non-null data into every
    // warehouse.
    db::Dataset depots(m_company.Tr_List);
    depots.setSelectSql(u"select id, depo_adi ad from depo order by depo_adi"_s);
    ui::fillLookupComboAfresh(*m_depo, depots, u"ID"_s, u"AD"_s, ui::EmptyChoice::Offered);
    m_depo->setItemText(0, u"Tümü"_s);
    m_depo->setCurrentIndex(0);
    // A warehouse chosen is the question itself: the list answers at once.
    connect(m_depo, &QComboBox::activated, this, [this] { sorgula(); });
}

TFrm_Son_Kullanma::~TFrm_Son_Kullanma() = default;

QString TFrm_Son_Kullanma::layoutFileName() {
    return u"\\Ayarlar\\SonKullanma"_s;
}

QWidget* TFrm_Son_Kullanma::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"filtreler"_s);
    m_gun = new QSpinBox(panel);
    m_gun->setObjectName(u"seGun"_s);
    // With 0 the list holds only lots dated today or earlier. With 30 the limit is today plus 30
    // days, and lots already past stay in because the query has no lower bound.
    m_gun->setRange(0, 3650);
    m_gun->setValue(expiry::defaultDays);
    m_depo = new QComboBox(panel);
    m_depo->setObjectName(u"cbDepo"_s);
    m_depo->setMinimumWidth(200);
    // Registered as filters so that the frame's Enter handling applies to them.
    m_frame.addFilter(m_gun);
    m_frame.addFilter(m_depo);
    QPushButton* sorgulaButton = tall(
        m_frame.command(*panel, u"btnSorgula"_s, u"Sorgula"_s, this, &TFrm_Son_Kullanma::sorgula));

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ui::buddyLabel(u"Gün"_s, m_gun, panel));
    row->addWidget(m_gun);
    row->addSpacing(16);
    row->addWidget(ui::buddyLabel(u"Depo"_s, m_depo, panel));
    row->addWidget(m_depo);
    row->addSpacing(16);
    row->addWidget(sorgulaButton);
    row->addStretch(1);
    return panel;
}

QWidget* TFrm_Son_Kullanma::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"komutlar"_s);
    panel->setMinimumWidth(130);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(tall(
        m_frame.command(*panel, u"btnYazdir"_s, u"Yazdır"_s, this, &TFrm_Son_Kullanma::yazdir)));
    QPushButton* design = tall(m_frame.button(*panel, u"btnCiktiTasarla"_s, u"Çıktı Tasarla"_s));
    connect(design, &QPushButton::clicked, this, [this] {
        // printed is held only for the length of the designList call and carries the current
        // filter line, the same as in yazdir.
        const reports::PrintedFilter printed(filterText());
        reports::designList(TFrm_DataModule_Rapor::instance(), m_master, m_company,
                            Tbl_Son_Kullanma, reports::ListForm::ExpiryList, this);
    });
    buttons->addWidget(design);
    buttons->addStretch(1);
    buttons->addWidget(
        tall(m_frame.exportButton(*panel, u"btnExcelAktar"_s, u"Excel'e Aktar >>"_s)));
    buttons->addWidget(tall(m_frame.closeButton(*panel, u"btnKapat"_s, u"KAPAT"_s)));
    return panel;
}

void TFrm_Son_Kullanma::buildGrid() {
    // Only MIKTAR gets the company's quantity decimals; the other columns use the frame's default
    // display.
    const data::NumberFormat* quantity = &m_company.miktar_ondalik_format;
    // Every cell reads its row's own value; a lot past its date is drawn red throughout.
    const auto column = [this](const QString& field, const QString& caption, int width,
                               const data::NumberFormat* format = nullptr) {
        ui::GridColumn result = ui::ListScreenFrame::column(field, caption, width, format);
        // field is captured by value so that each column reads its own field. EditRole gives the
        // raw value, ForegroundRole gives red for a past row, and every other role gives an empty
        // variant.
        result.cellData = [this, field](int row, int role) -> QVariant {
            switch (role) {
            case Qt::EditRole:
                return Tbl_Son_Kullanma.value(row, Tbl_Son_Kullanma.fieldIndex(field));
            case Qt::ForegroundRole:
                return expiredRow(row) ? QVariant(QColor(192, 0, 0)) : QVariant();
            default:
                return {};
            }
        };
        return result;
    };
    ui::DataGrid& listGrid = *grid();
    listGrid.setColumns({
        column(u"STOK_KODU"_s, u"Stok Kodu"_s, 110),
        column(u"STOK_ADI"_s, u"Stok Adı"_s, 240),
        column(u"DEPO_ADI"_s, u"Depo"_s, 130),
        column(u"LOT_NO"_s, u"Lot No"_s, 110),
        column(u"SON_KULLANMA"_s, u"Son Kullanma"_s, 95),
        column(u"KALAN_GUN"_s, u"Kalan Gün"_s, 75),
        column(u"MIKTAR"_s, u"Miktar"_s, 90, quantity),
        column(u"BIRIM"_s, u"Birim"_s, 60),
    });
    // No grouping box and no filter row. Incremental search stays on, and the insert and delete
    // keys are off to match the read-only dataset.
    listGrid.setGroupByBoxVisible(false);
    listGrid.setFilterRowVisible(false);
    listGrid.setIncrementalSearch(true);
    listGrid.setKeyboardInsertDelete(false);
}

// Returns false when SON_KULLANMA is absent. Otherwise it compares with m_today, the day of the
// last read, not with the clock, so a list read before midnight keeps the colours that match its
// KALAN_GUN values.
bool TFrm_Son_Kullanma::expiredRow(int row) const {
    const int field = Tbl_Son_Kullanma.fieldIndex(u"SON_KULLANMA"_s);
    return field >= 0 && lots::isExpired(Tbl_Son_Kullanma.value(row, field).toDate(), m_today);
}

// today comes from the clock at every call, and sorgula copies it to m_today so that the colouring
// agrees with the BUGUN and SINIR of the same read.
expiry::ExpiryFilter TFrm_Son_Kullanma::filter() const {
    expiry::ExpiryFilter result;
    result.days = m_gun->value();
    const QVariant depo = m_depo->currentData();
    if (depo.isValid() && !depo.isNull())
        result.depoId = depo.toLongLong();
    result.today = QDate::currentDate();
    return result;
}

void TFrm_Son_Kullanma::sorgula() {
    // Accepts text typed into the spin box but not yet committed. For example, typing 45 and
    // pressing F5 without leaving the box searches with 45 rather than the old value.
    m_gun->interpretText();
    const expiry::ExpiryFilter record = filter();
    m_today = record.today;
    // What other desks received and issued since the last reading is seen.
    m_company.Tr_List.commitRetaining();
    m_frame.search(expiry::expirySelect(record));
}

// The printed filter uses the visible combo text, so the empty choice prints as Tümü.
QString TFrm_Son_Kullanma::filterText() const {
    return reports::filterLine({
        {u"Gün"_s, QString::number(m_gun->value())},
        {u"Depo"_s, m_depo->currentText()},
    });
}

// Previews the expiry list form over the rows now in Tbl_Son_Kullanma, with the filter line held
// by printed for the length of the call.
void TFrm_Son_Kullanma::yazdir() {
    const reports::PrintedFilter printed(filterText());
    reports::previewList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Son_Kullanma,
                         reports::ListForm::ExpiryList, this);
}

// Reads only once, on the first show the program causes. Spontaneous shows, such as the window
// system restoring the window, and later shows do not reread.
void TFrm_Son_Kullanma::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    sorgula();
}

void TFrm_Son_Kullanma::keyPressEvent(QKeyEvent* event) {
    // Only plain F5 rereads; F5 with any modifier, and every other key, goes on to QDialog.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        sorgula();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace expiry {

// The screen lives on the stack and is destroyed when runModal returns.
void showExpiryScreen(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
    TFrm_Son_Kullanma screen(master, company, parent);
    ui::runModal(screen);
}

} // namespace expiry
