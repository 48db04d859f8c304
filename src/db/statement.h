#pragma once

#include "db/field.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

namespace db {

class Transaction;

// One prepared statement. Parameters are written ":NAME" in the text and bound by name;
// the text sent to the server has "?" in their place, so a bound value can never change
// what the statement does. A select is read row by row with open() and fetch(); values
// are decoded from the fetched buffer only when asked for.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Transaction& transaction() const { return m_transaction; }
    QString sql() const { return m_sql; }
    bool hasResultSet() const;

    // Distinct parameter names in order of first use, upper case.
    const QStringList& parameterNames() const { return m_parameterNames; }
    bool hasParameter(const QString& name) const;
    void bind(const QString& name, const QVariant& value);
    void bind(int index, const QVariant& value);
    void clearBindings();

    // Runs a statement without a cursor; returns the number of rows it changed.
    int execute();
    // Runs a select; rows come with fetch().
    void open();
    bool fetch(); // false after the last row; closes the cursor then
    void close();
    bool isOpen() const;

    const std::vector<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    QVariant value(int column) const;          // of the row last fetched
    // The row last fetched, as the server wrote it; decode later with decode().
    const QByteArray& rowBuffer() const { return m_row; }
    QVariant decode(const QByteArray& row, int column) const;
    QVariant decode(const char* row, int column) const;
    // A fetched row as a dataset keeps it, in at most keptSizeLimit() bytes. Where the
    // columns leave room for it the row is packed to the bytes its values need (a
    // VARCHAR(250) holding "Çay" takes 5 bytes, not 1 000), so that rows kept by the million
    // stay small; a row with no such room (numbers, dates, short texts) is kept as fetched,
    // which costs a copy and nothing more.
    std::size_t keptSizeLimit() const;
    // Writes the kept form of `row` to `out`; returns the bytes written.
    std::size_t keep(const char* row, char* out) const;
    QVariant decodeKept(const char* kept, int column) const;

    // The text with ":NAME" turned into "?", skipping literals and comments.
    static QString positionalSql(const QString& sql, QStringList* namesInOrder);

private:
    QVariant decodeField(const Field& field, const unsigned char* data) const;
    struct Impl;
    Transaction& m_transaction;
    QString m_sql;
    QStringList m_parameterNames;
    std::vector<Field> m_fields;
    QByteArray m_row;
    std::unique_ptr<Impl> m_impl;
};

// Shorthands for one-statement work.
int execute(Transaction& transaction, const QString& sql, const QVariantMap& params = {});
// First column of the first row, or an invalid QVariant when there is none.
QVariant scalar(Transaction& transaction, const QString& sql, const QVariantMap& params = {});
// Whether the select returns any row.
bool exists(Transaction& transaction, const QString& sql, const QVariantMap& params = {});
// gen_id(generator, 1).
qint64 nextGeneratorValue(Transaction& transaction, const QString& generator);

} // namespace db
