/*
 * Builds the stock status dialog and runs its query. The constructor makes the filter panel, the
 * grid and the command column, then fills the four lookups from Tr_List. "Sorgula" turns the
 * editors into a StockStatusFilter through filter(), hands it to stockStatusSelect and opens
 * Tbl_Stok_Liste with the bound statement while the panels are disabled and m_querying is set.
 * Printing and output design pass the same dataset, with filterText() held for the call. done()
 * saves the grid layout, closes the dataset and clears the report mark, but does nothing while a
 * query runs.
 */
#include "reports/status/tfrm_envanter.h"

#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/transaction.h"
#include "reports/print/list_print.h"
#include "reports/print/report_marks.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/date_typing.h"
#include "ui/grid_export.h"
#include "ui/layout_store.h"
#include "ui/lookup_combo_filler.h"
#include "ui/server_wait.h"
#include "ui/tfrm_kolon_ayarla.h"
#include "ui/work_area_placement.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The date editors show an empty box at their lowest date: that date is "no date".
const QDate emptyDate(1900, 1, 1);

// Every command button is made here with autoDefault off, so a button that takes the focus does
// not become the dialog's default, and Enter does not press it.
QPushButton* commandButton(QWidget& parent, const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    button->setMinimumHeight(30);
    return button;
}

// The length limit comes from the filter record's text widths, so a typed text never exceeds what
// the statement binds for that field.
QLineEdit* filterEdit(QWidget& parent, const char* objectName, int maxLength) {
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMaxLength(maxLength);
    return edit;
}

// Maps the editor's lowest date to a null QDate: a box left at 01.01.1900 gives QDate(), so
// hasDateRange() is false and no date condition is added.
QDate dateOf(const QDateEdit& edit) {
    return edit.date() == emptyDate ? QDate() : edit.date();
}

// The minimum date is set before the special text, and the editor starts at that minimum, so
// QDateEdit shows the blank special text until a date is chosen.
QDateEdit* dateEdit(QWidget& parent, const char* objectName) {
    auto* edit = new QDateEdit(&parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setDisplayFormat(u"dd.MM.yyyy"_s);
    edit->setCalendarPopup(true);
    edit->setMinimumDate(emptyDate);
    edit->setSpecialValueText(u" "_s);
    edit->setDate(emptyDate);
    // Typing reads the date through dateOf, so the empty box counts as no date; the third callback
    // returns the editor to the empty date rather than to a null one.
    ui::DateTyping::install(*edit, {[edit] { return dateOf(*edit); },
                                    [edit](const QDate& day) { edit->setDate(day); },
                                    [edit] { edit->setDate(emptyDate); }});
    return edit;
}

// An entry without a usable key, such as the empty first choice, yields nullopt, so its filter is
// left out of the record.
std::optional<qint64> keyOf(const QComboBox& combo) {
    const QVariant key = combo.currentData();
    return key.isValid() && !key.isNull() ? std::optional<qint64>(key.toLongLong()) : std::nullopt;
}

} // namespace

