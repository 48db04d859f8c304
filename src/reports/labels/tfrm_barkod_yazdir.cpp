/*
 * Runs the "Barkod Yazdır" label screen, which has two pages. One is a product list searched
 * through LabelSearch; the other is an editable queue grid bound to the company's shared
 * Tbl_Barkod dataset. The transfer commands send stock cards or a document's lines to
 * reports::queueLabels, which inserts them outside the dataset, and each transfer then re-reads
 * the queue so that the new rows show. Edits typed into the queue are committed with
 * commitRetaining after every post through a connection made in the constructor and cut in the
 * destructor. Every command that re-reads, prints, exports or closes first posts any pending queue
 * edit through postQueueEdit.
 */
#include "reports/labels/tfrm_barkod_yazdir.h"

#include "data/messages.h"
#include "data/shipped_reports.h"
#include "data/tfrm_datamodule.h"
#include "db/decimal.h"
#include "db/error.h"
#include "lots/gs1_scan.h"
#include "reports/labels/document_labels.h"
#include "reports/labels/label_queue.h"
#include "reports/labels/receipt_chooser.h"
#include "reports/templates/template_screen.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/lookup_combo_filler.h"
#include "ui/scan_field.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.windowKind = ui::WindowKind::CloseBox;
    options.enter = ui::EnterKey::SearchesInFilters;
    // A cell editor of the queue takes Esc first; elsewhere Esc closes the screen.
    options.escape = ui::EscapeKey::ControlsFirst;
    // RefusedSearch::LeavesListClosed is the frame option chosen for a refused search.
    options.refusedSearch = ui::RefusedSearch::LeavesListClosed;
    return options;
}

void showInformation(const QString& text) {
    data::showMessage(
        {QStringLiteral("Bilgi"), text, data::MessageIcon::Information, data::MessageButtons::Ok});
}

// Returns the same button so the call can wrap a button-creating call inline.
QPushButton* tall(QPushButton* button) {
    button->setMinimumHeight(32);
    return button;
}

} // namespace

