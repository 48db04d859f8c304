/*
 * Builds the stock movement list, one row per document line: filter widgets that hold their own
 * values, a grid over ISLEM_SATIR lines whose column layout the frame keeps in a file, and a
 * command column. With no bound filter record, filter() reads the widgets directly each time a
 * search runs. The look-up combos are filled once, on the first non-spontaneous show. A stock set
 * with presetStock() before that show is put into the code and name fields and searched at once.
 * Lot columns join the grid only for a company that follows lots, and done() closes the look-up
 * lists.
 */
#include "documents/tfrm_hareket.h"

#include "data/tfrm_datamodule.h"
#include "documents/filter_date_edit.h"
#include "lots/lot_tracking.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/tfrm_kolon_ayarla.h"
#include "ui/work_area_placement.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The program's command buttons are a little taller than Qt's own.
QPushButton* tall(QPushButton* button) {
    button->setMinimumHeight(30);
    return button;
}

// A plain combo, empty until openLookups() fills it on the first show; the Giriş/Çıkış combo gets
// fixed entries instead.
QComboBox* lookupCombo(QWidget& parent, const char* objectName) {
    auto* combo = new QComboBox(&parent);
    combo->setObjectName(QString::fromLatin1(objectName));
    return combo;
}

// Fills a look-up from its list: an empty entry first (nothing chosen), then one entry per
// row, showing `display` and holding `key`.
void fillLookup(QComboBox& combo, db::Dataset& list, const QString& key, const QString& display) {
    // Clearing first keeps a second fill from doubling the entries; the leading empty entry
    // carries no data, which chosenKey() reads as nothing chosen.
    combo.clear();
    combo.addItem(QString());
    // Closing and reopening re-reads the table, and fetchAll() lets recordCount() cover every row.
    list.close();
    list.open();
    list.fetchAll();
    // Columns are found by name once; the key differs per list, e.g. stok_grup is keyed by PR_ID
    // and the others by ID.
    const int keyColumn = list.fieldIndex(key);
    const int displayColumn = list.fieldIndex(display);
    for (int row = 0; row < list.recordCount(); ++row)
        combo.addItem(list.value(row, displayColumn).toString(), list.value(row, keyColumn));
}

// Both the empty first entry and "Tümü" carry no usable value and give nullopt; "Ürün Çıkış" holds
// 2 and gives 2.
std::optional<qint64> chosenKey(const QComboBox& combo) {
    const QVariant key = combo.currentData();
    if (!key.isValid() || key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

// Here both 1 and 2 read as a transfer and give EVET; null, 0 and any other value give HAYIR.
QString transferText(const QVariant& value) {
    const qint64 transfer = value.isNull() ? 0 : value.toLongLong();
    return transfer == 1 || transfer == 2 ? QStringLiteral("EVET") : QStringLiteral("HAYIR");
}

// 1 and 2 name the direction; null or any other value leaves the cell empty.
QString directionText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.toLongLong()) {
    case 1:
        return QStringLiteral("Ürün Giriş");
    case 2:
        return QStringLiteral("Ürün Çıkış");
    default:
        return {};
    }
}

} // namespace

