/*
 * Builds the panel that edits a document's lines: a grid over Tbl_Islem_Satir, a row of command
 * buttons, and the commands those buttons and F4 run. Each command that changes or reads lines
 * first calls commitGridEdit and stops when the database refused the open cell's value. The add,
 * barcode and import commands also check a transfer's destination, and they share m_pickerOpen
 * with F4 so that none of them starts while another is running. When lot handling is on, every
 * post of a line queues settleLineLots, which spreads the line over lots through the line_lots
 * functions after the post ends and then puts the grid's cursor back.
 */
#include "documents/islem_lines_panel.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"
#include "documents/line_import_opener.h"
#include "documents/line_lots.h"
#include "documents/tfrm_barkod_okut.h"
#include "documents/tfrm_lot_sec.h"
#include "documents/tfrm_stok_sec.h"
#include "lots/lot_tracking.h"
#include "master/stock_card_openers.h"
#include "ui/data_grid.h"
#include "ui/message_box_sink.h"
#include "ui/modal_runner.h"
#include "ui/window_beside.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace documents {

IslemLinesPanel::IslemLinesPanel(TFrm_DataModule_Firma& master, TFrm_DataModule& company,
                                 bool forInspection, QWidget* parent)
    : QWidget(parent)
    , m_master(master)
    , m_company(company)
    , m_forInspection(forInspection) {
    // The grid is built before anything else because the F4 shortcut and the layout below both
    // take m_grid.
    buildGrid();

    m_ekle = button("bt_ekle", QStringLiteral("F5 - Ürün Ekle"), &IslemLinesPanel::addLines);
    m_sil = button("bt_sil", QStringLiteral("Ürün Sil"), &IslemLinesPanel::deleteLine);
    m_barkod =
        button("bt_barkod", QStringLiteral("F10 - Barkod Okut"), &IslemLinesPanel::readBarcodes);
    m_excel = button("cxButton2", QStringLiteral("Excel'den Aktar"), &IslemLinesPanel::importLines);
    m_stokKarti = button("cxButton6", QStringLiteral("Ürün Kartı İncele"),
                         &IslemLinesPanel::inspectStockCard);
    // An inspected document keeps only "Ürün Kartı İncele" enabled, since it changes no lines.
    if (m_forInspection) {
        for (QPushButton* changing : {m_ekle, m_sil, m_barkod, m_excel})
            changing->setEnabled(false);
    }

    // Lot handling is wired only for an editable document; forgetLotAnswers clears the expired-lot
    // answers and line signatures kept on the lines dataset, so this screen starts by asking
    // afresh.
    if (m_tracksLots && !m_forInspection) {
        documents::forgetLotAnswers(m_company);
        connect(&m_company.Tbl_Islem_Satir, &db::Dataset::afterPost, this,
                &IslemLinesPanel::linePosted);
        // Parented to the grid with WidgetWithChildrenShortcut, F4 fires only while the focus is
        // inside the grid, an open cell editor included.
        auto* lotKey = new QShortcut(QKeySequence(Qt::Key_F4), m_grid);
        lotKey->setContext(Qt::WidgetWithChildrenShortcut);
        connect(lotKey, &QShortcut::activated, this, &IslemLinesPanel::chooseLot);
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

// With autoDefault off, Enter pressed in the grid does not trigger a button; a null command leaves
// the button unconnected.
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
    // True for the grid itself and for any cell editor it holds.
    return focus && m_grid->isAncestorOf(focus);
}

// Both connections exist only while commitPendingEdit runs, and the scope guard removes them on
// every exit. The result is true when nothing was written or the write was posted. For example, a
// refused quantity raises rowChanged but never afterPost, so written is true, posted is false and
// the caller gets false.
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
    // Only a cell editor inside the grid gets the Escape; with no focus, focus elsewhere, or the
    // view itself focused, nothing is sent.
    if (!focus || !m_grid->isAncestorOf(focus) || qobject_cast<QAbstractItemView*>(focus))
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &escape);
}

