/*
 * A product picker beside a document. The filter editors are gathered into a StockPickerFilter,
 * and sorgula sends its select through the list-screen frame into the read-only result that the
 * grid shows. Activating a row or "<< Ürün Seç" takes the current product with the typed quantity
 * and amount: a pick handler receives them when one is set, otherwise documents::appendLine adds a
 * line to the company's document. The other buttons open the current product's card, stock and
 * picture, or a new card. Both datasets read through the company's Tr_List. A Delete key filter
 * clears the group, the ordering and the amount.
 */
#include "documents/tfrm_stok_sec.h"

#include "data/process_formats.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "documents/line_append.h"
#include "lots/gs1_scan.h"
#include "master/stock_card_openers.h"
#include "master/tfrm_depo_durum.h"
#include "ui/data_grid.h"
#include "ui/lookup_combo_filler.h"
#include "ui/number_text_edit.h"
#include "ui/scan_field.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {

// A pick value as typed, written the way numbers are written here ("1.234,5"); an empty
// editor gives no value. A text that is no number stops the pick with the error box.
std::optional<db::Decimal> typedNumber(const QLineEdit& editor, const QString& caption) {
    // Leading and trailing spaces are dropped, so an editor holding only spaces also gives no
    // value.
    const QString typed = editor.text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const std::optional<db::Decimal> number = data::parseNumber(typed);
    // Throwing stops urunSec before the handler or appendLine runs: no line is added with half the
    // values.
    if (!number)
        throw db::Error(QStringLiteral("'%1' %2 için geçerli bir sayı değil.").arg(typed, caption));
    return number;
}

// No layout file, no open-list registration, the window's own title bar.
ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.enter = ui::EnterKey::SearchesInFilters;
    options.escape = ui::EscapeKey::ControlsFirst;
    options.refusedSearch = ui::RefusedSearch::LeavesListClosed;
    return options;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The group list and the result both read through Tr_List; the result refuses changes, so the grid
