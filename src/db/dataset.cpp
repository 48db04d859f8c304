/*
 * Implements a dataset over a select cursor whose rows can be edited and written back. open()
 * prepares and binds the select, then fetches a first batch, optionally through a caller-supplied
 * wait; after that, fetchMore() appends rows as navigation or locate() needs them. Rows are kept
 * raw and decoded on each look, or materialized into QVariant values once for editing, deleting,
 * refreshing or reading a blob. Edit and Insert keep pending changes in the row itself, with
 * m_oldRow holding the copy from before the edit. post(), remove() and refreshRow() run statements
 * prepared on first use, built from the update table when the caller gave none, and views follow
 * through the reset, row and state signals.
 */
#include "db/dataset.h"

#include "db/connection.h"
#include "db/engine_messages.h"
#include "db/error.h"
#include "db/row_lock.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "db/value_compare.h"
#include "db/write_statements.h"

#include <QStringList>

#include <algorithm>

#include <ibase.h>
#include <iberror.h>

namespace db {

Dataset::Dataset(Transaction& transaction, QObject* parent)
    : QObject(parent) {
    // m_transaction starts null, so setTransaction skips the disconnects, and close() returns at
    // once because the state is Inactive; only the signal wiring takes effect.
    setTransaction(transaction);
}

Dataset::~Dataset() = default;

void Dataset::setTransaction(Transaction& transaction) {
    // Passing the same transaction again does nothing, so an open dataset is not closed and the
    // lambdas are not connected twice.
    if (m_transaction == &transaction)
        return;
    // The cursor and every prepared statement belong to the old transaction, so they are closed
    // and dropped before the pointer changes.
    close();
    if (m_transaction) {
        // Removes both lambdas connected below for the old transaction, along with anything else
        // from those senders to this dataset.
        disconnect(m_transaction, nullptr, this, nullptr);
        disconnect(&m_transaction->connection(), nullptr, this, nullptr);
    }
    m_select.reset();
    dropPreparedStatements();
    m_transaction = &transaction;
    // A hard end of the transaction takes the cursor with it; a closing connection takes
    // the prepared statements too.
    connect(&transaction, &Transaction::aboutToEnd, this, [this] { close(); });
    connect(&transaction.connection(), &Connection::aboutToClose, this, [this] {
        close();
        m_select.reset();
        dropPreparedStatements();
    });
}

void Dataset::setSelectSql(const QString& sql) {
    // The old cursor runs the old text, so the dataset closes first; resetting m_select makes the
    // next open prepare the new text and take its fields. Write statements that were built from
    // the old columns are dropped as well.
    close();
    m_selectSql = sql;
    m_select.reset();
    dropGeneratedStatements();
}

void Dataset::setInsertSql(const QString& sql) {
    m_insertSql = sql;
    // Clearing the flag marks the text as the caller's, so dropGeneratedStatements keeps it. An
    // empty text is replaced by a built one at the next ensureWriteStatements.
    m_generated &= ~GeneratedInsert;
    m_insert.reset();
}

void Dataset::setUpdateSql(const QString& sql) {
    m_updateSql = sql;
    m_generated &= ~GeneratedUpdate;
    m_update.reset();
}

void Dataset::setDeleteSql(const QString& sql) {
    m_deleteSql = sql;
    m_generated &= ~GeneratedDelete;
    m_delete.reset();
}

void Dataset::setRefreshSql(const QString& sql) {
    m_refreshSql = sql;
    m_generated &= ~GeneratedRefresh;
    m_refresh.reset();
}

Transaction& Dataset::transaction() const {
    return *m_transaction;
}

void Dataset::setUpdateTable(const QString& table, const QString& keyField,
                             const QString& generator) {
    // The upper-cased table and key names are the ones handed to writeStatements; fieldIndex and
    // the relation match compare without case anyway.
    m_updateTable = table.toUpper();
    m_keyField = keyField.toUpper();
    m_generator = generator;
    dropGeneratedStatements();
}

void Dataset::setParam(const QString& name, const QVariant& value) {
    // Keys are stored upper-case, so "id" and "ID" name one entry. The binders look m_params up by
    // the statement's parameter names as given, so only an upper-case parameter name finds its
    // value.
    m_params[name.toUpper()] = value;
}

void Dataset::setParams(const QVariantMap& params) {
    m_params.clear();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        setParam(it.key(), it.value());
}

QVariant Dataset::param(const QString& name) const {
    return m_params.value(name.toUpper());
}

void Dataset::setMaster(Dataset* master) {
    // Drops the three connections to the previous master, so the dataset never follows two
    // masters; a null master just detaches it.
    for (const auto& connection : m_masterConnections)
        disconnect(connection);
    m_masterConnections.clear();
    m_master = master;
    if (!master)
        return;
    m_masterConnections.push_back(
        connect(master, &Dataset::currentRowChanged, this, [this] { reopenFromMaster(); }));
    m_masterConnections.push_back(
        connect(master, &Dataset::afterOpen, this, [this] { reopenFromMaster(); }));
    m_masterConnections.push_back(connect(master, &Dataset::afterClose, this, [this] {
        const bool wasOpen = isOpen();
        close();
        // close() clears m_followMaster, so the flag is set again here. A detail that was open, or
        // was already waiting, reopens at the master's next afterOpen.
        m_followMaster = wasOpen || m_followMaster;
    }));
}

void Dataset::reopenFromMaster() {
    // A detail that was never opened, and is not waiting on its master, stays closed when the
    // master moves.
    if (!isOpen() && !m_followMaster)
        return;
    // A pending edit or insert in the detail is cancelled, not posted, before the reopen.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    reopen();
}

void Dataset::reopen() {
    closeCursor();
    // Setting Inactive without close() lets open() pass its isOpen() guard and emits no
    // afterClose. Details of this dataset are therefore reopened by afterOpen instead of being
    // closed.
    m_state = State::Inactive; // views see one reset, not a close and an open
    open();
}

// --- opening and fetching ------------------------------------------------------------

void Dataset::prepareSelect() {
    // A blank or whitespace-only select throws before anything is prepared.
    if (m_selectSql.trimmed().isEmpty())
        throw Error(QStringLiteral("Sorgu metni boş."));
    // The prepared select is reused from one open to the next. m_fields is taken only when it is
    // prepared, so it keeps describing this select until m_select is reset.
    if (!m_select) {
        m_select = std::make_unique<Statement>(*m_transaction, m_selectSql);
        m_fields = m_select->fields();
    }
}

void Dataset::bindSelectParameters() {
    // Parameters bind by position. A name that matches a master field takes the master's current
    // value; that value is NULL when the master is closed or has no current row, since value(-1,
    // …) returns an empty QVariant. Any other name takes m_params, which is NULL when unset.
    const QStringList& names = m_select->parameterNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (m_master && m_master->hasField(name))
            m_select->bind(i, m_master->isOpen() ? m_master->value(name) : QVariant());
        else
            m_select->bind(i, m_params.value(name));
    }
}

