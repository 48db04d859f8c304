/*
 * Runs the stock count dialog over a transaction of its own. The constructor lays out a sheet
 * chooser, a barcode reader row, a grid over the sheet's lines and the command buttons, then
 * reopens the first open sheet the listing returns. openSheet() loads a sheet, gives only an open
 * sheet a LineCounter, redefines and refetches the lines dataset, and lets showState() enable the
 * commands that suit the sheet's state. Scanner reads and stock picker picks both end in
 * countStock(). Every change runs through committed(), which raises m_changing so the grid's
 * afterPost handler does not commit a change half done, and commits Tr_Sayim only once the whole
 * change has returned.
 */
#include "count/tfrm_sayim.h"

#include "count/count_print.h"
#include "data/messages.h"
#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "db/retaining_guard.h"
#include "db/statement.h"
#include "documents/tfrm_stok_sec.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/date_typing.h"
#include "ui/grid_export.h"
#include "ui/lookup_combo_filler.h"
#include "ui/modal_runner.h"
#include "ui/scan_field.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Scale that every counted amount is rescaled to before it reaches the counter, so a scanned 1 and
// a typed 0,5 both arrive with four decimals.
constexpr int quantityDecimals = 4;

// Combo text for a sheet: id, warehouse name, date as dd.MM.yyyy and state name. The description
// follows after a space only when it is not empty, so an undescribed sheet ends at the closing
// parenthesis.
QString sheetTitle(const count::Sheet& sheet) {
    QString title = u"%1 - %2 - %3 (%4)"_s.arg(QString::number(sheet.id), sheet.depoAdi,
                                               sheet.tarih.toString(u"dd.MM.yyyy"_s),
                                               count::stateName(sheet.state));
    if (!sheet.aciklama.isEmpty())
        title += u" "_s + sheet.aciklama;
    return title;
}

// Non-blocking wording for a caution: a warning icon with the single default button.
void warn(const QString& text) {
    data::showMessage({u"Uyarı"_s, text, data::MessageIcon::Warning});
}

// True only when the answer is Yes; any other answer counts as no, so the caller leaves the sheet
// untouched.
bool ask(const QString& text) {
    return data::showMessage({u"Dikkat"_s, text, data::MessageIcon::Warning,
                              data::MessageButtons::YesNo}) == data::MessageAnswer::Yes;
}

} // namespace

