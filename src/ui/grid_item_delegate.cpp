#include "ui/grid_item_delegate.h"

#include "data/number_format.h"
#include "data/process_formats.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/field.h"
#include "ui/grid_lookup_cache.h"
#include "ui/grid_private.h"
#include "ui/grid_row_model.h"
#include "ui/message_box_sink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace ui {

namespace {

// What a user typed, as the value its field takes: numbers as written here ("1.234,5"),
// dates "31.12.2024", times "23:59:59". Text that is not one stays text, so that the data
// layer reports it with its own message.
QVariant typedValue(const QString& text, std::optional<db::FieldType> type) {
    const QString trimmed = text.trimmed();
    if (!type)
        return text;
    switch (*type) {
    case db::FieldType::Decimal:
    case db::FieldType::Integer:
    case db::FieldType::Float: {
        if (trimmed.isEmpty())
            return {};
        if (const std::optional<db::Decimal> number = data::parseNumber(trimmed))
            return QVariant::fromValue(*number);
        return text;
    }
    case db::FieldType::Date: {
        if (trimmed.isEmpty())
            return QVariant(QMetaType::fromType<QDate>());
        const QDate date = data::parseDate(trimmed);
        if (!date.isValid())
            throw db::Error(QStringLiteral("'%1' geçerli bir tarih değil.").arg(text));
        return date;
    }
    case db::FieldType::Time: {
        if (trimmed.isEmpty())
            return QVariant(QMetaType::fromType<QTime>());
        const QTime time = data::parseTime(trimmed);
        if (!time.isValid())
            throw db::Error(QStringLiteral("'%1' geçerli bir saat değil.").arg(text));
        return time;
    }
    default:
        return text;
    }
}

// A value as its editor shows it for changing.
QString editText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return data::formatDecimalPlain(value.value<db::Decimal>());
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return data::formatDate(value.toDate());
    case QMetaType::QTime:
        return data::formatTime(value.toTime());
    default:
        return value.toString();
    }
}

} // namespace

GridItemDelegate::GridItemDelegate(DataGridPrivate& grid, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_grid(grid) {}

void GridItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = m_grid.alignmentOf(index.column()) | Qt::AlignVCenter;
    if (index.column() >= 0 && static_cast<std::size_t>(index.column()) < m_grid.columns.size() &&
        m_grid.columns[static_cast<std::size_t>(index.column())].highlighted &&
        !(option->state & QStyle::State_Selected))
        option->backgroundBrush = QColor(255, 248, 214);
    // The bands are one grid: the selected row looks alike in all of them, lit while the
    // grid has the focus.
    if (m_grid.hasFocus())
        option->state |= QStyle::State_Active;
    else
        option->state &= ~QStyle::State_Active;
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (index.data(GridRowModel::GroupLevelRole).toInt() >= 0)
        return; // the view draws group rows across the bands
    QStyledItemDelegate::paint(painter, option, index);
    paintSearchedText(painter, option, index);
    paintLines(painter, option);
}

void GridItemDelegate::paintSearchedText(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    if (m_grid.searchText.isEmpty() || index.column() != m_grid.searchColumn ||
        index != m_grid.selection->currentIndex())
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    const qsizetype length = std::min(m_grid.searchText.size(), text.size());
    const QFontMetrics metrics(item.font);
    const int margin =
        QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr) + 1;
    const QRect cell = option.rect.adjusted(margin, 0, -margin, 0);
    const int full = metrics.horizontalAdvance(text);
    const int left = (item.displayAlignment & Qt::AlignRight) ? cell.right() - full : cell.left();
    const QRect found(left, cell.top() + 2, metrics.horizontalAdvance(text.left(length)),
                      cell.height() - 4);
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(found, option.palette.color(QPalette::Active, QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(found, Qt::AlignLeft | Qt::AlignVCenter, text.left(length));
    painter->restore();
}

void GridItemDelegate::paintLines(QPainter* painter, const QStyleOptionViewItem& option) const {
    if (m_grid.gridLines == GridLines::None)
        return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight).darker(110));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (m_grid.gridLines == GridLines::Both)
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

