/*
 * Fills a company database with generated test data in one transaction, with forced writes
 * switched off for the duration. TestDataBuilder runs in a fixed order: warehouses, then accounts,
 * then stock cards, then documents with their lines, because each document picks from the keys the
 * earlier steps collected. BulkInsert holds one prepared statement per table, and KeyBlock draws
 * keys from generators in blocks. After the commit, the running-totals rows the lines produced are
 * folded in a transaction of their own.
 */
#include "data/test_data.h"

#include "data/ean13_check_digit.h"
#include "data/forced_writes.h"
#include "data/open_database_file.h"
#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// At least two, so a transfer can always pick a destination other than its source. With only one
// warehouse, the redraw loop in writeDocuments would never end.
constexpr int fewestWarehouses = 2;
// When fewer accounts than this exist, 200 are added.
constexpr int fewestAccounts = 20;
// Progress is reported once at least this many rows have been written since the last report, and
// once more at the end.
constexpr qint64 progressStep = 10000;

// The value is units × 10^-scale: decimal(1250, 2) is 12.50 and decimal(7, 0) is 7.
QVariant decimal(qint64 units, int scale) {
    return QVariant::fromValue(db::Decimal(units, scale));
}

// A prepared insert run many times; values are bound by position, looked up once by name.
class BulkInsert {
public:
    BulkInsert(db::Transaction& transaction, const QString& sql)
        : m_statement(transaction, sql) {}

    // The name is upper-cased before the lookup, so slot("id") and slot("ID") find the same
    // position. An unknown name throws here, before any row is written.
    int slot(const QString& name) const {
        const qsizetype index = m_statement.parameterNames().indexOf(name.toUpper());
        if (index < 0)
            throw db::Error(u"Sorguda %1 parametresi yok."_s.arg(name));
        return static_cast<int>(index);
    }

    void bind(int slot, const QVariant& value) { m_statement.bind(slot, value); }
    void execute() { m_statement.execute(); }

private:
    db::Statement m_statement;
};

// Keys drawn from a generator in blocks: one round trip per block instead of per row.
class KeyBlock {
public:
    KeyBlock(db::Transaction& transaction, const QString& generator, qint64 blockSize)
        : m_transaction(transaction)
        , m_generator(generator)
        , m_blockSize(blockSize) {}

    // m_next starts above m_last, so the first call fetches a block. gen_id(g, n) advances the
    // generator by n and returns the new value, so the block is last−n+1 … last. For example, with
    // the generator at 400 and blocks of 200 it returns 600, and the keys handed out are 401 …
    // 600.
    qint64 next() {
        if (m_next > m_last) {
            m_last = db::scalar(m_transaction, u"select gen_id(%1, %2) from rdb$database"_s.arg(
                                                   m_generator, QString::number(m_blockSize)))
                         .toLongLong();
            m_next = m_last - m_blockSize + 1;
        }
        return m_next++;
    }

private:
    db::Transaction& m_transaction;
    QString m_generator;
    qint64 m_blockSize;
    qint64 m_next = 1;
    qint64 m_last = 0;
};

// Returns the first column of each row as a 64-bit integer, in the order the query gives.
std::vector<qint64> keys(db::Transaction& transaction, const QString& sql) {
    db::Statement select(transaction, sql);
    select.open();
    std::vector<qint64> result;
    while (select.fetch())
        result.push_back(select.value(0).toLongLong());
    return result;
}

// Prices are kept in cents, so a line's price can be rebuilt exactly with decimal(cents, 2).
struct TestStock {
    qint64 id = 0;
    qint64 purchaseCents = 0;
    qint64 saleCents = 0;
};

class TestDataBuilder {
public:
    // The fixed seed makes the same counts produce the same names, prices and quantities on every
    // run; the dates still move with the current day.
    TestDataBuilder(db::Transaction& transaction, const TestDataProgress& progress)
        : m_transaction(transaction)
        , m_progress(progress)
        , m_random(20250101)
        , m_today(QDate::currentDate()) {}

