#pragma once

#include "db/field.h"
#include "db/row_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Statement;
class Transaction;

// A dataset over a select statement, with its own insert, update, delete and one-row
// refresh statements, in the manner of the screens' shared datasets. Rows are fetched
// from the open cursor as they are needed; every post and delete goes to the database
// at once inside the dataset's transaction (there is no cache of changes).
//
// Parameters in the write statements: ":NAME" (or ":NEW_NAME") is the value of field NAME
// in the row being written, ":OLD_NAME" its value before the edit. When a table is named
// with setUpdateTable() and a statement is not given, it is built from the select's
// columns of that table.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Dataset(Transaction& transaction, QObject* parent = nullptr);
    ~Dataset() override;

    Transaction& transaction() const;
    void setTransaction(Transaction& transaction);

    // Statements. Changing the select closes the dataset.
    void setSelectSql(const QString& sql);
    QString selectSql() const { return m_selectSql; }
    void setInsertSql(const QString& sql);
    void setUpdateSql(const QString& sql);
    void setDeleteSql(const QString& sql);
    void setRefreshSql(const QString& sql);
    // The table the dataset writes, its key field and the generator new keys come from
    // (empty: new rows get no key from the client).
    void setUpdateTable(const QString& table, const QString& keyField,
                        const QString& generator = {});
    QString keyField() const { return m_keyField; }

    // Select parameters not taken from the master.
    void setParam(const QString& name, const QVariant& value);
    // Replaces every select parameter: one not named in `params` is unset (NULL).
    void setParams(const QVariantMap& params);
    const QVariantMap& params() const { return m_params; }
    QVariant param(const QString& name) const;

    // Master/detail: the detail's select parameters named like fields of the master take
    // the master's current values, and the detail re-opens whenever the master moves.
    void setMaster(Dataset* master);
    Dataset* master() const { return m_master; }

    // Off: existing rows cannot be changed (inspection); inserts and deletes still work.
    void setCanModify(bool on) { m_canModify = on; }
    bool canModify() const { return m_canModify; }
    // On: a one-row refresh that finds the row gone drops it from the dataset.
    void setRemoveDeletedOnRefresh(bool on) { m_removeDeletedOnRefresh = on; }
    void setBatchSize(int rows) { m_batchSize = rows > 0 ? rows : 1; }
    // On (the default): edit() reads the row of the update table again and locks it in the
    // dataset's transaction until that commits or rolls back. Another copy (or another
    // transaction) editing the row is refused at once with a Turkish message; a row changed
    // since it was read is shown afresh and the edit refused, so a committed change is
    // never written over unseen.
    void setLockOnEdit(bool on) { m_lockOnEdit = on; }
    bool lockOnEdit() const { return m_lockOnEdit; }

    // Opening and fetching.
    void open();
    // The same, with the wait on the server (running the select and fetching its first rows)
    // done through `wait`: it may run the work on another thread while this one keeps the
    // screens alive. Nothing a view sees of the dataset changes until the work is done; an
    // exception it throws leaves the dataset closed.
    using ServerWait = std::function<void(const std::function<void()>& work)>;
    void open(const ServerWait& wait);
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool allFetched() const { return m_allFetched; }
    int fetchMore(int rows); // returns the rows added
    void fetchAll();
    int recordCount() const { return static_cast<int>(m_rows.size()); } // fetched rows
    bool isEmpty() const;

    // Navigation. Moving posts nothing: a pending edit must be posted or cancelled first.
    int currentRow() const { return m_current; } // -1 when empty
    void setCurrentRow(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moves to the first row whose field equals the value; true when found.
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false);

    // Fields and values.
    const std::vector<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(const QString& field) const; // of the current row
    QVariant value(int row, int column) const;
    QString text(const QString& field) const { return value(field).toString(); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QVariant oldValue(const QString& field) const;

    // Editing.
    void edit();
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();
    void remove();
    void refreshRow();  // re-reads the current row with the refresh statement
    void fullRefresh(); // re-opens and returns to the row with the same key

signals:
    void aboutToReset();
    void reset();
    void rowsAboutToBeAdded(int first, int last);
    void rowsAdded(int first, int last);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(db::Dataset::State state);
    void afterOpen();
    void afterClose();
    void afterPost();
    void afterDelete();
    void afterCancel();

private:
    using Row = DatasetRow;

    Row& currentRecord();
    const Row& currentRecord() const;
    void requireBrowsing(const char* operation) const;
    void materialize(Row& row) const;
    void prepareSelect();
    void bindSelectParameters();
    void ensureWriteStatements();
    void bindRowParameters(Statement& statement, const Row& row, const Row* old) const;
    // Executes an insert or update, naming the field and its length when a text is too long.
    void executeWrite(Statement& statement);
    void readRowInto(const Statement& statement, Row& row) const;
    // Locks the row being edited in the update table (setLockOnEdit).
    void lockForEdit(Row& row);
    // Whether a move announces currentRowChanged also when the index stays the same: after
    // a row was added or dropped the same index names another row.
    enum class SameIndex { Quiet, Announced };
    void moveTo(int row, SameIndex sameIndex = SameIndex::Quiet);
    // A new row at `position` with its key drawn from the generator, current, in insert state.
    void addRow(int position);
    // Takes `row` out of the fetched rows; the caller moves to the row now at its place.
    void dropRow(int row);
    // Forgets the prepared write and refresh statements, so they are prepared again.
    void dropPreparedStatements();
    void setState(State state);
    void reopenFromMaster();
    void reopen();
    void dropGeneratedStatements();
    void closeCursor();
    void clearRows();

    QPointer<Transaction> m_transaction;
    QString m_selectSql;
    QString m_insertSql;
    QString m_updateSql;
    QString m_deleteSql;
    QString m_refreshSql;
    enum : unsigned {
        GeneratedInsert = 1,
        GeneratedUpdate = 2,
        GeneratedDelete = 4,
        GeneratedRefresh = 8
    };
    unsigned m_generated = 0; // which write statements were built, not given
    QString m_updateTable;
    QString m_keyField;
    QString m_generator;
    QVariantMap m_params;
    QPointer<Dataset> m_master;
    std::vector<QMetaObject::Connection> m_masterConnections;
    bool m_canModify = true;
    bool m_removeDeletedOnRefresh = false;
    bool m_lockOnEdit = true;
    int m_batchSize = 200;

    std::unique_ptr<Statement> m_select;
    std::unique_ptr<Statement> m_insert;
    std::unique_ptr<Statement> m_update;
    std::unique_ptr<Statement> m_delete;
    std::unique_ptr<Statement> m_refresh;
    std::vector<Field> m_fields;
    mutable RowStore m_rows;     // rows decode lazily, on first look
    std::optional<Row> m_oldRow; // the current row before edit()
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_allFetched = true;
    bool m_eof = true;
    bool m_bof = true;
    bool m_followMaster = false; // closed with its master: reopen with it
};

} // namespace db