// Returns true when there is no header row, or when TRANSFER is null or not 1. With TRANSFER 1, a
// null TRANSFER_DEPO or 0 shows the message and returns false.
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
    // m_pickerOpen is tested first, so pressing F5 again while the picker is open does nothing.
    // The scope guard clears the flag even when the picker throws.
    if (m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    TFrm_Stok_Sec picker(m_master, m_company, window());
    // What is picked shows in the lines at once: the picker keeps clear of them.
    ui::openBeside(picker, QRect(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size()),
                   picker.objectName());
    ui::runModal(picker);
    // Runs only after the modal picker has closed, so all added lines are in the dataset.
    askForMissingLot();
}

void IslemLinesPanel::readBarcodes() {
    if (m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    TFrm_Barkod_Okut reader(m_company, window());
    ui::runModal(reader);
    askForMissingLot();
}

void IslemLinesPanel::askForMissingLot() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // Only receipt lines that have a stock are examined; a null stock or any other direction is
    // skipped.
    if (!m_tracksLots || m_forInspection || !lines.isOpen() || lines.isEmpty())
        return;
    const int stokColumn = lines.fieldIndex(QStringLiteral("STOK_ID"));
    const int directionColumn = lines.fieldIndex(QStringLiteral("GIRIS_CIKIS"));
    const int lotColumn = lines.fieldIndex(QStringLiteral("LOT_NO"));
    const int dateColumn = lines.fieldIndex(QStringLiteral("SON_KULLANMA"));
    // Tracking is queried once per stock id and cached here, so a receipt with many lines of one
    // card reads its card once.
    QHash<qint64, lots::LotTracking> tracking;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QVariant stokId = lines.value(row, stokColumn);
        if (stokId.isNull() || lines.value(row, directionColumn).toLongLong() != 1)
            continue;
        auto known = tracking.find(stokId.toLongLong());
        if (known == tracking.end())
            known =
                tracking.insert(stokId.toLongLong(), lots::lotTracking(m_company.Tr_Edit, stokId));
        QString field;
        // The lot is checked before the expiry date: a line missing both goes to LOT_NO first.
        if (known->lot && lines.value(row, lotColumn).toString().trimmed().isEmpty())
            field = QStringLiteral("LOT_NO");
        else if (known->expiry && lines.value(row, dateColumn).isNull())
            field = QStringLiteral("SON_KULLANMA");
        if (field.isEmpty())
            continue;
        // The receipt's first line that lacks what its card follows waits for it.
        m_grid->focusCell(row, field);
        return;
    }
}

void IslemLinesPanel::importLines() {
    const LineImportOpener& open = lineImportOpener();
    // With no opener registered the function is empty and the button returns without doing
    // anything.
    if (!open || m_pickerOpen || !destinationChosen() || !commitGridEdit())
        return;
    m_pickerOpen = true;
    const auto closed = qScopeGuard([this] { m_pickerOpen = false; });
    open(m_company, window());
}

void IslemLinesPanel::deleteLine() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // The open cell is written before the emptiness check, so a refused edit blocks the delete.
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
    // The line is posted before its STOK_ID is read; a null stock is passed as 0.
    if (!lines.isOpen() || lines.isEmpty() || !commitGridEdit())
        return;
    lines.post();
    const QVariant stokId = lines.value(QStringLiteral("STOK_ID"));
    master::changeStockCard(m_master, m_company, stokId.isNull() ? 0 : stokId.toLongLong(),
                            window());
    // Codes, names and units changed on the card show in every line.
    lines.fullRefresh();
}