// can only show and pick.
TFrm_Stok_Sec::TFrm_Stok_Sec(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                             QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_groups(company.Tr_List)
    , m_result(company.Tr_List)
    , m_frame(*this, m_result, frameOptions()) {
    setObjectName(QStringLiteral("Frm_Stok_Sec"));
    setWindowTitle(QStringLiteral("Ürünler"));
    m_groups.setObjectName(QStringLiteral("Tbl_Grup"));
    m_groups.setSelectSql(QStringLiteral("select * from stok_grup"));
    m_result.setObjectName(QStringLiteral("Tbl_Stok_Sec"));
    m_result.setCanModify(false);

    // The editors are made in the order of the filter record, which Tab follows.
    using F = documents::StockPickerFilter;
    m_stokKodu = addTextFilter("STOK_KODU", F::stokKoduLength);
    m_stokAdi = addTextFilter("STOK_ADI", F::stokAdiLength);
    // The group combo is not a text filter: it is registered with the frame by hand and watched
    // for Delete.
    m_grup = new QComboBox(this);
    m_grup->setObjectName(QStringLiteral("GRUP_ID"));
    m_grup->installEventFilter(this);
    m_frame.addFilter(m_grup);
    // "Sıralama": two radio buttons that may both be cleared with Delete.
    m_byCode = new QRadioButton(QStringLiteral("Ürün Koduna Göre"), this);
    m_byCode->setObjectName(QStringLiteral("rb_kod"));
    m_byName = new QRadioButton(QStringLiteral("Ürün Adına Göre"), this);
    m_byName->setObjectName(QStringLiteral("rb_ad"));
    m_ozelAlan1 = addTextFilter("OZELALAN1", F::textLength);
    m_ozelAlan2 = addTextFilter("OZELALAN2", F::textLength);
    m_ozelAlan3 = addTextFilter("OZELALAN3", F::textLength);
    m_marka = addTextFilter("MARKA", F::textLength);
    m_model = addTextFilter("MODEL", F::textLength);
    m_barkod = addTextFilter("BARKOD", F::barkodLength);
    // A carton's GS1 code scanned here looks for its product.
    m_barkod->setMaxLength(lots::gs1ScanLength);
    ui::acceptScannerSeparators(*m_barkod);

    // The button ids are the ordering values filter() passes on; ordering by code is checked at
    // the start.
    m_sirala = new QButtonGroup(this);
    m_sirala->addButton(m_byCode, F::UrunKodu);
    m_sirala->addButton(m_byName, F::UrunAdi);
    m_byCode->setChecked(true);
    m_byCode->installEventFilter(this);
    m_byName->installEventFilter(this);
    auto* ordering = new QHBoxLayout;
    ordering->addWidget(m_byCode);
    ordering->addWidget(m_byName);
    ordering->addStretch(1);

    auto* filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Ürün Kodu "), m_stokKodu, this), 0, 0);
    filters->addWidget(m_stokKodu, 0, 1);
    filters->addWidget(caption(QStringLiteral("Ürün Adı "), m_stokAdi, this), 1, 0);
    filters->addWidget(m_stokAdi, 1, 1);
    filters->addWidget(caption(QStringLiteral("Grup Adı"), m_grup, this), 2, 0);
    filters->addWidget(m_grup, 2, 1);
    filters->addWidget(caption(QStringLiteral("Sıralama"), m_byCode, this), 3, 0);
    filters->addLayout(ordering, 3, 1);
    filters->addWidget(caption(QStringLiteral("Özel Alan 1"), m_ozelAlan1, this), 0, 2);
    filters->addWidget(m_ozelAlan1, 0, 3);
    filters->addWidget(caption(QStringLiteral("Özel Alan 2"), m_ozelAlan2, this), 1, 2);
    filters->addWidget(m_ozelAlan2, 1, 3);
    filters->addWidget(caption(QStringLiteral("Özel Alan 3"), m_ozelAlan3, this), 2, 2);
    filters->addWidget(m_ozelAlan3, 2, 3);
    filters->addWidget(caption(QStringLiteral("Marka"), m_marka, this), 3, 2);
    filters->addWidget(m_marka, 3, 3);
    filters->addWidget(caption(QStringLiteral("Model"), m_model, this), 4, 2);
    filters->addWidget(m_model, 4, 3);
    filters->addWidget(caption(QStringLiteral("Barkod"), m_barkod, this), 5, 2);
    filters->addWidget(m_barkod, 5, 3);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);
    auto* search = new QVBoxLayout;
    search->addStretch(1);
    QPushButton* sorgulaButton =
        addButton("bt_sorgula", QStringLiteral("Sorgula"), &TFrm_Stok_Sec::sorgula);
    search->addWidget(sorgulaButton);
    // Enter in a filter editor (EnterKey::SearchesInFilters) runs the same search as the button.
    m_frame.setSearch([this] { sorgula(); });
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addLayout(search);

    setUpGrid();

    // The pick values stay as they are between picks.
    m_miktar = new QLineEdit(company.miktar_ondalik_format.format(1).trimmed(), this);
    m_miktar->setObjectName(QStringLiteral("ed_miktar"));
    m_miktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tutar = new QLineEdit(company.para_ondalik_format.format(0).trimmed(), this);
    m_tutar->setObjectName(QStringLiteral("ed_tutar"));
    m_tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the amount is watched, so Delete empties it and the pick then gets no amount rather
    // than zero; the quantity keeps its text.
    m_tutar->installEventFilter(this);
    ui::keepInEditFormat(*m_miktar, company.miktar_ondalik_format);
    ui::keepInEditFormat(*m_tutar, company.para_ondalik_format);
    auto* pick = new QHBoxLayout;
    pick->addWidget(caption(QStringLiteral("Miktar :"), m_miktar, this));
    pick->addWidget(m_miktar);
    pick->addWidget(caption(QStringLiteral("Tutar :"), m_tutar, this));
    pick->addWidget(m_tutar);
    pick->addWidget(addButton("bt_sec", QStringLiteral("<< Ürün Seç"), &TFrm_Stok_Sec::urunSec));
    pick->addStretch(1);
    pick->addWidget(addButton("bt_incele", QStringLiteral("Ürün Kartı İncele"),
                              &TFrm_Stok_Sec::urunKartiIncele));
    pick->addWidget(addButton("bt_yeni", QStringLiteral("Yeni"), &TFrm_Stok_Sec::yeni));
    pick->addWidget(
        addButton("bt_depo_durum", QStringLiteral("Depo Durum"), &TFrm_Stok_Sec::depoDurum));
    pick->addWidget(addButton("bt_resim", QStringLiteral("Resim"), &TFrm_Stok_Sec::resim));
    pick->addWidget(
        m_frame.closeButton(*this, QStringLiteral("bt_kapat"), QStringLiteral("Kapat")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid(), 1);
    layout->addLayout(pick);
    // Runs after the grid is in the layout, using the grid view's row height and the dialog's
    // style.
    keepTenRowsInSight();
    resize(980, 620);

    // The group list is read last, once the combo and its dataset are set up.
    fillGroups();
}

// The datasets go before the grid (members before children): the grid lets go of them.
TFrm_Stok_Sec::~TFrm_Stok_Sec() = default;

void TFrm_Stok_Sec::keepTenRowsInSight() {
    // Placed beside a document that leaves little room, the picker would rather cover part
    // of the document than show a handful of products: its smallest size shows ten rows,
    // with the header and a horizontal scroll bar.
    const QTableView* rows = grid()->view(ui::GridBand::Middle);
    const int rowHeight = rows->verticalHeader()->defaultSectionSize();
    // The frames, and half a row to spare for the grid's own spacing.
    const int frames = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + rowHeight / 2;
    grid()->setMinimumHeight(10 * rowHeight + rows->horizontalHeader()->sizeHint().height() +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frames);
}

QLineEdit* TFrm_Stok_Sec::addTextFilter(const char* objectName, int maxLength) {
    // The frame makes the editor and registers it as a filter; the order of these calls is the Tab
    // order.
    return m_frame.filterEdit(*this, QString::fromLatin1(objectName), maxLength);
}

QPushButton* TFrm_Stok_Sec::addButton(const char* objectName, const QString& caption,
                                      void (TFrm_Stok_Sec::*command)()) {
    return m_frame.command(*this, QString::fromLatin1(objectName), caption, this, command);
}

void TFrm_Stok_Sec::setUpGrid() {
    const auto column = [](const char* field, const QString& caption, int width) {
        return ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width);
    };
    // The stock on hand stands in the right band, apart from the scrolling columns, written with
    // the quantity format.
    ui::GridColumn mevcut = column("MEVCUT", QStringLiteral("Mevcut"), 90);
    mevcut.band = ui::GridBand::Right;
    mevcut.numberFormat = &m_company.miktar_ondalik_format;
    ui::DataGrid& grid = m_frame.grid();
    grid.setColumns({
        column("STOK_KODU", QStringLiteral("Ürün kodu"), 110),
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 220),
        column("MARKA", QStringLiteral("Marka"), 90),
        column("BARKOD", QStringLiteral("Barkod"), 130),
        column("RAF", QStringLiteral("Raf"), 70),
        column("PR_NAME", QStringLiteral("Ürün Grubu"), 110),
        column("MODEL", QStringLiteral("Model"), 90),
        column("OZELKOD1", QStringLiteral("Özel Alan 1"), 90),
        column("OZELKOD2", QStringLiteral("Özel Alan 2"), 90),
        column("OZELKOD3", QStringLiteral("Özel Alan 3"), 90),
        mevcut,
    });
    // The grid only shows the result: no grouping box, filter row or keyboard insert and delete.
    grid.setGroupByBoxVisible(false);
    grid.setFilterRowVisible(false);
    grid.setKeyboardInsertDelete(false);
    // Activating a row picks it as "<< Ürün Seç" does.
    connect(&grid, &ui::DataGrid::rowActivated, this, [this] { urunSec(); });
}