// m_dateFilter is built after the editors' pointers are declared but before they exist, so its
// callback reads them only when the report variables are asked for, not here.
TFrm_Envanter::TFrm_Envanter(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                             MovementOpener openMovements, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , m_openMovements(std::move(openMovements))
    , Tbl_Stok_Liste(company.Tr_List)
    , m_dateFilter(reports::ReportSource::StockStatus, [this] {
        // Both ends go through dateOf, so an empty box reports a null date.
        return std::pair{dateOf(*m_ftarih), dateOf(*m_etarih)};
    }) {
    setObjectName(u"TFrm_Envanter"_s);
    setWindowTitle(u"Ürün Durum Raporu"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Over the whole work area of the desktop, frame included.
    ui::fillWorkArea(*this);
    Tbl_Stok_Liste.setObjectName(u"Tbl_Stok_Liste"_s);
    // The grid only shows the result; edits through it are refused.
    Tbl_Stok_Liste.setCanModify(false);

    auto* heading = new QLabel(u"ÜRÜN RAPOR"_s, this);
    heading->setObjectName(u"baslik"_s);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.3 times the default size, e.g. a 9 point font becomes 11.7 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    // The filters must be built before the lookups are filled below, because buildFilters creates
    // the four combos that fill writes into; the grid exists before buildCommands, whose buttons
    // act on it.
    m_filters = buildFilters();
    m_grid = new ui::DataGrid(this);
    buildGrid();
    m_commands = buildCommands();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_filters);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addWidget(m_commands);
    layout->addLayout(body, 1);

    // The empty first entry: the filter does not apply.
    const auto fill = [this](QComboBox& combo, const QString& sql) {
        db::Dataset rows(m_company.Tr_List);
        rows.setSelectSql(sql);
        ui::fillLookupComboAfresh(combo, rows, u"ID"_s, u"AD"_s, ui::EmptyChoice::Offered);
    };
    fill(*m_urunGrup, u"select pr_id id, pr_name ad from stok_grup order by pr_name"_s);
    fill(*m_depo, u"select id, depo_adi ad from depo order by depo_adi"_s);
    fill(*m_sarf, u"select id, sarfyeri ad from sarf_yeri order by sarfyeri"_s);
    fill(*m_cari, u"select id, unvani ad from cari order by unvani"_s);

    // Every child that exists at this point reports its keys to eventFilter, so Esc and Delete
    // work wherever the focus is; widgets created later are not watched.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The result goes before the grid (members before children): the grid lets go of it.
TFrm_Envanter::~TFrm_Envanter() = default;

QString TFrm_Envanter::layoutFileName() {
    return u"\\Ayarlar\\Mevcut"_s;
}

// Creates the editors as children of the panel and stores them in the members that filter() and
// filterText() read.
QWidget* TFrm_Envanter::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"filtreler"_s);
    using F = reports::StockStatusFilter;
    m_urunKodu = filterEdit(*panel, "edUrunKodu", F::urunKoduLength);
    m_barkod = filterEdit(*panel, "edBarkod", F::barkodLength);
    m_urunAdi = filterEdit(*panel, "edUrunAdi", F::urunAdiLength);
    m_raf = filterEdit(*panel, "edRaf", F::rafLength);
    m_ftarih = dateEdit(*panel, "edFTarih");
    m_etarih = dateEdit(*panel, "edETarih");
    const auto lookup = [panel](const char* objectName) {
        auto* combo = new QComboBox(panel);
        combo->setObjectName(QString::fromLatin1(objectName));
        return combo;
    };
    m_urunGrup = lookup("cbUrunGrup");
    m_depo = lookup("cbDepo");
    m_sarf = lookup("cbSarfYeri");
    m_cari = lookup("cbCari");
    m_grup = lookup("cbGrup");
    // Each item carries its Grup value as data, which filter() reads back with toInt().
    m_grup->addItem(u"Ürünlere Göre"_s, int{F::UrunlereGore});
    m_grup->addItem(u"Depolara Göre"_s, int{F::DepolaraGore});
    m_grup->addItem(u"Sarf Yerine Göre"_s, int{F::SarfYerineGore});

    auto* conditions = new QGroupBox(panel);
    conditions->setObjectName(u"rgDiger"_s);
    auto* conditionsLayout = new QGridLayout(conditions);
    m_diger = new QButtonGroup(conditions);
    const QString captions[] = {u"Tüm Ürünler"_s,
                                u"Stokta Bulunan Ürünler"_s,
                                u"Minimum Seviyede Olan Ürünler"_s,
                                u"Maksimum Seviyede Olan Ürünler"_s,
                                u"Ekside Olan Ürünler"_s,
                                u"Mevcut Sıfır Olan Ürünler"_s};
    // Button id i equals the Diger value of the caption at i, so checkedId() is the balance
    // condition itself. Row i % 3 and column i / 3 give two columns of three, e.g. i = 4 lands in
    // row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(captions[i], conditions);
        button->setObjectName(u"rbDiger%1"_s.arg(i));
        m_diger->addButton(button, i);
        conditionsLayout->addWidget(button, i % 3, i / 3);
    }
    m_diger->button(F::TumUrunler)->setChecked(true);

    m_sorgula = commandButton(*panel, "btnSorgula", u"Sorgula"_s);
    connect(m_sorgula, &QPushButton::clicked, this, &TFrm_Envanter::sorgula);

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    const auto pair = [panel](QWidget* left, QWidget* right) {
        auto* row = new QHBoxLayout;
        row->addWidget(left, 1);
        row->addWidget(new QLabel(u"/"_s, panel));
        row->addWidget(right, 1);
        return row;
    };
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(u"Kod/Barkod"_s, m_urunKodu), 0, 0);
    grid->addLayout(pair(m_urunKodu, m_barkod), 0, 1);
    grid->addWidget(label(u"Ürün Adı"_s, m_urunAdi), 1, 0);
    grid->addWidget(m_urunAdi, 1, 1);
    grid->addWidget(label(u"Raf"_s, m_raf), 2, 0);
    grid->addWidget(m_raf, 2, 1);
    grid->addWidget(label(u"Ürün Grubu"_s, m_urunGrup), 3, 0);
    grid->addWidget(m_urunGrup, 3, 1);
    grid->addWidget(label(u"Tarih"_s, m_ftarih), 0, 2);
    grid->addLayout(pair(m_ftarih, m_etarih), 0, 3);
    grid->addWidget(label(u"Depo"_s, m_depo), 1, 2);
    grid->addWidget(m_depo, 1, 3);
    grid->addWidget(label(u"Sarf Yeri"_s, m_sarf), 2, 2);
    grid->addWidget(m_sarf, 2, 3);
    grid->addWidget(label(u"Cari Adı"_s, m_cari), 3, 2);
    grid->addWidget(m_cari, 3, 3);
    // The condition group spans all four filter rows in its own column.
    grid->addWidget(conditions, 0, 4, 4, 1);
    grid->addWidget(label(u"Gruplandır"_s, m_grup), 0, 5);
    grid->addWidget(m_grup, 1, 5);
    grid->addWidget(m_sorgula, 2, 5, 2, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return panel;
}

