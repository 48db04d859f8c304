#include "ui/field_link.h"

#include "db/dataset.h"

#include <QScopeGuard>

#include <utility>

namespace ui {

namespace {

// Firebird gives the length of a text column in bytes of the connection's character set;
// the program talks UTF8 (up to four bytes a character), older files may say UNICODE_FSS.
constexpr unsigned charsetUnicodeFss = 3;
constexpr unsigned charsetUtf8 = 4;

int bytesPerCharacter(unsigned charSet) {
    switch (charSet) {
    case charsetUtf8:
        return 4;
    case charsetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

} // namespace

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
            // Posting or cancelling may leave a row that can no longer be changed.
            connect(dataset, &db::Dataset::stateChanged, this, &FieldLink::datasetMoved),
        };
    }
    updateWritable();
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

std::optional<db::Field> FieldLink::fieldInfo() const {
    if (!m_dataset || !m_dataset->isOpen())
        return std::nullopt;
    const int index = m_dataset->fieldIndex(m_field);
    if (index < 0)
        return std::nullopt;
    return m_dataset->fields()[static_cast<std::size_t>(index)];
}

int FieldLink::maxTextLength() const {
    const std::optional<db::Field> field = fieldInfo();
    if (!field || field->type != db::FieldType::Text)
        return 0;
    return field->length / bytesPerCharacter(field->charSet);
}

void FieldLink::setReadOnly(bool on) {
    m_readOnly = on;
    updateWritable();
}

bool FieldLink::canWrite() const {
    if (m_readOnly || !m_dataset || !m_dataset->isOpen() || !m_dataset->hasField(m_field))
        return false;
    const db::Dataset::State state = m_dataset->state();
    // An empty dataset gets its row appended by the first change, which inspection allows.
    return state == db::Dataset::State::Edit || state == db::Dataset::State::Insert ||
           m_dataset->isEmpty() || m_dataset->canModify();
}

bool FieldLink::beginEdit() {
    if (!canWrite())
        return refuse();
    const bool wasWriting = std::exchange(m_writing, true);
    const auto restore = qScopeGuard([&] { m_writing = wasWriting; });
    m_ensureEditing(*m_dataset);
    return true;
}

bool FieldLink::write(const QVariant& value) {
    if (!canWrite())
        return refuse();
    {
        const bool wasWriting = std::exchange(m_writing, true);
        const auto restore = qScopeGuard([&] { m_writing = wasWriting; });
        m_ensureEditing(*m_dataset);
        m_dataset->setValue(m_field, value);
    }
    // The field may hold the value converted (" 03" becomes 3): show what is stored.
    emit valueChanged();
    return true;
}

void FieldLink::editOrAppend(db::Dataset& dataset) {
    if (dataset.isEmpty())
        dataset.append();
    else
        dataset.edit();
}

void FieldLink::datasetMoved() {
    updateWritable();
    if (!m_writing)
        emit valueChanged();
}

void FieldLink::updateWritable() {
    const bool writable = canWrite();
    if (writable != m_writable) {
        m_writable = writable;
        emit writableChanged(writable);
    }
}

bool FieldLink::refuse() {
    // The editor may already show the user's keystroke: the stored value comes back, and a
    // stale read-only look (a dataset made inspect-only while shown) is corrected.
    updateWritable();
    emit valueChanged();
    return false;
}

} // namespace ui
