/*
 * Maps the keys of a look-up list to their display names, built from the whole list on the first
 * read after the cache goes stale. Every change signal of the list marks the cache stale and emits
 * changed; displayText and entries rebuild on demand. The rebuild fetches all rows, and the
 * building flag keeps the signals that fetch sends from marking the fresh cache stale again. Keys
 * are compared by their keyText form.
 */
#include "ui/grid_lookup_cache.h"

#include "data/process_formats.h"
#include "db/dataset.h"
#include "db/decimal.h"

namespace ui {

GridLookupCache::GridLookupCache(const GridLookup& lookup, QObject* parent)
    : QObject(parent)
    , m_list(lookup.list)
    , m_keyField(lookup.keyField)
    , m_displayField(lookup.displayField) {
    // Without a list no signal is connected, and every rebuild gives an empty cache.
    if (!m_list)
        return;
    const auto changedList = [this] {
        if (!m_building)
            invalidate();
    };
    connect(m_list, &db::Dataset::reset, this, changedList);
    connect(m_list, &db::Dataset::rowsAdded, this, changedList);
    connect(m_list, &db::Dataset::rowRemoved, this, changedList);
    connect(m_list, &db::Dataset::afterPost, this, changedList);
    connect(m_list, &db::Dataset::afterCancel, this, changedList);
}

QString GridLookupCache::keyText(const QVariant& key) {
    if (!key.isValid() || key.isNull())
        return {};
    if (key.metaType() == QMetaType::fromType<db::Decimal>())
        return data::formatDecimalPlain(key.value<db::Decimal>().normalized());
    return key.toString();
}

void GridLookupCache::invalidate() {
    m_valid = false;
    emit changed();
}

void GridLookupCache::rebuild() const {
    m_names.clear();
    m_entries.clear();
    // Marked valid before the early returns, so a closed list or an unknown field gives an empty
    // cache without rebuilding on every call.
    m_valid = true;
    if (!m_list || !m_list->isOpen())
        return;
    const int key = m_list->fieldIndex(m_keyField);
    const int name = m_list->fieldIndex(m_displayField);
    if (key < 0 || name < 0)
        return;
    // Look-up lists are short (warehouses, units): all of their rows are needed to name
    // any key.
    m_building = true;
    m_list->fetchAll();
    m_building = false;
    for (int row = 0; row < m_list->recordCount(); ++row) {
        const QVariant keyValue = m_list->value(row, key);
        const QString text = m_list->value(row, name).toString();
        m_entries.emplace_back(keyValue, text);
        const QString normalized = keyText(keyValue);
        // With a duplicate key the first row's name is kept; the entries keep every row.
        if (!m_names.contains(normalized))
            m_names.insert(normalized, text);
    }
}

QString GridLookupCache::displayText(const QVariant& key) const {
    if (!m_valid)
        rebuild();
    return m_names.value(keyText(key));
}

const std::vector<std::pair<QVariant, QString>>& GridLookupCache::entries() const {
    if (!m_valid)
        rebuild();
    return m_entries;
}

} // namespace ui