// Tr_Sayim is a transaction of the screen's own on the company database, and the lines dataset
// runs inside it. The barcode lookup reads through the company's list transaction instead, so
// looking up codes does no work in the count's transaction.
TFrm_Sayim::TFrm_Sayim(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , Tr_Sayim(company.IBDatabase)
    , Tbl_Sayim_Satir(Tr_Sayim)
    , m_lookup(company.Tr_List) {
    setObjectName(u"TFrm_Sayim"_s);
    setWindowTitle(u"Stok Sayımı"_s);

    // The sheet: an existing one, or a new one for a warehouse and a date.
    auto* sheetGroup = new QGroupBox(u" Sayım "_s, this);
    m_sheets = new QComboBox(sheetGroup);
    m_sheets->setObjectName(u"cb_sayim"_s);
    m_sheets->setMinimumContentsLength(40);
    m_depo = new QComboBox(sheetGroup);
    m_depo->setObjectName(u"cb_depo"_s);
    // A new sheet's date starts at today; DateTyping lets the date be typed as well as picked.
    m_tarih = new QDateEdit(QDate::currentDate(), sheetGroup);
    m_tarih->setObjectName(u"ed_tarih"_s);
    m_tarih->setDisplayFormat(u"dd.MM.yyyy"_s);
    m_tarih->setCalendarPopup(true);
    ui::DateTyping::install(*m_tarih);
    m_aciklama = new QLineEdit(sheetGroup);
    m_aciklama->setObjectName(u"ed_aciklama"_s);
    m_aciklama->setMaxLength(250);
    auto* yeni = new QPushButton(u"Yeni Sayım"_s, sheetGroup);
    yeni->setObjectName(u"bt_yeni"_s);
    // Buttons never become the dialog's default, so Enter is left to keyPressEvent and never
    // presses "Yeni Sayım" by accident.
    yeni->setAutoDefault(false);
    connect(yeni, &QPushButton::clicked, this, &TFrm_Sayim::yeniSayim);
    m_state = new QLabel(sheetGroup);
    m_state->setObjectName(u"lb_durum"_s);
    QFont bold = m_state->font();
    bold.setBold(true);
    m_state->setFont(bold);
    auto* sheetFields = new QGridLayout(sheetGroup);
    sheetFields->addWidget(ui::buddyLabel(u"Sayım :"_s, m_sheets, sheetGroup), 0, 0);
    sheetFields->addWidget(m_sheets, 0, 1, 1, 5);
    sheetFields->addWidget(ui::buddyLabel(u"Depo :"_s, m_depo, sheetGroup), 1, 0);
    sheetFields->addWidget(m_depo, 1, 1);
    sheetFields->addWidget(ui::buddyLabel(u"Sayım Tarihi :"_s, m_tarih, sheetGroup), 1, 2);
    sheetFields->addWidget(m_tarih, 1, 3);
    sheetFields->addWidget(ui::buddyLabel(u"Açıklama :"_s, m_aciklama, sheetGroup), 1, 4);
    sheetFields->addWidget(m_aciklama, 1, 5);
    sheetFields->addWidget(yeni, 1, 6);
    sheetFields->addWidget(m_state, 2, 0, 1, 7);
    sheetFields->setColumnStretch(5, 1);

    // The reader, as on the document screen.
    auto* readerGroup = new QGroupBox(u" Barkod Girişi "_s, this);
    m_code = new QLineEdit(readerGroup);
    m_code->setObjectName(u"ed_barkod"_s);
    ui::acceptScannerSeparators(*m_code);
    m_quantity = new QLineEdit(readerGroup);
    m_quantity->setObjectName(u"ed_miktar"_s);
    m_quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The reader's quantity starts at 1 in the company's quantity format, trimmed of padding;
    // oku() puts it back to 1 after every successful read.
    m_quantity->setText(company.miktar_ondalik_format.format(1).trimmed());
    m_quantity->setMaximumWidth(100);
    m_note = new QLabel(readerGroup);
    m_note->setObjectName(u"lb_not"_s);
    auto* readerFields = new QHBoxLayout(readerGroup);
    readerFields->addWidget(ui::buddyLabel(u"Barkod Kodu :"_s, m_code, readerGroup));
    readerFields->addWidget(m_code, 2);
    readerFields->addWidget(ui::buddyLabel(u"Miktar :"_s, m_quantity, readerGroup));
    readerFields->addWidget(m_quantity);
    readerFields->addWidget(m_note, 3);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(u"cxGrid1"_s);
    // The grid gets its columns and the lines dataset before any sheet is opened; openSheet()
    // later redefines the dataset under it.
    setUpGrid();

    // Makes a named command button that is never the default and runs the given member function on
    // click.
    const auto button = [this](const char* name, const QString& text,
                               void (TFrm_Sayim::*action)()) {
        auto* result = new QPushButton(text, this);
        result->setObjectName(QString::fromLatin1(name));
        result->setAutoDefault(false);
        connect(result, &QPushButton::clicked, this, action);
        return result;
    };
    m_urunEkle = button("bt_urun_ekle", u"F5 - Ürün Ekle"_s, &TFrm_Sayim::urunEkle);
    m_sayilmayan = button("bt_sayilmayan", u"Sayılmayanları Göster"_s, &TFrm_Sayim::sayilmayanlar);
    m_isle = button("bt_isle", u"Farkları İşle"_s, &TFrm_Sayim::farklariIsle);
    m_iptal = button("bt_iptal", u"İptal"_s, &TFrm_Sayim::iptal);
    m_bosListe = button("bt_bos_liste", u"Boş Sayım Listesi"_s, &TFrm_Sayim::bosListeYazdir);
    m_yazdir = button("bt_yazdir", u"Yazdır"_s, &TFrm_Sayim::yazdir);
    m_excel = button("bt_excel", u"Excel"_s, &TFrm_Sayim::excel);
    auto* kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"bt_kapat"_s);
    kapat->setAutoDefault(false);
    // Closing goes through reject(), the same path as Esc, so the destructor commits whatever is
    // still open in the transaction.
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    auto* commands = new QHBoxLayout;
    // Left group: the commands that change a sheet, enabled only for an open sheet. Right group:
    // printing, export and close.
    for (QPushButton* each : {m_urunEkle, m_sayilmayan, m_isle, m_iptal})
        commands->addWidget(each);
    commands->addStretch(1);
    for (QPushButton* each : {m_bosListe, m_yazdir, m_excel, kapat})
        commands->addWidget(each);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheetGroup);
    layout->addWidget(readerGroup);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);
    resize(980, 640);

    // A typed count is written at once, like every read.
    connect(&Tbl_Sayim_Satir, &db::Dataset::afterPost, this, [this] {
        // A change of its own commits once, when it is whole.
        if (!m_changing)
            Tr_Sayim.commitRetaining();
    });
    // activated is emitted only on a user's choice, so the setCurrentIndex calls in fillSheets()
    // and openSheet() never reopen a sheet by themselves.
    connect(m_sheets, &QComboBox::activated, this, &TFrm_Sayim::sheetChosen);

    // Warehouses are filled first so a new sheet can be created even when no sheet exists yet.
    fillWarehouses();
    // A count spans sittings: the newest open sheet is where the last one stopped.
    std::optional<qint64> newestOpen;
    for (const count::Sheet& each : count::listSheets(Tr_Sayim)) {
        if (each.state == count::SheetState::Open) {
            newestOpen = each.id;
            break;
        }
    }
    // With no open sheet, fillSheets() gets no id, the combo shows no current item and no sheet is
    // loaded.
    fillSheets(newestOpen);
    if (newestOpen)
        openSheet(*newestOpen);
    // Called even when nothing was opened, so the reader and the changing commands start disabled
    // until a sheet is chosen or created.
    showState();
}