// m_dates is initialised after m_frame and answers the reports from the two date editors' current
// values, not from a record.
TFrm_Hareket::TFrm_Hareket(TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , Tbl_Stok_Liste(company.Tr_List)
    , m_islemTipleri(company.Tr_List)
    , m_depolar(company.Tr_List)
    , m_sarfYerleri(company.Tr_List)
    , m_stokGruplari(company.Tr_List)
    , m_frame(*this, Tbl_Stok_Liste,
              {.layoutFile = layoutFileName(),
               // Nothing saved elsewhere re-reads it; its own commands do.
               .openList = std::nullopt,
               .columnChooserCaller = ui::column_chooser_caller::stokHareket,
               .windowKind = ui::WindowKind::FixedCloseBox,
               .enter = ui::EnterKey::SearchesInFilters,
               .escape = ui::EscapeKey::ClosesFromEveryControl,
               .refusedSearch = ui::RefusedSearch::LeavesListClosed})
    , m_dates(reports::ReportSource::MovementList,
              [this] { return std::pair(m_ftarih->value(), m_etarih->value()); }) {
    setObjectName(QStringLiteral("TFrm_Hareket"));
    setWindowTitle(QStringLiteral("Ürün Hareket Listesi"));
    // Over the whole work area of the desktop, frame included.
    ui::fillWorkArea(*this);

    Tbl_Stok_Liste.setObjectName(QStringLiteral("Tbl_Stok_Liste"));
    // Nothing is changed through the list; a line is only deleted, by its key.
    Tbl_Stok_Liste.setCanModify(false);
    // Keyed on ISLEM_SATIR, so Sil deletes one line of a document, not the whole document.
    Tbl_Stok_Liste.setUpdateTable(QStringLiteral("ISLEM_SATIR"), QStringLiteral("ID"));
    Tbl_Stok_Liste.setDeleteSql(QStringLiteral("DELETE FROM ISLEM_SATIR WHERE ID = :OLD_ID"));
    m_islemTipleri.setObjectName(QStringLiteral("Tbl_Islem_Tipi_Lkp"));
    // The four look-up lists are only given their statements here; fillLookup() opens them on the
    // first show.
    m_islemTipleri.setSelectSql(QStringLiteral("select * from islem_tipi"));
    m_depolar.setObjectName(QStringLiteral("Tbl_Depo_Lkp"));
    m_depolar.setSelectSql(QStringLiteral("SELECT * from depo"));
    m_sarfYerleri.setObjectName(QStringLiteral("Tbl_SarfYeri_Lkp"));
    m_sarfYerleri.setSelectSql(QStringLiteral("select * from sarf_yeri"));
    m_stokGruplari.setObjectName(QStringLiteral("Tbl_Stok_Grup_Lkp"));
    m_stokGruplari.setSelectSql(QStringLiteral("select * from stok_grup"));

    QLabel* heading =
        m_frame.heading(QStringLiteral("ÜRÜN HAREKET LİSTESİ"), QStringLiteral("baslik"));
    QWidget* filters = buildFilters();
    buildGrid();
    QWidget* commands = buildCommands();
    // setKeyboardOrder() needs every filter widget and both filter buttons, so it follows
    // buildFilters().
    setKeyboardOrder();
    m_frame.setSearch([this] { sorgula(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(filters);
    auto* body = new QHBoxLayout;
    body->addWidget(grid(), 1);
    body->addWidget(commands);
    layout->addLayout(body, 1);

    // Delete on a look-up chooses nothing.
    for (QComboBox* lookup : {m_islemTipi, m_depo, m_sarfYeri, m_urunGrup})
        lookup->installEventFilter(this);
}

// The list goes before the grid (members before children): the grid lets go of it.
TFrm_Hareket::~TFrm_Hareket() = default;

// The frame saves and restores the grid's column layout under this name.
QString TFrm_Hareket::layoutFileName() {
    return QStringLiteral("\\Ayarlar\\Hareket");
}

// Only stored: showEvent uses it on the first show, so it must be called before the dialog is
// shown to take effect.
void TFrm_Hareket::presetStock(const QString& stokKodu, const QString& stokAdi) {
    m_presetStock = std::pair(stokKodu, stokAdi);
}

QWidget* TFrm_Hareket::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("filtreler"));
    using F = documents::MovementListFilter;
    // Each text filter takes no more characters than the matching MovementListFilter width.
    m_evrakNo = m_frame.filterEdit(*panel, QStringLiteral("edEvrakNo"), F::evrakNoLength);
    m_islemTipi = lookupCombo(*panel, "cbIslemTipi");
    m_ftarih = new documents::FilterDateEdit(panel);
    m_ftarih->setObjectName(QStringLiteral("deFTarih"));
    m_etarih = new documents::FilterDateEdit(panel);
    m_etarih->setObjectName(QStringLiteral("deETarih"));
    m_cari = m_frame.filterEdit(*panel, QStringLiteral("edCari"), F::cariLength);
    m_depo = lookupCombo(*panel, "cbDepo");
    m_sarfYeri = lookupCombo(*panel, "cbSarfYeri");
    m_girisCikis = lookupCombo(*panel, "cbGirisCikis");
    // Giriş and Çıkış carry 1 and 2, and "Tümü" carries an empty QVariant, so the preselected
    // third entry filters no direction. This combo has no empty first entry and gets no Delete
    // handling.
    m_girisCikis->addItem(QStringLiteral("Ürün Giriş"), 1);
    m_girisCikis->addItem(QStringLiteral("Ürün Çıkış"), 2);
    m_girisCikis->addItem(QStringLiteral("Tümü"), QVariant());
    m_girisCikis->setCurrentIndex(2);
    m_urunKodu = m_frame.filterEdit(*panel, QStringLiteral("edUrunKodu"), F::urunKoduLength);
    m_urunAdi = m_frame.filterEdit(*panel, QStringLiteral("edUrunAdi"), F::urunAdiLength);
    m_urunGrup = lookupCombo(*panel, "cbUrunGrup");

    // Enter in a look-up or a date searches too.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_islemTipi, m_ftarih, m_etarih, m_depo,
                                                           m_sarfYeri, m_girisCikis, m_urunGrup})
        m_frame.addFilter(editor);
    // Sorgula and Temizle sit in column 6 and end the tab chain set in setKeyboardOrder().
    m_sorgula = tall(m_frame.command(*panel, QStringLiteral("btnSorgula"),
                                     QStringLiteral("Sorgula"), this, &TFrm_Hareket::sorgula));
    m_temizle = tall(m_frame.command(*panel, QStringLiteral("btnTemizle"),
                                     QStringLiteral("Temizle"), this, &TFrm_Hareket::temizle));

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    const auto slash = [panel] { return new QLabel(QStringLiteral("/"), panel); };
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Evrak No and the operation type share the first row, split by a slash like the two dates
    // below.
    auto* number = new QHBoxLayout;
    number->addWidget(m_evrakNo, 1);
    number->addWidget(slash());
    number->addWidget(m_islemTipi, 1);
    grid->addWidget(label(QStringLiteral("Evrak No "), m_evrakNo), 0, 0);
    grid->addLayout(number, 0, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_ftarih, 1);
    dates->addWidget(slash());
    dates->addWidget(m_etarih, 1);
    grid->addWidget(label(QStringLiteral("Evrak Tarihi"), m_ftarih), 1, 0);
    grid->addLayout(dates, 1, 1);
    grid->addWidget(label(QStringLiteral("Cari Hesap"), m_cari), 2, 0);
    grid->addWidget(m_cari, 2, 1);
    grid->addWidget(label(QStringLiteral("Depo"), m_depo), 0, 2);
    grid->addWidget(m_depo, 0, 3);
    grid->addWidget(label(QStringLiteral("Sarf Yeri"), m_sarfYeri), 1, 2);
    grid->addWidget(m_sarfYeri, 1, 3);
    grid->addWidget(label(QStringLiteral("Giriş/Çıkış"), m_girisCikis), 2, 2);
    grid->addWidget(m_girisCikis, 2, 3);
    grid->addWidget(label(QStringLiteral("Ürün Kodu "), m_urunKodu), 0, 4);
    grid->addWidget(m_urunKodu, 0, 5);
    grid->addWidget(label(QStringLiteral("Ürün Adı"), m_urunAdi), 1, 4);
    grid->addWidget(m_urunAdi, 1, 5);
    grid->addWidget(label(QStringLiteral("Ürün Grubu"), m_urunGrup), 2, 4);
    grid->addWidget(m_urunGrup, 2, 5);
    grid->addWidget(m_sorgula, 0, 6);
    grid->addWidget(m_temizle, 1, 6);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    // Editor columns share spare width 3:2:3; the label columns and the button column keep their
    // natural width.
    grid->setColumnStretch(5, 3);
    return panel;
}

