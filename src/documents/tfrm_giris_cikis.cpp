/*
 * Builds the stock document list: a filter panel whose editors write straight into a one-row
 * filter record, a read-only result grid over ISLEM headers, and a column of command buttons, all
 * wired through a ListScreenFrame. The constructor first prepares the datasets. It then builds the
 * panel, the grid and the buttons in that order, opens the filter record and the two look-up
 * lists, and registers the report date callback. A search turns the record into a
 * DocumentListFilter through filter(). done() withdraws the callback and closes the record and the
 * look-ups before the dialog ends.
 */
#include "documents/tfrm_giris_cikis.h"

#include "data/tfrm_datamodule.h"
#include "documents/direction_filter_combo.h"
#include "reports/print/list_print.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/db_date_edit.h"
#include "ui/db_lookup_combo.h"
#include "ui/db_text_edit.h"
#include "ui/work_area_placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The filter record: one row of empty criteria, never written anywhere. Its fields carry
// the widths and types the editors take from them.
QString filterRecordSql() {
    // Firebird's rdb$database holds exactly one row, so this select gives one record whose every
    // field is null; DEPO_ID, ISLEM_TIPI and GIRIS_CIKIS are integers, which filter() reads back
    // as keys.
    return QStringLiteral("select cast(null as varchar(50) character set win1254) as evrak_no, "
                          "cast(null as date) as ftarih, cast(null as date) as etarih, "
                          "cast(null as varchar(200) character set win1254) as cari, "
                          "cast(null as integer) as depo_id, cast(null as integer) as islem_tipi, "
                          "cast(null as integer) as giris_cikis, "
                          "cast(null as varchar(200) character set win1254) as teslim_eden, "
                          "cast(null as varchar(200) character set win1254) as teslim_alan "
                          "from rdb$database");
}

// Shown text of the GIRIS_CIKIS column: 1 gives "Ürün Giriş", 2 gives "Ürün Çıkış", and null or
// any other value leaves the cell empty.
QString directionName(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.toInt()) {
    case 1:
        return QStringLiteral("Ürün Giriş");
    case 2:
        return QStringLiteral("Ürün Çıkış");
    default:
        return {};
    }
}

// A check box drawn as text, ticked for 1.
QString transferMark(const QVariant& value) {
    // Only exactly 1 ticks the box: null counts as unticked, and a 2 draws the same empty box as
    // 0.
    return !value.isNull() && value.toInt() == 1 ? QStringLiteral("\u2611")
                                                 : QStringLiteral("\u2610");
}

// The same mark in a spreadsheet, in the words the movement list shows.
QString transferWord(const QVariant& value) {
    // Null and any value but 1 export as HAYIR, so the spreadsheet agrees with the box drawn in
    // the grid.
    return !value.isNull() && value.toInt() == 1 ? QStringLiteral("EVET") : QStringLiteral("HAYIR");
}

// Drops the seconds, e.g. 14:05:33 shows as "14:05"; a null or unreadable time leaves the cell
// empty instead of showing a made-up hour.
QString hoursAndMinutes(const QVariant& value) {
    const QTime time = value.toTime();
    return value.isNull() || !time.isValid() ? QString() : time.toString(QStringLiteral("HH:mm"));
}

// Each \n becomes a space and each \r is dropped, so a Windows line break counts once:
// "Depo\r\nArka" shows as "Depo Arka"; null gives an empty cell.
QString onOneLine(const QVariant& value) {
    // A multi-line text keeps its lines; the row shows them one after the other.
    return value.isNull() ? QString() : value.toString().replace(u'\n', u' ').remove(u'\r');
}

} // namespace

