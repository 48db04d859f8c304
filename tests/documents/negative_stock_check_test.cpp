// Which stocks and warehouses a document being saved takes below zero: the balance as the
// saving transaction sees it (the committed lines of other documents and this document as
// on screen) against the balance as saved before.
#include "line_fixture.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "documents/negative_stock_check.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;

class NegativeStockCheckTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        depoB = addDepo(u"Şube"_s);
        stok = addStock({u"UN-1"_s, u"Un 1 kg"_s, {}, {}, {}});
    }

    // A header and one line written in the saving transaction (Tr_Edit), not committed.
    qint64 writeDocument(int girisCikis, qint64 depoId, const char* miktar,
                         std::optional<qint64> transferTo = std::nullopt) {
        db::Transaction& saving = company.Tr_Edit;
        const qint64 islemId = db::nextGeneratorValue(saving, u"GEN_ISLEM_ID"_s);
        db::execute(saving,
                    u"insert into islem (id, giris_cikis, depo_id, transfer, transfer_depo) "
                    u"values (:ID, :GC, :D, :T, :TD)"_s,
                    {{u"ID"_s, islemId},
                     {u"GC"_s, girisCikis},
                     {u"D"_s, depoId},
                     {u"T"_s, transferTo ? QVariant(1) : QVariant()},
                     {u"TD"_s, transferTo ? QVariant(*transferTo) : QVariant()}});
        db::execute(saving,
                    u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, depo_id, "
                    u"transfer, transfer_depo) values (:ID, :S, :M, :GC, :D, :T, :TD)"_s,
                    {{u"ID"_s, islemId},
                     {u"S"_s, stok},
                     {u"M"_s, QVariant::fromValue(dec(miktar))},
                     {u"GC"_s, girisCikis},
                     {u"D"_s, depoId},
                     {u"T"_s, transferTo ? QVariant(1) : QVariant()},
                     {u"TD"_s, transferTo ? QVariant(*transferTo) : QVariant()}});
        return islemId;
    }

    // The same, committed: a document saved earlier.
    qint64 savedDocument(int girisCikis, qint64 depoId, const char* miktar) {
        const qint64 islemId = writeDocument(girisCikis, depoId, miktar);
        company.Tr_Edit.commitRetaining();
        return islemId;
    }

    std::vector<documents::ShortBalance> shortsOf(const QList<qint64>& islemIds) {
        db::Transaction committed(company.IBDatabase);
        return documents::balancesTakenBelowZero(company.Tr_Edit, committed, islemIds);
    }

    // "warehouse: after (before)" per short pair.
    QStringList described(const std::vector<documents::ShortBalance>& shorts) {
        QStringList texts;
        for (const auto& each : shorts)
            texts << u"%1 %2: %3 (%4)"_s.arg(each.stokKodu, each.depoAdi,
                                             each.after.normalized().toString(),
                                             each.before.normalized().toString());
        return texts;
    }

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 stok = 0;
};

TEST_F(NegativeStockCheckTest, AnIssueOfMoreThanTheBalanceIsShortAndOneWithinIsNot) {
    savedDocument(1, depoA, "5");
    const qint64 within = writeDocument(2, depoA, "5");
    EXPECT_TRUE(shortsOf({within}).empty());
    const qint64 beyond = writeDocument(2, depoA, "2");
    // Both documents are in the transaction: the second takes the balance to -2.
    EXPECT_EQ(described(shortsOf({within, beyond})), QStringList{u"UN-1 Merkez: -2 (5)"_s});
}

TEST_F(NegativeStockCheckTest, AnOtherWarehouseOrAnAlreadyShortBalanceLeftAsItWasIsNoCause) {
    savedDocument(1, depoA, "5");
    savedDocument(2, depoB, "8"); // Şube is at -8 already
    const qint64 receipt = writeDocument(1, depoB, "2");
    EXPECT_TRUE(shortsOf({receipt}).empty());
    // An issue with the receipt raises Şube all the same.
    const qint64 issue = writeDocument(2, depoB, "1");
    EXPECT_TRUE(shortsOf({receipt, issue}).empty());
    // Alone, it lowers it further.
    company.Tr_Edit.rollbackRetaining();
    const qint64 alone = writeDocument(2, depoB, "1");
    EXPECT_EQ(described(shortsOf({alone})), QStringList{u"UN-1 Şube: -9 (-8)"_s});
}

TEST_F(NegativeStockCheckTest, AReceiptLoweredOrMovedAwayFromWhatWasIssuedIsShort) {
    const qint64 receipt = savedDocument(1, depoA, "5");
    savedDocument(2, depoA, "4");
    db::execute(company.Tr_Edit, u"update islem_satir set miktar = 2 where islem_id = :ID"_s,
                {{u"ID"_s, receipt}});
    EXPECT_EQ(described(shortsOf({receipt})), QStringList{u"UN-1 Merkez: -2 (1)"_s});
    // Moved to the other warehouse: the pair it left is looked at too.
    db::execute(company.Tr_Edit,
                u"update islem_satir set miktar = 5, depo_id = :D where islem_id = :ID"_s,
                {{u"ID"_s, receipt}, {u"D"_s, depoB}});
    EXPECT_EQ(described(shortsOf({receipt})), QStringList{u"UN-1 Merkez: -4 (1)"_s});
}

TEST_F(NegativeStockCheckTest, ATransferIsShortInTheWarehouseItIssuesFrom) {
    savedDocument(1, depoA, "3");
    const qint64 transfer = writeDocument(2, depoA, "4", depoB);
    EXPECT_EQ(described(shortsOf({transfer})), QStringList{u"UN-1 Merkez: -1 (3)"_s});
}

TEST_F(NegativeStockCheckTest, TheListNamesStockWarehouseAndWhatIsLeft) {
    const std::vector<documents::ShortBalance> shorts{
        {1, 1, u"UN-1"_s, u"Un 1 kg"_s, u"Merkez"_s, dec("-2"), dec("5")},
        {2, 1, QString(), u"Tuz"_s, u"Şube"_s, dec("-0.5"), dec("0")}};
    EXPECT_EQ(documents::shortBalanceList(
                  shorts, [](const db::Decimal& value) { return value.normalized().toString(); }),
              u"UN-1 Un 1 kg (Merkez): -2\nTuz (Şube): -0.5"_s);
}

} // namespace