void Dataset::open() {
    // With this wait, the work runs directly on the calling thread.
    open([](const std::function<void()>& work) { work(); });
}

void Dataset::open(const ServerWait& wait) {
    // Opening an open dataset does nothing; re-running the select goes through reopen() or
    // fullRefresh().
    if (isOpen())
        return;
    prepareSelect();
    bindSelectParameters();
    transaction().handle(); // started here, not on the waiting thread
    // Copies of the first rows: the statement's buffer takes each next row.
    std::vector<QByteArray> firstRows;
    bool exhausted = false;
    try {
        // Only the statement is touched inside the work, so views see nothing until it returns. It
        // stops at m_batchSize rows or at the end of the result. For example, with a batch of 200
        // and a select of 150 rows, exhausted becomes true and 150 copies are taken.
        wait([this, &firstRows, &exhausted] {
            m_select->open();
            while (static_cast<int>(firstRows.size()) < m_batchSize) {
                if (!m_select->fetch()) {
                    exhausted = true;
                    break;
                }
                const QByteArray& row = m_select->rowBuffer();
                firstRows.emplace_back(row.constData(), row.size());
            }
        });
    } catch (...) {
        // The open or a fetch failed, for example because the statement was cancelled; the cursor
        // is closed and the exception passes on before any row or signal changes.
        closeCursor();
        throw;
    }
    emit aboutToReset();
    // The rows are replaced only between aboutToReset and reset, and each is kept raw with empty
    // values, to be decoded on first look.
    clearRows();
    m_oldRow.reset();
    for (const QByteArray& row : firstRows)
        m_rows.append(Row{m_rows.keep(*m_select, row.constData()), {}});
    // When exhausted, later fetchMore calls return 0 without touching the cursor.
    m_allFetched = exhausted;
    m_state = State::Browse;
    m_followMaster = false;
    // Current row is 0, or -1 when empty; eof is true only for an empty result. afterOpen comes
    // before currentRowChanged, so details reopen on it.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit reset();
    emit stateChanged(m_state);
    emit afterOpen();
    emit currentRowChanged(m_current);
}

