/*
 * Caches stock balances for one document. balance subtracts the document's own saved lines from
 * the running totals and remembers each stock and warehouse pair. savedLines reads the document's
 * line IDs on first use. setDocument and forget drop both caches, so one of them must be called
 * whenever the document or its saved lines change.
 */
#include "documents/stock_balance_lookup.h"

#include "db/statement.h"

#include <QVariant>

namespace documents {

StockBalanceLookup::StockBalanceLookup(db::Transaction& transaction)
    : m_transaction(transaction) {}

StockBalanceLookup::~StockBalanceLookup() = default;

void StockBalanceLookup::setDocument(qint64 islemId) {
    // Setting the same document again keeps what was already read.
    if (islemId == m_islemId)
        return;
    m_islemId = islemId;
    forget();
}

void StockBalanceLookup::forget() {
    m_known.clear();
    m_savedLines.reset();
}

const std::set<qint64>& StockBalanceLookup::savedLines() {
    if (m_savedLines)
        return *m_savedLines;
    m_savedLines.emplace();
    // Document 0 has no saved lines, so the set stays empty without a query.
    if (m_islemId == 0)
        return *m_savedLines;
    db::Statement lines(m_transaction,
                        QStringLiteral("select id from islem_satir where islem_id = :islem"));
    lines.bind(QStringLiteral("islem"), m_islemId);
    lines.open();
    while (lines.fetch())
        m_savedLines->insert(lines.value(0).toLongLong());
    return *m_savedLines;
}

db::Decimal StockBalanceLookup::balance(qint64 stokId, qint64 depoId) {
    const auto key = std::make_pair(stokId, depoId);
    if (const auto known = m_known.find(key); known != m_known.end())
        return known->second;
    // Example: totals of 10 in and 3 out, with the document's saved lines adding 2 in, give 10 - 3
    // - 2 = 5; the screen then adds its own lines.
    if (!m_statement)
        m_statement = std::make_unique<db::Statement>(
            m_transaction,
            QStringLiteral("select coalesce((select sum(giris) - sum(cikis) from stok_bakiye "
                           "where stok_id = :stok and depo_id = :depo), 0) - "
                           "coalesce((select coalesce(sum(giris), 0) - coalesce(sum(cikis), 0) "
                           "from islem_satir where islem_id = :islem and stok_id = :stok and "
                           "depo_id = :depo), 0) from rdb$database"));
    m_statement->bind(QStringLiteral("stok"), stokId);
    m_statement->bind(QStringLiteral("depo"), depoId);
    m_statement->bind(QStringLiteral("islem"), m_islemId);
    m_statement->open();
    // When no row comes back or the value is null, sum stays default-constructed; an integer value
    // is widened to a Decimal.
    db::Decimal sum;
    if (m_statement->fetch()) {
        const QVariant value = m_statement->value(0);
        if (value.metaType() == QMetaType::fromType<db::Decimal>())
            sum = value.value<db::Decimal>();
        else if (!value.isNull())
            sum = db::Decimal::fromInteger(value.toLongLong());
        m_statement->close();
    }
    // Only reads from the database are counted, since cached pairs return earlier.
    ++m_reads;
    m_known.emplace(key, sum);
    return sum;
}

} // namespace documents
