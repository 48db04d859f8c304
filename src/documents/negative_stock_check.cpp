/*
 * Reports the stock-and-warehouse pairs that a save drives below zero, and formats them for the
 * user. balancesTakenBelowZero gathers the pairs from the documents' lines in both transactions
 * and reads each balance through the given reader. It keeps the pairs that end negative and lower
 * than before, adds their code and names, and sorts them. shortBalanceList turns that result into
 * the text shown.
 */
#include "documents/negative_stock_check.h"

#include "db/statement.h"
#include "db/transaction.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace documents {

namespace {

using Pair = std::pair<qint64, qint64>; // stock, warehouse

// The pairs of stock and warehouse the lines of the documents name, as `transaction` sees
// them.
void addPairs(db::Transaction& transaction, const QList<qint64>& islemIds, std::set<Pair>& pairs) {
    // One statement is prepared and rebound for each document; the set merges pairs repeated
    // across documents or across the two transactions.
    db::Statement select(transaction,
                         QStringLiteral("select distinct stok_id, depo_id from islem_satir "
                                        "where islem_id = :ID and stok_id is not null "
                                        "and depo_id is not null"));
    for (const qint64 islemId : islemIds) {
        select.bind(QStringLiteral("ID"), islemId);
        select.open();
        while (select.fetch())
            pairs.emplace(select.value(0).toLongLong(), select.value(1).toLongLong());
    }
}

void addNames(db::Transaction& transaction, ShortBalance& entry) {
    // Code, stock name and warehouse name come in one row through scalar subqueries over
    // rdb$database, so a missing stock or warehouse gives a null field rather than no row.
    db::Statement select(transaction,
                         QStringLiteral("select (select stok_kodu from stok where id = :S), "
                                        "(select stok_adi from stok where id = :S), "
                                        "(select depo_adi from depo where id = :D) "
                                        "from rdb$database"));
    select.bind(QStringLiteral("S"), entry.stokId);
    select.bind(QStringLiteral("D"), entry.depoId);
    select.open();
    if (select.fetch()) {
        entry.stokKodu = select.value(0).toString();
        entry.stokAdi = select.value(1).toString();
        entry.depoAdi = select.value(2).toString();
    }
    select.close();
}

// A null or invalid value gives 0, a Decimal is taken as it is, and anything else is parsed from
// its text, giving 0 when parsing fails.
db::Decimal decimalOf(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return db::Decimal::fromInteger(0);
    if (value.metaType() == QMetaType::fromType<db::Decimal>())
        return value.value<db::Decimal>();
    return db::Decimal::parse(value.toString()).value_or(db::Decimal::fromInteger(0));
}

} // namespace

db::Decimal summedBalance(db::Transaction& transaction, qint64 stokId, qint64 depoId) {
    return decimalOf(db::scalar(transaction,
                                QStringLiteral("select coalesce(sum(giris), 0) - "
                                               "coalesce(sum(cikis), 0) from islem_satir "
                                               "where stok_id = :S and depo_id = :D"),
                                {{QStringLiteral("S"), stokId}, {QStringLiteral("D"), depoId}}));
}

std::vector<ShortBalance> balancesTakenBelowZero(db::Transaction& saving,
                                                 db::Transaction& committed,
                                                 const QList<qint64>& islemIds,
                                                 const BalanceReader& balance) {
    std::set<Pair> pairs;
    // Both transactions are asked, so a pair whose lines the save moved to another warehouse or
    // deleted is still checked through its committed lines.
    addPairs(saving, islemIds, pairs);
    addPairs(committed, islemIds, pairs);
    std::vector<ShortBalance> shorts;
    for (const auto& [stokId, depoId] : pairs) {
        const db::Decimal after = balance(saving, stokId, depoId);
        if (!after.isNegative())
            continue;
        // The committed balance is read only for pairs that end negative; before 5 and after -3 is
        // reported, while before -4 and after -3 is not, since the save raised it.
        const db::Decimal before = balance(committed, stokId, depoId);
        if (!(after < before))
            continue;
        ShortBalance entry{stokId, depoId, {}, {}, {}, after, before};
        addNames(saving, entry);
        shorts.push_back(std::move(entry));
    }
    // Ties on code and warehouse name fall back to the IDs, so the order is fully determined.
    std::sort(shorts.begin(), shorts.end(), [](const ShortBalance& a, const ShortBalance& b) {
        return std::tie(a.stokKodu, a.depoAdi, a.stokId, a.depoId) <
               std::tie(b.stokKodu, b.depoAdi, b.stokId, b.depoId);
    });
    return shorts;
}

QString shortBalanceList(const std::vector<ShortBalance>& shorts,
                         const std::function<QString(const db::Decimal&)>& quantity) {
    QStringList lines;
    for (const ShortBalance& entry : shorts) {
        // Either part is left out when it holds no non-space character, so a blank name leaves no
        // trailing space.
        const QString stock = QStringList{entry.stokKodu, entry.stokAdi}
                                  .filter(QRegularExpression(QStringLiteral("\\S")))
                                  .join(u' ');
        lines << QStringLiteral("%1 (%2): %3").arg(stock, entry.depoAdi, quantity(entry.after));
    }
    return lines.join(u'\n');
}

} // namespace documents
