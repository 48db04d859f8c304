#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace data {

// Brings a company database made by an earlier version of the program up to the company
// script: every generator, table, index and trigger the script creates and every column its
// "ALTER TABLE x ADD y" statements add that the database lacks is created, in the script's
// order, and committed. An added column is NULL in the rows already there. Objects already there
// are left as they are, so running it again changes nothing. Called each time a company is opened.
// Returns the names of the objects created (a column as TABLE.COLUMN); throws db::Error
// when one cannot be.
QStringList addMissingCompanyObjects(db::Connection& connection);

} // namespace data