void TFrm_Stok_Sec::fillGroups() {
    // No group is chosen at first; Delete takes a choice away again.
    ui::fillLookupComboAfresh(*m_grup, m_groups, QStringLiteral("PR_ID"), QStringLiteral("PR_NAME"),
                              ui::EmptyChoice::NotOffered);
}

documents::StockPickerFilter TFrm_Stok_Sec::filter() const {
    documents::StockPickerFilter filter;
    filter.stokKodu = m_stokKodu->text();
    filter.stokAdi = m_stokAdi->text();
    // Index -1 means no group chosen, and the filter then leaves the group out.
    if (m_grup->currentIndex() >= 0)
        filter.grupId = m_grup->currentData().toLongLong();
    // With no button checked, checkedId() is -1 and the filter gets no ordering; only a positive
    // id counts as one.
    filter.sirala =
        m_sirala->checkedId() > 0 ? std::optional<int>(m_sirala->checkedId()) : std::nullopt;
    filter.ozelAlan1 = m_ozelAlan1->text();
    filter.ozelAlan2 = m_ozelAlan2->text();
    filter.ozelAlan3 = m_ozelAlan3->text();
    filter.marka = m_marka->text();
    filter.model = m_model->text();
    // A scanned GS1 code is reduced to the text the barcode column is searched for.
    filter.barkod = lots::gs1SearchText(m_barkod->text());
    return filter;
}