void Dataset::closeCursor() {
    if (m_select)
        m_select->close();
    // Setting m_allFetched makes fetchMore and fetchAll stop without touching the closed cursor.
    m_allFetched = true;
}

void Dataset::close() {
    // Closing a closed dataset emits nothing. An open one drops its pending edit or insert with
    // the rows; nothing is posted.
    if (m_state == State::Inactive)
        return;
    closeCursor();
    emit aboutToReset();
    clearRows();
    m_oldRow.reset();
    m_current = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_followMaster = false;
    emit reset();
    emit stateChanged(m_state);
    emit afterClose();
}

void Dataset::clearRows() {
    m_rows.clear();
}

int Dataset::fetchMore(int rows) {
    // Returns 0 when the cursor is finished or the select was never prepared.
    if (m_allFetched || !m_select)
        return 0;
    std::vector<Row> fetched;
    fetched.reserve(static_cast<std::size_t>(rows));
    while (static_cast<int>(fetched.size()) < rows) {
        if (!m_select->fetch()) {
            m_allFetched = true;
            break;
        }
        fetched.push_back(Row{m_rows.keep(*m_select, m_select->rowBuffer().constData()), {}});
    }
    if (fetched.empty())
        return 0;
    // Rows are gathered first and added as one block, so views get one signal pair. For example,
    // with 200 rows held and 50 left in the cursor, first is 200, last is 249, and m_allFetched
    // becomes true.
    const int first = recordCount();
    const int last = first + static_cast<int>(fetched.size()) - 1;
    emit rowsAboutToBeAdded(first, last);
    m_rows.append(std::move(fetched));
    emit rowsAdded(first, last);
    return static_cast<int>(fetched.size());
}

void Dataset::fetchAll() {
    // Fetches in rounds of 4096 until the cursor reports its end; a closed cursor has m_allFetched
    // set, so the loop ends at once.
    while (!m_allFetched)
        fetchMore(4096);
}

bool Dataset::isEmpty() const {
    return m_rows.empty();
}

// --- navigation ------------------------------------------------------------------------

void Dataset::requireBrowsing(const char* operation) const {
    // The operation name goes into the message; a closed dataset and a pending edit get different
    // messages.
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Veri kümesi kapalı (%1).").arg(QLatin1StringView(operation)));
    if (m_state != State::Browse)
        throw Error(QStringLiteral("Önce kaydedilmemiş değişiklik kaydedilmeli ya da iptal "
                                   "edilmeli (%1).")
                        .arg(QLatin1StringView(operation)));
}