QWidget* GridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    QWidget* editor = nullptr;
    if (const GridLookupCache* lookup = m_grid.lookupOf(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->addItem(QString(), QVariant());
        for (const auto& [key, name] : lookup->entries())
            combo->addItem(name, key);
        editor = combo;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(m_grid.alignmentOf(index.column()) | Qt::AlignVCenter);
        // A text cell takes no more characters than its column holds.
        if (m_grid.dataset && index.column() >= 0 &&
            static_cast<std::size_t>(index.column()) < m_grid.columns.size()) {
            const int field = m_grid.dataset->fieldIndex(
                m_grid.columns[static_cast<std::size_t>(index.column())].field);
            if (field >= 0) {
                const int capacity = db::characterCapacity(
                    m_grid.dataset->fields()[static_cast<std::size_t>(field)]);
                if (capacity > 0)
                    line->setMaxLength(capacity);
            }
        }
        editor = line;
    }
    editor->setObjectName(QStringLiteral("hucreEditoru"));
    m_openEditor = editor;
    return editor;
}

QString GridItemDelegate::cellEditText(const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    const int column = index.column();
    if (column >= 0 && column < static_cast<int>(m_grid.columns.size()) && !value.isNull()) {
        // A money or quantity column edits in its format's edit form with the company's
        // decimals, as the cell shows it; the padding blank is for display only.
        if (const data::NumberFormat* format =
                m_grid.columns[static_cast<std::size_t>(column)].numberFormat)
            return format->formatForEdit(value).trimmed();
    }
    return editText(value);
}

void GridItemDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (m_openEditor == editor)
        m_openEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString key = GridLookupCache::keyText(value);
        int found = key.isEmpty() ? 0 : -1;
        for (int i = 1; found < 0 && i < combo->count(); ++i) {
            if (GridLookupCache::keyText(combo->itemData(i)) == key)
                found = i;
        }
        if (found < 0 && index.data(Qt::DisplayRole).toString().isEmpty()) {
            // A key that names nothing (0 for "none") shows as empty, as in the cell; the
            // empty entry stands for it, so passing through writes nothing.
            combo->setItemData(0, value);
            found = 0;
        }
        if (found < 0) {
            // A key the list no longer holds (a renamed or deleted entry) stays offered:
            // passing through the cell must not write it away.
            const QString shown = index.data(Qt::DisplayRole).toString();
            combo->addItem(shown.isEmpty() ? key : shown, value);
            found = combo->count() - 1;
        }
        combo->setCurrentIndex(found);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A cell opened by typing keeps what was typed.
        if (line->isModified())
            return;
        line->setText(cellEditText(index));
        line->selectAll();
    }
}

void GridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    db::Dataset* dataset = m_grid.dataset;
    const bool wasBrowsing = dataset && dataset->state() == db::Dataset::State::Browse;
    try {
        QVariant value;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            value = combo->currentData();
            if (GridLookupCache::keyText(value) ==
                GridLookupCache::keyText(index.data(Qt::EditRole)))
                return;
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (line->text() == cellEditText(index))
                return; // nothing changed: the row is not touched
            value = typedValue(line->text(), m_grid.fieldTypeOf(index.column()));
        } else {
            return;
        }
        if (index.column() >= 0 && static_cast<std::size_t>(index.column()) < m_grid.columns.size())
            if (const auto& check = m_grid.columns[static_cast<std::size_t>(index.column())].check)
                check(value);
        model->setData(index, value, Qt::EditRole);
    } catch (const db::Error& error) {
        // The row goes back to what it was unless it was already being edited elsewhere,
        // or the grid keeps a refused value for the user to correct.
        if (dataset && wasBrowsing && dataset->state() == db::Dataset::State::Edit &&
            !m_grid.keepRefusedEdits)
            dataset->cancel();
        showErrorBox(error.message());
    }
}

void GridItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

bool GridItemDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !(combo && combo->view()->isVisible())) {
            // Written at once, not after the next turn of the event loop: the key after
            // Enter already finds the value in the row.
            emit commitData(editor);
            emit closeEditor(editor, m_grid.enterMovesToNextCell
                                         ? QAbstractItemDelegate::EditNextItem
                                         : QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridItemDelegate::commitOpenEditor() {
    QWidget* editor = m_openEditor;
    if (!editor)
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace ui