    // Order matters: documents draw from m_warehouses, m_accounts and m_stocks, which the three
    // earlier steps fill.
    void build(int stocks, qint64 lines) {
        ensureWarehouses();
        ensureAccounts();
        writeStocks(stocks);
        // When no new cards are asked for but lines are, the existing cards are read. They are
        // read only in that case, to save the query otherwise.
        if (m_stocks.empty() && lines > 0)
            m_stocks = existingStocks();
        // With no cards at all, this throws before any document is written.
        if (m_stocks.empty() && lines > 0)
            throw db::Error(u"Hareket yazılacak stok kartı yok."_s);
        writeDocuments(lines);
    }

private:
    void ensureWarehouses() {
        m_warehouses = keys(m_transaction, u"select id from depo order by id"_s);
        // n numbers only the warehouses added here, giving codes TD01, TD02 and so on.
        for (int n = 1; static_cast<int>(m_warehouses.size()) < fewestWarehouses; ++n) {
            const qint64 id = db::nextGeneratorValue(m_transaction, u"GEN_DEPO_ID"_s);
            db::execute(m_transaction,
                        u"insert into depo (id, depo_kodu, depo_adi) values (:id, :kod, :ad)"_s,
                        {{u"ID"_s, id},
                         {u"KOD"_s, u"TD%1"_s.arg(n, 2, 10, QChar(u'0'))},
                         {u"AD"_s, u"Test Depo %1"_s.arg(n)}});
            m_warehouses.push_back(id);
        }
    }

    void ensureAccounts() {
        m_accounts = keys(m_transaction, u"select id from cari order by id"_s);
        // An existing total of 20 or more is left alone; below that, 200 are added, however many
        // already exist.
        if (static_cast<int>(m_accounts.size()) >= fewestAccounts)
            return;
        BulkInsert insert(m_transaction, u"insert into cari (id, kodu, unvani, vergi_dairesi) "
                                         u"values (:id, :kod, :unvan, :vd)"_s);
        const int id = insert.slot(u"ID"_s), code = insert.slot(u"KOD"_s),
                  title = insert.slot(u"UNVAN"_s), office = insert.slot(u"VD"_s);
        // The block size equals the number of rows in the loop, so all 200 keys come from one
        // round trip.
        KeyBlock accountKeys(m_transaction, u"GEN_CARI_ID"_s, 200);
        static const QStringList surnames{u"Yılmaz"_s, u"Kaya"_s,   u"Demir"_s,  u"Şahin"_s,
                                          u"Çelik"_s,  u"Yıldız"_s, u"Öztürk"_s, u"Aydın"_s};
        static const QStringList trades{u"Gıda"_s, u"Hırdavat"_s, u"Kırtasiye"_s, u"Temizlik"_s,
                                        u"Elektrik"_s};
        for (int n = 1; n <= 200; ++n) {
            const qint64 key = accountKeys.next();
            insert.bind(id, key);
            // The key is zero-padded to six digits: key 42 gives "TC000042".
            insert.bind(code, u"TC%1"_s.arg(key, 6, 10, QChar(u'0')));
            // n cycles through the lists, so titles repeat every 40 accounts (the least common
            // multiple of 8 and 5).
            insert.bind(title, u"%1 %2 Tic. Ltd. Şti."_s.arg(surnames[n % surnames.size()],
                                                             trades[n % trades.size()]));
            insert.bind(office, u"Kadıköy"_s);
            insert.execute();
            m_accounts.push_back(key);
        }
    }

    // The prices are multiplied by 100 in SQL and rescaled to scale 0, giving cents: 12.50 becomes
    // 1250.
    std::vector<TestStock> existingStocks() {
        db::Statement select(
            m_transaction,
            u"select id, coalesce(alis_fiyat, 0) * 100, coalesce(satis_fiyat, 0) * 100 "
            u"from stok order by id"_s);
        select.open();
        std::vector<TestStock> result;
        while (select.fetch()) {
            const auto cents = [&](int column) {
                return select.value(column).value<db::Decimal>().rescaled(0).units();
            };
            result.push_back({select.value(0).toLongLong(), cents(1), cents(2)});
        }
        return result;
    }