void Dataset::moveTo(int row, SameIndex sameIndex) {
    const int previous = m_current;
    m_current = row;
    // A Quiet move to the same index emits nothing. Announced emits anyway, because another row
    // now stands at that index.
    if (previous != m_current || sameIndex == SameIndex::Announced)
        emit currentRowChanged(m_current);
}

void Dataset::setCurrentRow(int row) {
    requireBrowsing("setCurrentRow");
    // An index outside the fetched rows, or any index on an empty dataset, is ignored silently; no
    // further rows are fetched.
    if (row < 0 || row >= recordCount())
        return;
    m_eof = m_bof = false;
    moveTo(row);
}

void Dataset::first() {
    requireBrowsing("first");
    m_bof = true;
    m_eof = m_rows.empty();
    moveTo(m_rows.empty() ? -1 : 0);
}

void Dataset::last() {
    requireBrowsing("last");
    // Every remaining row is fetched first, so on a large select this reads the whole result.
    fetchAll();
    m_eof = true;
    m_bof = m_rows.empty();
    moveTo(recordCount() - 1);
}

void Dataset::next() {
    requireBrowsing("next");
    // At the last fetched row, another batch is fetched before deciding. For example, with 200
    // fetched and current 199, if that batch adds nothing then eof becomes true and the current
    // row stays 199.
    if (m_current + 1 >= recordCount())
        fetchMore(m_batchSize);
    if (m_current + 1 < recordCount()) {
        m_bof = false;
        moveTo(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior() {
    requireBrowsing("prior");
    // At row 0, or with no rows (-1), only bof is set and the current row stays.
    if (m_current > 0) {
        m_eof = false;
        moveTo(m_current - 1);
    } else {
        m_bof = true;
    }
}

bool Dataset::locate(const QString& field, const QVariant& value, bool caseInsensitive) {
    requireBrowsing("locate");
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("%1 alanı bulunamadı.").arg(field));
    // Scans from row 0 and fetches a batch whenever the scan passes the fetched rows, so false
    // comes only after the whole result has been read.
    for (int row = 0;; ++row) {
        if (row >= recordCount() && fetchMore(m_batchSize) == 0)
            return false;
        if (sameValue(this->value(row, column), value, caseInsensitive)) {
            m_eof = m_bof = false;
            moveTo(row);
            return true;
        }
    }
}

// --- fields and values -----------------------------------------------------------------

int Dataset::fieldIndex(const QString& name) const {
    // The first match wins: with a name used twice in a join, the earlier column is found.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void Dataset::materialize(Row& row) const {
    // Decodes every column once from the raw row and then drops raw, so value() and the writers
    // read values from then on. setValue, the binders and m_oldRow depend on this.
    if (!row.values.empty() || m_fields.empty())
        return;
    row.values.reserve(m_fields.size());
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i)
        row.values.push_back(m_select->decodeKept(row.raw, i));
    row.raw = nullptr;
}

QVariant Dataset::value(int row, int column) const {
    // An index out of range, including current -1, yields an empty QVariant instead of throwing.
    if (row < 0 || row >= recordCount() || column < 0 ||
        column >= static_cast<int>(m_fields.size()))
        return {};
    Row& record = m_rows[static_cast<std::size_t>(row)];
    // Materialized rows (edited, inserted, refreshed or blob-read) answer from values; the others
    // are decoded from raw on each call.
    if (!record.values.empty())
        return record.values[static_cast<std::size_t>(column)];
    const FieldType type = m_fields[static_cast<std::size_t>(column)].type;
    if (type == FieldType::Blob || type == FieldType::TextBlob) {
        materialize(record); // a blob is read once, not at every look
        return record.values[static_cast<std::size_t>(column)];
    }
    return m_select->decodeKept(record.raw, column);
}

QVariant Dataset::value(const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("%1 alanı bulunamadı.").arg(field));
    // With no current row this returns an empty QVariant, while the editing paths throw through
    // currentRecord().
    return value(m_current, column);
}