void IslemLinesPanel::chooseLot() {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // Every step below may move the current row, so the field and the line ID are recorded before
    // the chooser opens.
    if (m_forInspection || m_pickerOpen || !lines.isOpen() || lines.isEmpty() || !commitGridEdit())
        return;
    const std::optional<std::vector<lots::LotOnHand>> offered = lotsOfferedToCurrentLine(m_company);
    // No list means the line is not an issue or its card tracks nothing; F4 then stays silent.
    if (!offered)
        return;
    if (offered->empty()) {
        data::showMessage({QStringLiteral("Bilgi"),
                           QStringLiteral("Satırın deposunda bu ürünün hiçbir lotu yok."),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    const QString field = m_grid->currentField();
    const qint64 lineId = lines.value(QStringLiteral("ID")).toLongLong();
    TFrm_Lot_Sec chooser(*offered, m_company.miktar_ondalik_format, window());
    if (ui::runModal(chooser) != QDialog::Accepted)
        return;
    const std::optional<lots::LotOnHand> lot = chooser.chosen();
    // The line is located again by ID, because the lines may have moved while the modal chooser
    // was open.
    if (!lot || !lines.locate(QStringLiteral("ID"), lineId))
        return;
    // An open editor is closed unwritten first, otherwise its old text would overwrite the lot
    // just written.
    discardGridEdit();
    // A database refusal is shown in a box and not passed on, so the cursor is still restored
    // below.
    try {
        putLotOnCurrentLine(m_company, lot->lotNo, lot->sonKullanma);
    } catch (const db::Error& error) {
        ui::showErrorBox(error.message());
    }
    if (lines.locate(QStringLiteral("ID"), lineId))
        m_grid->focusCell(lines.currentRow(), field);
}

void IslemLinesPanel::linePosted() {
    // Posts made by the line_lots functions themselves are ignored.
    if (writingLineLots(m_company))
        return;
    // The ID is captured now, because by the time the queued call runs the current row may have
    // moved.
    const qint64 lineId = m_company.Tbl_Islem_Satir.value(QStringLiteral("ID")).toLongLong();
    // The post may be one step of a longer write (a new line is posted twice).
    QMetaObject::invokeMethod(
        this, [this, lineId] { settleLineLots(lineId); }, Qt::QueuedConnection);
}

void IslemLinesPanel::settleLineLots(qint64 lineId) {
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // Nothing happens while the row is still being edited or while lots are being written; the
    // line is found again by ID when it is no longer current.
    if (!lines.isOpen() || lines.isEmpty() || lines.state() != db::Dataset::State::Browse ||
        writingLineLots(m_company))
        return;
    if (lines.value(QStringLiteral("ID")).toLongLong() != lineId &&
        !lines.locate(QStringLiteral("ID"), lineId))
        return;
    // The signature check lets the second post of a new line, or a post that changed nothing, pass
    // without spreading again.
    if (!currentLineChangedSinceSpread(m_company))
        return;
    // The cursor has gone on to the next cell, whose open editor holds the value from before
    // the spread: it is closed unwritten and opened again on the same line afterwards.
    const QString field = gridHasFocus() ? m_grid->currentField() : QString();
    discardGridEdit();
    try {
        spreadCurrentLineOverLots(m_company);
    } catch (const db::Error& error) {
        ui::showErrorBox(error.message());
    }
    if (!field.isEmpty() && lines.isOpen() && lines.locate(QStringLiteral("ID"), lineId))
        m_grid->focusCell(lines.currentRow(), field);
}

// Any field other than SARF_ID or DEPO_ID returns false, so the key goes to the editor. The two
// look-up fields return true even when nothing is cleared.
bool IslemLinesPanel::clearLookupCell() {
    const QString field = m_grid->currentField();
    if (field.compare(QStringLiteral("SARF_ID"), Qt::CaseInsensitive) != 0 &&
        field.compare(QStringLiteral("DEPO_ID"), Qt::CaseInsensitive) != 0)
        return false;
    db::Dataset& lines = m_company.Tbl_Islem_Satir;
    // An inspected document keeps its values, without a word.
    if (m_forInspection || !lines.isOpen() || lines.isEmpty() || !lines.canModify())
        return true;
    // An open look-up is emptied by choosing its first entry and committing, so the value goes
    // through the same path as a chosen entry.
    if (auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
        editor && m_grid->isAncestorOf(editor)) {
        // The open look-up's empty first choice, written as any choice is.
        editor->setCurrentIndex(0);
        m_grid->commitPendingEdit();
        return true;
    }
    // Without an open editor, the field is set to null and posted directly.
    lines.edit();
    lines.setValue(field, QVariant());
    lines.post();
    return true;
}

} // namespace documents