// The frame is declared after the four datasets, so Tbl_Stok_Liste already exists when the frame
// takes it; every dataset works in the company's Tr_List transaction.
TFrm_Giris_Cikis::TFrm_Giris_Cikis(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                   QWidget* parent)
    : QDialog(parent)
    , m_master(master)
    , m_company(company)
    , Tbl_Sorgu(company.Tr_List)
    , Tbl_Stok_Liste(company.Tr_List)
    , m_depoLkp(company.Tr_List)
    , m_islemTipiLkp(company.Tr_List)
    // No layout file: the grid always shows its columns as built here.
    , m_frame(*this, Tbl_Stok_Liste,
              {.layoutFile = {},
               .openList = data::OpenList::DocumentList,
               .windowKind = ui::WindowKind::FixedCloseBox,
               .enter = ui::EnterKey::SearchesInFilters,
               .escape = ui::EscapeKey::ClosesFromEveryControl,
               .refusedSearch = ui::RefusedSearch::LeavesListClosed}) {
    setObjectName(QStringLiteral("TFrm_Giris_Cikis"));
    setWindowTitle(QStringLiteral("Ürün Giriş/Çıkış Listesi"));
    // Over the whole work area of the desktop, frame included.
    ui::fillWorkArea(*this);

    Tbl_Sorgu.setObjectName(QStringLiteral("Tbl_Sorgu"));
    // The filter record reads its one empty row from filterRecordSql(); it is opened only near the
    // end of the constructor, once the editors are bound.
    Tbl_Sorgu.setSelectSql(filterRecordSql());
    Tbl_Stok_Liste.setObjectName(QStringLiteral("Tbl_Stok_Liste"));
    // Rows are never changed here; a document is deleted by its key, and a re-read comes
    // back to the same document.
    Tbl_Stok_Liste.setCanModify(false);
    Tbl_Stok_Liste.setUpdateTable(QStringLiteral("ISLEM"), QStringLiteral("ID"));
    // The current row's ID fills :OLD_ID, so sil() deletes one ISLEM header by its key.
    Tbl_Stok_Liste.setDeleteSql(QStringLiteral("DELETE FROM\nISLEM\nWHERE\nID = :OLD_ID"));
    m_depoLkp.setObjectName(QStringLiteral("Tbl_Depo_Lkp"));
    // Both look-up lists read their whole tables; the combos show a name column and write the
    // chosen row's ID.
    m_depoLkp.setSelectSql(QStringLiteral("SELECT * from depo"));
    m_islemTipiLkp.setObjectName(QStringLiteral("Tbl_Islem_Tipi_Lkp"));
    m_islemTipiLkp.setSelectSql(QStringLiteral("select * from islem_tipi"));

    QLabel* heading =
        m_frame.heading(QStringLiteral("ÜRÜN GİRİŞ / ÇIKIŞ LİSTESİ"), QStringLiteral("baslik"));
    // buildFilters must run before the event filters are installed at the end of the constructor:
    // m_depo and m_islemTipi stay null until it creates them. buildGrid fills the frame's own
    // grid, which grid() then places in the body.
    QWidget* filters = buildFilters();
    buildGrid();
    QWidget* commands = buildCommands();
    // Hands the frame this screen's search, so a search the frame starts builds its statement from
    // this screen's filter record.
    m_frame.setSearch([this] { sorgula(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(filters);
    auto* body = new QHBoxLayout;
    // The grid takes all spare width; the command column keeps its own.
    body->addWidget(grid(), 1);
    body->addWidget(commands);
    layout->addLayout(body, 1);

    // The record is opened only after buildFilters has bound every editor to its fields, and then
    // stays in edit state for the life of the screen.
    openFilterRecord();
    m_depoLkp.open();
    m_islemTipiLkp.open();
    // Registered only after the filter record is open, so the callback never reads a closed
    // record; an empty FTARIH or ETARIH gives an invalid QDate.
    m_dateFilter.emplace(reports::ReportSource::DocumentList, [this] {
        return std::pair{Tbl_Sorgu.value(QStringLiteral("FTARIH")).toDate(),
                         Tbl_Sorgu.value(QStringLiteral("ETARIH")).toDate()};
    });

    // Delete on these two look-ups empties the criterion; see eventFilter. The direction combo and
    // the text editors are not watched.
    m_depo->installEventFilter(this);
    m_islemTipi->installEventFilter(this);
}

// The datasets go before the grid and the editors (members before children): those let
// go of them; the frame closes the list when the dialog finishes.
TFrm_Giris_Cikis::~TFrm_Giris_Cikis() = default;

void TFrm_Giris_Cikis::openFilterRecord() {
    // Starts empty, and stays in edit state: the editors write into it as the user types.
    Tbl_Sorgu.open();
    Tbl_Sorgu.edit();
}

QWidget* TFrm_Giris_Cikis::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("filtreler"));
    // Each helper creates an editor on the panel and binds it to a field of the filter record by
    // name, so what the user types lands in Tbl_Sorgu.
    const auto textEdit = [this, panel](const char* objectName, const char* field) {
        auto* edit = new ui::DbTextEdit(panel);
        edit->setObjectName(QString::fromLatin1(objectName));
        edit->bind(Tbl_Sorgu, QString::fromLatin1(field));
        return edit;
    };
    const auto dateEdit = [this, panel](const char* objectName, const char* field) {
        auto* edit = new ui::DbDateEdit(panel);
        edit->setObjectName(QString::fromLatin1(objectName));
        edit->bind(Tbl_Sorgu, QString::fromLatin1(field));
        return edit;
    };
    // The combo lists the rows of `list`, showing the `display` column and writing the chosen
    // row's ID into `field` of the filter record; e.g. picking a warehouse writes its ID into
    // DEPO_ID.
    const auto lookup = [this, panel](const char* objectName, const char* field, db::Dataset& list,
                                      const char* display) {
        auto* combo = new ui::DbLookupCombo(panel);
        combo->setObjectName(QString::fromLatin1(objectName));
        combo->setLookup(&list, QStringLiteral("ID"), QString::fromLatin1(display));
        combo->bind(&Tbl_Sorgu, QString::fromLatin1(field));
        return combo;
    };
    m_evrakNo = textEdit("edEvrakNo", "EVRAK_NO");
    m_ftarih = dateEdit("edFTarih", "FTARIH");
    m_etarih = dateEdit("edETarih", "ETARIH");
    m_cari = textEdit("edCari", "CARI");
    m_depo = lookup("cbDepo", "DEPO_ID", m_depoLkp, "DEPO_ADI");
    // Same name, two meanings: the filter field ISLEM_TIPI holds the chosen type's ID, while the
    // list's ISLEM_TIPI column is the name the combo shows.
    m_islemTipi = lookup("cbIslemTipi", "ISLEM_TIPI", m_islemTipiLkp, "ISLEM_TIPI");
    // The direction criterion uses its own combo class, bound to GIRIS_CIKIS like the others and
    // added to the frame's filters below.
    m_girisCikis = new documents::DirectionFilterCombo(panel);
    m_girisCikis->setObjectName(QStringLiteral("cbGirisCikis"));
    m_girisCikis->bind(Tbl_Sorgu, QStringLiteral("GIRIS_CIKIS"));
    m_teslimEden = textEdit("edTeslimEden", "TESLIM_EDEN");
    m_teslimAlan = textEdit("edTeslimAlan", "TESLIM_ALAN");
    // Enter in any of them searches; the first takes the focus when the screen shows.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_evrakNo, m_ftarih, m_etarih, m_cari, m_depo, m_islemTipi,
                                         m_girisCikis, m_teslimEden, m_teslimAlan})
        m_frame.addFilter(editor);
    // The frame creates the button on the panel and calls sorgula() when it is clicked.
    QPushButton* sorgula =
        m_frame.command(*panel, QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                        &TFrm_Giris_Cikis::sorgula);
    sorgula->setMinimumHeight(30);

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    // Three rows of label and editor pairs in columns 0–1, 2–3 and 4–5; the search button spans
    // all three rows in column 6.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("Evrak No "), m_evrakNo), 0, 0);
    grid->addWidget(m_evrakNo, 0, 1);
    grid->addWidget(label(QStringLiteral("Evrak Tarihi"), m_ftarih), 1, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_ftarih, 1);
    dates->addWidget(new QLabel(QStringLiteral("/"), panel));
    dates->addWidget(m_etarih, 1);
    grid->addLayout(dates, 1, 1);
    grid->addWidget(label(QStringLiteral("Cari Hesap"), m_cari), 2, 0);
    grid->addWidget(m_cari, 2, 1);
    grid->addWidget(label(QStringLiteral("Depo"), m_depo), 0, 2);
    grid->addWidget(m_depo, 0, 3);
    grid->addWidget(label(QStringLiteral("İşlem Tipi"), m_islemTipi), 1, 2);
    grid->addWidget(m_islemTipi, 1, 3);
    grid->addWidget(label(QStringLiteral("Giriş/Çıkış"), m_girisCikis), 2, 2);
    grid->addWidget(m_girisCikis, 2, 3);
    grid->addWidget(label(QStringLiteral("Teslim Eden"), m_teslimEden), 0, 4);
    grid->addWidget(m_teslimEden, 0, 5);
    grid->addWidget(label(QStringLiteral("Teslim Alan"), m_teslimAlan), 1, 4);
    grid->addWidget(m_teslimAlan, 1, 5);
    grid->addWidget(sorgula, 0, 6, 3, 1);
    // Only the editor columns grow, sharing spare width 3:2:2; the label columns keep their
    // natural width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    return panel;
}