TFrm_Barkod_Yazdir::TFrm_Barkod_Yazdir(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company)
    , Tbl_Stok_Liste(company.Tr_List)
    , Tbl_Kategori(company.Tr_List)
    , m_frame(*this, Tbl_Stok_Liste, frameOptions()) {
    setObjectName(QStringLiteral("TFrm_Barkod_Yazdir"));
    setWindowTitle(QStringLiteral("Barkod Yazdır"));
    resize(1100, 660);

    Tbl_Stok_Liste.setObjectName(QStringLiteral("Tbl_Stok_Liste"));
    Tbl_Stok_Liste.setCanModify(false);
    // The list is read-only here, but its rows are tied to STOK by ID.
    Tbl_Stok_Liste.setUpdateTable(QStringLiteral("STOK"), QStringLiteral("ID"));
    Tbl_Kategori.setObjectName(QStringLiteral("Tbl_Kategori"));
    Tbl_Kategori.setSelectSql(QStringLiteral("select * from stok_grup"));

    QLabel* heading = m_frame.heading(QStringLiteral("BARKOD YAZDIR"), QStringLiteral("baslik"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("sayfalar"));
    m_pages->addTab(buildProductPage(), QStringLiteral("Ürün Listesi"));
    m_pages->addTab(buildQueuePage(), QStringLiteral("Barkod Yazdır"));
    // The search hook is set only after buildProductPage has created the filter boxes it reads.
    m_frame.setSearch([this] { sorgula(); });

    QPushButton* kapat =
        tall(m_frame.closeButton(*this, QStringLiteral("btnKapat"), QStringLiteral("KAPAT")));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(kapat);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    // This call must follow buildProductPage, since it fills the m_kategori combo created there.
    fillCategories();
    // The queue as the database holds it now; its edits are kept as soon as a row is left.
    reports::rereadLabelQueue(m_company);
    // Each post on the queue, from a grid edit or from postQueueEdit, is committed retaining, so
    // the transaction and the open dataset stay in use.
    m_commitQueueEdits = connect(&m_company.Tbl_Barkod, &db::Dataset::afterPost, this,
                                 [this] { m_company.Tr_Edit1.commitRetaining(); });
    m_pages->setCurrentIndex(UrunListesi);
}

TFrm_Barkod_Yazdir::~TFrm_Barkod_Yazdir() {
    // Tbl_Barkod belongs to the company and outlives this screen, so the commit link is cut at the
    // very start of destruction.
    disconnect(m_commitQueueEdits);
}

QWidget* TFrm_Barkod_Yazdir::buildProductPage() {
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("urunListesi"));
    // buildSearch runs before buildProductGrid so the filter widgets exist when the frame is set
    // up further.
    QWidget* search = buildSearch(*page);
    buildProductGrid();

    const auto command = [this, page](const char* objectName, const QString& caption,
                                      void (TFrm_Barkod_Yazdir::*action)()) {
        QPushButton* button =
            m_frame.command(*page, QString::fromLatin1(objectName), caption, this, action);
        // At 64 pixels the transfer buttons fit their three-line captions.
        button->setMinimumHeight(64);
        return button;
    };
    auto* commands = new QVBoxLayout;
    commands->addWidget(command("btnSeciliUrunuAktar",
                                QStringLiteral("Barkod Listesine\nSeçili Ürünü\nAktar >>"),
                                &TFrm_Barkod_Yazdir::seciliUrunuAktar));
    commands->addWidget(command("btnTumUrunleriAktar",
                                QStringLiteral("Barkod Listesine\nTüm Ürünleri\nAktar >>"),
                                &TFrm_Barkod_Yazdir::tumUrunleriAktar));
    commands->addSpacing(16);
    commands->addWidget(tall(m_frame.command(*page, QStringLiteral("btnBelgedenAktar"),
                                             QStringLiteral("Belgeden Aktar"), this,
                                             &TFrm_Barkod_Yazdir::belgedenAktar)));
    commands->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(&m_frame.grid(), 1);
    body->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(search);
    layout->addLayout(body, 1);
    return page;
}

