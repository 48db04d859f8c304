/*
 * Builds a two-column grid of captions and editors over one dataset and keeps the editors and the
 * current row in step both ways. Each add*Row call creates an editor, connects its user signal to
 * write(), and gives addRow a show closure that copies the dataset value into it. refresh() runs
 * every closure, and the constructor connects it to the dataset's row, reset and state signals.
 * Two flags stop the two directions feeding each other: m_showing makes write() ignore signals
 * raised while editors are filled, and m_writing makes refresh() skip while a user's change is
 * being set. One event filter on every caption and editor handles Enter, focus highlighting and
 * caption clicks.
 */
#include "signin/property_grid.h"

#include "db/dataset.h"
#include "db/value_compare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace signin {

namespace {

// The stored forms of a check row. show compares with trueText() exactly, so "true" or "TRUE"
// reads as unticked.
QString trueText() {
    return QStringLiteral("True");
}
QString falseText() {
    return QStringLiteral("False");
}

// What the placeholder of a secret editor shows when the field holds something: the
// stored value itself is never shown, not even its length.
QString storedSecretMark() {
    // The count of marks is fixed, so every non-empty secret gets the same placeholder.
    return QString(8, QChar(0x2022));
}

// Empty text becomes a null QVariant. Any other text, whitespace included, is stored as typed.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Only a bare Enter counts. The keypad flag is masked out so both Enter keys match, while Shift,
// Ctrl or Alt let the key through to the editor.
bool isEnterKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Visible height of the notes editor in text lines. Longer text scrolls inside it.
constexpr int memoLines = 3;

} // namespace

PropertyGrid::PropertyGrid(db::Dataset& dataset, QWidget* parent)
    : QScrollArea(parent)
    , m_dataset(dataset) {
    // The body stacks the grid above a stretch, so rows keep their height at the top and spare
    // space falls below them.
    auto* body = new QWidget(this);
    body->setAutoFillBackground(true);
    body->setBackgroundRole(QPalette::Base);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    // The cells sit one pixel apart on a darker background, which draws the grid lines.
    m_table = new QWidget(body);
    m_table->setAutoFillBackground(true);
    m_table->setBackgroundRole(QPalette::Mid);
    m_layout = new QGridLayout(m_table);
    // Column 1 takes all extra width. The one-pixel bottom margin draws the line under the last
    // row.
    m_layout->setContentsMargins(0, 0, 0, 1);
    m_layout->setHorizontalSpacing(1);
    m_layout->setVerticalSpacing(1);
    m_layout->setColumnStretch(1, 1);
    bodyLayout->addWidget(m_table);
    bodyLayout->addStretch(1);

    // Measured once from a throwaway line edit, less two pixels. addRow gives this as a minimum
    // height to every row that is not a memo.
    m_rowHeight = QLineEdit().sizeHint().height() - 2;
    setWidget(body);
    setWidgetResizable(true);
    // The body is resized to the viewport width, so editors shrink instead of scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus itself, so Tab passes only between editors.
    setFocusPolicy(Qt::NoFocus);

    connect(&dataset, &db::Dataset::currentRowChanged, this, [this] { refresh(); });
    // A change to another row, for example row 5 while row 2 is current, leaves the editors as
    // they are.
    connect(&dataset, &db::Dataset::rowChanged, this, [this](int row) {
        if (row == m_dataset.currentRow())
            refresh();
    });
    connect(&dataset, &db::Dataset::reset, this, [this] { refresh(); });
    // Secret editors empty when the row is posted or cancelled.
    connect(&dataset, &db::Dataset::stateChanged, this, [this] { refresh(); });
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::addRow(const QString& caption, const QString& field, QWidget* editor,
                          std::function<void()> show) {
    auto* label = new QLabel(caption, m_table);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Window);
    label->setContentsMargins(6, 2, 12, 2);
    // Beside the notes the caption stays level with the first line.
    const bool tall = qobject_cast<QPlainTextEdit*>(editor) != nullptr;
    label->setAlignment(Qt::AlignLeft | (tall ? Qt::AlignTop : Qt::AlignVCenter));
    label->installEventFilter(this);

    editor->setObjectName(field);
    editor->installEventFilter(this);
    // A check box sits in a cell of its own, indented level with the text of the other rows.
    QWidget* cell = editor;
    if (qobject_cast<QCheckBox*>(editor)) {
        cell = new QWidget(m_table);
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(3, 0, 0, 0);
        cellLayout->addWidget(editor);
    }
    cell->setAutoFillBackground(true);
    cell->setBackgroundRole(QPalette::Base);
    // Rows of check boxes and drop-downs as high as the text rows.
    if (!tall)
        cell->setMinimumHeight(m_rowHeight);

    // The index equals the count before push_back, so m_rows and the layout rows stay aligned, row
    // 0 first.
    const int row = static_cast<int>(m_rows.size());
    m_layout->addWidget(label, row, 0);
    m_layout->addWidget(cell, row, 1);
    // Tab order follows the order in which rows are added, each editor chained after the previous
    // one.
    if (!m_rows.empty())
        QWidget::setTabOrder(m_rows.back().editor, editor);
    // Row pointers from findRow and rowOfEditor point into this vector, which can reallocate here.
    // Every caller uses them only within its own call.
    m_rows.push_back(Row{field, label, cell, editor, std::move(show)});
    // The first fill runs with m_showing set, so filling the editor cannot come back through
    // write() as a user change.
    const QScopedValueRollback showing(m_showing, true);
    m_rows.back().show();
}

