#include "ui/field_link.h"

#include "db/dataset.h"

#include <QScopeGuard>

#include <utility>

namespace ui {

FieldLink::FieldLink(QObject* parent)
    : QObject(parent)
    , m_ensureEditing(&FieldLink::editOrAppend) {}

void FieldLink::bind(db::Dataset* dataset, const QString& field) {
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_dataset = dataset;
    m_field = field;
    if (dataset) {
        m_connections = {
            connect(dataset, &db::Dataset::currentRowChanged, this, &FieldLink::datasetMoved),
            connect(dataset, &db::Dataset::rowChanged, this,
                    [this](int row) {
                        if (m_dataset && row == m_dataset->currentRow())
                            datasetMoved();
                    }),
            connect(dataset, &db::Dataset::reset, this, &FieldLink::datasetMoved),
            connect(dataset, &db::Dataset::afterCancel, this, &FieldLink::datasetMoved),
        };
    }
    emit valueChanged();
}

void FieldLink::setEnsureEditing(EnsureEditing hook) {
    m_ensureEditing = hook ? std::move(hook) : EnsureEditing(&FieldLink::editOrAppend);
}

QVariant FieldLink::value() const {
    if (!m_dataset || !m_dataset->isOpen() || m_dataset->currentRow() < 0 ||
        !m_dataset->hasField(m_field))
        return {};
    return m_dataset->value(m_field);
}

void FieldLink::beginEdit() {
    if (!m_dataset)
        return;
    const bool wasWriting = std::exchange(m_writing, true);
    const auto restore = qScopeGuard([&] { m_writing = wasWriting; });
    m_ensureEditing(*m_dataset);
}

void FieldLink::write(const QVariant& value) {
    if (!m_dataset)
        return;
    {
        const bool wasWriting = std::exchange(m_writing, true);
        const auto restore = qScopeGuard([&] { m_writing = wasWriting; });
        m_ensureEditing(*m_dataset);
        m_dataset->setValue(m_field, value);
    }
    // The field may hold the value converted (" 03" becomes 3): show what is stored.
    emit valueChanged();
}

void FieldLink::editOrAppend(db::Dataset& dataset) {
    if (dataset.isEmpty())
        dataset.append();
    else
        dataset.edit();
}

void FieldLink::datasetMoved() {
    if (!m_writing)
        emit valueChanged();
}

} // namespace ui