QWidget* TFrm_Barkod_Yazdir::buildSearch(QWidget& page) {
    auto* panel = new QWidget(&page);
    panel->setObjectName(QStringLiteral("sorgu"));
    using S = reports::LabelSearch;
    m_barkod = m_frame.filterEdit(*panel, QStringLiteral("edBarkod"), S::stokKoduLength);
    // A carton's GS1 code scanned here looks for its product.
    m_barkod->setMaxLength(lots::gs1ScanLength);
    ui::acceptScannerSeparators(*m_barkod);
    m_urunAdi = m_frame.filterEdit(*panel, QStringLiteral("edUrunAdi"), S::stokAdiLength);
    m_kategori = new QComboBox(panel);
    m_kategori->setObjectName(QStringLiteral("cbKategori"));
    m_kategori->installEventFilter(this); // Delete clears it
    m_frame.addFilter(m_kategori);

    auto* ordering = new QGroupBox(QStringLiteral("Sıralama"), panel);
    ordering->setObjectName(QStringLiteral("rgSiralama"));
    auto* orderingRow = new QHBoxLayout(ordering);
    m_sirala = new QButtonGroup(this);
    for (const auto& [id, caption] :
         {std::pair{S::BarkodKodunaGore, QStringLiteral("Barkod Koduna  Göre")},
          std::pair{S::UrunAdinaGore, QStringLiteral("Ürün Adına Göre")}}) {
        auto* radio = new QRadioButton(caption, ordering);
        // The object names carry the choice number, as in rbSirala1 and rbSirala2.
        radio->setObjectName(QStringLiteral("rbSirala%1").arg(id));
        m_sirala->addButton(radio, id);
        orderingRow->addWidget(radio);
        radio->installEventFilter(this); // Delete clears the choice: the list comes unordered
    }
    // The starting choice matches LabelSearch's default ordering.
    m_sirala->button(S::BarkodKodunaGore)->setChecked(true);

    QPushButton* sorgula =
        tall(m_frame.command(*panel, QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                             &TFrm_Barkod_Yazdir::sorgula));
    sorgula->setMinimumWidth(110);

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("Barkod"), m_barkod), 0, 0);
    grid->addWidget(m_barkod, 0, 1);
    grid->addWidget(label(QStringLiteral("Ürün Adı "), m_urunAdi), 1, 0);
    grid->addWidget(m_urunAdi, 1, 1);
    grid->addWidget(label(QStringLiteral("Kategori"), m_kategori), 2, 0);
    grid->addWidget(m_kategori, 2, 1);
    // The ordering group spans the first two rows of the third column, with Sorgula below it
    // beside the category.
    grid->addWidget(ordering, 0, 2, 2, 1);
    grid->addWidget(sorgula, 2, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

void TFrm_Barkod_Yazdir::buildProductGrid() {
    // Both price columns are formatted with the company's money decimal format.
    const data::NumberFormat* money = &m_company.para_ondalik_format;
    const auto column = [](const char* field, const QString& caption, int width,
                           const data::NumberFormat* format = nullptr) {
        return ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width, format);
    };
    ui::DataGrid& grid = m_frame.grid();
    grid.setColumns({
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 260),
        column("BARKOD", QStringLiteral("Barkod"), 130),
        column("STOK_KODU", QStringLiteral("Stok Kodu"), 110),
        column("PR_NAME", QStringLiteral("Kategori"), 130),
        column("ALIS_FIYAT", QStringLiteral("Alış Fiyatı"), 90, money),
        column("SATIS_FIYAT", QStringLiteral("Satış Fiyatı"), 90, money),
    });
    grid.setGroupByBoxVisible(false);
    grid.setFilterRowVisible(false);
    // "Tüm Ürünleri Aktar" queues the cards in the order the list shows them: the order
    // the search chose.
    grid.setSortingEnabled(false);
    // The product list is only read, so keyboard insert and delete are turned off.
    grid.setKeyboardInsertDelete(false);
    grid.setIncrementalSearch(true);
}