QWidget* TFrm_Envanter::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"komutlar"_s);
    panel->setMinimumWidth(130);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_hareket = commandButton(*panel, "btnUrunHareket", u"Ürün\nHareket"_s);
    // Without an opener the button stays disabled, and urunHareket checks again before calling it.
    m_hareket->setEnabled(static_cast<bool>(m_openMovements));
    connect(m_hareket, &QPushButton::clicked, this, &TFrm_Envanter::urunHareket);
    buttons->addWidget(m_hareket);
    QPushButton* columns = commandButton(*panel, "btnKolonGosterGizle", u"Kolon Göster\nGizle"_s);
    connect(columns, &QPushButton::clicked, this, [this] {
        ui::showColumnChooser(ui::column_chooser_caller::stokDurumRaporu, *m_grid, this);
    });
    buttons->addWidget(columns);
    QPushButton* print = commandButton(*panel, "btnYazdir", u"Yazdır"_s);
    connect(print, &QPushButton::clicked, this, &TFrm_Envanter::yazdir);
    buttons->addWidget(print);
    QPushButton* design = commandButton(*panel, "btnCiktiTasarla", u"Çıktı Tasarla"_s);
    connect(design, &QPushButton::clicked, this, [this] {
        // The filter line is built before designList and lives until the lambda returns, so it
        // covers the whole design session.
        const reports::PrintedFilter filter(filterText());
        reports::designList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                            reports::ListForm::StockStatus, this);
    });
    buttons->addWidget(design);
    buttons->addStretch(1);
    QPushButton* exportButton = commandButton(*panel, "btnExcelAktar", u"Excel'e Aktar >>"_s);
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ui::exportGridWithDialog(*m_grid, this); });
    buttons->addWidget(exportButton);
    QPushButton* close = commandButton(*panel, "btnKapat", u"KAPAT"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    return panel;
}

