/*
 * Builds the change history list screen: a filter panel (date range, user, record kind, action,
 * free text), a grid over Tbl_Gecmis in the list transaction, and a command column for details,
 * the retention setting, export and close. sorgula checks the typed dates, refreshes Tr_List and
 * has the frame run historyListSelect with filter(); activating a row or pressing Ayrıntı opens
 * the detail dialog for the current key. presetRecord limits every search to one record's tables
 * and id and must be called before the first show. The first show fills the user and retention
 * choices and searches at once only when a record is preset. The retention setting is written
 * through Tr_Edit1, not through the list transaction.
 */
#include "history/tfrm_degisiklik_gecmisi.h"

#include "data/change_history_tables.h"
#include "data/messages.h"
#include "data/process_formats.h"
#include "data/tfrm_datamodule.h"
#include "db/error.h"
#include "db/statement.h"
#include "history/tfrm_degisiklik_detay.h"
#include "ui/buddy_label.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"
#include "ui/work_area_placement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives every command button the same 30-pixel minimum height and returns the button so it can
// wrap the frame's factories inline.
QPushButton* tall(QPushButton* button) {
    button->setMinimumHeight(30);
    return button;
}

// Enter searches from the filter editors, Esc closes from any control, and a refused search leaves
// the list closed.
ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.layoutFile = TFrm_Degisiklik_Gecmisi::layoutFileName();
    options.windowKind = ui::WindowKind::FixedCloseBox;
    options.enter = ui::EnterKey::SearchesInFilters;
    options.escape = ui::EscapeKey::ClosesFromEveryControl;
    options.refusedSearch = ui::RefusedSearch::LeavesListClosed;
    return options;
}