// The criteria as the screen shows them, look-ups by name and the two dates as one range, for the
// printed list's filter line.
QString TFrm_Hareket::filterText() const {
    using reports::shownText;
    return reports::filterLine({
        {QStringLiteral("Evrak No"), shownText(*m_evrakNo)},
        {QStringLiteral("İşlem Tipi"), shownText(*m_islemTipi)},
        {QStringLiteral("Evrak Tarihi"),
         reports::dateRangeText(shownText(*m_ftarih), shownText(*m_etarih))},
        {QStringLiteral("Cari Hesap"), shownText(*m_cari)},
        {QStringLiteral("Depo"), shownText(*m_depo)},
        {QStringLiteral("Sarf Yeri"), shownText(*m_sarfYeri)},
        {QStringLiteral("Giriş/Çıkış"), shownText(*m_girisCikis)},
        {QStringLiteral("Ürün Kodu"), shownText(*m_urunKodu)},
        {QStringLiteral("Ürün Adı"), shownText(*m_urunAdi)},
        {QStringLiteral("Ürün Grubu"), shownText(*m_urunGrup)},
    });
}

QWidget* TFrm_Hareket::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("komutlar"));
    // Creates a frame command on the panel that calls the given member function, made tall like
    // the rest.
    const auto add = [this, panel](const QString& objectName, const QString& caption,
                                   void (TFrm_Hareket::*command)()) {
        return tall(m_frame.command(*panel, objectName, caption, this, command));
    };
    auto* buttons = new QVBoxLayout(panel);
    panel->setMinimumWidth(130);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(
        add(QStringLiteral("btnDuzenle"), QStringLiteral("Düzenle"), &TFrm_Hareket::duzenle));
    buttons->addWidget(
        add(QStringLiteral("btnKopyala"), QStringLiteral("Kopyala"), &TFrm_Hareket::kopyala));
    buttons->addWidget(
        add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), &TFrm_Hareket::incele));
    buttons->addWidget(add(QStringLiteral("btnSil"), QStringLiteral("Sil"), &TFrm_Hareket::sil));
    buttons->addStretch(1);
    // The column chooser and the export act on the grid through the frame.
    buttons->addWidget(tall(m_frame.columnChooserButton(
        *panel, QStringLiteral("btnKolonGosterGizle"), QStringLiteral("Kolon Göster/Gizle"))));
    buttons->addWidget(tall(m_frame.exportButton(*panel, QStringLiteral("btnExcelAktar"),
                                                 QStringLiteral("Excel'e Aktar >>"))));
    buttons->addWidget(
        add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), &TFrm_Hareket::yazdir));
    QPushButton* design = tall(
        m_frame.button(*panel, QStringLiteral("btnCiktiTasarla"), QStringLiteral("Çıktı Tasarla")));
    // Built from the filters at the moment of the click, the printed filter lives until designList
    // returns.
    connect(design, &QPushButton::clicked, this, [this] {
        const reports::PrintedFilter filter(filterText());
        reports::designList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                            reports::ListForm::MovementList, this);
    });
    buttons->addWidget(design);
    buttons->addWidget(
        tall(m_frame.closeButton(*panel, QStringLiteral("btnKapat"), QStringLiteral("KAPAT"))));
    return panel;
}