QLineEdit* PropertyGrid::addTextRow(const QString& caption, const QString& field) {
    auto* edit = new QLineEdit(m_table);
    edit->setFrame(false);
    // textEdited fires only for typing, not for setText in show, so no m_showing check is needed
    // here.
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { write(field, textOrNull(text)); });
    addRow(caption, field, edit, [this, edit, field] {
        const QString text = currentValue(field).toString();
        // Setting the text only when it differs keeps the cursor, selection and undo history of an
        // unchanged value.
        if (edit->text() != text)
            edit->setText(text);
    });
    return edit;
}

QLineEdit* PropertyGrid::addMaskedRow(const QString& caption, const QString& field,
                                      const QString& inputMask,
                                      std::function<QVariant(const QString&)> toField,
                                      std::function<QString(const QVariant&)> toEditor) {
    auto* edit = new QLineEdit(m_table);
    edit->setFrame(false);
    edit->setInputMask(inputMask);
    // textEdited carries the text without the mask's blanks; the stored form keeps every
    // position, so it is taken from the display text.
    connect(edit, &QLineEdit::textEdited, this,
            [this, field, edit, toField] { write(field, toField(edit->displayText())); });
    addRow(caption, field, edit, [this, edit, field, toField, toEditor] {
        const QVariant value = currentValue(field);
        // The comparison is made in stored form. The editor is retyped only when its converted
        // display text differs from the field, so a partly typed entry that converts to the same
        // value keeps its blanks.
        if (!db::sameValue(toField(edit->displayText()), value))
            edit->setText(toEditor(value));
    });
    return edit;
}

QPlainTextEdit* PropertyGrid::addMemoRow(const QString& caption, const QString& field) {
    auto* memo = new QPlainTextEdit(m_table);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setTabChangesFocus(true);
    // For example, a line spacing of 16 and a document margin of 4 give 16*3 + 2*4 + 2 = 58
    // pixels.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * memoLines +
                         2 * static_cast<int>(memo->document()->documentMargin()) + 2);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
        // textChanged also fires for setPlainText in show. This guard keeps a refresh from writing
        // the value back and starting an edit.
        if (!m_showing)
            write(field, textOrNull(memo->toPlainText()));
    });
    addRow(caption, field, memo, [this, memo, field] {
        const QString text = currentValue(field).toString();
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    });
    return memo;
}

QCheckBox* PropertyGrid::addCheckRow(const QString& caption, const QString& field) {
    auto* box = new QCheckBox(m_table);
    // clicked comes only from the user, not from setChecked, so showing the value never writes it.
    connect(box, &QCheckBox::clicked, this,
            [this, field](bool checked) { write(field, checked ? trueText() : falseText()); });
    addRow(caption, field, box, [this, box, field] {
        // Only the exact text "True" grants a right; anything else shows it not granted.
        box->setChecked(currentValue(field).toString() == trueText());
    });
    return box;
}

