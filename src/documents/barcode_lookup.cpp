#include "documents/barcode_lookup.h"

#include "data/filter_conditions.h"
#include "data/tfrm_datamodule.h"
#include "db/dataset.h"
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

const QString extraSelect =
    QStringLiteral("SELECT barkod.stok_id, barkod.katsayi, stok.alis_fiyat, stok.satis_fiyat, "
                   "stok.lot_takibi, stok.skt_takibi from barkod "
                   // An extra barcode left behind by a removed card names no stock.
                   "join stok on (barkod.stok_id = stok.id) where ");
const QString containsParameter =
    QStringLiteral("CAST(:C AS VARCHAR(%1) CHARACTER SET WIN1254)").arg(barcodeLength + 2);
const QString mainSelect = QStringLiteral(
    "SELECT stok.id, stok.alis_fiyat, stok.satis_fiyat, stok.lot_takibi, stok.skt_takibi "
    "from stok where ");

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
        match.tracking.lot = statement.value(prices + 2).toBool();
        match.tracking.expiry = statement.value(prices + 3).toBool();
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

// The lot and expiry a carton's code names go onto the line of a card that follows them,
// as typed into the line would: an issue then ships that lot. The serial is the line's note.
void writeGs1Fields(db::Dataset& lines, const lots::Gs1Scan& scan,
                    const lots::LotTracking& tracking) {
    const bool lot = tracking.any() && !scan.lot.isEmpty();
    const bool expiry = tracking.any() && scan.expiry.isValid();
    const bool serial = !scan.serial.isEmpty();
    if (!lot && !expiry && !serial)
        return;
    lines.edit();
    if (lot)
        lines.setValue(QStringLiteral("LOT_NO"), scan.lot);
    if (expiry)
        lines.setValue(QStringLiteral("SON_KULLANMA"), scan.expiry);
    if (serial)
        lines.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Seri No: %1").arg(scan.serial));
    lines.post();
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

BarcodeLookup::Statements& BarcodeLookup::statements() {
    if (!m_statements)
        m_statements = std::make_unique<Statements>(m_transaction);
    return *m_statements;
}

BarcodeLookupResult BarcodeLookup::find(const QString& code) {
    const bool marked = lots::isMarkedGs1(code);
    // A scanner's mark (symbology identifier, group separator) is never part of a stored
    // code; brackets typed by hand might be, so such a code is looked for as it is first.
    if (marked && !code.trimmed().startsWith(QLatin1Char('(')))
        return findGs1(lots::parseGs1(code));
    BarcodeLookupResult result = findPlain(code);
    if (result.outcome != BarcodeOutcome::NotFound)
        return result;
    if (marked)
        return findGs1(lots::parseGs1(code));
    if (std::optional<lots::Gs1Scan> scan = lots::unmarkedGs1(code))
        return findGs1(std::move(*scan));
    return result;
}

BarcodeLookupResult BarcodeLookup::findGs1(lots::Gs1Scan scan) {
    BarcodeLookupResult result;
    if (scan.ok() && scan.gtin.isEmpty())
        scan.error = QStringLiteral("GS1 barkodunda ürün numarası (01) yok.");
    if (!scan.ok()) {
        result.outcome = BarcodeOutcome::Malformed;
        result.gs1 = std::move(scan);
        return result;
    }
    Statements& s = statements();
    // Digits only: the stored codes are found through their indexes.
    for (const QString& code : lots::gtinLookupCodes(scan.gtin)) {
        if (const Candidates extra = collect(s.extraExactAsStored, code, true);
            !extra.stocks.isEmpty()) {
            result = decide(extra);
            break;
        }
        if (const Candidates main = collect(s.mainExactAsStored, code, false);
            !main.stocks.isEmpty()) {
            result = decide(main);
            break;
        }
    }
    if (result.outcome == BarcodeOutcome::Found && scan.count)
        result.match->multiplier = result.match->multiplier * db::Decimal::fromInteger(*scan.count);
    result.gs1 = std::move(scan);
    return result;
}

BarcodeLookupResult BarcodeLookup::findPlain(const QString& code) {
    const QString c = normalizedCode(code);
    if (c.isEmpty())
        return {BarcodeOutcome::Empty, std::nullopt};
    if (c.size() > barcodeLength)
        return {BarcodeOutcome::NotFound, std::nullopt};
    Statements& s = statements();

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

QString shownCode(const QString& typed, const BarcodeLookupResult& result) {
    if (result.gs1 && !result.gs1->gtin.isEmpty())
        return result.gs1->gtin;
    return lots::visibleScan(BarcodeLookup::normalizedCode(typed));
}

BarcodeLookupResult readBarcode(TFrm_DataModule& company, BarcodeLookup& lookup,
                                const QString& typed, const db::Decimal& quantity) {
    BarcodeLookupResult result = lookup.find(typed);
    if (result.outcome != BarcodeOutcome::Found)
        return result;
    const BarcodeMatch& match = *result.match;
    appendLine(company, match.stock, (quantity * match.multiplier).rescaled(quantityDecimals));
    if (result.gs1)
        writeGs1Fields(company.Tbl_Islem_Satir, *result.gs1, match.tracking);
    return result;
}

} // namespace documents