QVariant Dataset::oldValue(const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("%1 alanı bulunamadı.").arg(field));
    // During an edit, m_oldRow holds the values before edit(). In Browse, and in Insert where
    // m_oldRow is reset, the current value is returned.
    if (m_oldRow)
        return m_oldRow->values[static_cast<std::size_t>(column)];
    return value(m_current, column);
}

Dataset::Row& Dataset::currentRecord() {
    // Both overloads throw when there is no current row, so editing an empty dataset fails here.
    if (m_current < 0 || m_current >= recordCount())
        throw Error(QStringLiteral("Geçerli kayıt yok."));
    return m_rows[static_cast<std::size_t>(m_current)];
}

const Dataset::Row& Dataset::currentRecord() const {
    if (m_current < 0 || m_current >= recordCount())
        throw Error(QStringLiteral("Geçerli kayıt yok."));
    return m_rows[static_cast<std::size_t>(m_current)];
}

// --- editing ---------------------------------------------------------------------------

void Dataset::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void Dataset::edit() {
    // Calling edit() again keeps the first snapshot in m_oldRow.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    requireBrowsing("edit");
    if (!m_canModify)
        throw Error(QStringLiteral("Kayıt yalnızca incelemek için açık; değiştirilemez."));
    Row& row = currentRecord();
    // Materializing first gives the lock its values and m_oldRow a full copy. Locking before the
    // snapshot means a refused lock leaves the state Browse, with no old row.
    materialize(row);
    lockForEdit(row);
    m_oldRow = row;
    setState(State::Edit);
}

void Dataset::lockForEdit(Row& row) {
    // Without lock-on-edit, an update table or a key field, the edit begins with no database
    // check.
    if (!m_lockOnEdit || m_updateTable.isEmpty() || m_keyField.isEmpty())
        return;
    switch (lockRowForEdit(*m_transaction, m_updateTable, m_keyField, m_fields, row.values)) {
    case RowLock::Held:
        return;
    // The Error is thrown in either case; when refreshRow finds the row gone and the flag is on,
    // it has already dropped the row.
    case RowLock::Gone:
        // Gone for good: a list that drops deleted rows on refresh drops it now too.
        if (m_removeDeletedOnRefresh)
            refreshRow();
        throw Error(QStringLiteral("Bu kayıt başka bir kullanıcı tarafından silinmiş. Listeyi "
                                   "yenileyin (F5)."));
    case RowLock::Changed:
        // The state is still Browse here, so views re-read the row and the user starts the edit
        // again.
        emit rowChanged(m_current);
        throw Error(QStringLiteral("Bu kayıt, ekranda gösterildikten sonra başka bir kullanıcı "
                                   "tarafından değiştirildi. Ekrandaki değerler yenilendi; "
                                   "değişikliğinizi yeniden yapın."));
    }
}

void Dataset::insert() {
    // A pending row is posted first; if posting throws, no new row is added.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    requireBrowsing("insert");
    // On an empty dataset the row goes to 0; otherwise it goes before the current row, which moves
    // down one.
    addRow(m_current < 0 ? 0 : m_current);
}

void Dataset::append() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    requireBrowsing("append");
    addRow(recordCount());
}

void Dataset::addRow(int position) {
    Row row;
    // The new row starts materialized, with every field NULL. It takes a generator key only when
    // both the generator and the key field are known.
    row.values.resize(m_fields.size());
    const int key = fieldIndex(m_keyField);
    if (!m_generator.isEmpty() && key >= 0)
        row.values[static_cast<std::size_t>(key)] = nextGeneratorValue(*m_transaction, m_generator);
    emit rowsAboutToBeAdded(position, position);
    m_rows.insert(static_cast<std::size_t>(position), std::move(row));
    emit rowsAdded(position, position);
    m_oldRow.reset();
    m_eof = m_bof = false;
    // Announced, because inserting before the current row leaves the index unchanged while the row
    // there is new.
    moveTo(position, SameIndex::Announced);
    setState(State::Insert);
}