// Each criterion appears as the screen shows it, so a look-up prints its name rather than its ID,
// and the two dates are joined into one range text.
QString TFrm_Giris_Cikis::filterText() const {
    using reports::shownText;
    return reports::filterLine({
        {QStringLiteral("Evrak No"), shownText(*m_evrakNo)},
        {QStringLiteral("Evrak Tarihi"),
         reports::dateRangeText(shownText(*m_ftarih), shownText(*m_etarih))},
        {QStringLiteral("Cari Hesap"), shownText(*m_cari)},
        {QStringLiteral("Depo"), shownText(*m_depo)},
        {QStringLiteral("İşlem Tipi"), shownText(*m_islemTipi)},
        {QStringLiteral("Giriş/Çıkış"), shownText(*m_girisCikis)},
        {QStringLiteral("Teslim Eden"), shownText(*m_teslimEden)},
        {QStringLiteral("Teslim Alan"), shownText(*m_teslimAlan)},
    });
}

QWidget* TFrm_Giris_Cikis::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("komutlar"));
    // tall() raises a button to 30 pixels; add() creates a frame command on the panel that calls
    // the given member function, then makes it tall.
    const auto tall = [](QPushButton* button) {
        button->setMinimumHeight(30);
        return button;
    };
    const auto add = [this, panel, tall](const char* objectName, const QString& caption,
                                         void (TFrm_Giris_Cikis::*command)()) {
        return tall(
            m_frame.command(*panel, QString::fromLatin1(objectName), caption, this, command));
    };
    // The document commands stack at the top; the stretch pushes the output and close buttons to
    // the bottom.
    auto* buttons = new QVBoxLayout(panel);
    panel->setMinimumWidth(130);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(add("btnKopyala", QStringLiteral("Kopyala"), &TFrm_Giris_Cikis::kopyala));
    buttons->addWidget(add("btnDuzenle", QStringLiteral("Düzenle"), &TFrm_Giris_Cikis::duzenle));
    buttons->addWidget(add("btnIncele", QStringLiteral("İncele"), &TFrm_Giris_Cikis::incele));
    buttons->addWidget(add("btnSil", QStringLiteral("Sil"), &TFrm_Giris_Cikis::sil));
    buttons->addStretch(1);
    buttons->addWidget(tall(m_frame.exportButton(*panel, QStringLiteral("btnExcelAktar"),
                                                 QStringLiteral("Excel'e Aktar >>"))));
    buttons->addWidget(add("btnYazdir", QStringLiteral("Yazdır"), &TFrm_Giris_Cikis::yazdir));
    QPushButton* design = tall(
        m_frame.button(*panel, QStringLiteral("btnCiktiTasarla"), QStringLiteral("Çıktı Tasarla")));
    connect(design, &QPushButton::clicked, this, [this] {
        // Built from the filters as shown at the moment of the click, the printed filter lives
        // until designList returns, so it covers exactly that call.
        const reports::PrintedFilter filter(filterText());
        reports::designList(TFrm_DataModule_Rapor::instance(), m_master, m_company, Tbl_Stok_Liste,
                            reports::ListForm::DocumentList, this);
    });
    buttons->addWidget(design);
    buttons->addWidget(
        tall(m_frame.closeButton(*panel, QStringLiteral("btnKapat"), QStringLiteral("KAPAT"))));
    return panel;
}