QWidget* TFrm_Barkod_Yazdir::buildQueuePage() {
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("barkodYazdir"));
    auto* title = new QLabel(QStringLiteral("BARKOD ETİKET LİSTESİ"), page);
    title->setObjectName(QStringLiteral("baslikEtiketListesi"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // buildQueueGrid must run first, because the layout below places m_queueGrid, which stays null
    // until it is built.
    buildQueueGrid(*page);

    const auto command = [this, page](const char* objectName, const QString& caption,
                                      void (TFrm_Barkod_Yazdir::*action)()) {
        // Unlike the product page's three-line buttons, these use the standard 32-pixel height.
        return tall(m_frame.command(*page, QString::fromLatin1(objectName), caption, this, action));
    };
    auto* commands = new QVBoxLayout;
    commands->addWidget(command("btnSeciliUrunuSil", QStringLiteral("Seçili Ürünü Sil"),
                                &TFrm_Barkod_Yazdir::seciliUrunuSil));
    commands->addWidget(command("btnTumUrunleriSil", QStringLiteral("Tüm Ürünleri Sil"),
                                &TFrm_Barkod_Yazdir::tumUrunleriSil));
    commands->addSpacing(12);
    commands->addWidget(
        command("btnKayitAra", QStringLiteral("Kayıt Ara"), &TFrm_Barkod_Yazdir::kayitAra));
    commands->addWidget(command("btnFiltrelemeIptal", QStringLiteral("Filtreleme İptal"),
                                &TFrm_Barkod_Yazdir::filtrelemeIptal));
    commands->addWidget(command("btnSiralamaIptal", QStringLiteral("Sıralama İptal"),
                                &TFrm_Barkod_Yazdir::siralamaIptal));
    commands->addWidget(
        command("btnExcelAktar", QStringLiteral("Excel'e Aktar"), &TFrm_Barkod_Yazdir::excelAktar));
    commands->addStretch(1);
    QPushButton* print = tall(m_frame.button(*page, QStringLiteral("btnBarkodEtiketYazdir"),
                                             QStringLiteral("Barkod Etiket Yazdır")));
    // The print button is made with m_frame.button and linked here rather than through
    // m_frame.command.
    connect(print, &QPushButton::clicked, this, &TFrm_Barkod_Yazdir::barkodEtiketYazdir);
    commands->addWidget(print);

    auto* body = new QHBoxLayout;
    body->addWidget(m_queueGrid, 1);
    body->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    return page;
}

void TFrm_Barkod_Yazdir::buildQueueGrid(QWidget& page) {
    m_queueGrid = new ui::DataGrid(&page);
    m_queueGrid->setObjectName(QStringLiteral("cxGridBarkod"));
    // The card's own columns are shown only: the cursor passes over them to the texts and
    // copies typed here.
    const auto column = [](const char* field, const QString& caption, int width, bool editable) {
        ui::GridColumn result =
            ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width);
        result.editable = editable;
        // One flag sets both properties, so the cursor never lands on a column it cannot edit.
        result.focusable = editable;
        return result;
    };
    ui::GridColumn copies = column("BASIM_ADEDI", QStringLiteral("Basım Adedi"), 90, true);
    // The ",0" format shows a whole number with thousands grouping, so 1500 shows as 1,500 in the
    // usual C locale.
    copies.displayFormat = QStringLiteral(",0");
    copies.alignment = Qt::AlignHCenter;
    copies.highlighted = true;
    // The copies stay in sight at the right edge while the texts scroll.
    copies.band = ui::GridBand::Right;
    // A negative Decimal is refused with a db::Error. Zero, or a value of any other type, passes
    // this check.
    copies.check = [](const QVariant& value) {
        if (value.metaType() == QMetaType::fromType<db::Decimal>() &&
            value.value<db::Decimal>().isNegative())
            throw db::Error(QStringLiteral("Basım adedi eksi bir sayı olamaz."));
    };
    m_queueGrid->setDataset(&m_company.Tbl_Barkod);
    m_queueGrid->setColumns({
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 220, false),
        column("BARKOD", QStringLiteral("Barkod"), 120, false),
        column("STOK_KODU", QStringLiteral("Stok Kodu"), 90, false),
        column("OZELALAN1", QStringLiteral("Özel Alan 1"), 100, true),
        column("OZELALAN2", QStringLiteral("Özel Alan 2"), 100, true),
        column("OZELALAN3", QStringLiteral("Özel Alan 3"), 100, true),
        copies,
    });
    // The footer counts the rows under the product name and sums the copies to print.
    m_queueGrid->setFooterSummaries({
        {QStringLiteral("STOK_ADI"), ui::SummaryKind::Count, QStringLiteral("Satır : ,0")},
        {QStringLiteral("BASIM_ADEDI"), ui::SummaryKind::Sum, QStringLiteral(",0")},
    });
    m_queueGrid->setGroupByBoxVisible(false);
    m_queueGrid->setFilterRowVisible(true);
    // The placeholder is set only when the name column's filter editor is a QLineEdit.
    if (auto* prompt =
            qobject_cast<QLineEdit*>(m_queueGrid->filterEditor(QStringLiteral("STOK_ADI"))))
        prompt->setPlaceholderText(QStringLiteral("Ürün arama için tıklayınız ..."));
    // Unlike the product list, the queue can be sorted by its headers, and "Sıralama İptal" takes
    // that back.
    m_queueGrid->setSortingEnabled(true);
    m_queueGrid->setEnterMovesToNextCell(true);
    // A row typed in by hand would have no stock card to label.
    m_queueGrid->setKeyboardInsertDelete(false);
}

