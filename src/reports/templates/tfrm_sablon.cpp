/*
 * Builds the template list screen over the company's shared SABLON dataset, filtered to the place
 * set in template_place. The constructor re-opens that dataset with this screen's query and
 * parameter and ties its row signals to the path label. It connects the buttons, the grid's row
 * activation and Ctrl+P to the commands. Add, edit and copy leave the row in editing and hand over
 * to TFrm_Sablon_Kayit, which commits or rolls back, while delete commits on its own. Print and
 * design pass the place and the current row's DOSYA_YOLU to template_print.
 */
#include "reports/templates/tfrm_sablon.h"

#include "data/messages.h"
#include "data/shipped_reports.h"
#include "data/tfrm_datamodule.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/templates/template_place.h"
#include "reports/templates/template_print.h"
#include "reports/templates/tfrm_sablon_kayit.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

ui::ListScreenOptions frameOptions() {
    ui::ListScreenOptions options;
    options.layoutFile = u"\\Ayarlar\\Yazdir"_s;
    options.windowKind = ui::WindowKind::CloseBox;
    options.enter = ui::EnterKey::PressesFocusedButton;
    options.escape = ui::EscapeKey::ClosesFromEveryControl;
    return options;
}

} // namespace

QString TFrm_Sablon::selectSql() {
    // :p1 gets the template place in the constructor; with grid sorting off, ORDER BY ID is the
    // only order the list shows.
    return u"select * from sablon where ISLEM_YERI=:p1"_s + u"\n ORDER BY ID"_s;
}

TFrm_Sablon::TFrm_Sablon(TFrm_DataModule& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company)
    , m_frame(*this, company.Tbl_Sablon, frameOptions()) {
    setObjectName(u"Frm_Sablon"_s);
    setWindowTitle(u"Yazdır"_s);
    resize(560, 420);

    ui::DataGrid& grid = m_frame.grid();
    grid.setColumns({ui::ListScreenFrame::column(u"ACIKLAMA"_s, u"Şablon Adı"_s, 0)});
    grid.setFooterSummaries({{u"ACIKLAMA"_s, ui::SummaryKind::Count, u"Şablon Sayısı : ,0"_s}});
    // Templates stay in the order they were added.
    grid.setSortingEnabled(false);
    // Activating a row prints it, the same as the Yazdır button and Ctrl+P.
    connect(&grid, &ui::DataGrid::rowActivated, this, &TFrm_Sablon::yazdir);

    m_dosyaYolu = new QLabel(this);
    m_dosyaYolu->setObjectName(u"lblDosyaYolu"_s);
    m_dosyaYolu->setWordWrap(true);
    m_dosyaYolu->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // At least three lines high, so the label keeps that height when the current row has no path.
    m_dosyaYolu->setMinimumHeight(m_dosyaYolu->fontMetrics().lineSpacing() * 3);
    m_dosyaYolu->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    // Each command button comes from the frame, given this dialog and the member to call; the
    // lambda only sets its width and stacks it in the right-hand column.
    const auto add = [&](const QString& objectName, const QString& caption,
                         void (TFrm_Sablon::*action)()) {
        QPushButton* button = m_frame.command(*this, objectName, caption, this, action);
        button->setMinimumWidth(120);
        buttons->addWidget(button);
        return button;
    };
    add(u"btnSablonEkle"_s, u"Şablon Ekle"_s, &TFrm_Sablon::sablonEkle);
    add(u"btnDuzenle"_s, u"Düzenle"_s, &TFrm_Sablon::duzenle);
    add(u"btnKopyala"_s, u"Kopyala"_s, &TFrm_Sablon::kopyala);
    add(u"btnSablonSil"_s, u"Şablon Sil"_s, &TFrm_Sablon::sablonSil);
    buttons->addSpacing(12);
    add(u"btnYazdir"_s, u"Yazdır"_s, &TFrm_Sablon::yazdir);
    add(u"btnCiktiTasarla"_s, u"Çıktı Tasarla"_s, &TFrm_Sablon::ciktiTasarla);
    buttons->addStretch(1);
    QPushButton* kapat = m_frame.closeButton(*this, u"btnKapat"_s, u"Kapat"_s);
    buttons->addWidget(kapat);

    auto* layout = new QGridLayout(this);
    layout->addWidget(&grid, 0, 0);
    layout->addWidget(m_dosyaYolu, 1, 0);
    // The button column spans both rows, beside the list and the path label.
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Window context: Ctrl+P works from any control of this dialog.
    print->setContext(Qt::WindowShortcut);
    connect(print, &QShortcut::activated, this, &TFrm_Sablon::yazdir);

    db::Dataset& templates = m_company.Tbl_Sablon;
    // The label follows both a move to another row and a change within the row, such as a new
    // DOSYA_YOLU from the editor; open and close fill or empty it.
    for (auto signal : {&db::Dataset::currentRowChanged, &db::Dataset::rowChanged}) {
        connect(&templates, signal, this, &TFrm_Sablon::showCurrentPath);
    }
    connect(&templates, &db::Dataset::afterOpen, this, &TFrm_Sablon::showCurrentPath);
    connect(&templates, &db::Dataset::afterClose, this, &TFrm_Sablon::showCurrentPath);

    // The frame saves the layout and closes the list when the screen closes.
    connect(this, &QDialog::finished, this, [] { reports::setTemplatePlace(0); });

    // The dataset is shared, so it is closed before this screen's query and parameter are set;
    // otherwise the open below would not read just this place's rows.
    templates.close();
    templates.setSelectSql(selectSql());
    templates.setParam(u"p1"_s, reports::templatePlace());
    templates.open();
    grid.setFocus();
}