// column() starts from the frame's column for a field, caption and width and sets its band.
// shownAs() sets the grid's text for a value and exportedAs() sets the spreadsheet's, so TRANSFER
// shows a box but exports EVET or HAYIR.
void TFrm_Giris_Cikis::buildGrid() {
    const auto column = [](const char* field, const QString& caption, int width,
                           ui::GridBand band = ui::GridBand::Middle) {
        ui::GridColumn result =
            ui::ListScreenFrame::column(QString::fromLatin1(field), caption, width);
        result.band = band;
        return result;
    };
    const auto shownAs = [](ui::GridColumn result, QString (*text)(const QVariant&)) {
        result.formatText = text;
        return result;
    };
    const auto exportedAs = [](ui::GridColumn result, QString (*text)(const QVariant&)) {
        result.exportText = text;
        return result;
    };
    using ui::GridBand;
    ui::DataGrid& grid = m_frame.grid();
    // Evrak No, date and time sit in the left band and Giriş/Çıkış in the right; the columns
    // between them take the middle band.
    grid.setColumns({
        column("EVRAK_NO", QStringLiteral("Evrak No"), 140, GridBand::Left),
        column("TARIH", QStringLiteral("Evrak Tarihi"), 85, GridBand::Left),
        shownAs(column("SAAT", QStringLiteral("Saat"), 50, GridBand::Left), hoursAndMinutes),
        column("UNVANI", QStringLiteral("Cari Hesap"), 200),
        column("DEPO_ADI", QStringLiteral("Depo"), 110),
        exportedAs(shownAs(column("TRANSFER", QStringLiteral("Transfer"), 60), transferMark),
                   transferWord),
        column("TRANSFERDEPO", QStringLiteral("Transfer Depo"), 110),
        column("ISLEM_TIPI", QStringLiteral("İşlem Tipi"), 110),
        column("TESLIM_EDEN", QStringLiteral("Teslim Eden"), 120),
        column("TESLIM_ALAN", QStringLiteral("Teslim Alan"), 120),
        column("GONDERIM_TARIHI", QStringLiteral("Gönderim Tarihi"), 95),
        column("TESLIM_TARIHI", QStringLiteral("Teslim Tarihi"), 95),
        column("TESLIM_SEKLI", QStringLiteral("Teslim Şekli"), 100),
        shownAs(column("TESLIM_YERI", QStringLiteral("Teslim Yeri"), 150), onOneLine),
        shownAs(column("NOTLAR", QStringLiteral("Notlar"), 200), onOneLine),
        shownAs(column("GIRIS_CIKIS", QStringLiteral("Giriş/Çıkış"), 90, GridBand::Right),
                directionName),
    });
    // No group-by box and no filter row, so the criteria panel is the only way to narrow the list;
    // with keyboard insert and delete off, a row goes only through Sil.
    grid.setGroupByBoxVisible(false);
    grid.setFilterRowVisible(false);
    grid.setKeyboardInsertDelete(false);
    grid.setGridLines(ui::GridLines::Horizontal);
}

