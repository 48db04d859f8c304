#pragma once

#include "master_fixture.h"

#include "data/filter_conditions.h"
#include "db/decimal.h"
#include "reports/status/stock_status_query.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {
class Dataset;
}

namespace statustest {

// A small company whose lines touch every case the stock status report tells apart:
// cards in two groups, one never moved, one negative, one back to zero; lines in two of
// three warehouses and under two places of use, for two accounts over five months, and a
// transfer whose receiving line the database writes.
//
//   card  code    balance  by warehouse             minimum maksimum
//   1     K001    13       Merkez 6, Şube 7          5       50
//   2     K002    5        Merkez 3, Şube 2 (transfer) 10    20
//   3     K003    90       Merkez 70, Şube 20        0       80
//   4     K004    1.75     Şube 1.75                 2       4
//   5     K005    never moved                        3       10
//   6     K006    -1       Merkez -1 (one line without document) -  -
//   7     K007    1        Merkez 1                  1       1
//   8     K008    0        Merkez 0 (4 in, 4 out)    0       0
//   9     ab-9    3        Merkez 2.5, no warehouse 0.5  5   6
//   -     a line of a card that does not exist
class StatusFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override;
    // The small company above, on the fixture's empty company database.
    void fillSmallCompany();

    enum Depo : qint64 { Merkez = 1, Sube = 2, Bos = 3 };
    enum Sarf : qint64 { Atolye = 1, Ofis = 2 };
    enum Cari : qint64 { Yilmaz = 1, Kaya = 2 };
    enum Grup : qint64 { Gida = 1, Hirdavat = 2 };

    struct Result {
        QStringList columns;
        std::vector<QVariantList> rows;
        QVariant value(int row, const QString& column) const;
        // One column of every row as text; NULL reads "<null>".
        QStringList column(const QString& name) const;
    };
    Result run(const data::BoundSelect& select);
    // Every row of an open dataset, fetched to the end.
    static Result resultOf(db::Dataset& rows);

    // Receipts and issues of the lines of one card, summed by a statement of the test's
    // own over ISLEM_SATIR and its documents. `condition` narrows the lines ("s") and
    // documents ("i") further, with its parameters in `params`.
    struct Sums {
        db::Decimal giris;
        db::Decimal cikis;
        int lines = 0;
    };
    Sums lineSums(const QString& stokKodu, const QString& condition = {},
                  const QVariantMap& params = {});

    // Checks every figure of every row of `result` against the lines: receipts, issues,
    // balance and need over the lines of the row's card (and warehouse or place of use)
    // that pass `filter`'s line filters, the overall balance over all the card's lines.
    void expectFiguresMatchLines(const Result& result, const reports::StockStatusFilter& filter);

private:
    void addDocument(qint64 id, int girisCikis, const QDate& tarih, const QVariant& cariId,
                     qint64 depoId);
    void addLine(qint64 islemId, qint64 stokId, int girisCikis, const char* miktar, qint64 depoId,
                 const QVariant& sarfId, const QVariant& transferDepo = {});
};

} // namespace statustest
