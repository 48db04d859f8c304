#include "documents/barcode_lookup.h"

#include "data/filter_conditions.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "documents/stock_picker_query.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace documents {

namespace {

constexpr int quantityDecimals = 4; // MIKTAR is NUMERIC(18,4)

// The longest stored code: a longer one can match nothing exactly.
constexpr int barcodeLength = 50;

const QString extraSelect = QStringLiteral(
    "SELECT barkod.stok_id, barkod.katsayi, stok.alis_fiyat, stok.satis_fiyat from barkod "
    // An extra barcode left behind by a removed card names no stock.
    "join stok on (barkod.stok_id = stok.id) where ");
const QString containsParameter =
    QStringLiteral("CAST(:C AS VARCHAR(%1) CHARACTER SET WIN1254)").arg(barcodeLength + 2);
const QString mainSelect =
    QStringLiteral("SELECT stok.id, stok.alis_fiyat, stok.satis_fiyat from stok where ");

// The rows one statement returns, reduced to what decides a read: the first row and
// whether the rows name more than that one stock.
struct Candidates {
    std::optional<BarcodeMatch> first;
    QSet<qint64> stocks;
};

Candidates collect(db::Statement& statement, const QString& parameter, bool extra) {
    Candidates found;
    statement.bind(0, parameter);
    statement.open();
    // The statement is kept for the next read: its cursor must not stay open, not even
    // after a failed fetch.
    const auto closeCursor = qScopeGuard([&statement] {
        if (statement.isOpen())
            statement.close();
    });
    // Two different stocks are enough to know a read is ambiguous.
    while (found.stocks.size() < 2 && statement.fetch()) {
        const qint64 stokId = statement.value(0).toLongLong();
        found.stocks.insert(stokId);
        if (found.first)
            continue;
        BarcodeMatch match;
        match.extraBarcode = extra;
        match.stock.id = stokId;
        const int prices = extra ? 2 : 1;
        match.stock.alisFiyat = statement.value(prices);
        match.stock.satisFiyat = statement.value(prices + 1);
        if (extra) {
            const QVariant katsayi = statement.value(1);
            match.multiplier =
                katsayi.isNull() ? db::Decimal::fromInteger(0) : katsayi.value<db::Decimal>();
        }
        found.first = match;
    }
    return found;
}

// The matches of both places together: the extra barcode's row, with its multiplier,
// stands for the read when there is one; the stocks of both count.
Candidates combined(Candidates extra, const Candidates& main) {
    if (!extra.first)
        return main;
    extra.stocks.unite(main.stocks);
    return extra;
}

BarcodeLookupResult decide(const Candidates& candidates) {
    if (candidates.stocks.isEmpty())
        return {BarcodeOutcome::NotFound, std::nullopt};
    if (candidates.stocks.size() > 1)
        return {BarcodeOutcome::Ambiguous, std::nullopt};
    return {BarcodeOutcome::Found, candidates.first};
}

} // namespace

struct BarcodeLookup::Statements {
    explicit Statements(db::Transaction& transaction)
        : extraExact(transaction,
                     extraSelect + QStringLiteral("upper(barkod.barkod) = :C order by barkod.id"))
        , mainExact(transaction,
                    mainSelect + QStringLiteral("upper(stok.barkod) = :C order by stok.id"))
        , extraExactAsStored(transaction,
                             extraSelect + QStringLiteral("barkod.barkod = :C order by barkod.id"))
        , mainExactAsStored(transaction,
                            mainSelect + QStringLiteral("stok.barkod = :C order by stok.id"))
        , extraContains(transaction, extraSelect + QStringLiteral("upper(barkod.barkod) LIKE ") +
                                         containsParameter + QStringLiteral(" order by barkod.id"))
        , mainContains(transaction, mainSelect + QStringLiteral("upper(stok.barkod) LIKE ") +
                                        containsParameter + QStringLiteral(" order by stok.id")) {}

    db::Statement extraExact;
    db::Statement mainExact;
    // For codes without letters, where UPPER changes nothing on either side: the same
    // rows, found through the indexes on the stored codes instead of reading every card.
    db::Statement extraExactAsStored;
    db::Statement mainExactAsStored;
    db::Statement extraContains;
    db::Statement mainContains;
};

BarcodeLookup::BarcodeLookup(db::Transaction& transaction)
    : m_transaction(transaction) {}

BarcodeLookup::~BarcodeLookup() = default;

QString BarcodeLookup::normalizedCode(const QString& typed) {
    return data::upperCaseAsciiLetters(typed.trimmed());
}

BarcodeLookupResult BarcodeLookup::find(const QString& code) {
    const QString c = normalizedCode(code);
    if (c.isEmpty())
        return {BarcodeOutcome::Empty, std::nullopt};
    if (c.size() > barcodeLength)
        return {BarcodeOutcome::NotFound, std::nullopt};
    if (!m_statements)
        m_statements = std::make_unique<Statements>(m_transaction);
    Statements& s = *m_statements;

    // A scanner's EAN or UPC code is digits only.
    const bool hasLetters =
        std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isLetter(); });
    db::Statement& extraExact = hasLetters ? s.extraExact : s.extraExactAsStored;
    db::Statement& mainExact = hasLetters ? s.mainExact : s.mainExactAsStored;
    // A code stored as it is wins; an extra barcode, with its multiplier, before a card's
    // own barcode, even when that names another card.
    if (const Candidates extra = collect(extraExact, c, true); !extra.stocks.isEmpty())
        return decide(extra);
    if (const Candidates main = collect(mainExact, c, false); !main.stocks.isEmpty())
        return decide(main);

    // Nothing stored is the code itself: a stored code containing it counts when all such
    // codes belong to one card. "%" and "_" typed into the code keep their LIKE meaning.
    const QString pattern = QLatin1Char('%') + c + QLatin1Char('%');
    const Candidates extra = collect(s.extraContains, pattern, true);
    if (extra.stocks.size() > 1)
        return {BarcodeOutcome::Ambiguous, std::nullopt};
    return decide(combined(extra, collect(s.mainContains, pattern, false)));
}

void BarcodeLookup::close() {
    m_statements.reset();
}

BarcodeLookupResult readBarcode(TFrm_DataModule& company, BarcodeLookup& lookup,
                                const QString& typed, const db::Decimal& quantity) {
    BarcodeLookupResult result = lookup.find(typed);
    if (result.outcome != BarcodeOutcome::Found)
        return result;
    const BarcodeMatch& match = *result.match;
    appendLine(company, match.stock, (quantity * match.multiplier).rescaled(quantityDecimals));
    return result;
}

} // namespace documents