void TFrm_Envanter::buildGrid() {
    m_grid->setObjectName(u"cxGrid1"_s);
    const data::NumberFormat* money = &m_company.para_ondalik_format;
    const data::NumberFormat* quantity = &m_company.miktar_ondalik_format;
    const auto column = [](const char* field, const QString& caption, int width,
                           const data::NumberFormat* format = nullptr,
                           ui::GridBand band = ui::GridBand::Middle) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = caption;
        result.width = width;
        result.numberFormat = format;
        result.band = band;
        return result;
    };
    const ui::GridBand left = ui::GridBand::Left;
    const ui::GridBand right = ui::GridBand::Right;
    // The field names must match the statement's result columns; the Left and Right bands keep
    // code, name, balance, unit and overall balance fixed at the edges while the middle scrolls.
    m_grid->setColumns({
        column("STOK_KODU", u"Ürün Kodu"_s, 110, nullptr, left),
        column("STOK_ADI", u"Ürün Adı"_s, 230, nullptr, left),
        column("DEPO_ADI", u"Depo"_s, 120),
        column("SARFYERI", u"Sarf Yeri"_s, 120),
        column("BARKOD", u"Barkod"_s, 110),
        column("URETICI_KODU", u"Üretici Kodu"_s, 100),
        column("RAF", u"Raf"_s, 70),
        column("MARKA", u"Marka"_s, 100),
        column("MODEL", u"Model"_s, 90),
        column("ALIS_FIYAT", u"Alış Fiyatı"_s, 90, money),
        column("SATIS_FIYAT", u"Satış Fiyatı"_s, 90, money),
        column("PR_NAME", u"Ürün Grubu"_s, 120),
        column("TGIRIS", u"Giriş"_s, 80, quantity),
        column("TCIKIS", u"Çıkış"_s, 80, quantity),
        column("MINIMUM", u"Minimum Miktar"_s, 90),
        column("MAKSIMUM", u"Maksimum Miktar"_s, 90),
        column("IHTIYAC", u"İhtiyac Miktarı"_s, 90),
        column("MEVCUT", u"Mevcut"_s, 90, quantity, right),
        column("BIRIM", u"Birim"_s, 60, nullptr, right),
        column("GMEVCUT", u"Genel Mevcut"_s, 90, nullptr, right),
    });
    m_grid->setGroupByBoxVisible(true);
    m_grid->setFilterRowVisible(false);
    m_grid->setIncrementalSearch(true);
    m_grid->setEnterMovesToNextCell(true);
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setDataset(&Tbl_Stok_Liste);
    // Until the first query the grid shows the product grouping, which has no warehouse or
    // place-of-use column.
    showGroupingColumns(reports::StockStatusFilter::UrunlereGore);
}

void TFrm_Envanter::showGroupingColumns(int grup) {
    using F = reports::StockStatusFilter;
    // Exactly one of the two columns shows for its own grouping: grup 2 shows "Depo" and hides
    // "Sarf Yeri", grup 1 hides both.
    m_grid->setColumnVisible(m_grid->columnIndex(u"DEPO_ADI"_s), grup == F::DepolaraGore);
    m_grid->setColumnVisible(m_grid->columnIndex(u"SARFYERI"_s), grup == F::SarfYerineGore);
}

reports::StockStatusFilter TFrm_Envanter::filter() const {
    reports::StockStatusFilter result;
    result.urunKodu = m_urunKodu->text();
    result.barkod = m_barkod->text();
    result.urunAdi = m_urunAdi->text();
    result.raf = m_raf->text();
    result.ftarih = dateOf(*m_ftarih);
    result.etarih = dateOf(*m_etarih);
    result.urunGrup = keyOf(*m_urunGrup);
    result.depoId = keyOf(*m_depo);
    result.sarfId = keyOf(*m_sarf);
    result.cariId = keyOf(*m_cari);
    result.grup = m_grup->currentData().toInt();
    // checkedId() is -1 when no button is checked; max turns that into 0, "Tüm Ürünler".
    result.diger = std::max(0, m_diger->checkedId());
    return result;
}

void TFrm_Envanter::sorgula() {
    const reports::StockStatusFilter record = filter();
    // The dataset is closed before its statement and parameters are replaced.
    Tbl_Stok_Liste.close();
    const data::BoundSelect select = reports::stockStatusSelect(record);
    Tbl_Stok_Liste.setSelectSql(select.sql);
    // Each parameter is bound by the name the statement uses, so typed texts and keys never enter
    // the SQL text.
    for (auto it = select.params.begin(); it != select.params.end(); ++it)
        Tbl_Stok_Liste.setParam(it.key(), it.value());
    // The columns follow the grouping of this query, not the combo's later changes.
    showGroupingColumns(record.grup);
    // Summing the lines of a date range over a large company takes a while: the screen
    // stays painted and "Vazgeç" stops the statement, while its commands wait.
    m_querying = true;
    // A QPointer, because the focused widget may be gone by the time the guard restores focus.
    const QPointer<QWidget> focused = focusWidget();
    for (QWidget* part : {m_filters, m_commands, static_cast<QWidget*>(m_grid)})
        part->setEnabled(false);
    // The guard runs on every exit, including a rethrown error, so the panels are always enabled
    // again and m_querying cleared.
    const auto ready = qScopeGuard([this, focused] {
        for (QWidget* part : {m_filters, m_commands, static_cast<QWidget*>(m_grid)})
            part->setEnabled(true);
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        m_querying = false;
    });
    try {
        // The dataset hands its server work to waitOnServer, which shows the waiting message over
        // this dialog on Tr_List's connection while it runs.
        Tbl_Stok_Liste.open([this](const std::function<void()>& work) {
            ui::waitOnServer(m_company.Tr_List.connection(), u"Stok durumu hesaplanıyor..."_s, this,
                             work);
        });
    } catch (const db::Error& error) {
        // A refused query leaves the result closed and the grid empty; the error box says
        // why, and the filters stay as typed. Stopped with "Vazgeç", it needs no box.
        Tbl_Stok_Liste.close();
        // Only a cancellation is swallowed; any other database error goes on to the caller after
        // the close.
        if (!error.isCancellation())
            throw;
    } catch (...) {
        // Any other exception also leaves the dataset closed before it is rethrown.
        Tbl_Stok_Liste.close();
        throw;
    }
}