TFrm_Sablon::~TFrm_Sablon() = default;

void TFrm_Sablon::showCurrentPath() {
    const db::Dataset& templates = m_company.Tbl_Sablon;
    // A closed dataset or a negative current row (no row) empties the label.
    const bool hasRow = templates.isOpen() && templates.currentRow() >= 0;
    m_dosyaYolu->setText(hasRow ? templates.text(u"DOSYA_YOLU"_s) : QString());
}

void TFrm_Sablon::openEditor() {
    TFrm_Sablon_Kayit editor(m_company, this);
    ui::runModal(editor);
}

void TFrm_Sablon::sablonEkle() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    templates.append();
    if (reports::templatePlace() == data::labelTemplatePlace)
        templates.setValue(u"ISLEM_YERI"_s, data::labelTemplatePlace);
    // Posted at once, so the record has its key while it is edited; "Vazgeç" takes it back.
    templates.post();
    // edit() after post() puts the row, which now has its key, back into editing for the record
    // editor; it is committed or rolled back only there.
    templates.edit();
    openEditor();
}

void TFrm_Sablon::duzenle() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    // With no templates Düzenle does nothing, unlike Şablon Sil, which warns.
    if (templates.isEmpty())
        return;
    templates.edit();
    openEditor();
}

void TFrm_Sablon::kopyala() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    if (templates.isEmpty())
        return;
    // The values are read before append() moves to the new row. Every field except the key field
    // is copied, with names compared ignoring case, so post() gives the copy a key of its own.
    QVariantMap values;
    for (const db::Field& field : templates.fields()) {
        if (field.name.compare(templates.keyField(), Qt::CaseInsensitive) != 0)
            values.insert(field.name, templates.value(field.name));
    }
    templates.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        templates.setValue(it.key(), it.value());
    templates.post();
    templates.edit();
    openEditor();
}

void TFrm_Sablon::sablonSil() {
    db::Dataset& templates = m_company.Tbl_Sablon;
    if (templates.isEmpty()) {
        data::showMessage({u"Uyarı"_s, u"Silinecek kayıt bulunamadı !"_s,
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    if (data::showMessage({u"Dikkat"_s, u"Seçili kaydı silmek istiyor musunuz?"_s,
                           data::MessageIcon::Warning, data::MessageButtons::YesNo}) !=
        data::MessageAnswer::Yes)
        return;
    // Only the record goes: the template's file stays where it is.
    templates.remove();
    // remove() alone is not committed; commitRetaining commits everything pending in the shared
    // Tr_Edit1, and fullRefresh re-reads the list.
    m_company.Tr_Edit1.commitRetaining();
    templates.fullRefresh();
}

void TFrm_Sablon::ciktiTasarla() {
    const db::Dataset& templates = m_company.Tbl_Sablon;
    // There is nothing to design without an open list that has a current template.
    if (!templates.isOpen() || templates.isEmpty())
        return;
    reports::designTemplate(TFrm_DataModule_Rapor::instance(), m_company, reports::templatePlace(),
                            templates.text(u"DOSYA_YOLU"_s), this);
}

void TFrm_Sablon::yazdir() {
    const db::Dataset& templates = m_company.Tbl_Sablon;
    if (!templates.isOpen() || templates.isEmpty())
        return;
    // Uses the shared report instance and the place this screen was opened for.
    reports::previewTemplate(TFrm_DataModule_Rapor::instance(), m_company, reports::templatePlace(),
                             templates.text(u"DOSYA_YOLU"_s), this);
}
