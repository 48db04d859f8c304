#include "ui/db_lookup_combo.h"

#include "db/dataset.h"
#include "ui/lookup_combo_filler.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include <utility>

namespace ui {

namespace {

// Keys come back from the database as 64-bit integers but may be set as int or text:
// compare them as numbers when both are.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong x = a.toLongLong(&aNumber);
    const qlonglong y = b.toLongLong(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a.toString() == b.toString();
}

} // namespace

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent) {
    connect(&m_link, &FieldLink::valueChanged, this, &DbLookupCombo::showValue);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && !m_showing)
            m_link.write(itemData(index));
    });
}

void DbLookupCombo::bind(db::Dataset* dataset, const QString& field) {
    m_link.bind(dataset, field);
}

void DbLookupCombo::setLookup(db::Dataset* list, const QString& keyField,
                              const QString& displayField) {
    for (const QMetaObject::Connection& connection : m_listConnections)
        disconnect(connection);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_displayField = displayField;
    if (list) {
        const auto reload = [this] {
            if (!m_reloading)
                reloadItems();
        };
        m_listConnections = {
            connect(list, &db::Dataset::reset, this, reload),
            connect(list, &db::Dataset::rowsAdded, this, reload),
            connect(list, &db::Dataset::rowChanged, this, reload),
            connect(list, &db::Dataset::rowRemoved, this, reload),
        };
    }
    reloadItems();
}

void DbLookupCombo::setOptional(bool optional) {
    if (m_optional == optional)
        return;
    m_optional = optional;
    reloadItems();
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
    if (m_optional && !isEditable() && event->key() == Qt::Key_Delete &&
        event->modifiers() == Qt::NoModifier) {
        // Like choosing the empty entry: the same signal, so the screen follows it.
        if (m_link.canWrite() && !m_link.value().isNull())
            emit activated(0);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

QVariant DbLookupCombo::currentKey() const {
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void DbLookupCombo::reloadItems() {
    const bool wasShowing = std::exchange(m_showing, true);
    const bool wasReloading = std::exchange(m_reloading, true);
    const auto restore = qScopeGuard([&] {
        m_showing = wasShowing;
        m_reloading = wasReloading;
    });
    const EmptyChoice empty = m_optional ? EmptyChoice::Offered : EmptyChoice::NotOffered;
    if (m_list) {
        fillLookupCombo(*this, *m_list, m_keyField, m_displayField, empty);
    } else {
        clear();
        if (m_optional)
            addItem(QString(), QVariant());
    }
    showValue();
}

void DbLookupCombo::showValue() {
    const bool wasShowing = std::exchange(m_showing, true);
    const auto restore = qScopeGuard([&] { m_showing = wasShowing; });
    const QVariant key = m_link.value();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        if (sameKey(itemData(i), key))
            found = i;
    }
    // An empty key shows as the empty entry.
    if (found < 0 && m_optional && key.isNull())
        found = 0;
    setCurrentIndex(found);
    // A look-up that stores the name itself (brand, unit, shelf on a stock card) keeps a
    // name that was renamed or removed in its list since: show it, greyed, rather than
    // an empty box that suggests the field is empty.
    const bool storesName = m_keyField.compare(m_displayField, Qt::CaseInsensitive) == 0;
    setPlaceholderText(found < 0 && storesName && !key.isNull() ? key.toString() : QString());
}

} // namespace ui