// The grid is detached first so it no longer reads from a dataset being closed. The counter is
// dropped before the transaction it was made on ends, and a still active transaction is committed,
// not rolled back, so a count posted last is kept.
TFrm_Sayim::~TFrm_Sayim() {
    m_grid->setDataset(nullptr);
    Tbl_Sayim_Satir.close();
    m_counter.reset();
    m_lookup.close();
    if (Tr_Sayim.isActive())
        Tr_Sayim.commit();
}

// Rebuilds the grid's columns whenever a sheet opens; `countable` decides only whether the counted
// column accepts typing. The footer shows a row count under the code column and sums of the
// expected, counted and difference columns in the quantity format.
void TFrm_Sayim::setGridColumns(bool countable) {
    const auto column = [](const QString& field, const QString& caption, int width,
                           const data::NumberFormat* format = nullptr) {
        ui::GridColumn each;
        each.field = field;
        each.caption = caption;
        each.width = width;
        each.numberFormat = format;
        return each;
    };
    const data::NumberFormat* miktar = &m_company.miktar_ondalik_format;
    ui::GridColumn sayilan = column(u"MIKTAR"_s, u"Sayılan"_s, 90, miktar);
    // Typed counts go into an open sheet only.
    sayilan.editable = countable;
    ui::GridColumn id = column(u"ID"_s, u"ID"_s, 50);
    id.visible = false;
    m_grid->setColumns({column(u"STOK_KODU"_s, u"Ürün Kodu"_s, 110),
                        column(u"STOK_ADI"_s, u"Ürün Adı"_s, 0),
                        column(u"BARKOD"_s, u"Barkod"_s, 120), column(u"BIRIM"_s, u"Birim"_s, 60),
                        column(u"MEVCUT"_s, u"Mevcut"_s, 90, miktar), sayilan,
                        column(u"FARK"_s, u"Fark"_s, 90, miktar), id});
    // The sums use the same display format as the quantity cells, so a footer total reads like the
    // values above it.
    const QString sumFormat = miktar->displayFormat();
    m_grid->setFooterSummaries({{u"STOK_KODU"_s, ui::SummaryKind::Count, u"Satır: ,0"_s},
                                {u"MEVCUT"_s, ui::SummaryKind::Sum, sumFormat},
                                {u"MIKTAR"_s, ui::SummaryKind::Sum, sumFormat},
                                {u"FARK"_s, ui::SummaryKind::Sum, sumFormat}});
}

// Starts with editable columns; openSheet() narrows them for closed sheets.
void TFrm_Sayim::setUpGrid() {
    setGridColumns(true);
    m_grid->setFilterRowVisible(true);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setSortingEnabled(true);
    m_grid->setKeepRefusedEdits(true);
    // Grid keys do not insert or delete rows: lines are added only by countStock() and by the
    // uncounted command.
    m_grid->setKeyboardInsertDelete(false);
    m_grid->setDataset(&Tbl_Sayim_Satir);
}

