#pragma once

#include "ui/grid_column.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <utility>
#include <vector>

namespace ui {

// The names of a look-up column: key -> name over the rows of the look-up list, read once
// and again whenever the list opens, closes or changes. A key that names no row shows as
// empty.
class GridLookupCache : public QObject {
    Q_OBJECT
public:
    GridLookupCache(const GridLookup& lookup, QObject* parent = nullptr);

    QString displayText(const QVariant& key) const;
    // Every row of the list as (key, name), in the list's order.
    const std::vector<std::pair<QVariant, QString>>& entries() const;

    // Keys compare by value, whatever type the list and the row hold them in (an INTEGER
    // key equals the same NUMERIC).
    static QString keyText(const QVariant& key);

signals:
    void changed();

private:
    void invalidate();
    void rebuild() const;

    QPointer<db::Dataset> m_list;
    QString m_keyField;
    QString m_displayField;
    mutable bool m_valid = false;
    mutable bool m_building = false;
    mutable QHash<QString, QString> m_names;
    mutable std::vector<std::pair<QVariant, QString>> m_entries;
};

} // namespace ui