void Dataset::dropRow(int row) {
    emit rowAboutToBeRemoved(row);
    // m_current is not adjusted here; each caller moves afterwards.
    m_rows.erase(static_cast<std::size_t>(row));
    emit rowRemoved(row);
}

void Dataset::setValue(const QString& field, const QVariant& value) {
    // Edit and Insert both leave the row materialized, so values[column] exists. The value is
    // coerced to the field's type and scale before it is stored.
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Kayıt düzenleme kipinde değil."));
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("%1 alanı bulunamadı.").arg(field));
    const Field& info = m_fields[static_cast<std::size_t>(column)];
    Row& row = currentRecord();
    row.values[static_cast<std::size_t>(column)] =
        coerceForField(value, static_cast<int>(info.type), info.scale, info.name);
    emit rowChanged(m_current);
}

void Dataset::ensureWriteStatements() {
    // With no update table nothing is built, and only the statements the caller gave can run.
    if (m_updateTable.isEmpty())
        return;
    QStringList columns;
    // Only columns of the update table are taken, each upper-case name once. For example, in a
    // select over STOK and BARKOD with update table STOK, the BARKOD columns are left out.
    for (const Field& field : m_fields)
        if (field.relation.compare(m_updateTable, Qt::CaseInsensitive) == 0 &&
            !columns.contains(field.name.toUpper()))
            columns.append(field.name.toUpper());
    const WriteStatements built = writeStatements(m_updateTable, m_keyField, columns);
    // Only what the caller did not give is built.
    const auto take = [this](QString& sql, const QString& generated, unsigned flag) {
        if (!sql.isEmpty() || generated.isEmpty())
            return;
        sql = generated;
        m_generated |= flag;
    };
    take(m_insertSql, built.insert, GeneratedInsert);
    take(m_updateSql, built.update, GeneratedUpdate);
    take(m_deleteSql, built.remove, GeneratedDelete);
    take(m_refreshSql, built.refresh, GeneratedRefresh);
}

void Dataset::dropPreparedStatements() {
    m_insert.reset();
    m_update.reset();
    m_delete.reset();
    m_refresh.reset();
}

void Dataset::dropGeneratedStatements() {
    // Statements built from the select's columns of the update table are built again for
    // another select or table; those set by the caller stay.
    if (m_generated & GeneratedInsert)
        m_insertSql.clear();
    if (m_generated & GeneratedUpdate)
        m_updateSql.clear();
    if (m_generated & GeneratedDelete)
        m_deleteSql.clear();
    if (m_generated & GeneratedRefresh)
        m_refreshSql.clear();
    // All flags are cleared and the prepared statements dropped, since their texts may change.
    m_generated = 0;
    dropPreparedStatements();
}

void Dataset::bindRowParameters(Statement& statement, const Row& row, const Row* old) const {
    const QStringList& names = statement.parameterNames();
    for (int i = 0; i < names.size(); ++i) {
        // A name such as OLD_ID, when no field is literally named that, reads ID from the old row
        // when one is given and from the row otherwise; NEW_NAME reads NAME from the row. A name
        // that matches no field binds m_params under its full original name.
        QString name = names[i];
        const Row* source = &row;
        if (name.startsWith(QLatin1StringView("OLD_")) && !hasField(name)) {
            name = name.mid(4);
            if (old)
                source = old;
        } else if (name.startsWith(QLatin1StringView("NEW_")) && !hasField(name)) {
            name = name.mid(4);
        }
        const int column = fieldIndex(name);
        if (column >= 0)
            statement.bind(i, source->values[static_cast<std::size_t>(column)]);
        else
            statement.bind(i, m_params.value(names[i]));
    }
}