void TFrm_Barkod_Yazdir::fillCategories() {
    // The combo is filled from Tbl_Kategori with PR_ID as each entry's data and PR_NAME as its
    // text, with an empty choice offered.
    ui::fillLookupComboAfresh(*m_kategori, Tbl_Kategori, QStringLiteral("PR_ID"),
                              QStringLiteral("PR_NAME"), ui::EmptyChoice::Offered);
}

reports::LabelSearch TFrm_Barkod_Yazdir::search() const {
    reports::LabelSearch result;
    // gs1SearchText turns the typed or scanned text into the search string for the barcode field.
    result.stokKodu = lots::gs1SearchText(m_barkod->text());
    result.stokAdi = m_urunAdi->text();
    // An entry whose data is invalid or NULL, such as an empty choice, means no category.
    if (const QVariant group = m_kategori->currentData(); group.isValid() && !group.isNull())
        result.grupId = group.toLongLong();
    const int checked = m_sirala->checkedId();
    // checkedId() is -1 when no radio is checked, for example after Delete cleared them, and that
    // becomes NoOrder.
    result.sirala = checked < 0 ? reports::LabelSearch::NoOrder : checked;
    return result;
}

bool TFrm_Barkod_Yazdir::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Delete clears the field; with Shift or any other modifier the key goes on
        // as usual.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            if (watched == m_kategori) {
                // Index 0 is the combo's first entry, so Delete selects that entry.
                m_kategori->setCurrentIndex(0);
                return true;
            }
            if (m_sirala->buttons().contains(qobject_cast<QAbstractButton*>(watched))) {
                clearOrdering();
                // Returning true keeps the Delete key from also reaching the radio button.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Barkod_Yazdir::clearOrdering() {
    // An exclusive group always keeps one choice: it lets go only while not exclusive.
    m_sirala->setExclusive(false);
    for (QAbstractButton* radio : m_sirala->buttons())
        radio->setChecked(false);
    // Turning exclusivity back on right away restores one-choice behaviour for the user's next
    // click.
    m_sirala->setExclusive(true);
}

void TFrm_Barkod_Yazdir::sorgula() {
    m_frame.search(reports::labelSearchSelect(search()));
}

bool TFrm_Barkod_Yazdir::hasProducts() const {
    return Tbl_Stok_Liste.isOpen() && !Tbl_Stok_Liste.isEmpty();
}

void TFrm_Barkod_Yazdir::postQueueEdit() {
    // The cell editor's text first goes into the dataset. Posting then fires afterPost, which
    // commits it retaining, and a value the database refuses throws from post.
    m_queueGrid->commitPendingEdit();
    db::Dataset& queue = m_company.Tbl_Barkod;
    if (queue.state() == db::Dataset::State::Edit || queue.state() == db::Dataset::State::Insert)
        queue.post();
}

void TFrm_Barkod_Yazdir::transferDone() {
    // queueLabels inserts through its own statement, so the dataset has to be re-read before the
    // new rows appear.
    reports::rereadLabelQueue(m_company);
    showInformation(QStringLiteral("Aktarım Tamamlandı."));
}

void TFrm_Barkod_Yazdir::seciliUrunuAktar() {
    postQueueEdit();
    // Leaves the screen on the product page, so more cards can be sent one at a time.
    reports::rereadLabelQueue(m_company);
    if (!hasProducts())
        return;
    // One copy of the current card, with no lot and no expiry date.
    reports::queueLabels(m_company, {{Tbl_Stok_Liste.value(QStringLiteral("ID")).toLongLong(), 1}});
    transferDone();
}