void TFrm_Envanter::urunHareket() {
    // Nothing to show before a query or for an empty result.
    if (!m_openMovements || !Tbl_Stok_Liste.isOpen() || Tbl_Stok_Liste.isEmpty())
        return;
    // The current grid row's code and name are passed on; in a grouped result that is the row's
    // card, whatever its warehouse or place of use.
    m_openMovements(Tbl_Stok_Liste.text(u"STOK_KODU"_s), Tbl_Stok_Liste.text(u"STOK_ADI"_s), this);
}

QString TFrm_Envanter::filterText() const {
    using reports::shownText;
    // No checked button gives an empty "Durum" text.
    const QAbstractButton* condition = m_diger->checkedButton();
    // Each pair is a caption and the text the editor shows, so the printed line matches the screen
    // rather than the bound values.
    return reports::filterLine({
        {u"Tarih"_s, reports::dateRangeText(shownText(*m_ftarih), shownText(*m_etarih))},
        {u"Ürün Kodu"_s, shownText(*m_urunKodu)},
        {u"Barkod"_s, shownText(*m_barkod)},
        {u"Ürün Adı"_s, shownText(*m_urunAdi)},
        {u"Raf"_s, shownText(*m_raf)},
        {u"Ürün Grubu"_s, shownText(*m_urunGrup)},
        {u"Depo"_s, shownText(*m_depo)},
        {u"Sarf Yeri"_s, shownText(*m_sarf)},
        {u"Cari Adı"_s, shownText(*m_cari)},
        {u"Gruplandır"_s, shownText(*m_grup)},
        {u"Durum"_s, condition ? condition->text() : QString()},
    });
}

void TFrm_Envanter::yazdir() {
    // The filter line lives until the preview returns, so the printed report can read it.
    const reports::PrintedFilter filter(filterText());
    reports::previewList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                         reports::ListForm::StockStatus, this);
}

void TFrm_Envanter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Window-system shows, such as restoring from minimized, and any show after the first skip the
    // setup below.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    // Index 0 is "Ürünlere Göre", matching the columns buildGrid left visible.
    m_grup->setCurrentIndex(0);
    ui::restoreGridLayout(*m_grid, layoutFileName()); // skipped while Shift is held
    // The focus starts in the first filter, the product code.
    m_urunKodu->setFocus(Qt::OtherFocusReason);
}

bool TFrm_Envanter::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Only key presses on widgets of this window are handled; anything else goes to QDialog
    // unchanged.
    if (event->type() != QEvent::KeyPress || !widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc with a modifier is left to the focused widget.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    // Delete on one of the four lookups selects the empty first entry and is consumed; on any
    // other widget it passes through.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        for (QComboBox* lookup : {m_urunGrup, m_depo, m_sarf, m_cari})
            if (watched == lookup) {
                lookup->setCurrentIndex(0);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Envanter::done(int result) {
    // A close asked for during a query is dropped, not deferred; the user must close again
    // afterwards.
    if (m_querying)
        return; // closes once the statement has ended or been stopped
    // The layout store clears the grid's filter first, also while Shift is held.
    ui::saveGridLayout(*m_grid, layoutFileName());
    Tbl_Stok_Liste.close();
    // The report variables stop being answered from this screen's date filter once it closes.
    reports::setMarked(reports::ReportSource::StockStatus, false);
    QDialog::done(result);
}
