/*
 * Shows a dialog listing a grid's columns in view order, each with a check box. A tick or untick
 * shows or hides that column at once. showColumnChooser first stores the caller code process-wide,
 * where columnChooserCaller() reads it, and then runs the chooser through runModal.
 */
#include "ui/tfrm_kolon_ayarla.h"

#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

int& callerCode() {
    // One value for the whole process: the last code set wins.
    static int code = 0;
    return code;
}

} // namespace

void setColumnChooserCaller(int code) {
    callerCode() = code;
}

int columnChooserCaller() {
    return callerCode();
}

void showColumnChooser(int code, DataGrid& grid, QWidget* parent) {
    setColumnChooserCaller(code);
    TFrm_Kolon_Ayarla chooser(grid, parent);
    runModal(chooser);
}

} // namespace ui

namespace {

// Holds the grid's own column index beside the caption, apart from the roles the list uses itself.
constexpr int columnRole = Qt::UserRole + 1;

} // namespace

TFrm_Kolon_Ayarla::TFrm_Kolon_Ayarla(ui::DataGrid& grid, QWidget* parent)
    : QDialog(parent)
    , m_grid(&grid)
    , m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("TFrm_Kolon_Ayarla"));
    setWindowTitle(QStringLiteral("Kolon Gizle/Göster"));

    auto* hint = new QLabel(
        QStringLiteral("Göstermek istediğiniz kolonu seçiniz. \nGizlemek için seçimi kaldırınız."),
        this);
    hint->setObjectName(QStringLiteral("ipucu"));
    m_list->setObjectName(QStringLiteral("kolonListesi"));
    m_list->setMinimumSize(260, 300);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemChanged, this, &TFrm_Kolon_Ayarla::ticked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrm_Kolon_Ayarla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled on every show, so the ticks match the grid's columns as they are at that moment.
    fill();
    m_list->setFocus(Qt::OtherFocusReason);
}

void TFrm_Kolon_Ayarla::fill() {
    // Adding items and setting their checks fires itemChanged; ticked() ignores those while this
    // is set.
    m_filling = true;
    m_list->clear();
    // Room above the capitals for the dots of "Ü", "Ö" and "İ", as the grids' rows have.
    const QFontMetrics metrics = m_list->fontMetrics();
    if (m_grid) {
        for (int column : m_grid->columnsInViewOrder()) {
            const QString caption = m_grid->columnCaption(column);
            auto* item = new QListWidgetItem(caption, m_list);
            // The check box and the margins beside the text.
            item->setSizeHint(QSize(metrics.horizontalAdvance(caption) + 48, metrics.height() + 8));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(m_grid->isColumnVisible(column) ? Qt::Checked : Qt::Unchecked);
            // Row order follows the view, so the grid index is kept on the item to map a tick
            // back.
            item->setData(columnRole, column);
        }
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_filling = false;
}

void TFrm_Kolon_Ayarla::ticked(QListWidgetItem* item) {
    // The grid pointer may be null; then no tick has any effect.
    if (m_filling || !m_grid)
        return;
    m_grid->setColumnVisible(item->data(columnRole).toInt(), item->checkState() == Qt::Checked);
}