QComboBox* PropertyGrid::addLookupRow(const QString& caption, const QString& field) {
    auto* combo = new QComboBox(m_table);
    combo->setFrame(false);
    // activated is emitted only for a user's choice. setCurrentIndex in show and clear in
    // setLookupItems do not emit it.
    connect(combo, &QComboBox::activated, this,
            [this, combo, field](int index) { write(field, combo->itemData(index)); });
    addRow(caption, field, combo, [this, combo, field] {
        const QVariant value = currentValue(field);
        // found stays -1 when no item matches, which leaves the drop-down with no current item.
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            const QVariant item = combo->itemData(i);
            // A null field matches only an item whose data is null. For example, with items {NULL,
            // 1, 2} and a NULL field, index 0 is chosen.
            if (value.isNull() ? item.isNull() : db::sameValue(item, value))
                found = i;
        }
        combo->setCurrentIndex(found);
    });
    return combo;
}

QLineEdit* PropertyGrid::addSecretRow(const QString& caption, const QString& field) {
    auto* edit = new QLineEdit(m_table);
    edit->setFrame(false);
    edit->setEchoMode(QLineEdit::Password);
    // Typing only moves a browsing row into Edit. m_writing is set, so any refresh raised by
    // edit() is skipped and does not clear the editor being typed in.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (m_showing || !hasCurrentRow())
            return;
        const QScopedValueRollback writing(m_writing, true);
        beginEdit();
    });
    addRow(caption, field, edit, [this, edit, field] {
        // The placeholder tells only whether the field is empty. Qt shows it only while the editor
        // itself is empty.
        edit->setPlaceholderText(currentValue(field).toString().isEmpty() ? QString()
                                                                          : storedSecretMark());
        // Outside Edit and Insert the typed text is dropped, so posting, cancelling or moving to
        // another row empties the editor. While editing, a refresh keeps what was typed.
        if (!isEditing())
            edit->clear();
    });
    return edit;
}

void PropertyGrid::setLookupItems(const QString& field, const std::vector<LookupItem>& items) {
    // Does nothing for an unknown field or for a field whose editor is not a drop-down.
    const Row* row = findRow(field);
    auto* combo = row ? qobject_cast<QComboBox*>(row->editor) : nullptr;
    if (!combo)
        return;
    {
        // The list is refilled under m_showing. The refresh after it then picks, among the new
        // items, the one that matches the field.
        const QScopedValueRollback showing(m_showing, true);
        combo->clear();
        for (const LookupItem& item : items) {
            combo->addItem(item.text, item.value);
            if (!item.toolTip.isEmpty())
                combo->setItemData(combo->count() - 1, item.toolTip, Qt::ToolTipRole);
        }
    }
    refresh();
}

void PropertyGrid::setRowHidden(const QString& field, bool hidden) {
    // Caption and cell are hidden together. A hidden row stays in m_rows and in fields(), and
    // refresh still fills it.
    if (const Row* row = findRow(field)) {
        row->caption->setHidden(hidden);
        row->cell->setHidden(hidden);
    }
}

bool PropertyGrid::isRowHidden(const QString& field) const {
    const Row* row = findRow(field);
    // The cell's state is read, since setRowHidden keeps it in step with the caption. An unknown
    // field reads as not hidden.
    return row && row->cell->isHidden();
}

QStringList PropertyGrid::fields() const {
    QStringList names;
    for (const Row& row : m_rows)
        names.append(row.field);
    return names;
}

QWidget* PropertyGrid::editor(const QString& field) const {
    const Row* row = findRow(field);
    return row ? row->editor : nullptr;
}

QLabel* PropertyGrid::captionLabel(const QString& field) const {
    const Row* row = findRow(field);
    return row ? row->caption : nullptr;
}

void PropertyGrid::focusRow(const QString& field) {
    const Row* row = findRow(field);
    if (!row)
        return;
    row->editor->setFocus(Qt::TabFocusReason);
    // Selecting all of a line edit's text lets typing replace the value. ensureWidgetVisible then
    // scrolls the row into view.
    if (auto* edit = qobject_cast<QLineEdit*>(row->editor))
        edit->selectAll();
    ensureWidgetVisible(row->editor);
}

