#include "data/stock_totals.h"

#include "data/schema_scripts.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "db/transaction_isolation.h"

using namespace Qt::StringLiterals;

namespace data {

namespace {

const QString triggerName = u"ISLEM_SATIR_BAKIYE"_s;

// Rows written by the triggers have positive IDs; folded rows and those of a fill or a
// rebuild have negative ones, so the rows written since the last folding are found through
// the key's index alone.
// (The statement layer leaves a block's ":name" to the block: there it names a variable.)
const QString sameKey = u"STOK_ID IS NOT DISTINCT FROM :V_STOK AND DEPO_ID IS NOT DISTINCT "
                        u"FROM :V_DEPO AND SARF_ID IS NOT DISTINCT FROM :V_SARF"_s;

// Beyond this many new rows one pass over the whole table beats folding key by key (after
// an import or the generated data set, not after a day's work).
constexpr qint64 foldAllFrom = 100000;

// Each key of the rows visible here folded into one, key by key, starting from the keys of
// the rows written since the last folding.
const QString foldNewKeys =
    u"EXECUTE BLOCK RETURNS (KEYS INTEGER) AS "
    u"DECLARE V_STOK INTEGER; DECLARE V_DEPO INTEGER; DECLARE V_SARF INTEGER; "
    u"DECLARE V_GIRIS NUMERIC(18,4); DECLARE V_CIKIS NUMERIC(18,4); DECLARE V_SATIR BIGINT; "
    u"BEGIN "
    u"  KEYS = 0; "
    u"  FOR SELECT DISTINCT STOK_ID, DEPO_ID, SARF_ID FROM STOK_BAKIYE WHERE ID > 0 "
    u"      INTO :V_STOK, :V_DEPO, :V_SARF DO "
    u"  BEGIN "
    u"    SELECT SUM(GIRIS), SUM(CIKIS), SUM(SATIR) FROM STOK_BAKIYE WHERE "_s +
    sameKey +
    u"      INTO :V_GIRIS, :V_CIKIS, :V_SATIR; "
    u"    DELETE FROM STOK_BAKIYE WHERE "_s +
    sameKey +
    u"; "
    u"    IF (:V_GIRIS <> 0 OR :V_CIKIS <> 0 OR :V_SATIR <> 0) THEN "
    u"      INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR) "
    u"      VALUES (-GEN_ID(GEN_STOK_BAKIYE_ID, 1), :V_STOK, :V_DEPO, :V_SARF, :V_GIRIS, "
    u"              :V_CIKIS, :V_SATIR); "
    u"    KEYS = KEYS + 1; "
    u"  END "
    u"  SUSPEND; "
    u"END"_s;

// The sums per key of the lines, as rows of the totals (a fill or a rebuild).
const QString fillFromLines =
    u"INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR) "
    u"SELECT -GEN_ID(GEN_STOK_BAKIYE_ID, 1), STOK_ID, DEPO_ID, SARF_ID, "
    u"COALESCE(SUM(GIRIS), 0), COALESCE(SUM(CIKIS), 0), COUNT(*) FROM ISLEM_SATIR "
    u"GROUP BY STOK_ID, DEPO_ID, SARF_ID"_s;

// The lot totals (LOT_BAKIYE) kept the same way, per stock, warehouse, lot and expiry date;
// a folded row keeps the lot's first receiving line.
const QString sameLotKey =
    u"STOK_ID IS NOT DISTINCT FROM :V_STOK AND DEPO_ID IS NOT DISTINCT FROM :V_DEPO AND "
    u"LOT_NO IS NOT DISTINCT FROM :V_LOT AND SON_KULLANMA IS NOT DISTINCT FROM :V_SKT"_s;

const QString foldNewLotKeys =
    u"EXECUTE BLOCK RETURNS (KEYS INTEGER) AS "
    u"DECLARE V_STOK INTEGER; DECLARE V_DEPO INTEGER; "
    u"DECLARE V_LOT VARCHAR(30) CHARACTER SET WIN1254; DECLARE V_SKT DATE; "
    u"DECLARE V_GIRIS NUMERIC(18,4); DECLARE V_CIKIS NUMERIC(18,4); DECLARE V_SATIR BIGINT; "
    u"DECLARE V_ILK INTEGER; "
    u"BEGIN "
    u"  KEYS = 0; "
    u"  FOR SELECT DISTINCT STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA FROM LOT_BAKIYE "
    u"      WHERE ID > 0 INTO :V_STOK, :V_DEPO, :V_LOT, :V_SKT DO "
    u"  BEGIN "
    u"    SELECT SUM(GIRIS), SUM(CIKIS), SUM(SATIR), MIN(ILK_SATIR) FROM LOT_BAKIYE WHERE "_s +
    sameLotKey +
    u"      INTO :V_GIRIS, :V_CIKIS, :V_SATIR, :V_ILK; "
    u"    DELETE FROM LOT_BAKIYE WHERE "_s +
    sameLotKey +
    u"; "
    u"    IF (:V_GIRIS <> 0 OR :V_CIKIS <> 0 OR :V_SATIR <> 0) THEN "
    u"      INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS, CIKIS, "
    u"                              SATIR, ILK_SATIR) "
    u"      VALUES (-GEN_ID(GEN_LOT_BAKIYE_ID, 1), :V_STOK, :V_DEPO, :V_LOT, :V_SKT, "
    u"              :V_GIRIS, :V_CIKIS, :V_SATIR, :V_ILK); "
    u"    KEYS = KEYS + 1; "
    u"  END "
    u"  SUSPEND; "
    u"END"_s;

const QString fillLotsFromLines =
    u"INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS, CIKIS, SATIR, "
    u"ILK_SATIR) "
    u"SELECT -GEN_ID(GEN_LOT_BAKIYE_ID, 1), STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, "
    u"COALESCE(SUM(GIRIS), 0), COALESCE(SUM(CIKIS), 0), COUNT(*), "
    u"MIN(IIF(COALESCE(GIRIS, 0) > 0, ID, NULL)) FROM ISLEM_SATIR "
    u"WHERE LOT_NO IS NOT NULL OR SON_KULLANMA IS NOT NULL "
    u"GROUP BY STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA"_s;

// Folds the lot totals in the transaction given; returns the number of keys folded.
int foldLotTotals(db::Transaction& transaction) {
    const qint64 newRows =
        db::scalar(transaction, u"select count(*) from lot_bakiye where id > 0"_s).toLongLong();
    if (newRows == 0)
        return 0;
    if (newRows < foldAllFrom)
        return db::scalar(transaction, foldNewLotKeys).toInt();
    const qint64 last =
        db::scalar(transaction, u"select gen_id(gen_lot_bakiye_id, 0) from rdb$database"_s)
            .toLongLong();
    const int keys = db::execute(
        transaction,
        u"INSERT INTO LOT_BAKIYE (ID, STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, GIRIS, CIKIS, "
        u"SATIR, ILK_SATIR) "
        u"SELECT -GEN_ID(GEN_LOT_BAKIYE_ID, 1), STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA, "
        u"SUM(GIRIS), SUM(CIKIS), SUM(SATIR), MIN(ILK_SATIR) FROM LOT_BAKIYE "
        u"WHERE ID BETWEEN :FIRST AND :LAST GROUP BY STOK_ID, DEPO_ID, LOT_NO, SON_KULLANMA "
        u"HAVING SUM(GIRIS) <> 0 OR SUM(CIKIS) <> 0 OR SUM(SATIR) <> 0"_s,
        {{u"FIRST"_s, -last}, {u"LAST"_s, last}});
    db::execute(transaction, u"DELETE FROM LOT_BAKIYE WHERE ID BETWEEN :FIRST AND :LAST"_s,
                {{u"FIRST"_s, -last}, {u"LAST"_s, last}});
    return keys;
}

QString triggerStatement() {
    for (const QString& statement : splitScript(companySchemaSql()))
        if (statement.contains(u"CREATE TRIGGER "_s + triggerName))
            return statement;
    throw db::Error(u"Şemada %1 tetikleyicisi yok."_s.arg(triggerName));
}

bool triggerExists(db::Transaction& transaction) {
    return db::exists(transaction, u"select 1 from rdb$triggers where rdb$trigger_name = :N"_s,
                      {{u"N"_s, triggerName}});
}

} // namespace

int consolidateStockTotals(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::startAsSnapshot(transaction);
    try {
        const qint64 newRows =
            db::scalar(transaction, u"select count(*) from stok_bakiye where id > 0"_s)
                .toLongLong();
        int keys = 0;
        if (newRows >= foldAllFrom) {
            // Every key at once: the rows seen now are summed into new rows below all others
            // (their IDs lie beyond the generator's value read here), then deleted.
            const qint64 last =
                db::scalar(transaction, u"select gen_id(gen_stok_bakiye_id, 0) from "
                                        u"rdb$database"_s)
                    .toLongLong();
            keys = db::execute(
                transaction,
                u"INSERT INTO STOK_BAKIYE (ID, STOK_ID, DEPO_ID, SARF_ID, GIRIS, CIKIS, SATIR) "
                u"SELECT -GEN_ID(GEN_STOK_BAKIYE_ID, 1), STOK_ID, DEPO_ID, SARF_ID, SUM(GIRIS), "
                u"SUM(CIKIS), SUM(SATIR) FROM STOK_BAKIYE WHERE ID BETWEEN :FIRST AND :LAST "
                u"GROUP BY STOK_ID, DEPO_ID, SARF_ID "
                u"HAVING SUM(GIRIS) <> 0 OR SUM(CIKIS) <> 0 OR SUM(SATIR) <> 0"_s,
                {{u"FIRST"_s, -last}, {u"LAST"_s, last}});
            db::execute(transaction, u"DELETE FROM STOK_BAKIYE WHERE ID BETWEEN :FIRST AND :LAST"_s,
                        {{u"FIRST"_s, -last}, {u"LAST"_s, last}});
        } else if (newRows > 0) {
            keys = db::scalar(transaction, foldNewKeys).toInt();
        }
        keys += foldLotTotals(transaction);
        transaction.commit();
        return keys;
    } catch (const db::Error&) {
        // Another copy folding the same rows: it does the work; nothing here is kept.
        transaction.rollback();
        return 0;
    }
}

void rebuildStockTotals(db::Connection& connection) {
    // Written with forced writes as they are: the engine switches them by reopening the
    // file, which breaks the attachment this connection holds now and then.
    {
        // A snapshot: the lines summed and the rows replaced are the same moment's; rows and
        // lines another desk commits meanwhile come in together with it.
        db::Transaction transaction(connection);
        db::startAsSnapshot(transaction, 30);
        db::execute(transaction, u"DELETE FROM STOK_BAKIYE"_s);
        db::execute(transaction, fillFromLines);
        db::execute(transaction, u"DELETE FROM LOT_BAKIYE"_s);
        db::execute(transaction, fillLotsFromLines);
        transaction.commit();
    }
}

std::vector<StockTotalsDifference> compareStockTotals(db::Transaction& transaction) {
    // One pass over both tables, sorted by key: lines and totals side by side.
    db::Statement statement(
        transaction,
        u"select stok_id, depo_id, sarf_id, "
        u"cast(sum(lg) as varchar(40)), cast(sum(lc) as varchar(40)), sum(ln), "
        u"cast(sum(tg) as varchar(40)), cast(sum(tc) as varchar(40)), sum(tn) from ("
        u"select stok_id, depo_id, sarf_id, coalesce(giris, 0) lg, coalesce(cikis, 0) lc, "
        u"1 ln, 0 tg, 0 tc, 0 tn from islem_satir union all "
        u"select stok_id, depo_id, sarf_id, 0, 0, 0, giris, cikis, satir from stok_bakiye) "
        u"group by stok_id, depo_id, sarf_id "
        u"having sum(lg) <> sum(tg) or sum(lc) <> sum(tc) or sum(ln) <> sum(tn) "
        u"order by stok_id, depo_id, sarf_id"_s);
    std::vector<StockTotalsDifference> differences;
    statement.open();
    while (statement.fetch()) {
        StockTotalsDifference difference;
        difference.stokId = statement.value(0);
        difference.depoId = statement.value(1);
        difference.sarfId = statement.value(2);
        difference.linesGiris = statement.value(3).toString();
        difference.linesCikis = statement.value(4).toString();
        difference.lineCount = statement.value(5).toLongLong();
        difference.totalsGiris = statement.value(6).toString();
        difference.totalsCikis = statement.value(7).toString();
        difference.totalsLineCount = statement.value(8).toLongLong();
        differences.push_back(difference);
    }
    // The lot totals against the lines with a lot or an expiry date.
    db::Statement lots(
        transaction, u"select stok_id, depo_id, lot_no, son_kullanma, "
                     u"cast(sum(lg) as varchar(40)), cast(sum(lc) as varchar(40)), sum(ln), "
                     u"cast(sum(tg) as varchar(40)), cast(sum(tc) as varchar(40)), sum(tn) from ("
                     u"select stok_id, depo_id, lot_no, son_kullanma, coalesce(giris, 0) lg, "
                     u"coalesce(cikis, 0) lc, 1 ln, 0 tg, 0 tc, 0 tn from islem_satir "
                     u"where lot_no is not null or son_kullanma is not null union all "
                     u"select stok_id, depo_id, lot_no, son_kullanma, 0, 0, 0, giris, cikis, satir "
                     u"from lot_bakiye) "
                     u"group by stok_id, depo_id, lot_no, son_kullanma "
                     u"having sum(lg) <> sum(tg) or sum(lc) <> sum(tc) or sum(ln) <> sum(tn) "
                     u"order by stok_id, depo_id, lot_no, son_kullanma"_s);
    lots.open();
    while (lots.fetch()) {
        StockTotalsDifference difference;
        difference.stokId = lots.value(0);
        difference.depoId = lots.value(1);
        difference.lot = true;
        difference.lotNo = lots.value(2);
        difference.sonKullanma = lots.value(3);
        difference.linesGiris = lots.value(4).toString();
        difference.linesCikis = lots.value(5).toString();
        difference.lineCount = lots.value(6).toLongLong();
        difference.totalsGiris = lots.value(7).toString();
        difference.totalsCikis = lots.value(8).toString();
        difference.totalsLineCount = lots.value(9).toLongLong();
        differences.push_back(difference);
    }
    return differences;
}

bool installStockTotals(db::Connection& connection, const std::function<void()>& aboutToFill) {
    {
        db::Transaction look(connection);
        if (triggerExists(look))
            return false;
    }
    if (aboutToFill)
        aboutToFill();
    // The trigger and the fill commit together: no line is counted twice or left out by a
    // copy of this version. A second copy upgrading at the same moment waits at the trigger
    // (its name is unique) until the first commits, fails, and finds the trigger made.
    // With forced writes as they are, as the rebuild above.
    db::Transaction transaction(connection);
    db::startAsSnapshot(transaction, 120);
    try {
        db::execute(transaction, triggerStatement());
        db::execute(transaction, u"DELETE FROM STOK_BAKIYE"_s);
        db::execute(transaction, fillFromLines);
        transaction.commit();
    } catch (const db::Error&) {
        transaction.rollback();
        db::Transaction look(connection);
        if (triggerExists(look))
            return false;
        throw;
    }
    return true;
}

} // namespace data
