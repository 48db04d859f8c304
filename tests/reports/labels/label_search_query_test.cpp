// The label screen's search statement and the receipts statement of "Belgeden Aktar": their
// text for each field filled and each ordering, with every typed text a bound value.
#include "reports/labels/document_labels.h"
#include "reports/labels/label_search_query.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using reports::LabelSearch;

// The fixed head of every search statement, spaces included; each case gives only what follows it.
const QString selectPart = u" select      stok_grup.pr_name,       stok.*   from STOK "
                           u"    LEFT join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "_s;

// Starts from a default search and applies the lambda, so each case sets only the fields it tests.
LabelSearch with(auto assign) {
    LabelSearch search;
    assign(search);
    return search;
}

TEST(LabelSearchSelectTest, EachFieldAddsItsConditionAndTypedTextsAreBound) {
    const struct {
        const char* name;
        LabelSearch search;
        QString tail;
        QVariantMap params;
    } cases[] = {
        {"nothing filled: every card by barcode", {}, u" order by BARKOD collate pxw_turk"_s, {}},
        {"by name, unordered",
         with([](LabelSearch& s) {
             s.stokAdi = u"a'b"_s;
             s.sirala = LabelSearch::NoOrder;
         }),
         u" where upper(stok_adi collate pxw_turk) LIKE UPPER(CAST(:P1 AS VARCHAR(252) "
         u"CHARACTER SET WIN1254) collate pxw_Turk)"_s,
         {{u"P1"_s, u"%a'b%"_s}}},
        {"barcode raised a to z only, category, by name",
         with([](LabelSearch& s) {
             // The typed code keeps its quote, percent and dashes as a value. P1 wraps it in % and
             // raises only a to z, so "or" becomes "OR" while "ş" stays as typed.
             s.stokKodu = u"%' or 1=1 --ş"_s;
             // The category is bound as P2, a qint64.
             s.grupId = 7;
             s.sirala = LabelSearch::UrunAdinaGore;
         }),
         u" where upper(barkod) LIKE CAST(:P1 AS VARCHAR(52) CHARACTER SET WIN1254) and "
         u"STOK_GRUP_ID = :P2 order by stok_adi collate pxw_turk"_s,
         {{u"P1"_s, u"%%' OR 1=1 --ş%"_s}, {u"P2"_s, qint64(7)}}},
    };
    // Each case checks both the statement text and its parameters, and names itself in a failure.
    for (const auto& each : cases) {
        const data::BoundSelect select = reports::labelSearchSelect(each.search);
        EXPECT_EQ(select.sql, selectPart + each.tail) << each.name;
        EXPECT_EQ(select.params, each.params) << each.name;
    }
}

TEST(RecentReceiptsSelectTest, OffersReceiptsOnlyNewestFirstWithTheNumberBound) {
    reports::ReceiptSearch search;
    search.evrakNo = u"gr'1"_s;
    search.tarih = QDate(2026, 12, 10);
    const data::BoundSelect select = reports::recentReceiptsSelect(search);
    EXPECT_TRUE(
        select.sql.contains(u"islem.giris_cikis = 1 and coalesce(islem.transfer, 0) = 0"_s));
    EXPECT_TRUE(select.sql.endsWith(u" order by islem.tarih desc, islem.id desc"_s));
    // The typed number never appears in the statement text.
    EXPECT_FALSE(select.sql.contains(u"gr'1"_s, Qt::CaseInsensitive));
    // The number is raised and wrapped in %, like the barcode; the date is bound as given.
    EXPECT_EQ(select.params, (QVariantMap{{u"P1"_s, u"%GR'1%"_s}, {u"P2"_s, QDate(2026, 12, 10)}}));
}

} // namespace
