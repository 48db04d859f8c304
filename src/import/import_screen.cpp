/*
 * Provides the workbook chooser, the preview, the progress dialog and the wait cursor that imports
 * use. It also builds CardImportScreen, which lays out a group tree, one column-number editor per
 * field in the boxes the description names, the row range and an optional code check. On Aktar it
 * gathers ImportSettings and hands them, with the chosen worksheet, to the description's run
 * function. After a run that was not cancelled it rereads the named open list and closes.
 */
#include "import/import_screen.h"

#include "data/messages.h"
#include "data/open_lists.h"
#include "data/tfrm_datamodule.h"
#include "import/column_number_edit.h"
#include "import/group_tree_fill.h"
#include "import/workbook.h"
#include "import/workbook_preview.h"
#include "ui/enter_as_tab.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace import {

// Returns an empty string when cancelled. When a name is typed without a suffix, "xls" is
// appended.
QString chooseWorkbook(QWidget* parent, const QString& preselected) {
    QFileDialog dialog(parent);
    dialog.setObjectName(u"excelAc"_s);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"*.xls"_s, u"*.xlsx"_s, u"*.ods"_s, u"*.csv"_s,
                           u"Tüm çalışma kitapları (*.xls *.xlsx *.ods *.csv)"_s});
    dialog.selectNameFilter(u"Tüm çalışma kitapları (*.xls *.xlsx *.ods *.csv)"_s);
    dialog.setDefaultSuffix(u"xls"_s);
    // Opens in the earlier file's folder with that file selected.
    if (!preselected.isEmpty()) {
        dialog.setDirectory(QFileInfo(preselected).absolutePath());
        dialog.selectFile(preselected);
    }
    if (ui::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void previewWorkbook(QWidget* parent, const QString& fileName,
                     const std::map<int, QString>& mapped) {
    std::unique_ptr<Workbook> book;
    {
        const WaitCursor wait;
        book = Workbook::open(fileName);
    }
    WorkbookPreview preview(fileName, book->firstWorksheet(), mapped, parent);
    ui::runModal(preview);
}

ImportProgressDialog::ImportProgressDialog(QWidget* parent)
    : QProgressDialog(u"Aktarılıyor..."_s, u"İptal"_s, 0, 1, parent) {
    setObjectName(u"aktarimIlerlemesi"_s);
    setWindowTitle(u"Excel'den Aktar"_s);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(500); // a short import shows no dialog
    // The dialog stays open and keeps its value when it reaches the maximum, until it is
    // destroyed.
    setAutoClose(false);
    setAutoReset(false);
}

ImportProgress ImportProgressDialog::callback() {
    // The lambda captures this, so it must not be called after the dialog is gone. With total 120,
    // drawing happens at 0, 50, 100 and 120. Cancellation is checked on every call, drawn or not.
    return [this](int done, int total) {
        // Drawing after every row would cost more than the row itself.
        if (done == total || done % 50 == 0) {
            // A total of 0 would give a 0..0 range, which Qt shows as a busy indicator.
            setMaximum(std::max(total, 1));
            setLabelText(u"Aktarılıyor... %1 / %2 satır"_s.arg(done).arg(total));
            setValue(std::min(done, total));
        }
        return !wasCanceled();
    };
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

QSpinBox* rowNumberEditor(QWidget* parent, const char* objectName, int minimum, int value) {
    auto* editor = new QSpinBox(parent);
    editor->setObjectName(QString::fromLatin1(objectName));
    editor->setRange(minimum, 1048576); // the rows a spreadsheet has
    editor->setValue(value);
    return editor;
}

CardImportScreen::CardImportScreen(TFrm_DataModule& company, Description description,
                                   QWidget* parent)
    : ImportDialog(parent)
    , m_company(company)
    , m_description(std::move(description)) {
    setWindowTitle(u"Excel'den Veri Al"_s);
    // The title bar has no close button. ImportDialog also ignores close requests from the window
    // system.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const std::vector<ImportField>& fields = *m_description.fields;

    // The group tree of the new rows.
    auto* heading = new QLabel(m_description.groupHeading, this);
    heading->setObjectName(u"grupBasligi"_s);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"grupAgaci"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMinimumWidth(220);
    fillGroupTree(*m_tree, *m_description.groups);
    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(m_tree, 1);

    // The column numbers.
    auto* upperHint = new QLabel(m_description.upperHint, this);
    upperHint->setObjectName(u"ustNot"_s);
    auto* columnsLayout = new QHBoxLayout;
    // Every entry starts null, and only indexes listed in editorColumns get an editor. settings()
    // and mappedColumns() read every entry, so editorColumns must name each field once.
    m_editors.assign(fields.size(), nullptr);
    for (const auto& [title, indexes] : m_description.editorColumns) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int line = 0;
        for (const int index : indexes) {
            const ImportField& field = fields[static_cast<std::size_t>(index)];
            auto* editor = new ColumnNumberEdit(-1, -1, box);
            editor->setObjectName(u"kolon_"_s + field.column);
            editor->spinBox()->setObjectName(u"kolonNo_"_s + field.column);
            auto* caption = new QLabel(field.caption, box);
            caption->setBuddy(editor->spinBox());
            grid->addWidget(caption, line, 0);
            grid->addWidget(editor, line, 1);
            ++line;
            m_editors[static_cast<std::size_t>(index)] = editor;
        }
        // The stretch below the last line keeps the editors at the top of their box.
        grid->setRowStretch(line, 1);
        columnsLayout->addWidget(box);
    }
    auto* lowerHint =
        new QLabel(u"Not : Aktarım yapılmayacak kolonları -1 olarak değiştiriniz."_s, this);
    lowerHint->setObjectName(u"altNot"_s);

    // Rows, the code check and the buttons.
    m_firstRow = rowNumberEditor(this, "edBaslangicSatir", 1, 1);
    m_lastRow = rowNumberEditor(this, "edBitisSatir", 1, 1);
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(u"Aktarım Yapılacak"_s, this), 0, 0);
    rows->addWidget(new QLabel(u"Başlanğıç Satır No :"_s, this), 1, 0);
    rows->addWidget(m_firstRow, 1, 1);
    rows->addWidget(new QLabel(u"Aktarım Yapılacak"_s, this), 0, 2);
    rows->addWidget(new QLabel(u"Bitiş Satır No :"_s, this), 1, 2);
    rows->addWidget(m_lastRow, 1, 3);
    rows->setColumnStretch(4, 1);
    // The check box exists only when the description asks for it, and settings() reads its absence
    // as false.
    if (m_description.codeCheck) {
        m_codeCheck = new QCheckBox(u"Stok Kodu Kontrolü Yapılacak."_s, this);
        m_codeCheck->setObjectName(u"chkStokKoduKontrol"_s);
        rows->addWidget(m_codeCheck, 2, 0, 1, 4);
    }

    auto* onizle = new QPushButton(u"Önizle"_s, this);
    onizle->setObjectName(u"btnOnizle"_s);
    auto* aktarButton = new QPushButton(u"Excel'den Aktar"_s, this);
    aktarButton->setObjectName(u"btnExceldenAktar"_s);
    auto* kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"btnKapat"_s);
    // With autoDefault off, no button becomes the default that Enter would press.
    for (QPushButton* button : {onizle, aktarButton, kapat})
        button->setAutoDefault(false);
    connect(onizle, &QPushButton::clicked, this, &CardImportScreen::onizle);
    connect(aktarButton, &QPushButton::clicked, this, &CardImportScreen::aktar);
    connect(kapat, &QPushButton::clicked, this, &CardImportScreen::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onizle);
    buttons->addStretch(1);
    buttons->addWidget(aktarButton);
    buttons->addWidget(kapat);

    auto* right = new QVBoxLayout;
    right->addWidget(upperHint);
    right->addLayout(columnsLayout, 1);
    right->addWidget(lowerHint);
    right->addLayout(rows);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    ui::EnterAsTab::install(*this);
}