// Gives an empty filter while the record is closed: before the constructor opens it and after
// done() closes it.
documents::DocumentListFilter TFrm_Giris_Cikis::filter() const {
    documents::DocumentListFilter result;
    if (!Tbl_Sorgu.isOpen())
        return result;
    // A null text field reads as an empty string; key() keeps null apart from zero, e.g. DEPO_ID
    // null gives nullopt and 3 gives 3.
    const auto text = [this](const char* field) {
        return Tbl_Sorgu.value(QString::fromLatin1(field)).toString();
    };
    const auto key = [this](const char* field) -> std::optional<qint64> {
        const QVariant value = Tbl_Sorgu.value(QString::fromLatin1(field));
        if (value.isNull())
            return std::nullopt;
        return value.toLongLong();
    };
    result.evrakNo = text("EVRAK_NO");
    result.ftarih = Tbl_Sorgu.value(QStringLiteral("FTARIH")).toDate();
    result.etarih = Tbl_Sorgu.value(QStringLiteral("ETARIH")).toDate();
    result.cari = text("CARI");
    result.depoId = key("DEPO_ID");
    result.islemTipi = key("ISLEM_TIPI");
    // The direction key is narrowed to int only when set; an unset one leaves girisCikis at its
    // default.
    if (const std::optional<qint64> direction = key("GIRIS_CIKIS"))
        result.girisCikis = static_cast<int>(*direction);
    result.teslimEden = text("TESLIM_EDEN");
    result.teslimAlan = text("TESLIM_ALAN");
    return result;
}

// Only an unmodified Delete on one of the two look-ups is taken. Writing null through the combo's
// link clears the criterion, and returning true keeps the key from the combo. Shift+Delete, other
// keys and other watched objects go on to QDialog.
bool TFrm_Giris_Cikis::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        for (ui::DbLookupCombo* lookup : {m_depo, m_islemTipi})
            if (watched == lookup) {
                lookup->link().write(QVariant());
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// Order matters: the date callback is withdrawn before Tbl_Sorgu closes, so no report reads FTARIH
// or ETARIH from a closed record.
void TFrm_Giris_Cikis::done(int result) {
    // Reports stop asking this screen for its dates.
    m_dateFilter.reset();
    Tbl_Sorgu.close();
    m_depoLkp.close();
    m_islemTipiLkp.close();
    QDialog::done(result);
}