void PropertyGrid::focusNextRow(const QWidget* editor) {
    const Row* current = rowOfEditor(editor);
    if (!current)
        return;
    // The search starts just past the current row, found by its offset in m_rows. For example,
    // from row 1 with row 2 hidden it goes to row 3. Past the last row the focus stays where it
    // is.
    for (auto it = m_rows.begin() + (current - m_rows.data()) + 1; it != m_rows.end(); ++it) {
        if (!it->cell->isHidden() && it->editor->isEnabled()) {
            focusRow(it->field);
            return;
        }
    }
}

void PropertyGrid::refresh() {
    if (m_writing)
        return; // the editor being typed in already shows what it wrote
    // Every row is refilled in turn, hidden rows included, with m_showing set for the whole pass.
    const QScopedValueRollback showing(m_showing, true);
    for (const Row& row : m_rows)
        row.show();
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Enter in any editor except the notes jumps to the next row and is consumed. In the notes
        // it reaches the editor and starts a new line.
        if (rowOfEditor(watched) && !qobject_cast<QPlainTextEdit*>(watched) &&
            isEnterKey(*static_cast<QKeyEvent*>(event))) {
            focusNextRow(static_cast<QWidget*>(watched));
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Captions also pass through here, but rowOfEditor finds no row for them, so only an
        // editor's focus changes its caption's colours.
        markFocusedRow(watched, event->type() == QEvent::FocusIn);
        break;
    case QEvent::MouseButtonPress:
        // A click on a caption goes to its editor, as in a grid.
        for (const Row& row : m_rows) {
            // A click on the caption of a disabled editor goes on to the normal handling.
            if (row.caption == watched && row.editor->isEnabled()) {
                focusRow(row.field);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void PropertyGrid::markFocusedRow(const QObject* editor, bool focused) {
    const Row* row = rowOfEditor(editor);
    if (!row)
        return;
    // The caption of the focused editor takes the highlight colours and gets the window colours
    // back on focus out.
    row->caption->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
    row->caption->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
}

const PropertyGrid::Row* PropertyGrid::findRow(const QString& field) const {
    for (const Row& row : m_rows)
        if (row.field.compare(field, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

const PropertyGrid::Row* PropertyGrid::rowOfEditor(const QObject* editor) const {
    for (const Row& row : m_rows)
        if (row.editor == editor)
            return &row;
    return nullptr;
}

bool PropertyGrid::hasCurrentRow() const {
    // A current row needs an open dataset and a non-negative row index. A closed dataset reads as
    // having no row.
    return m_dataset.isOpen() && m_dataset.currentRow() >= 0;
}

bool PropertyGrid::isEditing() const {
    return m_dataset.state() == db::Dataset::State::Edit ||
           m_dataset.state() == db::Dataset::State::Insert;
}

QVariant PropertyGrid::currentValue(const QString& field) const {
    // Null when there is no current row or the dataset lacks the field, so such a row shows empty.
    if (!hasCurrentRow() || !m_dataset.hasField(field))
        return {};
    return m_dataset.value(field);
}

void PropertyGrid::beginEdit() {
    // Only a browsing row is put into Edit. A row already in Edit or Insert keeps its state, so
    // typing into a new record leaves it an insert.
    if (m_dataset.state() == db::Dataset::State::Browse)
        m_dataset.edit();
}

void PropertyGrid::write(const QString& field, const QVariant& value) {
    if (m_showing)
        return;
    // With no row to write to, the editor is refilled, which puts back the empty value over what
    // was typed.
    if (!hasCurrentRow()) {
        refresh(); // nothing to write to: the editor shows the empty row again
        return;
    }
    // m_writing stays set across edit() and setValue, so refreshes they trigger leave the editor
    // being typed in alone. The rollback clears the flag on return and also when an error is
    // thrown.
    const QScopedValueRollback writing(m_writing, true);
    beginEdit();
    m_dataset.setValue(field, value);
}

} // namespace signin