// On opening, the focus goes to the code field so the first scan lands there.
void TFrm_Sayim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_code->setFocus(Qt::OtherFocusReason);
}

// Only a plain F5 opens the stock picker; F5 with a modifier goes to the dialog as usual.
void TFrm_Sayim::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        urunEkle();
        return;
    }
    // Enter reads in the reader's fields; elsewhere it does nothing (it never closes).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (m_code->hasFocus() || m_quantity->hasFocus())
            oku();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

// Fills the warehouse combo from a throwaway dataset on the screen's transaction, with no empty
// entry offered. When settings name no warehouse, the first one is chosen, or none if the list is
// empty. When the named warehouse is missing from the list, findData gives -1, nothing is chosen,
// and yeniSayim() then warns instead of creating a sheet.
void TFrm_Sayim::fillWarehouses() {
    db::Dataset warehouses(Tr_Sayim);
    warehouses.setSelectSql(u"select id, depo_adi from depo order by depo_adi, id"_s);
    ui::fillLookupComboAfresh(*m_depo, warehouses, u"ID"_s, u"DEPO_ADI"_s,
                              ui::EmptyChoice::NotOffered);
    // New documents start in the settings' warehouse: so does a new count.
    const QVariant preset =
        db::scalar(Tr_Sayim, u"select first 1 depo_id from tanimlar order by id"_s);
    m_depo->setCurrentIndex(preset.isNull() ? (m_depo->count() ? 0 : -1)
                                            : m_depo->findData(preset.toLongLong()));
}

// Rebuilds the list from scratch so new and closed sheets show their current titles. With no id,
// or an id no longer listed, nothing is selected.
void TFrm_Sayim::fillSheets(std::optional<qint64> current) {
    m_sheets->clear();
    for (const count::Sheet& each : count::listSheets(Tr_Sayim))
        m_sheets->addItem(sheetTitle(each), each.id);
    m_sheets->setCurrentIndex(current ? m_sheets->findData(*current) : -1);
}

// A cleared combo reports -1; that chooses nothing.
void TFrm_Sayim::sheetChosen(int index) {
    if (index < 0)
        return;
    openSheet(m_sheets->itemData(index).toLongLong());
}

// Reloads everything for one sheet: the sheet record, the counter, the dataset's definition,
// whether it may be modified, the grid's columns and every row.
void TFrm_Sayim::openSheet(qint64 sheetId) {
    // A count still being typed into the grid is kept before another sheet shows.
    if (Tbl_Sayim_Satir.isOpen() && Tbl_Sayim_Satir.state() != db::Dataset::State::Browse)
        Tbl_Sayim_Satir.post();
    // The old counter goes before the new sheet loads, so a counter never belongs to a sheet other
    // than m_sheet; a closed sheet is left with none.
    m_counter.reset();
    m_sheet = count::loadSheet(Tr_Sayim, sheetId);
    if (isOpenSheet())
        m_counter = std::make_unique<count::LineCounter>(Tr_Sayim, sheetId);
    // The dataset is redefined before it opens, and setCanModify and the columns follow the new
    // sheet's state before any row is shown.
    count::defineLinesDataset(Tbl_Sayim_Satir, sheetId);
    // A closed sheet is shown, printed and exported, but no longer changed.
    Tbl_Sayim_Satir.setCanModify(isOpenSheet());
    setGridColumns(isOpenSheet());
    Tbl_Sayim_Satir.open();
    // All rows are fetched so the footer sums cover the whole sheet and locate() in countStock()
    // can find any line.
    Tbl_Sayim_Satir.fetchAll();
    const int index = m_sheets->findData(sheetId);
    // Keeps the combo in step when the sheet was opened by code; an unlisted id selects nothing.
    if (index != m_sheets->currentIndex())
        m_sheets->setCurrentIndex(index);
    // A note left by a read on the previous sheet does not carry over.
    m_note->clear();
    showState();
}

// False with no sheet loaded as well as for an applied or cancelled one.
bool TFrm_Sayim::isOpenSheet() const {
    return m_sheet && m_sheet->state == count::SheetState::Open;
}

