#pragma once

#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace data {

// Brings a company database made by an earlier version of the program up to the company
// script: every generator, table, index, procedure and trigger the script creates and every
// column its "ALTER TABLE x ADD y" statements add that the database lacks is created, in the
// script's order, and committed (an added column is NULL in the rows already there); the
// trigger of the running stock totals last, with their first fill from the lines
// (data/stock_totals.h); then the change history triggers are brought up to the tables'
// columns (change_history_triggers.h). Objects already there are left as they are, so running
// it again changes nothing. Called each time a company is opened. Returns the names of the
// objects created (a column as TABLE.COLUMN); throws db::Error when one cannot be. A fill that
// fails leaves the file as it was before it, to be filled at the next opening.
QStringList addMissingCompanyObjects(db::Connection& connection);

// What the program shows while a step of the upgrade that takes longer than a moment runs
// (the first fill of the totals of a large file): begin with the text, end when it is done.
struct UpgradeNotice {
    std::function<void(const QString&)> begin;
    std::function<void()> end;
};
void setUpgradeNotice(UpgradeNotice notice);

} // namespace data
