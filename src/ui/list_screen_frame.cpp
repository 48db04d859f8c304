/*
 * Ties a list screen's dialog to its dataset. The constructor applies the window flags, registers
 * the open list and installs the frame as the window's event filter. grid() makes the grid on
 * first use. The window's first real Show runs firstShow, which watches every child, restores the
 * layout and focuses a filter. Key presses then pass through keyPressed for Esc and Enter. When
 * the dialog finishes, the layout is saved and the list closed. search swaps the dataset's
 * statement and, when the open fails, leaves the list as the options say before rethrowing.
 */
#include "ui/list_screen_frame.h"

#include "data/messages.h"
#include "db/dataset.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/layout_store.h"
#include "ui/tfrm_kolon_ayarla.h"

#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace ui {

ListScreenFrame::ListScreenFrame(QDialog& window, db::Dataset& list, ListScreenOptions options)
    : m_window(window)
    , m_list(list)
    , m_options(std::move(options)) {
    if (m_options.windowKind)
        setWindowKind(m_window, *m_options.windowKind);
    // The registration lives exactly as long as the frame, so the list counts as open for the
    // screen's whole life.
    if (m_options.openList)
        m_registration.emplace(*m_options.openList, m_list);
    // Only the window is watched for now, since the screen makes its controls after the frame;
    // they are watched from the first show on.
    m_window.installEventFilter(this);
    // Every finish (Close button, Esc, accept) runs finished(), so the layout is saved and the
    // list closed however the dialog ends.
    connect(&m_window, &QDialog::finished, this, &ListScreenFrame::finished);
}

ListScreenFrame::~ListScreenFrame() = default;

// A const call may still create the grid through the mutable pointer. The grid is parented to the
// window, which deletes it, and every later call returns the same one.
DataGrid& ListScreenFrame::grid() const {
    if (m_grid)
        return *m_grid;
    m_grid = new DataGrid(&m_window);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setIncrementalSearch(true);
    m_grid->setDataset(&m_list);
    return *m_grid;
}

