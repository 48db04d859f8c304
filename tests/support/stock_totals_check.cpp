#include "support/stock_totals_check.h"

#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace test {

namespace {

// A key of the totals as text: NULL keys are keys too.
using Key = std::tuple<QString, QString, QString>;

struct Sums {
    db::Decimal giris;
    db::Decimal cikis;
    qint64 lines = 0;
    bool operator==(const Sums&) const = default;
};

QString keyPart(const QVariant& value) {
    return value.isNull() ? u"<null>"_s : value.toString();
}

db::Decimal decimalOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>();
    return db::Decimal::fromInteger(value.isNull() ? 0 : value.toLongLong());
}

// The test's own sums per key: `rows` gives stock, warehouse, place of use, received,
// issued and a line count per row; keys whose sums are all nothing are no keys.
std::map<Key, Sums> sumsOf(db::Transaction& transaction, const QString& rows) {
    std::map<Key, Sums> sums;
    db::Statement statement(transaction, rows);
    statement.open();
    while (statement.fetch()) {
        Sums& sum = sums[{keyPart(statement.value(0)), keyPart(statement.value(1)),
                          keyPart(statement.value(2))}];
        sum.giris = sum.giris + decimalOf(statement.value(3));
        sum.cikis = sum.cikis + decimalOf(statement.value(4));
        sum.lines += statement.value(5).toLongLong();
    }
    std::erase_if(sums, [](const auto& entry) { return entry.second == Sums{}; });
    return sums;
}

QString keyName(const Key& key) {
    return std::get<0>(key) + u'/' + std::get<1>(key) + u'/' + std::get<2>(key);
}

void expectSameSums(const std::map<Key, Sums>& totals, const std::map<Key, Sums>& lines,
                    const char* what) {
    EXPECT_EQ(totals.size(), lines.size()) << what;
    for (const auto& [key, sum] : lines) {
        const auto found = totals.find(key);
        const std::string name = what + (u' ' + keyName(key)).toStdString();
        if (found == totals.end()) {
            ADD_FAILURE() << "no totals for " << name;
            continue;
        }
        EXPECT_EQ(found->second.giris, sum.giris) << name;
        EXPECT_EQ(found->second.cikis, sum.cikis) << name;
        EXPECT_EQ(found->second.lines, sum.lines) << name;
    }
    for (const auto& [key, sum] : totals)
        if (!lines.contains(key))
            ADD_FAILURE() << "totals without lines for " << what << ' '
                          << keyName(key).toStdString();
}

} // namespace

// Compares the totals, row by row, with the lines, line by line, as committed: per stock,
// warehouse and place of use, and per stock, warehouse, lot and expiry date.
void expectTotalsEqualLines(db::Connection& connection) {
    db::Transaction look(connection);
    expectSameSums(
        sumsOf(look, u"select stok_id, depo_id, sarf_id, giris, cikis, satir from stok_bakiye"_s),
        sumsOf(look, u"select stok_id, depo_id, sarf_id, giris, cikis, 1 from islem_satir"_s),
        "stok");
    const QString lot =
        u"coalesce(lot_no, '<null>') || '|' || coalesce(cast(son_kullanma as varchar(10)), "
        u"'<null>')"_s;
    expectSameSums(sumsOf(look, u"select stok_id, depo_id, "_s + lot +
                                    u", giris, cikis, satir from lot_bakiye"_s),
                   sumsOf(look, u"select stok_id, depo_id, "_s + lot +
                                    u", giris, cikis, 1 from islem_satir where lot_no is not "
                                    u"null or son_kullanma is not null"_s),
                   "lot");
    // The program's own check agrees.
    EXPECT_TRUE(data::compareStockTotals(look).empty());
}

// The seed of a random run: DEPO_TEST_SEED repeats one, otherwise the clock picks it.
quint32 randomRunSeed() {
    bool given = false;
    const quint32 seed = qEnvironmentVariable("DEPO_TEST_SEED").toUInt(&given);
    return given ? seed : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
}

} // namespace test