void TFrm_Hareket::buildGrid() {
    ui::DataGrid& listGrid = *grid();
    // The columns hold pointers to the company's number formats, not copies.
    const data::NumberFormat* money = &m_company.para_ondalik_format;
    const data::NumberFormat* quantity = &m_company.miktar_ondalik_format;
    // A number format is set only where one is given: MIKTAR takes the quantity format, FIYAT and
    // TUTAR the money format.
    const auto column = [](const char* field, const QString& caption, int width,
                           const data::NumberFormat* format = nullptr) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = caption;
        result.width = width;
        result.numberFormat = format;
        return result;
    };
    // left() moves a column into the left band; EVRAK_NO, TARIH and SAAT go there.
    const auto left = [](ui::GridColumn c) {
        c.band = ui::GridBand::Left;
        return c;
    };
    ui::GridColumn transfer = column("TRANSFER", QStringLiteral("Transfer"), 70);
    transfer.formatText = transferText;
    // The barcode column is in the list but starts hidden.
    ui::GridColumn barkod = column("BARKOD", QStringLiteral("Barkod"), 110);
    barkod.visible = false;
    ui::GridColumn direction = column("GIRIS_CIKIS", QStringLiteral("Giriş/Çıkış"), 90);
    direction.formatText = directionText;
    // The direction stays in sight at the right edge while the other columns scroll.
    direction.band = ui::GridBand::Right;
    std::vector<ui::GridColumn> columns{
        left(column("EVRAK_NO", QStringLiteral("Evrak No"), 140)),
        left(column("TARIH", QStringLiteral("Evrak Tarihi"), 85)),
        left(column("SAAT", QStringLiteral("Saat"), 65)),
        column("STOK_KODU", QStringLiteral("Ürün Kodu"), 110),
        column("STOK_ADI", QStringLiteral("Ürün Adı"), 220),
        column("MIKTAR", QStringLiteral("Miktar"), 80, quantity),
        column("BIRIM", QStringLiteral("Birim"), 60),
        column("FIYAT", QStringLiteral("Birim Fiyat"), 90, money),
        column("TUTAR", QStringLiteral("Tutar"), 100, money),
        transfer,
        column("TRANSFERDEPO", QStringLiteral("Transfer Depo"), 110),
        column("UNVANI", QStringLiteral("Cari Hesap"), 180),
        column("DEPO_ADI", QStringLiteral("Depo"), 110),
        column("SARFYERI", QStringLiteral("Sarf Yeri"), 110),
        barkod,
        column("URETICI_KODU", QStringLiteral("Üretici Kodu"), 100),
        column("URETICI", QStringLiteral("Üretici"), 110),
        column("MARKA", QStringLiteral("Marka"), 100),
        column("MODEL", QStringLiteral("Model"), 100),
        column("OZELKOD1", QStringLiteral("Özel Alan 1"), 100),
        column("OZELKOD2", QStringLiteral("Özel Alan 2"), 100),
        column("OZELKOD3", QStringLiteral("Özel Alan 3"), 100),
        column("STOK_TIPI", QStringLiteral("Ürün Tipi"), 100),
        column("PR_NAME", QStringLiteral("Ürün Grubu"), 120),
        column("RAF", QStringLiteral("Raf"), 70),
        column("GOZ", QStringLiteral("Göz"), 60),
        column("ISLEM_TIPI", QStringLiteral("İşlem Tipi"), 110),
        column("TESLIM_EDEN", QStringLiteral("Teslim Eden"), 120),
        column("TESLIM_ALAN", QStringLiteral("Teslim Alan"), 120),
        column("GONDERIM_TARIHI", QStringLiteral("Gönderim Tarihi"), 95),
        column("TESLIM_TARIHI", QStringLiteral("Teslim Tarihi"), 95),
        column("TESLIM_SEKLI", QStringLiteral("Teslim Şekli"), 100),
        column("TESLIM_YERI", QStringLiteral("Teslim Yeri"), 150),
        column("NOTLAR", QStringLiteral("Notlar"), 200),
        direction,
    };
    // A company that follows lots sees each line's lot beside its unit. The columns are not
    // there at all otherwise, so a layout saved before the company followed lots holds
    // nothing about them and they show once it does.
    if (lots::companyTracksLots(m_company.Tr_List)) {
        // BIRIM is always among the columns built above, so the iterator is valid; with BIRIM at
        // index 6, LOT_NO lands at 7, SON_KULLANMA at 8 and FIYAT moves to 9.
        const auto afterUnit =
            std::find_if(columns.begin(), columns.end(), [](const ui::GridColumn& c) {
                return c.field == QStringLiteral("BIRIM");
            });
        columns.insert(afterUnit + 1, {column("LOT_NO", QStringLiteral("Lot No"), 100),
                                       column("SON_KULLANMA", QStringLiteral("Son Kullanma"), 90)});
    }
    listGrid.setColumns(std::move(columns));
    listGrid.setGroupByBoxVisible(false);
    listGrid.setFilterRowVisible(false);
    // Incremental search is on here, unlike the document list; keyboard insert and delete stay
    // off, so a line goes only through Sil.
    listGrid.setIncrementalSearch(true);
    listGrid.setKeyboardInsertDelete(false);
    listGrid.setGridLines(ui::GridLines::Horizontal);
}

