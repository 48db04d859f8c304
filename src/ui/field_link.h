#pragma once

#include "db/dataset.h"
#include "db/field.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace ui {

// The tie between one editor and one field of a dataset's current row, shared by the bound
// editors. It tells the editor when to show the value again (the row moved, was changed,
// re-read, posted, cancelled or closed) and writes a user's change: first the row is
// brought into edit mode by the "ensure editing" hook, then the value is set. Nothing is
// posted here: the screen that owns the dataset posts, commits or cancels.
//
// A change is refused, silently, when there is nothing it could be written to or the
// editor must not change it: no open dataset, an editor made read-only for inspection, or
// a row the dataset does not let change (an inspected document). The editor then shows the
// stored value again, so the old value stays.
class FieldLink : public QObject {
    Q_OBJECT
public:
    using EnsureEditing = std::function<void(db::Dataset&)>;

    explicit FieldLink(QObject* parent = nullptr);

    // Binds to `field` of `dataset` (null unbinds) and asks the editor to show its value.
    void bind(db::Dataset* dataset, const QString& field);
    db::Dataset* dataset() const { return m_dataset; }
    QString field() const { return m_field; }

    // Replaces how the row is brought into edit mode; an empty hook restores editOrAppend.
    void setEnsureEditing(EnsureEditing hook);

    // The field of the current row; NULL when unbound, closed, without rows or without
    // that field.
    QVariant value() const;

    // The description of the bound field; none when unbound, closed or without that field.
    std::optional<db::Field> fieldInfo() const;
    // How many characters the bound text field holds; 0 for any other field.
    int maxTextLength() const;

    // Read-only: every change is refused, for screens that only show a record.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // Whether a user's change could be written now (see the class comment).
    bool canWrite() const;

    // Brings the row into edit mode, as the first keystroke in an editor does. False when
    // the change is refused.
    bool beginEdit();

    // A change made by the user: the hook, then setValue. False when refused. Errors of the
    // data layer (a text that is no number for a numeric field) are thrown to the caller.
    bool write(const QVariant& value);

    // The usual hook: edit the current row, or append one when the dataset has none, so
    // that the first change of an empty one-row table (the settings row) creates the row.
    static void editOrAppend(db::Dataset& dataset);

signals:
    // The editor should show value() again.
    void valueChanged();
    // canWrite() changed: the editor takes or drops its read-only look.
    void writableChanged(bool writable);

private:
    void datasetMoved();
    void updateWritable();
    bool refuse();

    QPointer<db::Dataset> m_dataset;
    QString m_field;
    EnsureEditing m_ensureEditing;
    std::vector<QMetaObject::Connection> m_connections;
    // While our own write brings the row into edit mode (an append resets the editors),
    // the editor keeps what the user is typing.
    bool m_writing = false;
    bool m_readOnly = false;
    bool m_writable = false;
};

} // namespace ui