// Enables the reader and the changing commands for an open sheet only, and printing and export for
// any loaded sheet. For an applied sheet, the state line names the receipt and the issue it wrote,
// or says "fark yok" when it wrote neither.
void TFrm_Sayim::showState() {
    const bool open = isOpenSheet();
    for (QWidget* each : std::initializer_list<QWidget*>{m_code, m_quantity, m_urunEkle,
                                                         m_sayilmayan, m_isle, m_iptal})
        each->setEnabled(open);
    for (QWidget* each : std::initializer_list<QWidget*>{m_yazdir, m_bosListe, m_excel})
        each->setEnabled(m_sheet.has_value());
    if (!m_sheet) {
        m_state->setText(u"Yeni bir sayım başlatın ya da kayıtlı bir sayımı seçin."_s);
        return;
    }
    QString text = u"Sayım %1 · %2 · %3 · %4"_s.arg(QString::number(m_sheet->id), m_sheet->depoAdi,
                                                    m_sheet->tarih.toString(u"dd.MM.yyyy"_s),
                                                    count::stateName(m_sheet->state));
    if (m_sheet->state == count::SheetState::Applied) {
        QStringList documents;
        if (m_sheet->girisIslemId)
            documents << u"giriş fişi %1"_s.arg(*m_sheet->girisIslemId);
        if (m_sheet->cikisIslemId)
            documents << u"çıkış fişi %1"_s.arg(*m_sheet->cikisIslemId);
        text += documents.isEmpty() ? u" · fark yok"_s : u" · "_s + documents.join(u", "_s);
    }
    m_state->setText(text);
}

// The guard's commit is reached only when change() returns. On a throw, a row still being edited
// is cancelled and the exception goes on with the guard left uncommitted. The rollback of
// m_changing restores its earlier value on either path, so afterPost commits nothing while
// change() runs.
template <typename Change> void TFrm_Sayim::committed(Change change) {
    db::RetainingGuard work(Tr_Sayim);
    try {
        const QScopedValueRollback<bool> changing(m_changing, true);
        change();
    } catch (...) {
        // The row being typed goes with the rest of the change.
        if (Tbl_Sayim_Satir.state() != db::Dataset::State::Browse)
            Tbl_Sayim_Satir.cancel();
        throw;
    }
    work.commit();
}

// With no warehouse chosen it only warns. The new id is captured from inside committed(), so a
// failed create throws before the list is rebuilt or any sheet is opened. On success the new sheet
// is listed, selected and opened, the description is cleared for the next sheet, and the focus
// goes back to the scanner.
void TFrm_Sayim::yeniSayim() {
    if (m_depo->currentIndex() < 0) {
        warn(u"Sayılacak depoyu seçiniz !"_s);
        return;
    }
    qint64 id = 0;
    committed([&] {
        id = count::createSheet(Tr_Sayim, m_depo->currentData().toLongLong(), m_tarih->date(),
                                m_aciklama->text().trimmed());
    });
    fillSheets(id);
    openSheet(id);
    m_aciklama->clear();
    m_code->setFocus(Qt::OtherFocusReason);
}

// An empty field yields 0 rather than an error. Text that parseNumber rejects throws a db::Error
// quoting it, and oku() then keeps the code selected for a retry.
db::Decimal TFrm_Sayim::typedQuantity() const {
    const QString typed = m_quantity->text().trimmed();
    if (typed.isEmpty())
        return db::Decimal::fromInteger(0);
    const std::optional<db::Decimal> quantity = data::parseNumber(typed);
    if (!quantity)
        throw db::Error(u"'%1' geçerli bir miktar değil."_s.arg(typed));
    return *quantity;
}

// Does nothing without an open sheet and its counter. The amount is rescaled, then added inside
// one committed change. When add() returns no line id, this is the card's first count, so the line
// is appended and posted through the dataset. Otherwise the cursor moves to that line and only its
// row is reread. When the grid has no row with that id, the whole dataset is refreshed before
// locating it.
void TFrm_Sayim::countStock(qint64 stokId, const db::Decimal& quantity) {
    if (!isOpenSheet() || !m_counter)
        return;
    const db::Decimal amount = quantity.rescaled(quantityDecimals);
    committed([&] {
        const std::optional<qint64> lineId = m_counter->add(stokId, amount);
        if (!lineId) {
            // The card's first count: its row is added where the grid shows it.
            Tbl_Sayim_Satir.append();
            Tbl_Sayim_Satir.setValue(u"SAYIM_ID"_s, m_sheet->id);
            Tbl_Sayim_Satir.setValue(u"STOK_ID"_s, stokId);
            Tbl_Sayim_Satir.setValue(u"MIKTAR"_s, QVariant::fromValue(amount));
            Tbl_Sayim_Satir.post();
        } else if (Tbl_Sayim_Satir.locate(u"ID"_s, *lineId)) {
            Tbl_Sayim_Satir.refreshRow();
        } else {
            // Another copy counting the same sheet made the line.
            Tbl_Sayim_Satir.fullRefresh();
            Tbl_Sayim_Satir.locate(u"ID"_s, *lineId);
        }
    });
}