// Chains each widget to the next: 13 widgets give 12 setTabOrder calls, from Evrak No through the
// look-ups and fields to Sorgula and Temizle.
void TFrm_Hareket::setKeyboardOrder() {
    QWidget* const order[] = {m_evrakNo,  m_islemTipi, m_ftarih,     m_etarih,   m_cari,
                              m_depo,     m_sarfYeri,  m_girisCikis, m_urunKodu, m_urunAdi,
                              m_urunGrup, m_sorgula,   m_temizle};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Each fill re-reads its table; the product group look-up is keyed by PR_ID, the value its filter
// field takes.
void TFrm_Hareket::openLookups() {
    fillLookup(*m_islemTipi, m_islemTipleri, QStringLiteral("ID"), QStringLiteral("ISLEM_TIPI"));
    fillLookup(*m_depo, m_depolar, QStringLiteral("ID"), QStringLiteral("DEPO_ADI"));
    fillLookup(*m_sarfYeri, m_sarfYerleri, QStringLiteral("ID"), QStringLiteral("SARFYERI"));
    fillLookup(*m_urunGrup, m_stokGruplari, QStringLiteral("PR_ID"), QStringLiteral("PR_NAME"));
}

// Reads the widgets as they stand: empty texts pass as empty strings and an unchosen look-up as
// nullopt. The direction is narrowed to int only when one is chosen.
documents::MovementListFilter TFrm_Hareket::filter() const {
    documents::MovementListFilter result;
    result.evrakNo = m_evrakNo->text();
    result.islemTipiId = chosenKey(*m_islemTipi);
    result.ftarih = m_ftarih->value();
    result.etarih = m_etarih->value();
    result.cari = m_cari->text();
    result.depoId = chosenKey(*m_depo);
    result.sarfId = chosenKey(*m_sarfYeri);
    if (const std::optional<qint64> direction = chosenKey(*m_girisCikis))
        result.girisCikis = static_cast<int>(*direction);
    result.urunKodu = m_urunKodu->text();
    result.urunAdi = m_urunAdi->text();
    result.urunGrup = chosenKey(*m_urunGrup);
    return result;
}

void TFrm_Hareket::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows the window system makes, such as a restore from minimised, are skipped, and so is
    // every show after the first, so the look-ups are filled and the preset stock searched only
    // once.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    // The frame has restored the layout and put the focus into "Evrak No " by now.
    openLookups();
    if (m_presetStock) {
        m_urunKodu->setText(m_presetStock->first);
        m_urunAdi->setText(m_presetStock->second);
        // The preset search runs after openLookups(), so the look-ups are filled by then; the code
        // and name fields carry the preset stock into filter().
        sorgula();
    }
}

// Delete on any watched combo picks index 0, the empty entry fillLookup() put first, and the key
// goes no further; only the four look-ups are watched.
bool TFrm_Hareket::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* lookup = qobject_cast<QComboBox*>(watched);
        if (lookup && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            lookup->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The combos keep the entries fillLookup() copied into them, so closing the lists leaves them as
// they are on screen.
void TFrm_Hareket::done(int result) {
    // The frame stores the layout and closes the list itself.
    m_islemTipleri.close();
    m_depolar.close();
    m_sarfYerleri.close();
    m_stokGruplari.close();
    QDialog::done(result);
}
