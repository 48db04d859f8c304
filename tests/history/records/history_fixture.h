#pragma once

#include "support/company_fixture.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <vector>

namespace historytest {

// One DEGISIKLIK_GECMISI row as committed.
struct HistoryRow {
    qint64 id = 0;
    QString user;
    QString computer;
    QString source;
    int outside = 0;
    QString table;
    qint64 key = 0;
    qint64 owner = 0;
    QString action;
    QString label;
    qint64 event = 0;
};

// A company whose connection a named user has opened, as after a sign-in.
class HistoryFixture : public mastertest::MasterFixture {
protected:
    // Opens the company again with `user` signed in: the attachment carries the user, this
    // computer and the program.
    void workAs(const QString& user);

    // Rows of one table (every table when empty), oldest first.
    std::vector<HistoryRow> historyRows(const QString& table = {});
    // Column -> (old, new) of one row, as stored; NULL reads "<null>".
    QMap<QString, QPair<QString, QString>> changedColumns(qint64 historyId);

    // A committed stock card.
    qint64 addStock(const QString& code, const QString& name);
    qint64 addDepo(const QString& name);
};

} // namespace historytest
