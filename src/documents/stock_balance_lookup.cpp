#include "documents/stock_balance_lookup.h"

#include "db/statement.h"

#include <QVariant>

namespace documents {

StockBalanceLookup::StockBalanceLookup(db::Transaction& transaction)
    : m_transaction(transaction) {}

StockBalanceLookup::~StockBalanceLookup() = default;

void StockBalanceLookup::setDocument(qint64 islemId) {
    if (islemId == m_islemId)
        return;
    m_islemId = islemId;
    m_known.clear();
}

void StockBalanceLookup::forget() {
    m_known.clear();
}

db::Decimal StockBalanceLookup::balance(qint64 stokId, qint64 depoId) {
    const auto key = std::make_pair(stokId, depoId);
    if (const auto known = m_known.find(key); known != m_known.end())
        return known->second;
    if (!m_statement)
        m_statement = std::make_unique<db::Statement>(
            m_transaction,
            QStringLiteral("select coalesce(sum(giris), 0) - coalesce(sum(cikis), 0) "
                           "from islem_satir where stok_id = :stok and depo_id = :depo "
                           "and islem_id is distinct from :islem"));
    m_statement->bind(QStringLiteral("stok"), stokId);
    m_statement->bind(QStringLiteral("depo"), depoId);
    m_statement->bind(QStringLiteral("islem"), m_islemId);
    m_statement->open();
    db::Decimal sum;
    if (m_statement->fetch()) {
        const QVariant value = m_statement->value(0);
        if (value.metaType() == QMetaType::fromType<db::Decimal>())
            sum = value.value<db::Decimal>();
        else if (!value.isNull())
            sum = db::Decimal::fromInteger(value.toLongLong());
        m_statement->close();
    }
    ++m_reads;
    m_known.emplace(key, sum);
    return sum;
}

} // namespace documents