// Returns null for a column that is not among the fields.
ColumnNumberEdit* CardImportScreen::columnEditor(const QString& field) const {
    const int index = fieldIndex(*m_description.fields, field);
    return index < 0 ? nullptr : m_editors[static_cast<std::size_t>(index)];
}

ImportSettings CardImportScreen::settings() const {
    ImportSettings settings;
    // Gives one column number per field, in field order.
    for (const ColumnNumberEdit* editor : m_editors)
        settings.columns.push_back(editor->value());
    settings.firstRow = m_firstRow->value();
    settings.lastRow = m_lastRow->value();
    settings.checkCode = m_codeCheck && m_codeCheck->isChecked();
    settings.groupId = currentGroup(*m_tree);
    return settings;
}

std::map<int, QString> CardImportScreen::mappedColumns() const {
    std::map<int, QString> mapped;
    for (std::size_t i = 0; i < m_editors.size(); ++i) {
        const int column = m_editors[i]->value();
        if (column < 1)
            continue;
        QString name = (*m_description.fields)[i].caption;
        // The editor caption is trimmed to the field's name: "Marka Kolon No :" becomes "Marka".
        name.remove(u" Kolon No :"_s);
        markColumn(mapped, column, name);
    }
    return mapped;
}

void CardImportScreen::onizle() {
    previewChosenWorkbook(mappedColumns());
}

void CardImportScreen::aktar() {
    const ImportSettings chosen = settings();
    if (chosen.firstRow <= 0) {
        data::showMessage({QString(), u"Aktarım Yapılacak Kayıt Sayısını Seçiniz !"_s,
                           data::MessageIcon::Warning, data::MessageButtons::Ok});
        return;
    }
    ImportResult result;
    // The lambda runs only once a workbook is chosen. Choosing none leaves the screen as it was.
    if (!runOnChosenWorkbook([&](Worksheet& sheet, const ImportProgress& progress) {
            result = m_description.run(m_company.Tr_Edit1, sheet, chosen, progress);
        }))
        return;
    // A cancelled run shows its message and leaves the screen open. Otherwise the list is reread
    // and the screen closes.
    if (!reportRun(result.cancelled, u"Aktarım iptal edildi, hiçbir kayıt yazılmadı."_s,
                   cardImportSummary(result)))
        return;
    data::rereadOpenList(m_description.listToReread);
    acceptRun();
}

void CardImportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the tree after showing, so the keyboard starts at the group choice.
    m_tree->setFocus(Qt::OtherFocusReason);
}

} // namespace import
