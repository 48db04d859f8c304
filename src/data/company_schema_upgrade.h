#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace data {

// Brings a company database made by an earlier version of the program up to the company
// script: every generator, table, index and trigger the script creates and the database
// lacks is created, in the script's order, and committed; then the change history triggers
// are brought up to the tables' columns (change_history_triggers.h). Objects already there are left
// as they are, so running it again changes nothing. Called each time a company is opened.
// Returns the names of the objects created; throws db::Error when one cannot be.
QStringList addMissingCompanyObjects(db::Connection& connection);

} // namespace data