    void writeStocks(int count) {
        // With no cards requested, no group tree is written either.
        if (count <= 0)
            return;
        // A small group tree to hang the cards on.
        const qint64 root = db::nextGeneratorValue(m_transaction, u"GEN_STOK_GRUP_ID"_s);
        // The root is written under parent -1, and ten groups under the root. Cards are spread
        // over the ten groups in turn.
        db::execute(m_transaction,
                    u"insert into stok_grup (pr_id, pr_parent, pr_name) values (:id, -1, :ad)"_s,
                    {{u"ID"_s, root}, {u"AD"_s, u"Test Verisi"_s}});
        static const QStringList nouns{
            u"Vida"_s,     u"Somun"_s,      u"Kablo"_s,    u"Ampul"_s,    u"Defter"_s,  u"Kalem"_s,
            u"Deterjan"_s, u"Sabun"_s,      u"Pirinç"_s,   u"Mercimek"_s, u"Çay"_s,     u"Kahve"_s,
            u"Şampuan"_s,  u"Havlu"_s,      u"Bardak"_s,   u"Tabak"_s,    u"Çekiç"_s,   u"Pense"_s,
            u"Dübel"_s,    u"Priz"_s,       u"Sigorta"_s,  u"Klasör"_s,   u"Zımba"_s,   u"Makas"_s,
            u"Yoğurt"_s,   u"Peynir"_s,     u"Süt"_s,      u"Zeytin"_s,   u"Bisküvi"_s, u"Lokum"_s,
            u"Eldiven"_s,  u"Maske"_s,      u"Boya"_s,     u"Fırça"_s,    u"Silikon"_s, u"Bant"_s,
            u"Pil"_s,      u"Şarj Aleti"_s, u"Kulaklık"_s, u"Çanta"_s};
        static const QStringList kinds{u"Büyük"_s,     u"Küçük"_s,   u"Ekonomik"_s, u"Premium"_s,
                                       u"Paslanmaz"_s, u"Beyaz"_s,   u"Siyah"_s,    u"Kırmızı"_s,
                                       u"Yeşil"_s,     u"Şeffaf"_s,  u"Doğal"_s,    u"Organik"_s,
                                       u"Işıklı"_s,    u"Güçlü"_s,   u"Yumuşak"_s,  u"Çelik"_s,
                                       u"Ahşap"_s,     u"Plastik"_s, u"Cam"_s,      u"Seramik"_s};
        static const QStringList sizes{u"100 g"_s, u"250 g"_s, u"500 g"_s, u"1 kg"_s, u"1 L"_s,
                                       u"5 L"_s,   u"10'lu"_s, u"25 cm"_s, u"2 m"_s,  u"No:5"_s};
        static const QStringList units{u"Adet"_s, u"Kg"_s, u"Paket"_s, u"Koli"_s, u"Litre"_s};
        std::vector<qint64> groups;
        for (int n = 1; n <= 10; ++n) {
            const qint64 id = db::nextGeneratorValue(m_transaction, u"GEN_STOK_GRUP_ID"_s);
            db::execute(
                m_transaction,
                u"insert into stok_grup (pr_id, pr_parent, pr_name) values (:id, :ust, :ad)"_s,
                {{u"ID"_s, id}, {u"UST"_s, root}, {u"AD"_s, u"Test Grubu %1"_s.arg(n)}});
            groups.push_back(id);
        }

        BulkInsert insert(
            m_transaction,
            u"insert into stok (id, stok_grup_id, stok_tipi, stok_kodu, barkod, stok_adi, marka, "
            u"birim, kdv, alis_fiyat, satis_fiyat, \"MINIMUM\", maksimum, raf, goz) values (:id, "
            u":grup, :tip, :kod, :barkod, :ad, :marka, :birim, :kdv, :alis, :satis, :min, :max, "
            u":raf, :goz)"_s);
        const int id = insert.slot(u"ID"_s), group = insert.slot(u"GRUP"_s),
                  type = insert.slot(u"TIP"_s), code = insert.slot(u"KOD"_s),
                  barcode = insert.slot(u"BARKOD"_s), name = insert.slot(u"AD"_s),
                  brand = insert.slot(u"MARKA"_s), unit = insert.slot(u"BIRIM"_s),
                  kdv = insert.slot(u"KDV"_s), purchase = insert.slot(u"ALIS"_s),
                  sale = insert.slot(u"SATIS"_s), minimum = insert.slot(u"MIN"_s),
                  maximum = insert.slot(u"MAX"_s), shelf = insert.slot(u"RAF"_s),
                  bin = insert.slot(u"GOZ"_s);
        // One block of exactly count keys, so a single generator call serves every card.
        KeyBlock stockKeys(m_transaction, u"GEN_STOK_ID"_s, count);
        m_stocks.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            const qint64 key = stockKeys.next();
            // bounded(200000) gives 0 … 199999, so purchase prices run from 50 to 200049 cents
            // (0.50 to 2000.49).
            const qint64 purchaseCents = 50 + m_random.bounded(200000);
            // The sale price is 120 to 159 percent of the purchase price, truncated by integer
            // division. For example, 1000 cents × 135 / 100 gives 1350.
            const qint64 saleCents = purchaseCents * (120 + m_random.bounded(40)) / 100;
            // The minimum is 0 … 49, and the maximum is bound below as min × 5 + 10, so it is
            // always above the minimum.
            const qint64 min = m_random.bounded(50);
            insert.bind(id, key);
            insert.bind(group, groups[static_cast<std::size_t>(n) % groups.size()]);
            insert.bind(type, u"Ticari Mal"_s);
            insert.bind(code, u"T%1"_s.arg(key, 7, 10, QChar(u'0')));
            // "20" plus the key modulo 10^10, padded to ten digits, makes twelve digits. Key 7,
            // for example, gives "200000000007" before the check digit is added.
            insert.bind(barcode, withEan13CheckDigit(
                                     u"20%1"_s.arg(key % 10000000000LL, 10, 10, QChar(u'0'))));
            insert.bind(name, u"%1 %2 %3"_s.arg(nouns[m_random.bounded(int(nouns.size()))],
                                                kinds[m_random.bounded(int(kinds.size()))],
                                                sizes[m_random.bounded(int(sizes.size()))]));
            insert.bind(brand, u"Marka %1"_s.arg(1 + n % 50));
            insert.bind(unit, units[n % units.size()]);
            // Every third card gets 1, the rest 20.
            insert.bind(kdv, n % 3 == 0 ? 1 : 20);
            insert.bind(purchase, decimal(purchaseCents, 2));
            insert.bind(sale, decimal(saleCents, 2));
            insert.bind(minimum, decimal(min, 0));
            insert.bind(maximum, decimal(min * 5 + 10, 0));
            // The shelf letter runs A to H and the number 01 to 20. For n = 9 this gives "B-10".
            insert.bind(shelf, u"%1-%2"_s.arg(QChar(static_cast<char16_t>(u'A' + n % 8)))
                                   .arg(1 + n % 20, 2, 10, QChar(u'0')));
            insert.bind(bin, QString::number(1 + n % 5));
            insert.execute();
            m_stocks.push_back({key, purchaseCents, saleCents});
        }
    }

    void writeDocuments(qint64 lines) {
        if (lines <= 0)
            return;
        // :tarih appears twice in the statement and fills both tarih and kayit_tarihi.
        // islem_tipi_id is always null.
        BulkInsert header(
            m_transaction,
            u"insert into islem (id, giris_cikis, islem_tipi_id, cari_id, tarih, evrak_no, "
            u"depo_id, kayit_tarihi, saat, transfer, transfer_depo) values (:id, :gc, null, "
            u":cari, :tarih, :evrak, :depo, :tarih, :saat, :transfer, :tdepo)"_s);
        const int hId = header.slot(u"ID"_s), hDirection = header.slot(u"GC"_s),
                  hAccount = header.slot(u"CARI"_s), hDate = header.slot(u"TARIH"_s),
                  hNumber = header.slot(u"EVRAK"_s), hWarehouse = header.slot(u"DEPO"_s),
                  hTime = header.slot(u"SAAT"_s), hTransfer = header.slot(u"TRANSFER"_s),
                  hDestination = header.slot(u"TDEPO"_s);
        // The key comes from the generator inside the statement: no round trip per line.
        BulkInsert line(
            m_transaction,
            u"insert into islem_satir (id, islem_id, stok_id, miktar, fiyat, giris_cikis, "
            u"depo_id, sarf_id, transfer, transfer_depo) values (gen_id(gen_islem_satir_id, 1), "
            u":islem, :stok, :miktar, :fiyat, :gc, :depo, 0, :transfer, :tdepo)"_s);
        const int lDocument = line.slot(u"ISLEM"_s), lStock = line.slot(u"STOK"_s),
                  lQuantity = line.slot(u"MIKTAR"_s), lPrice = line.slot(u"FIYAT"_s),
                  lDirection = line.slot(u"GC"_s), lWarehouse = line.slot(u"DEPO"_s),
                  lTransfer = line.slot(u"TRANSFER"_s), lDestination = line.slot(u"TDEPO"_s);
        // Documents take their keys in blocks of 10000; lines take theirs inside the statement.
        KeyBlock documentKeys(m_transaction, u"GEN_ISLEM_ID"_s, 10000);

        // Sizes are turned to int for QRandomGenerator::bounded(int).
        const auto count = [](const auto& v) { return static_cast<int>(v.size()); };
        qint64 written = 0;
        qint64 reported = 0;
        while (written < lines) {
            const qint64 remaining = lines - written;
            // kind is 0 … 99. Values 95 and above make a transfer, but only when at least two rows
            // remain; 50 and above, and every transfer, get direction 2; the rest get 1.
            const int kind = m_random.bounded(100);
            const bool transfer = kind >= 95 && remaining >= 2;
            const int direction = transfer || kind >= 50 ? 2 : 1;
            // Each line of a transfer counts as two rows toward the requested total.
            const qint64 rowsPerLine = transfer ? 2 : 1;
            // 5 to 40 lines, clipped to what remains. lineCount is never 0: a non-transfer needs
            // only one remaining row, and a transfer needs two. Example: with 7 remaining, a
            // transfer gets at most 3 lines and written grows by 6.
            const qint64 lineCount =
                std::min<qint64>(5 + m_random.bounded(36), remaining / rowsPerLine);

            const qint64 document = documentKeys.next();
            const qint64 warehouse =
                m_warehouses[static_cast<std::size_t>(m_random.bounded(count(m_warehouses)))];
            qint64 destination = warehouse;
            // Redraws until the destination differs from the source; this ends only because
            // ensureWarehouses guarantees two warehouses.
            while (transfer && destination == warehouse)
                destination =
                    m_warehouses[static_cast<std::size_t>(m_random.bounded(count(m_warehouses)))];
            header.bind(hId, document);
            header.bind(hDirection, direction);
            // A transfer has no account; other documents draw one at random.
            header.bind(hAccount, transfer ? QVariant()
                                           : QVariant(m_accounts[static_cast<std::size_t>(
                                                 m_random.bounded(count(m_accounts)))]));
            // Dates fall on today or up to 729 days back.
            header.bind(hDate, m_today.addDays(-m_random.bounded(730)));
            header.bind(hNumber, u"T%1"_s.arg(document, 9, 10, QChar(u'0')));
            header.bind(hWarehouse, warehouse);
            // The hour is 8 … 18, so every time falls between 08:00 and 18:59.
            header.bind(hTime,
                        QTime(m_random.bounded(8, 19), m_random.bounded(60), m_random.bounded(60)));
            header.bind(hTransfer, transfer ? QVariant(1) : QVariant());
            header.bind(hDestination, transfer ? QVariant(destination) : QVariant());
            header.execute();

            // Values shared by the whole document are bound once. Inside the loop only the stock,
            // the quantity and the price change.
            line.bind(lDocument, document);
            line.bind(lDirection, direction);
            line.bind(lWarehouse, warehouse);
            line.bind(lTransfer, transfer ? QVariant(1) : QVariant());
            line.bind(lDestination, transfer ? QVariant(destination) : QVariant());
            for (qint64 n = 0; n < lineCount; ++n) {
                const TestStock& stock =
                    m_stocks[static_cast<std::size_t>(m_random.bounded(count(m_stocks)))];
                line.bind(lStock, stock.id);
                // Mostly whole numbers, now and then a weighed quantity.
                line.bind(lQuantity, m_random.bounded(10) == 0
                                         ? decimal(1 + m_random.bounded(99999), 3)
                                         : decimal(1 + m_random.bounded(100), 0));
                // Receipts (direction 1) carry the purchase price; issues and transfers carry the
                // sale price.
                line.bind(lPrice,
                          decimal(direction == 1 ? stock.purchaseCents : stock.saleCents, 2));
                line.execute();
            }
            written += lineCount * rowsPerLine;
            // Since lineCount × rowsPerLine never exceeds what remains, written reaches lines
            // exactly, so the final report is always made.
            if (m_progress && (written - reported >= progressStep || written == lines)) {
                m_progress(written, lines);
                reported = written;
            }
        }
    }

    db::Transaction& m_transaction;
    TestDataProgress m_progress;
    QRandomGenerator m_random;
    QDate m_today;
    std::vector<qint64> m_warehouses;
    std::vector<qint64> m_accounts;
    std::vector<TestStock> m_stocks;
};

} // namespace

void fillTestData(const QString& companyDatabasePath, int stocks, int lines,
                  const TestDataProgress& progress) {
    // Negative counts are rejected before the database file is touched.
    if (stocks < 0 || lines < 0)
        throw db::Error(u"Stok ve satır sayısı eksi olamaz."_s);
    // Forced writes are switched off before the connection opens, and restored only after the
    // inner block has closed it.
    ForcedWritesOff asynchronousWrites(companyDatabasePath);
    {
        db::Connection connection;
        openDatabaseFile(connection, companyDatabasePath);
        db::Transaction transaction(connection);
        TestDataBuilder(transaction, progress).build(stocks, lines);
        // The commit comes before the folding, because consolidateStockTotals works in a
        // transaction of its own that sees only committed rows.
        transaction.commit();
        // The trigger wrote one row of running totals per line: folded once, they are one
        // row per stock, warehouse and place of use again.
        consolidateStockTotals(connection);
    }
    // Reached only when everything above has completed without throwing.
    asynchronousWrites.restore();
}

} // namespace data