void TFrm_Sayim::oku() {
    if (!isOpenSheet())
        return;
    // The text is copied first because the field is cleared once the read has succeeded.
    const QString typed = m_code->text();
    // Whatever the read ends in, the focus is back in the code field for the next scan.
    const auto refocus = qScopeGuard([this] { m_code->setFocus(Qt::OtherFocusReason); });
    // Each read starts with the note back in the normal text colour; only a failed read turns it
    // dark red at the end.
    QPalette notePalette = m_note->palette();
    notePalette.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    m_note->setPalette(notePalette);
    m_note->clear();
    documents::BarcodeLookupResult result;
    try {
        // Only a found code counts. The typed quantity is multiplied by the match's multiplier: 2
        // typed with a multiplier of 12 counts 24. An invalid quantity throws here, after the
        // lookup.
        result = m_lookup.find(typed);
        if (result.outcome == documents::BarcodeOutcome::Found)
            countStock(result.match->stock.id, typedQuantity() * result.match->multiplier);
    } catch (...) {
        // The code stays, selected, to be read again once the cause is mended.
        m_code->selectAll();
        throw;
    }
    // Reached only without an exception, so a failed read leaves the code in place.
    m_code->clear();
    const QString code = documents::shownCode(typed, result);
    switch (result.outcome) {
    case documents::BarcodeOutcome::Empty:
        return;
    // countStock() left the cursor on the card's line, so the note shows its code, name and new
    // counted total read back from that row.
    case documents::BarcodeOutcome::Found:
        m_note->setText(u"%1 %2: %3"_s.arg(
            Tbl_Sayim_Satir.text(u"STOK_KODU"_s), Tbl_Sayim_Satir.text(u"STOK_ADI"_s),
            m_company.miktar_ondalik_format.format(Tbl_Sayim_Satir.value(u"MIKTAR"_s)).trimmed()));
        // Fields of a GS1 code the count does not take: the scan counted, a note says so.
        if (result.gs1 && !result.gs1->notes.isEmpty())
            m_note->setText(m_note->text() + u" - "_s + result.gs1->notes.join(u' '));
        // A quantity typed for one read (a case of 12) is not counted again for the next
        // scan; a read that counted nothing keeps it for the retry.
        m_quantity->setText(m_company.miktar_ondalik_format.format(1).trimmed());
        return;
    // Unknown, ambiguous and malformed codes fall through to a beep and a red note; the typed
    // quantity is kept for the retry.
    case documents::BarcodeOutcome::NotFound:
        m_note->setText(u"Barkod bulunamadı: %1"_s.arg(code));
        break;
    case documents::BarcodeOutcome::Ambiguous:
        m_note->setText(u"Barkod birden fazla ürüne ait: %1"_s.arg(code));
        break;
    case documents::BarcodeOutcome::Malformed:
        m_note->setText(result.gs1->error);
        break;
    }
    // A hand scanner reads on: a sound and a note, never a box to close.
    QApplication::beep();
    notePalette.setColor(QPalette::WindowText, Qt::darkRed);
    m_note->setPalette(notePalette);
}

// A new picker is made for each call. Each pick counts the picked card with the picker's quantity;
// the handler's third argument is not used.
void TFrm_Sayim::urunEkle() {
    if (!isOpenSheet())
        return;
    TFrm_Stok_Sec picker(m_master, m_company, this);
    picker.setPickHandler(
        [this](const documents::LineStock& stock, const db::Decimal& quantity,
               const std::optional<db::Decimal>&) { countStock(stock.id, quantity); });
    ui::runModal(picker);
}

