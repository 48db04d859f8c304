/*
 * Builds the expiry tests' company: warehouses 11 and 12, three stocks with different lot and
 * expiry tracking, two documents dated today, and lines received and issued against them.
 * Documents get ids equal to their direction, so line() uses one number both as the document id
 * and as giris_cikis. Each line is written in its own committed transaction, with ids counting up
 * from 1 in call order.
 */
#include "expiry_fixture.h"

#include "db/decimal.h"
#include "db/statement.h"
#include "db/transaction.h"

using namespace Qt::StringLiterals;

namespace expirytest {

void ExpiryFixture::SetUp() {
    MasterFixture::SetUp();
    executeCommitted(u"insert into depo (id, depo_kodu, depo_adi) values (11, 'M', 'Merkez')"_s);
    executeCommitted(u"insert into depo (id, depo_kodu, depo_adi) values (12, 'S', 'Şube')"_s);
    executeCommitted(u"insert into stok (id, stok_kodu, stok_adi, birim, lot_takibi, skt_takibi) "
                     u"values (1, 'SUT', 'Süt', 'LT', true, true)"_s);
    executeCommitted(u"insert into stok (id, stok_kodu, stok_adi, birim, skt_takibi) "
                     u"values (2, 'YOG', 'Yoğurt', 'KG', true)"_s);
    executeCommitted(
        u"insert into stok (id, stok_kodu, stok_adi, birim) values (3, 'KALEM', 'Kalem', 'AD')"_s);
    // Document 1 is the receipt and document 2 the issue, both in warehouse 11.
    for (int document : {1, 2})
        executeCommitted(u"insert into islem (id, giris_cikis, depo_id, tarih) values (%1, %1, "
                         u"11, current_date)"_s.arg(document));
    // Net per lot: L-ON 7 - 2 = 5 and L-BITTI 6 - 6 = 0; day() counts from today's date.
    line(sut, 1, merkez, 12, u"L-GECMIS"_s, day(-5));
    line(sut, 1, merkez, 3, u"L-BUGUN"_s, day(0));
    line(sut, 1, merkez, 7, u"L-ON"_s, day(10));
    line(sut, 2, merkez, 2, u"L-ON"_s, day(10));
    line(sut, 1, merkez, 4, u"L-SINIR"_s, day(30));
    line(sut, 1, merkez, 9, u"L-UZAK"_s, day(31));
    line(sut, 1, merkez, 6, u"L-BITTI"_s, day(3));
    line(sut, 2, merkez, 6, u"L-BITTI"_s, day(3));
    line(yogurt, 1, sube, 5, {}, day(20));
    line(yogurt, 1, sube, 1, {}, day(-2));
    line(kalem, 1, merkez, 50, {}, {});
}

void ExpiryFixture::line(int stokId, int direction, int depoId, int miktar, const QVariant& lotNo,
                         const QVariant& sonKullanma) {
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction,
                u"insert into islem_satir (id, islem_id, stok_id, miktar, giris_cikis, depo_id, "
                u"lot_no, son_kullanma) values (:ID, :ISLEM, :STOK, :M, :YON, :DEPO, :LOT, "
                u":SKT)"_s,
                {{u"ID"_s, m_nextLine++},
                 {u"ISLEM"_s, direction},
                 {u"STOK"_s, stokId},
                 {u"M"_s, QVariant::fromValue(db::Decimal::fromInteger(miktar))},
                 {u"YON"_s, direction},
                 {u"DEPO"_s, depoId},
                 {u"LOT"_s, lotNo},
                 {u"SKT"_s, sonKullanma}});
    transaction.commit();
}

} // namespace expirytest