void Dataset::readRowInto(const Statement& statement, Row& row) const {
    // A select over joined tables can name a column twice (barkod2.*, stok.*: two IDs), so
    // columns are matched by table and name, and by position when the shapes agree.
    const std::vector<Field>& fields = statement.fields();
    // Columns are matched by position only when both lists have the same length and the same name
    // and table in every place.
    const bool sameShape = fields.size() == m_fields.size() &&
                           std::equal(fields.begin(), fields.end(), m_fields.begin(),
                                      [](const Field& a, const Field& b) {
                                          return a.name == b.name && a.relation == b.relation;
                                      });
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const Field& field = fields[static_cast<std::size_t>(i)];
        int column = sameShape ? i : -1;
        // Otherwise the first column with the same name and table is used, then any column with
        // that name. A refresh column with no match is skipped, and row fields it does not return
        // keep their values.
        for (std::size_t j = 0; column < 0 && j < m_fields.size(); ++j)
            if (m_fields[j].name == field.name && m_fields[j].relation == field.relation)
                column = static_cast<int>(j);
        if (column < 0)
            column = fieldIndex(field.name);
        if (column >= 0)
            row.values[static_cast<std::size_t>(column)] = statement.value(i);
    }
}

void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Generated statements are built on the first post, once the select's fields are known.
    ensureWriteStatements();
    Row& row = currentRecord();
    if (m_state == State::Insert) {
        if (m_insertSql.isEmpty())
            throw Error(QStringLiteral("Bu veri kümesine kayıt eklenemez."));
        if (!m_insert)
            m_insert = std::make_unique<Statement>(*m_transaction, m_insertSql);
        // An insert has no old row, so OLD_ names bind the new values.
        bindRowParameters(*m_insert, row, nullptr);
        executeWrite(*m_insert);
    } else {
        if (!m_canModify)
            throw Error(QStringLiteral("Kayıt yalnızca incelemek için açık; değiştirilemez."));
        if (m_updateSql.isEmpty())
            throw Error(QStringLiteral("Bu veri kümesinde kayıt değiştirilemez."));
        if (!m_update)
            m_update = std::make_unique<Statement>(*m_transaction, m_updateSql);
        bindRowParameters(*m_update, row, m_oldRow ? &*m_oldRow : nullptr);
        executeWrite(*m_update);
    }
    // If the write threw, the code below is not reached: the state stays Edit or Insert and
    // m_oldRow is kept. Browse is set before the refresh because refreshRow requires it.
    m_oldRow.reset();
    setState(State::Browse);
    // Values the database derives (amounts, receipts, issues) reach the row this way.
    if (!m_refreshSql.isEmpty())
        refreshRow();
    emit rowChanged(m_current);
    emit afterPost();
}

void Dataset::executeWrite(Statement& statement) {
    try {
        statement.execute();
    } catch (const Error& error) {
        // Errors other than truncation pass on unchanged.
        if (!error.hasCode(isc_string_truncation))
            throw;
        // The engine does not say which column was too short; the row does.
        for (int column = 0; column < static_cast<int>(m_fields.size()); ++column) {
            const Field& field = m_fields.at(static_cast<std::size_t>(column));
            const int capacity = characterCapacity(field);
            const QVariant typed = value(m_current, column);
            if (capacity > 0 && !typed.isNull() && typed.toString().size() > capacity)
                throw Error(withDetails(QStringLiteral("\"%1\" alanına yazılan metin çok uzun: "
                                                       "bu alan en çok %2 karakter alır, "
                                                       "yazılan %3 karakter. Metni kısaltıp "
                                                       "yeniden kaydedin.")
                                            .arg(field.name)
                                            .arg(capacity)
                                            .arg(typed.toString().size()),
                                        error.details()),
                            error.codes(), error.details());
        }
        throw;
    }
}