// A typed date; none for an empty box. Refuses text that is no date, telling the user.
std::optional<QDate> typedDate(const QLineEdit& box, const QString& what, bool& ok) {
    // ok is only ever cleared, never set, so the caller starts it at true and can chain two calls,
    // skipping the second once the first has failed.
    const QString text = box.text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDate date = data::parseDate(text);
    // For example, "dün" in Başlangıç shows the warning naming Başlangıç and the text, clears ok
    // and returns none, the same result as an empty box, so callers must test ok.
    if (!date.isValid()) {
        data::showMessage({u"Uyarı"_s,
                           u"%1 tarihi geçerli değil: \"%2\". Tarihi gg.aa.yyyy biçiminde "
                           "yazın."_s.arg(what, text),
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        ok = false;
        return std::nullopt;
    }
    return date;
}

} // namespace

TFrm_Degisiklik_Gecmisi::TFrm_Degisiklik_Gecmisi(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company)
    , Tbl_Gecmis(company.Tr_List)
    , m_frame(*this, Tbl_Gecmis, frameOptions()) {
    setObjectName(u"TFrm_Degisiklik_Gecmisi"_s);
    setWindowTitle(u"Değişiklik Geçmişi"_s);
    ui::fillWorkArea(*this);
    Tbl_Gecmis.setObjectName(u"Tbl_Gecmis"_s);
    // History is only ever read here.
    Tbl_Gecmis.setCanModify(false);

    QLabel* heading = m_frame.heading(u"DEĞİŞİKLİK GEÇMİŞİ"_s, u"baslik"_s);
    QWidget* filters = buildFilters();
    buildGrid();
    QWidget* commands = buildCommands();
    m_frame.setSearch([this] { sorgula(); });
    // Activating a row does the same as Ayrıntı; the row number is ignored because ayrinti reads
    // the frame's current key.
    connect(grid(), &ui::DataGrid::rowActivated, this, [this](int) { ayrinti(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(filters);
    auto* body = new QHBoxLayout;
    body->addWidget(grid(), 1);
    body->addWidget(commands);
    layout->addLayout(body, 1);
}

TFrm_Degisiklik_Gecmisi::~TFrm_Degisiklik_Gecmisi() = default;

QString TFrm_Degisiklik_Gecmisi::layoutFileName() {
    return u"\\Ayarlar\\Gecmis"_s;
}

void TFrm_Degisiklik_Gecmisi::presetRecord(const QString& table, qint64 id,
                                           const QString& caption) {
    // Stores the owner tables of table with the id for filter() to use. The title gets the kind's
    // name and the caption, so a call after the first show changes the title but not the list
    // already read.
    m_record = Record{data::historyOwnerTables(table), id};
    setWindowTitle(u"Değişiklik Geçmişi - %1: %2"_s.arg(data::historyKindName(table), caption));
}

QWidget* TFrm_Degisiklik_Gecmisi::buildFilters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"filtreler"_s);
    // A length of 10 fits gg.aa.yyyy exactly.
    m_baslangic = m_frame.filterEdit(*panel, u"edBaslangic"_s, 10);
    m_bitis = m_frame.filterEdit(*panel, u"edBitis"_s, 10);
    for (QLineEdit* date : {m_baslangic, m_bitis})
        date->setPlaceholderText(u"gg.aa.yyyy"_s);
    m_kullanici = new QComboBox(panel);
    m_kullanici->setObjectName(u"cbKullanici"_s);
    // Editable so that a user name missing from the list can be typed; filter() reads currentText,
    // not item data.
    m_kullanici->setEditable(true);
    m_kayitTuru = new QComboBox(panel);
    m_kayitTuru->setObjectName(u"cbKayitTuru"_s);
    m_islem = new QComboBox(panel);
    m_islem->setObjectName(u"cbIslem"_s);
    m_metin = m_frame.filterEdit(*panel, u"edMetin"_s, 250);
    m_metin->setPlaceholderText(u"Evrak no, stok kodu, cari kodu, ad"_s);
    // The combos are registered here; the line edits come from filterEdit.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_kullanici, m_kayitTuru, m_islem})
        m_frame.addFilter(editor);

    // Tümü carries an empty string as data, which filter() passes on as the table, and each other
    // item carries its table name.
    m_kayitTuru->addItem(u"Tümü"_s, QString());
    for (const data::HistoryTable& table : data::historyTables()) {
        // A document's lines are part of the document's events.
        if (QLatin1StringView(table.table) == "ISLEM_SATIR"_L1)
            continue;
        m_kayitTuru->addItem(QString::fromUtf16(table.kind), QString::fromLatin1(table.table));
    }
    m_islem->addItem(u"Tümü"_s, QString());
    // Each action item carries its single-character code as a string, and filter() passes that
    // string on as the action.
    for (const QChar code : {data::historyInsert, data::historyChange, data::historyDelete})
        m_islem->addItem(data::historyActionName(code), QString(code));

    QPushButton* sorgulaButton = tall(m_frame.command(*panel, u"btnSorgula"_s, u"Sorgula"_s, this,
                                                      &TFrm_Degisiklik_Gecmisi::sorgula));
    QPushButton* temizleButton = tall(m_frame.command(*panel, u"btnTemizle"_s, u"Temizle"_s, this,
                                                      &TFrm_Degisiklik_Gecmisi::temizle));

    const auto label = [panel](const QString& text, QWidget* buddy) {
        return ui::buddyLabel(text, buddy, panel);
    };
    // Labels sit in columns 0, 2 and 4, editors in columns 1, 3 and 5 with stretches 2, 2 and 3,
    // and the buttons in column 6, so the free-text box gets the most width.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_baslangic, 1);
    dates->addWidget(new QLabel(u"/"_s, panel));
    dates->addWidget(m_bitis, 1);
    grid->addWidget(label(u"Tarih"_s, m_baslangic), 0, 0);
    grid->addLayout(dates, 0, 1);
    grid->addWidget(label(u"Kullanıcı"_s, m_kullanici), 1, 0);
    grid->addWidget(m_kullanici, 1, 1);
    grid->addWidget(label(u"Kayıt Türü"_s, m_kayitTuru), 0, 2);
    grid->addWidget(m_kayitTuru, 0, 3);
    grid->addWidget(label(u"İşlem"_s, m_islem), 1, 2);
    grid->addWidget(m_islem, 1, 3);
    grid->addWidget(label(u"Aranan"_s, m_metin), 0, 4);
    grid->addWidget(m_metin, 0, 5);
    grid->addWidget(sorgulaButton, 0, 6);
    grid->addWidget(temizleButton, 1, 6);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 3);
    return panel;
}

QWidget* TFrm_Degisiklik_Gecmisi::buildCommands() {
    auto* panel = new QWidget(this);
    panel->setObjectName(u"komutlar"_s);
    panel->setMinimumWidth(150);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(tall(m_frame.command(*panel, u"btnAyrinti"_s, u"Ayrıntı"_s, this,
                                            &TFrm_Degisiklik_Gecmisi::ayrinti)));
    buttons->addStretch(1);
    m_saklama = new QSpinBox(panel);
    m_saklama->setObjectName(u"seSaklama"_s);
    // 0 shows "Hepsi saklanır", the keep-everything case that saklamaKaydet's message also treats
    // separately; otherwise the value counts months, up to 600. fillChoices loads the saved value.
    m_saklama->setRange(0, 600);
    m_saklama->setSpecialValueText(u"Hepsi saklanır"_s);
    m_saklama->setSuffix(u" ay"_s);
    buttons->addWidget(ui::buddyLabel(u"Saklama Süresi"_s, m_saklama, panel));
    buttons->addWidget(m_saklama);
    buttons->addWidget(tall(m_frame.command(*panel, u"btnSaklamaKaydet"_s, u"Süreyi Kaydet"_s, this,
                                            &TFrm_Degisiklik_Gecmisi::saklamaKaydet)));
    buttons->addSpacing(12);
    buttons->addWidget(
        tall(m_frame.exportButton(*panel, u"btnExcelAktar"_s, u"Excel'e Aktar >>"_s)));
    buttons->addWidget(tall(m_frame.closeButton(*panel, u"btnKapat"_s, u"KAPAT"_s)));
    return panel;
}

void TFrm_Degisiklik_Gecmisi::buildGrid() {
    ui::DataGrid& listGrid = *grid();
    using F = ui::ListScreenFrame;
    listGrid.setColumns({
        F::column(u"ZAMAN"_s, u"Zaman"_s, 140),
        F::column(u"KULLANICI"_s, u"Kullanıcı"_s, 110),
        F::column(u"BILGISAYAR"_s, u"Bilgisayar"_s, 120),
        F::column(u"KAYIT_TURU"_s, u"Kayıt Türü"_s, 100),
        F::column(u"ISLEM"_s, u"İşlem"_s, 90),
        F::column(u"ANAHTAR"_s, u"Evrak No / Kod / Ad"_s, 170),
        F::column(u"KAYIT_ID"_s, u"Kayıt No"_s, 70),
        F::column(u"KAYIT_SAYISI"_s, u"Kayıt Sayısı"_s, 80),
        F::column(u"KAYNAK"_s, u"Kaynak"_s, 220),
    });
    listGrid.setGroupByBoxVisible(false);
    listGrid.setFilterRowVisible(false);
    listGrid.setIncrementalSearch(true);
    listGrid.setKeyboardInsertDelete(false);
    // ZAMAN holds both date and time, and ayrinti splits it for the detail heading.
    listGrid.setGridLines(ui::GridLines::Horizontal);
}

void TFrm_Degisiklik_Gecmisi::fillChoices() {
    // Rebuilds the user list from the history while keeping whatever was typed. The empty first
    // item lets the user filter is cleared, and the saved retention months are loaded too. Called
    // once, from the first show.
    const QString typed = m_kullanici->currentText();
    m_kullanici->clear();
    m_kullanici->addItem(QString());
    m_kullanici->addItems(data::historyUsers(m_company.Tr_List));
    m_kullanici->setEditText(typed);
    m_saklama->setValue(data::historyRetentionMonths(m_company.Tr_List));
}

data::HistoryFilter TFrm_Degisiklik_Gecmisi::filter() const {
    data::HistoryFilter result;
    // The dates are parsed again here without warnings; sorgula has already refused text that does
    // not parse, so each box reaching here either parsed or was empty.
    result.from = data::parseDate(m_baslangic->text().trimmed());
    result.to = data::parseDate(m_bitis->text().trimmed());
    result.user = m_kullanici->currentText();
    result.table = m_kayitTuru->currentData().toString();
    result.action = m_islem->currentData().toString();
    result.text = m_metin->text();
    // Applies only to a preset record; temizle does not clear it, so a preset screen stays on its
    // record.
    if (m_record) {
        result.ownerTables = m_record->tables;
        result.ownerId = m_record->id;
    }
    return result;
}

void TFrm_Degisiklik_Gecmisi::sorgula() {
    bool ok = true;
    // The end date is checked only when the start date passed, so the user sees one warning at a
    // time.
    typedDate(*m_baslangic, u"Başlangıç"_s, ok);
    if (ok)
        typedDate(*m_bitis, u"Bitiş"_s, ok);
    if (!ok)
        return;
    // What other desks wrote since the last search is seen.
    m_company.Tr_List.commitRetaining();
    m_frame.search(data::historyListSelect(filter()));
}

// Clears the editors only: the list stays as last read until the next search.
void TFrm_Degisiklik_Gecmisi::temizle() {
    m_baslangic->clear();
    m_bitis->clear();
    m_kullanici->setEditText(QString());
    m_kayitTuru->setCurrentIndex(0);
    m_islem->setCurrentIndex(0);
    m_metin->clear();
}

void TFrm_Degisiklik_Gecmisi::ayrinti() {
    // currentKey is given the message for the case of no current row, and the method returns
    // without a dialog when no key comes back.
    const std::optional<qint64> id = m_frame.currentKey(u"Gösterilecek kayıt yok."_s);
    if (!id)
        return;
    // The details are read with the company's money and quantity formats, and the heading takes
    // kind, action, user, and the date and time from the current row of Tbl_Gecmis.
    const QList<data::HistoryDetail> details = data::historyDetails(
        m_company.Tr_List, *id, m_company.para_ondalik_format, m_company.miktar_ondalik_format);
    const QString heading =
        u"%1 - %2 - %3 %4"_s.arg(Tbl_Gecmis.text(u"KAYIT_TURU"_s), Tbl_Gecmis.text(u"ISLEM"_s),
                                 Tbl_Gecmis.text(u"KULLANICI"_s),
                                 data::formatDate(Tbl_Gecmis.value(u"ZAMAN"_s).toDate()) + u' ' +
                                     data::formatTime(Tbl_Gecmis.value(u"ZAMAN"_s).toTime()));
    // The dialog lives on the stack and is destroyed when runModal returns.
    TFrm_Degisiklik_Detay screen(details, heading, this);
    ui::runModal(screen);
}

void TFrm_Degisiklik_Gecmisi::saklamaKaydet() {
    // Written and committed at once on the edit transaction, so it does not depend on Tr_List.
    // With 12 months, for example, the message says that history older than 12 months will be
    // deleted after the automatic backup.
    data::setHistoryRetentionMonths(m_company.Tr_Edit1, m_saklama->value());
    m_company.Tr_Edit1.commitRetaining();
    data::showMessage(
        {u"Bilgi"_s,
         m_saklama->value() == 0
             ? u"Değişiklik geçmişinin tamamı saklanacak."_s
             : u"%1 aydan eski değişiklik geçmişi, otomatik yedek alındıktan sonra silinecek."_s
                   .arg(m_saklama->value()),
         data::MessageIcon::Information, data::MessageButtons::Ok});
}

// Acts only on the first non-spontaneous show. An unpreset screen opens empty until Sorgula, while
// a preset one lists its record at once.
void TFrm_Degisiklik_Gecmisi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    fillChoices();
    if (m_record)
        sorgula();
}