void TFrm_Stok_Sec::clearOrdering() {
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    m_sirala->setExclusive(false);
    // Both buttons are cleared while the group is not exclusive, then exclusivity returns with
    // neither checked.
    m_byCode->setChecked(false);
    m_byName->setChecked(false);
    m_sirala->setExclusive(true);
}

void TFrm_Stok_Sec::sorgula() {
    // The error box tells why a search failed; the result stays closed, not half read.
    m_frame.search(documents::stockPickerSelect(filter()));
}

bool TFrm_Stok_Sec::hasCurrentRow() const {
    // Every command on the current product checks this first and does nothing on a closed or empty
    // result.
    return m_result.isOpen() && !m_result.isEmpty() && m_result.currentRow() >= 0;
}

qint64 TFrm_Stok_Sec::currentStokId() const {
    return m_result.value(QStringLiteral("ID")).toLongLong();
}

void TFrm_Stok_Sec::urunSec() {
    if (!hasCurrentRow())
        return;
    // Both texts are read before anything is added. A missing quantity goes on as 0; a missing
    // amount stays absent.
    const std::optional<db::Decimal> quantity = typedNumber(*m_miktar, QStringLiteral("Miktar"));
    const std::optional<db::Decimal> amount = typedNumber(*m_tutar, QStringLiteral("Tutar"));
    // The product's purchase and sale prices go with it for the new line.
    const documents::LineStock stock{currentStokId(), m_result.value(QStringLiteral("ALIS_FIYAT")),
                                     m_result.value(QStringLiteral("SATIS_FIYAT"))};
    // A set handler takes the pick in place of appending a line to the company's document.
    if (m_pickHandler) {
        m_pickHandler(stock, quantity.value_or(db::Decimal::fromInteger(0)), amount);
        return;
    }
    documents::appendLine(m_company, stock, quantity.value_or(db::Decimal::fromInteger(0)), amount);
}

void TFrm_Stok_Sec::urunKartiIncele() {
    if (!hasCurrentRow())
        return;
    master::inspectStockCard(m_master, m_company, currentStokId(), this);
}

void TFrm_Stok_Sec::yeni() {
    if (!data::checkRight(m_master.Tbl_Kullanicilar, data::rightColumn::ekle))
        return;
    // The result is not read again: a new search shows the new card.
    master::newStockCard(m_master, m_company, this);
}

void TFrm_Stok_Sec::depoDurum() {
    if (!hasCurrentRow())
        return;
    master::showDepoDurum(m_company, currentStokId(), this);
}

void TFrm_Stok_Sec::resim() {
    if (!hasCurrentRow())
        return;
    // The picture is shown from the result's current row.
    master::showPicture(m_result, this);
}

bool TFrm_Stok_Sec::eventFilter(QObject* watched, QEvent* event) {
    // Only a plain Delete is caught; with a modifier the key goes its usual way.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (watched == m_grup) {
            // The group combo goes back to no choice, which filter() reads as no group.
            m_grup->setCurrentIndex(-1);
            return true;
        }
        if (watched == m_byCode || watched == m_byName) {
            clearOrdering();
            return true;
        }
        if (watched == m_tutar) {
            m_tutar->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
