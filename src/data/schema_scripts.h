#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Transaction;
}

namespace data {

// The scripts that build the two kinds of database, compiled into the program.
QString masterSchemaSql();  // FIRMA.FDB: companies and users
QString companySchemaSql(); // a company's data file and the template Bos_Data/DATA.FDB

// The statements of a script in order, in the manner of isql: each ends at the current
// terminator (";", changed by "SET TERM x ;" so that trigger bodies can hold ";"), comments
// are dropped, and neither SET TERM lines nor empty statements are returned.
QStringList splitScript(const QString& script);

// Runs every statement of a script in the transaction. Schema changes are committed
// (retaining) one by one, because later statements build on the objects made by earlier
// ones; a "COMMIT" statement commits retaining as well. A script may not contain
// parameters. On failure throws db::Error naming the statement.
void runScript(db::Transaction& transaction, const QString& script);

// Create a new database file from its script. An existing file is never overwritten;
// if the script fails, the half-built file is removed again. Throw db::Error.
void createMasterDatabase(const QString& path);
void createCompanyDatabase(const QString& path);

// The empty company database new companies are copied from (Bos_Data/DATA.FDB): the
// company schema plus the settings a company starts with, namely two decimals for money
// and for quantities, one warehouse "Merkez Depo" preset on new documents, and the document
// rules of a new company (data/document_settings.h).
void createCompanyTemplate(const QString& path);

} // namespace data