QLabel* ListScreenFrame::heading(const QString& text, const QString& objectName, qreal scale) {
    auto* label = new QLabel(text, &m_window);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    // The label's own point size times scale, e.g. 9 pt × 1.3 = 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

QLineEdit* ListScreenFrame::filterEdit(QWidget& parent, const QString& objectName, int maxLength) {
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    // Registering it makes Enter in it search and lets it take the focus on first show.
    addFilter(edit);
    return edit;
}

void ListScreenFrame::addFilter(QWidget* editor) {
    // Held as QPointer: a filter deleted meanwhile turns null and is skipped by firstShow and
    // never matched by keyPressed.
    m_filters.emplace_back(editor);
}

QPushButton* ListScreenFrame::button(QWidget& parent, const QString& objectName,
                                     const QString& caption) {
    auto* result = new QPushButton(caption, &parent);
    result->setObjectName(objectName);
    // Enter searches in the filters and must never press a button by itself.
    result->setAutoDefault(false);
    return result;
}

QPushButton* ListScreenFrame::columnChooserButton(QWidget& parent, const QString& objectName,
                                                  const QString& caption) {
    QPushButton* result = button(parent, objectName, caption);
    connect(result, &QPushButton::clicked, this, &ListScreenFrame::showColumnChooser);
    return result;
}

QPushButton* ListScreenFrame::exportButton(QWidget& parent, const QString& objectName,
                                           const QString& caption) {
    QPushButton* result = button(parent, objectName, caption);
    connect(result, &QPushButton::clicked, this, &ListScreenFrame::exportGrid);
    return result;
}

QPushButton* ListScreenFrame::closeButton(QWidget& parent, const QString& objectName,
                                          const QString& caption) {
    QPushButton* result = button(parent, objectName, caption);
    // Rejecting finishes the dialog, so the layout is saved and the list closed as for any other
    // close.
    connect(result, &QPushButton::clicked, &m_window, &QDialog::reject);
    return result;
}

void ListScreenFrame::showColumnChooser() {
    ui::showColumnChooser(m_options.columnChooserCaller, grid(), &m_window);
}

void ListScreenFrame::exportGrid() {
    exportGridWithDialog(grid(), &m_window);
}

GridColumn ListScreenFrame::column(const QString& field, const QString& caption, int width,
                                   const data::NumberFormat* format) {
    GridColumn result;
    result.field = field;
    result.caption = caption;
    result.width = width;
    result.numberFormat = format;
    return result;
}

void ListScreenFrame::search(db::Dataset& dataset, const data::BoundSelect& select) {
    // The former statement, its parameters and the current row's key are taken before anything
    // changes. The key is taken only when the list is open and on a row, so a closed or empty list
    // gives a null key.
    const data::BoundSelect former{dataset.selectSql(), dataset.params()};
    const bool wasOpen = dataset.isOpen();
    const QVariant formerKey =
        wasOpen && dataset.currentRow() >= 0 ? dataset.value(m_options.keyField) : QVariant();
    data::applySelect(dataset, select);
    try {
        dataset.open();
    } catch (...) {
        // The server may refuse a value only when the first rows are fetched, with the list
        // open already: it is never left half read. The error box says why.
        dataset.close();
        // With KeepsFormerRows the former statement comes back, and it is reopened only if it was
        // open before, on the row of the old key. With LeavesListClosed the list stays closed.
        if (m_options.refusedSearch == RefusedSearch::KeepsFormerRows) {
            data::applySelect(dataset, former);
            if (wasOpen) {
                try {
                    dataset.open();
                    if (!formerKey.isNull())
                        dataset.locate(m_options.keyField, formerKey);
                } catch (...) {
                    // The first error is the one to show.
                    dataset.close();
                }
            }
        }
        // The original error always propagates, whichever way the list was left.
        throw;
    }
}

void ListScreenFrame::rereadList() {
    // A list not searched yet has nothing to read again.
    if (m_list.isOpen())
        m_list.fullRefresh();
}

// A closed list gives no key silently. An open empty one first tells the user why. Otherwise the
// key field's value of the current row is read as qint64.
std::optional<qint64> ListScreenFrame::currentKey(const QString& emptyMessage) const {
    if (!m_list.isOpen())
        return std::nullopt;
    if (m_list.isEmpty()) {
        data::showMessage({QStringLiteral("Bilgi"), emptyMessage, data::MessageIcon::Information,
                           data::MessageButtons::Ok});
        return std::nullopt;
    }
    return m_list.value(m_options.keyField).toLongLong();
}

void ListScreenFrame::firstShow() {
    // The window sees every key of its controls before they do: Esc and Enter act from
    // wherever the focus is.
    for (QWidget* child : m_window.findChildren<QWidget*>())
        child->installEventFilter(this);
    if (!m_options.layoutFile.isEmpty())
        restoreGridLayout(grid(), m_options.layoutFile); // skipped while Shift is held
    // The focus goes to the first filter added that still exists, not to the first one on screen.
    const auto first =
        std::find_if(m_filters.begin(), m_filters.end(),
                     [](const QPointer<QWidget>& filter) { return !filter.isNull(); });
    if (first != m_filters.end())
        (*first)->setFocus(Qt::OtherFocusReason);
}

void ListScreenFrame::finished() {
    // The layout store clears the grid's filter first, also while Shift is held.
    if (!m_options.layoutFile.isEmpty())
        saveGridLayout(grid(), m_options.layoutFile);
    // The list is closed only after the save, since saving reads the grid over it.
    m_list.close();
}

bool ListScreenFrame::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous Show comes from the window system (e.g. a restore from minimized) and is
    // ignored. m_shownOnce makes firstShow run only once for the window's life.
    if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous() &&
        !m_shownOnce) {
        m_shownOnce = true;
        firstShow();
    }
    // Returning true swallows the key, so neither the control nor the dialog sees it.
    if (event->type() == QEvent::KeyPress && keyPressed(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool ListScreenFrame::keyPressed(QObject* watched, const QKeyEvent& key) {
    // Pop-ups (an open drop-down, a menu) keep their own keys: Esc closes only them.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // A key in another top-level window (a drop-down's pop-up, a menu) or on the dialog itself is
    // left alone. For example, Esc in an open combo's list closes only that list.
    if (!widget || widget->window() != &m_window || widget == &m_window)
        return false;
    // Only a bare Esc counts. With ControlsFirst it is passed on, so a control that uses Esc gets
    // it first.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier &&
        m_options.escape == EscapeKey::ClosesFromEveryControl) {
        m_window.reject();
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    // In this mode Enter is swallowed only on a push button, after clicking it; anywhere else it
    // passes on.
    if (m_options.enter == EnterKey::PressesFocusedButton) {
        auto* pushButton = qobject_cast<QPushButton*>(watched);
        if (pushButton)
            pushButton->click();
        return pushButton != nullptr;
    }
    const bool inFilter =
        std::any_of(m_filters.begin(), m_filters.end(), [watched](const QPointer<QWidget>& filter) {
            return filter.data() == watched;
        });
    // Enter outside a filter, or with no search set, is left to the control and the dialog.
    if (!inFilter || !m_search)
        return false;
    m_search();
    return true;
}

} // namespace ui