// First adds a line, inside a committed change, for every card not yet counted, and refetches the
// grid so they show. If none remain, it only says so. If the user then declines, the added lines
// stay with no counted quantity. On Yes, they are set to 0 in a second committed change and shown
// again.
void TFrm_Sayim::sayilmayanlar() {
    if (!isOpenSheet())
        return;
    committed([&] { count::addUncountedLines(Tr_Sayim, m_sheet->id); });
    Tbl_Sayim_Satir.fullRefresh();
    Tbl_Sayim_Satir.fetchAll();
    const int uncounted = count::uncountedLineCount(Tr_Sayim, m_sheet->id);
    if (uncounted == 0) {
        data::showMessage({u"Bilgi"_s, u"Sayılmayan ürün yok."_s, data::MessageIcon::Information});
        return;
    }
    if (!ask(u"Sayılmayan %1 ürün listede. Bu ürünlerin sayılan miktarı 0 kabul edilsin mi ?"_s.arg(
            uncounted)))
        return;
    committed([&] { count::countUncountedAsZero(Tr_Sayim, m_sheet->id); });
    Tbl_Sayim_Satir.fullRefresh();
    Tbl_Sayim_Satir.fetchAll();
}

// A pending grid edit is posted first; its afterPost commits, since m_changing is false. Then
// every row is refetched and tallied. A row with no counted quantity is uncounted. A difference of
// 3 is a surplus and -2 a shortage, while 0 counts in neither. Only after a Yes are the
// differences applied.
void TFrm_Sayim::farklariIsle() {
    if (!isOpenSheet())
        return;
    if (Tbl_Sayim_Satir.state() != db::Dataset::State::Browse)
        Tbl_Sayim_Satir.post();
    Tbl_Sayim_Satir.fullRefresh();
    Tbl_Sayim_Satir.fetchAll();
    int surplus = 0;
    int shortage = 0;
    int uncounted = 0;
    const int fark = Tbl_Sayim_Satir.fieldIndex(u"FARK"_s);
    const int miktar = Tbl_Sayim_Satir.fieldIndex(u"MIKTAR"_s);
    for (int row = 0; row < Tbl_Sayim_Satir.recordCount(); ++row) {
        if (Tbl_Sayim_Satir.value(row, miktar).isNull()) {
            ++uncounted;
            continue;
        }
        const auto difference = Tbl_Sayim_Satir.value(row, fark).value<db::Decimal>();
        if (difference > db::Decimal::fromInteger(0))
            ++surplus;
        else if (difference < db::Decimal::fromInteger(0))
            ++shortage;
    }
    QString question = u"Sayım farkları işlenecek: %1 üründe fazla (giriş fişi), %2 üründe eksik "
                       u"(çıkış fişi)."_s.arg(surplus)
                           .arg(shortage);
    if (uncounted > 0)
        question += u" Sayılmayan %1 ürüne dokunulmaz."_s.arg(uncounted);
    question += u" Bundan sonra sayım değiştirilemez. Devam edilsin mi ?"_s;
    if (!ask(question))
        return;
    committed([&] { count::applyDifferences(Tr_Sayim, m_sheet->id); });
    // The id is taken before openSheet() replaces m_sheet. Reopening reloads the applied state,
    // drops the counter and locks the grid.
    const qint64 id = m_sheet->id;
    fillSheets(id);
    openSheet(id);
    data::showMessage({u"Bilgi"_s, u"Sayım farkları işlendi."_s, data::MessageIcon::Information});
}

// After a Yes, the sheet is cancelled and reopened the same way as after applying, so the grid and
// commands lock.
void TFrm_Sayim::iptal() {
    if (!isOpenSheet())
        return;
    if (!ask(u"Sayım iptal edilsin mi ? Hiçbir fiş yazılmaz ve sayım değiştirilemez."_s))
        return;
    committed([&] { count::cancelSheet(Tr_Sayim, m_sheet->id); });
    const qint64 id = m_sheet->id;
    fillSheets(id);
    openSheet(id);
}

// The filled form: counted quantities and differences of the shown sheet, for any state.
void TFrm_Sayim::yazdir() {
    if (!m_sheet)
        return;
    count::previewCountSheet(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tr_Sayim,
                             m_sheet->id, count::CountForm::Filled, this);
}

// The same preview in its paper form, for counting by hand.
void TFrm_Sayim::bosListeYazdir() {
    if (!m_sheet)
        return;
    count::previewCountSheet(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tr_Sayim,
                             m_sheet->id, count::CountForm::Paper, this);
}

// Exports the grid as it stands, with its filter and sorting, through the export dialog.
void TFrm_Sayim::excel() {
    if (!m_sheet)
        return;
    ui::exportGridWithDialog(*m_grid, this);
}