void TFrm_Barkod_Yazdir::tumUrunleriAktar() {
    if (!hasProducts())
        return;
    postQueueEdit();
    // Fetching every row first makes recordCount cover the whole result, not only the rows fetched
    // so far.
    Tbl_Stok_Liste.fetchAll();
    const int idColumn = Tbl_Stok_Liste.fieldIndex(QStringLiteral("ID"));
    std::vector<reports::LabelEntry> entries;
    entries.reserve(static_cast<std::size_t>(Tbl_Stok_Liste.recordCount()));
    for (int row = 0; row < Tbl_Stok_Liste.recordCount(); ++row)
        entries.push_back({Tbl_Stok_Liste.value(row, idColumn).toLongLong(), 1});
    reports::queueLabels(m_company, entries);
    transferDone();
    m_pages->setCurrentIndex(BarkodYazdir);
}

void TFrm_Barkod_Yazdir::belgedenAktar() {
    // When the chooser is cancelled, nothing is queued.
    if (const std::optional<qint64> receipt = reports::chooseReceipt(m_company, this))
        queueDocument(*receipt);
}

void TFrm_Barkod_Yazdir::queueDocument(qint64 islemId) {
    postQueueEdit();
    // The lines are read through the list transaction, so only a saved document's lines are found.
    const reports::DocumentLabels labels = reports::documentLabels(m_company.Tr_List, islemId);
    reports::queueLabels(m_company, labels.entries);
    // The queue is re-read even when there were no entries, and queueLabels does nothing in that
    // case.
    reports::rereadLabelQueue(m_company);
    QString text = labels.entries.empty() ? QStringLiteral("Belgede etiket basılacak satır yok.")
                                          : QStringLiteral("Aktarım Tamamlandı.");
    if (labels.skippedLines > 0)
        text += QStringLiteral("\nMiktarı 0 veya eksi olan %1 satır aktarılmadı.")
                    .arg(labels.skippedLines);
    showInformation(text);
    m_pages->setCurrentIndex(BarkodYazdir);
}

void TFrm_Barkod_Yazdir::seciliUrunuSil() {
    m_queueGrid->commitPendingEdit();
    // The cell text was committed into the row first, so cancel drops it, and nothing is posted
    // before the row is removed.
    m_company.Tbl_Barkod.cancel(); // the row goes, with any change typed into it
    reports::removeCurrentLabel(m_company);
}

void TFrm_Barkod_Yazdir::tumUrunleriSil() {
    m_queueGrid->commitPendingEdit();
    reports::emptyLabelQueue(m_company);
}

void TFrm_Barkod_Yazdir::kayitAra() {
    // The filter is cleared so the search starts over the whole queue, and the cursor moves to the
    // barcode filter box when the grid has one.
    m_queueGrid->clearFilter();
    if (QWidget* barkod = m_queueGrid->filterEditor(QStringLiteral("BARKOD")))
        barkod->setFocus(Qt::OtherFocusReason);
}

void TFrm_Barkod_Yazdir::filtrelemeIptal() {
    m_queueGrid->clearFilter();
}

void TFrm_Barkod_Yazdir::siralamaIptal() {
    m_queueGrid->clearSorting();
}

void TFrm_Barkod_Yazdir::barkodEtiketYazdir() {
    postQueueEdit();
    // The pending edit is posted first so the last value typed is in the queue when the template
    // screen opens.
    reports::showTemplateScreen(m_company, data::labelTemplatePlace, this);
}

void TFrm_Barkod_Yazdir::excelAktar() {
    postQueueEdit();
    // Posts first so the exported grid holds the last value typed.
    ui::exportGridWithDialog(*m_queueGrid, this);
}

void TFrm_Barkod_Yazdir::done(int result) {
    // What was typed into the queue is kept; a value the database refuses stops the close
    // with its message.
    postQueueEdit();
    // Closing clears the grid's filter and closes Tbl_Kategori. Tbl_Barkod stays with the company.
    m_queueGrid->clearFilter();
    Tbl_Kategori.close();
    QDialog::done(result);
}