void Dataset::cancel() {
    if (m_state == State::Edit) {
        // The row is given back its values from before the edit.
        if (m_oldRow)
            currentRecord() = std::move(*m_oldRow);
        m_oldRow.reset();
        setState(State::Browse);
        emit rowChanged(m_current);
    } else if (m_state == State::Insert) {
        const int row = m_current;
        dropRow(row);
        setState(State::Browse);
        // The same index now holds the next row; otherwise the new last row is used, or -1 when
        // empty. For example, cancelling a row appended at index 5 of 6 leaves 5 rows, and the
        // current row becomes 4.
        moveTo(std::min(row, recordCount() - 1), SameIndex::Announced);
        m_eof = m_bof = m_rows.empty();
    } else {
        // In Browse or Inactive nothing happens and afterCancel is not emitted.
        return;
    }
    emit afterCancel();
}

void Dataset::remove() {
    // An unsaved new row is only dropped; no delete statement runs.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is undone first, so the delete binds the stored values.
    if (m_state == State::Edit)
        cancel();
    requireBrowsing("remove");
    ensureWriteStatements();
    if (m_deleteSql.isEmpty())
        throw Error(QStringLiteral("Bu veri kümesinden kayıt silinemez."));
    Row& row = currentRecord();
    materialize(row);
    if (!m_delete)
        m_delete = std::make_unique<Statement>(*m_transaction, m_deleteSql);
    // The row serves as its own old row, so X and OLD_X bind the same value.
    bindRowParameters(*m_delete, row, &row);
    // If the delete throws, the row stays and the current index is unchanged.
    m_delete->execute();
    const int removed = m_current;
    dropRow(removed);
    // The last fetched row went: the cursor may have more to show in its place.
    if (removed >= recordCount())
        fetchMore(m_batchSize);
    // Moves to the row that took the index, or to the new last row, or to -1; bof is left as it
    // was.
    moveTo(std::min(removed, recordCount() - 1), SameIndex::Announced);
    m_eof = m_rows.empty();
    emit afterDelete();
}

void Dataset::refreshRow() {
    // Requires Browse, which is why post() sets Browse before calling this.
    requireBrowsing("refreshRow");
    ensureWriteStatements();
    if (m_refreshSql.isEmpty())
        throw Error(QStringLiteral("Bu veri kümesi için tek kayıt yenileme sorgusu yok."));
    Row& row = currentRecord();
    materialize(row);
    if (!m_refresh)
        m_refresh = std::make_unique<Statement>(*m_transaction, m_refreshSql);
    bindRowParameters(*m_refresh, row, &row);
    m_refresh->open();
    // When the row is found its columns are copied in; with no row found and the flag off, the row
    // stays as it was and no signal is sent.
    if (m_refresh->fetch()) {
        readRowInto(*m_refresh, row);
        m_refresh->close();
        emit rowChanged(m_current);
        return;
    }
    if (m_removeDeletedOnRefresh) {
        const int removed = m_current;
        dropRow(removed);
        moveTo(std::min(removed, recordCount() - 1), SameIndex::Announced);
        m_eof = m_rows.empty();
    }
}

void Dataset::fullRefresh() {
    // A closed dataset is simply opened.
    if (m_state == State::Inactive) {
        open();
        return;
    }
    requireBrowsing("fullRefresh");
    const int keyColumn = fieldIndex(m_keyField);
    // Keeps the current key and position so the view can return to them after a single reset.
    const QVariant key = keyColumn >= 0 ? value(m_current, keyColumn) : QVariant();
    const int position = m_current;
    reopen();
    if (keyColumn >= 0 && !key.isNull()) {
        // locate fetches until the key is found or the result ends; a missing key falls back to
        // the old position, clamped to the last row.
        if (!locate(m_keyField, key))
            setCurrentRow(std::min(position, recordCount() - 1));
    } else if (position > 0) {
        // Without a key, enough batches are fetched to reach the old position. For example, with
        // current 350 and a batch of 200, the open takes 200 rows and one more fetch reaches 400,
        // so row 350 becomes current.
        while (recordCount() <= position && fetchMore(m_batchSize) > 0) {
        }
        setCurrentRow(std::min(position, recordCount() - 1));
    }
}

} // namespace db
