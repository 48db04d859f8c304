#include "documents/recent_entry_combo.h"

#include "documents/recent_entries.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

#include <utility>

namespace documents {

namespace {

constexpr int unlimitedLength = 32767;

} // namespace

RecentEntryCombo::RecentEntryCombo(QWidget* parent)
    : QComboBox(parent) {
    setEditable(true);
    // The list is the recently used file's, never what the combo adds by itself.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    // What the user types is what the header keeps: no completion into another letter case.
    setCompleter(nullptr);
    connect(&m_link, &ui::FieldLink::valueChanged, this, &RecentEntryCombo::showValue);
    connect(&m_link, &ui::FieldLink::writableChanged, this,
            [this](bool writable) { lineEdit()->setReadOnly(!writable); });
    connect(lineEdit(), &QLineEdit::textEdited, this, &RecentEntryCombo::writeText);
    // A choice is written at once. One made in the drop-down is confirmed at once as well;
    // one stepped to with the arrow keys on the closed editor is confirmed when the editor
    // is left, so that stepping through the list does not reorder it under the user.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_showing || index < 0)
            return;
        writeText(itemText(index));
        // Qt is done with the row chosen once it signals the choice: refilling the list
        // here is safe.
        if (m_fromDropDown)
            confirm();
    });
    lineEdit()->setReadOnly(!m_link.canWrite());
}

void RecentEntryCombo::bind(db::Dataset& dataset, const QString& field) {
    m_link.bind(&dataset, field);
}

void RecentEntryCombo::setEntries(RecentEntries* entries) {
    m_entries = entries;
    reloadEntries();
}

void RecentEntryCombo::writeText(const QString& text) {
    // Refused (an inspected document): the link shows the stored text again.
    m_link.write(text.isEmpty() ? QVariant() : QVariant(text));
}

void RecentEntryCombo::confirm() {
    if (!m_entries || !m_link.canWrite())
        return;
    const QString text = currentText();
    if (text.trimmed().isEmpty())
        return;
    m_entries->add(text);
    reloadEntries();
}

void RecentEntryCombo::reloadEntries() {
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    const QString text = currentText();
    clear();
    if (m_entries)
        addItems(m_entries->entries());
    setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    setEditText(text);
}

void RecentEntryCombo::showValue() {
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    const int length = m_link.maxTextLength();
    lineEdit()->setMaxLength(length > 0 ? length : unlimitedLength);
    const QVariant value = m_link.value();
    const QString text = value.isNull() ? QString() : value.toString();
    if (currentText() != text)
        setEditText(text);
}

void RecentEntryCombo::showPopup() {
    m_fromDropDown = true;
    QComboBox::showPopup();
}

void RecentEntryCombo::hidePopup() {
    QComboBox::hidePopup();
    // The choice that closed the drop-down is signalled right after it closes.
    QMetaObject::invokeMethod(
        this, [this] { m_fromDropDown = false; }, Qt::QueuedConnection);
}

void RecentEntryCombo::focusOutEvent(QFocusEvent* event) {
    // A drop-down opening takes the focus for a moment; that is no leaving.
    if (!view()->isVisible())
        confirm();
    QComboBox::focusOutEvent(event);
}

void RecentEntryCombo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        confirm();
    QComboBox::keyPressEvent(event);
}

} // namespace documents
