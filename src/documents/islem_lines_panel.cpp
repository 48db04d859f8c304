#include "documents/islem_lines_panel.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "documents/line_import_opener.h"
#include "documents/tfrm_barkod_okut.h"
#include "documents/tfrm_stok_sec.h"
#include "master/stock_card_openers.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"
#include "ui/window_beside.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace documents {

IslemLinesPanel::IslemLinesPanel(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 bool forInspection, QWidget* parent)
    : QWidget(parent)
    , m_master(master)
    , m_company(company)
    , m_forInspection(forInspection) {
    buildGrid();

    m_ekle = button("bt_ekle", QStringLiteral("F5 - Ürün Ekle"), &IslemLinesPanel::addLines);
    m_sil = button("bt_sil", QStringLiteral("Ürün Sil"), &IslemLinesPanel::deleteLine);
    m_barkod =
        button("bt_barkod", QStringLiteral("F10 - Barkod Okut"), &IslemLinesPanel::readBarcodes);
    m_excel = button("cxButton2", QStringLiteral("Excel'den Aktar"), &IslemLinesPanel::importLines);
    m_stokKarti = button("cxButton6", QStringLiteral("Ürün Kartı İncele"),
                         &IslemLinesPanel::inspectStockCard);
    if (m_forInspection) {
        for (QPushButton* changing : {m_ekle, m_sil, m_barkod, m_excel})
            changing->setEnabled(false);
    }

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {m_ekle, m_sil, m_barkod, m_excel})
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(m_stokKarti);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
}

IslemLinesPanel::~IslemLinesPanel() = default;

QPushButton* IslemLinesPanel::button(const char* objectName, const QString& caption,
                                     void (IslemLinesPanel::*command)()) {
    auto* pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(QString::fromLatin1(objectName));
    pushButton->setAutoDefault(false);
    // A click leaves a cell being edited open, so that the command itself writes it.
    pushButton->setFocusPolicy(Qt::TabFocus);
    if (command)
        connect(pushButton, &QPushButton::clicked, this, command);
    return pushButton;
}

bool IslemLinesPanel::gridHasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && m_grid->isAncestorOf(focus);
}

bool IslemLinesPanel::commitGridEdit() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // A value written into the line but not posted was refused: it stays in the line, in
    // edit state, for the user to correct, and the command that asked stops here.
    bool written = false;
    bool posted = false;
    const auto watchWrite =
        connect(&lines, &db::Dataset::rowChanged, this, [&written] { written = true; });
    const auto watchPost =
        connect(&lines, &db::Dataset::afterPost, this, [&posted] { posted = true; });
    const auto stopWatching = qScopeGuard([&] {
        disconnect(watchWrite);
        disconnect(watchPost);
    });
    m_grid->commitPendingEdit();
    return !written || posted;
}

void IslemLinesPanel::discardGridEdit() {
    // A cell still open would write its text when the window hides, after the rollback.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_grid->isAncestorOf(focus) || qobject_cast<QAbstractItemView*>(focus))
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &escape);
}

bool IslemLinesPanel::destinationChosen() {
    const db::Dataset& header = m_company.Tbl_Islem;
    if (!header.isOpen() || header.isEmpty())
        return true;
    const QVariant transfer = header.value(QStringLiteral("TRANSFER"));
    const QVariant destination = header.value(QStringLiteral("TRANSFER_DEPO"));
    if (transfer.isNull() || transfer.toLongLong() != 1)
        return true;
    // Warehouse 0 names none: its receiving lines would land nowhere.
    if (!destination.isNull() && destination.toLongLong() != 0)
        return true;
    data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Giriş Depo Seçiniz !"),
                       data::MessageIcon::Information, data::MessageButtons::Ok});
    if (m_destinationEditor)
        m_destinationEditor->setFocus(Qt::OtherFocusReason);
    return false;
}

void IslemLinesPanel::addLines() {
    if (m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    TFrm_Stok_Sec picker(m_master, m_company, window());
    // What is picked shows in the lines at once: the picker keeps clear of them.
    ui::openBeside(picker, QRect(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size()),
                   picker.objectName());
    ui::runModal(picker);
}

void IslemLinesPanel::readBarcodes() {
    if (m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    TFrm_Barkod_Okut reader(m_company, window());
    ui::runModal(reader);
}

void IslemLinesPanel::importLines() {
    const LineImportOpener& open = lineImportOpener();
    if (!open || m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    open(m_company, window());
}

void IslemLinesPanel::deleteLine() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    if (!lines.isOpen() || !commitGridEdit())
        return;
    if (lines.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), QStringLiteral("Silinecek kayıt bulunamadı !"),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    if (!data::confirmDeletingSelected())
        return;
    // Inside Tr_Edit: "İptal" brings the line back. The database removes the receiving
    // line of a transfer with it.
    lines.remove();
}

void IslemLinesPanel::inspectStockCard() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    if (!lines.isOpen() || lines.isEmpty() || !commitGridEdit())
        return;
    lines.post();
    const QVariant stokId = lines.value(QStringLiteral("STOK_ID"));
    master::changeStockCard(m_master, m_company, stokId.isNull() ? 0 : stokId.toLongLong(),
                            window());
    // Codes, names and units changed on the card show in every line.
    lines.fullRefresh();
}

bool IslemLinesPanel::clearLookupCell() {
    const QString field = m_grid->currentField();
    if (field.compare(QStringLiteral("SARF_ID"), Qt::CaseInsensitive) != 0 &&
        field.compare(QStringLiteral("DEPO_ID"), Qt::CaseInsensitive) != 0)
        return false;
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // An inspected document keeps its values, without a word.
    if (m_forInspection || !lines.isOpen() || lines.isEmpty() || !lines.canModify())
        return true;
    if (auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
        editor && m_grid->isAncestorOf(editor)) {
        // The open look-up's empty first choice, written as any choice is.
        editor->setCurrentIndex(0);
        m_grid->commitPendingEdit();
        return true;
    }
    lines.edit();
    lines.setValue(field, QVariant());
    lines.post();
    return true;
}

} // namespace documents
