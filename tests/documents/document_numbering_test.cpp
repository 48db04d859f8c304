// Numbers given to documents on saving: how a series writes a counter, one counter per kind
// of document, numbers typed by hand skipped, and the question about a number another
// document carries.
#include "master_fixture.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_numbering.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using data::DocumentSeriesKind;
using data::NumberSeries;
using documents::formatDocumentNumber;
using documents::NumberedDocument;

// Each case is traced the same way: the prefix, then the year and a dash when the series' flag is
// set, then the counter padded with zeros to the width. For example, "GR-", true, 6 with 2026 and
// 42 gives "GR-" + "2026-" + "000042". A width of 0 writes the counter with no padding, and an
// empty prefix starts straight with the year or the counter.
TEST(DocumentNumberFormat, PrefixYearAndWidth) {
    // The series braces hold the prefix, the write-the-year flag and the digit width, in that
    // order, as the expected texts show.
    const struct {
        NumberSeries series;
        int year;
        qint64 counter;
        const char* expected;
    } cases[] = {
        {{u"GR-"_s, true, 6}, 2026, 42, "GR-2026-000042"},
        {{u"GR-"_s, true, 6}, 2027, 43, "GR-2027-000043"}, // the year of the document's date
        {{u"CK/"_s, true, 0}, 2026, 1, "CK/2026-1"},
        {{u"TR-"_s, false, 4}, 2026, 5, "TR-0005"},
        {{u"A"_s, false, 3}, 2026, 12345, "A12345"}, // a longer counter is written whole
        {{QString(), false, 0}, 2026, 7, "7"},
        {{QString(), true, 2}, 2026, 7, "2026-07"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(formatDocumentNumber(each.series, each.year, each.counter),
                  QString::fromLatin1(each.expected));
}

TEST(DocumentNumberFormat, KindsFromTheHeader) {
    // giris_cikis 1 is a receipt. giris_cikis 2 is an issue when transfer is null and a transfer
    // when transfer is 1.
    EXPECT_EQ(data::documentSeriesKindOf(1, QVariant()), DocumentSeriesKind::Receipt);
    EXPECT_EQ(data::documentSeriesKindOf(2, QVariant()), DocumentSeriesKind::Issue);
    EXPECT_EQ(data::documentSeriesKindOf(2, 1), DocumentSeriesKind::Transfer);
    // Each kind names a generator of its own, which is why the three counters below never share
    // numbers.
    EXPECT_EQ(documents::numberGenerator(DocumentSeriesKind::Receipt), u"GEN_EVRAK_GIRIS"_s);
    EXPECT_EQ(documents::numberGenerator(DocumentSeriesKind::Issue), u"GEN_EVRAK_CIKIS"_s);
    EXPECT_EQ(documents::numberGenerator(DocumentSeriesKind::Transfer), u"GEN_EVRAK_TRANSFER"_s);
}

TEST(DuplicateNumberQuestion, NamesTheOtherDocumentsByDate) {
    // A single other document is named by its date as dd.MM.yyyy, after the number in question.
    EXPECT_EQ(documents::duplicateNumberQuestion(u"A-17"_s, {{4, QDate(2026, 3, 12)}}),
              u"Bu evrak numarası başka bir belgede de kullanılmış (A-17: 12.03.2026 tarihli "
              u"belge). Yine de kaydedilsin mi?"_s);
    // Documents are listed in the order given, and a null date gets its own wording in place of a
    // date.
    EXPECT_EQ(documents::duplicateNumberQuestion(u"7"_s, {{4, QDate()}, {5, QDate(2026, 1, 2)}}),
              u"Bu evrak numarası başka bir belgede de kullanılmış (7: tarihsiz belge, "
              u"02.01.2026 tarihli belge). Yine de kaydedilsin mi?"_s);
    const QList<NumberedDocument> five{{1, QDate(2026, 1, 1)},
                                       {2, QDate(2026, 1, 2)},
                                       {3, QDate(2026, 1, 3)},
                                       {4, QDate(2026, 1, 4)},
                                       {5, QDate(2026, 1, 5)}};
    // With five other documents, the first three are named and the remaining two are only counted.
    EXPECT_EQ(documents::duplicateNumberQuestion(u"B"_s, five),
              u"Bu evrak numarası başka bir belgede de kullanılmış (B: 01.01.2026 tarihli belge, "
              u"02.01.2026 tarihli belge, 03.01.2026 tarihli belge, 2 belge daha). Yine de "
              u"kaydedilsin mi?"_s);
}

// addDocument writes a committed ISLEM row directly, without drawing a number, which stands for a
// number typed by hand. next draws one number from the series of its kind.
class NumberingTest : public mastertest::MasterFixture {
protected:
    void addDocument(qint64 id, int girisCikis, const QVariant& transfer, const QString& number,
                     const QDate& tarih = QDate(2026, 5, 1)) {
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction,
                    u"insert into islem (id, giris_cikis, transfer, evrak_no, tarih) "
                    u"values (:ID, :GC, :T, :N, :TARIH)"_s,
                    {{u"ID"_s, id},
                     {u"GC"_s, girisCikis},
                     {u"T"_s, transfer},
                     {u"N"_s, number},
                     {u"TARIH"_s, tarih}});
        // The row is committed so that the numbering, run later in a transaction of its own, can
        // see it.
        transaction.commit();
    }

    QString next(DocumentSeriesKind kind, int year) {
        db::Transaction transaction(company.IBDatabase);
        const QString number =
            documents::nextDocumentNumber(transaction, kind, series[std::size_t(kind)], year);
        // Committing keeps the counter's advance, so the next call goes on from it.
        transaction.commit();
        return number;
    }

    std::array<NumberSeries, 3> series{NumberSeries{u"GR-"_s, true, 6},
                                       NumberSeries{u"CK-"_s, true, 6},
                                       NumberSeries{u"TR-"_s, false, 3}};
};

// Receipt draws 1 and 2 in 2026 and then 3 in 2027: the year changes only the text, never the
// counter.
TEST_F(NumberingTest, EachKindCountsOnItsOwnAcrossTheYears) {
    EXPECT_EQ(next(DocumentSeriesKind::Receipt, 2026), u"GR-2026-000001"_s);
    EXPECT_EQ(next(DocumentSeriesKind::Receipt, 2026), u"GR-2026-000002"_s);
    EXPECT_EQ(next(DocumentSeriesKind::Issue, 2026), u"CK-2026-000001"_s);
    EXPECT_EQ(next(DocumentSeriesKind::Transfer, 2026), u"TR-001"_s);
    // A new year writes its year; the kind's counter goes on.
    EXPECT_EQ(next(DocumentSeriesKind::Receipt, 2027), u"GR-2027-000003"_s);
    EXPECT_EQ(next(DocumentSeriesKind::Issue, 2027), u"CK-2027-000002"_s);
}

TEST_F(NumberingTest, ANumberTypedByHandIsSkippedInItsKindOnly) {
    addDocument(1, 1, QVariant(), u"GR-2026-000002"_s);
    addDocument(2, 2, QVariant(), u"GR-2026-000003"_s); // an issue: no receipt's number
    // The counter's 1 is free among receipts. Its 2 is taken by receipt 1, so it moves on to 3,
    // which only the issue carries, and returns that.
    EXPECT_EQ(next(DocumentSeriesKind::Receipt, 2026), u"GR-2026-000001"_s);
    EXPECT_EQ(next(DocumentSeriesKind::Receipt, 2026), u"GR-2026-000003"_s);
}

// The last argument excludes that document's id: 1 drops row 1, while 0 and 9 drop nothing.
// Results are ordered by date, so 2 (May 2) comes before 1 (May 3). Row 5's "x-1" is never
// returned, so the match is case-sensitive. The transfer row 4 is left out of the issues even
// though its giris_cikis is 2.
TEST_F(NumberingTest, OtherDocumentsWithTheNumberAreThoseOfTheSameKind) {
    addDocument(1, 1, QVariant(), u"X-1"_s, QDate(2026, 5, 3));
    addDocument(2, 1, QVariant(), u"X-1"_s, QDate(2026, 5, 2));
    addDocument(3, 2, QVariant(), u"X-1"_s);
    addDocument(4, 2, 1, u"X-1"_s);
    addDocument(5, 1, QVariant(), u"x-1"_s);
    db::Transaction transaction(company.IBDatabase);
    EXPECT_EQ(documents::documentsWithNumber(transaction, u"X-1"_s, DocumentSeriesKind::Receipt, 1),
              (QList<NumberedDocument>{{2, QDate(2026, 5, 2)}}));
    EXPECT_EQ(documents::documentsWithNumber(transaction, u"X-1"_s, DocumentSeriesKind::Receipt, 0),
              (QList<NumberedDocument>{{2, QDate(2026, 5, 2)}, {1, QDate(2026, 5, 3)}}));
    EXPECT_EQ(documents::documentsWithNumber(transaction, u"X-1"_s, DocumentSeriesKind::Issue, 9),
              (QList<NumberedDocument>{{3, QDate(2026, 5, 1)}}));
    EXPECT_EQ(
        documents::documentsWithNumber(transaction, u"X-1"_s, DocumentSeriesKind::Transfer, 9),
        (QList<NumberedDocument>{{4, QDate(2026, 5, 1)}}));
    // A number no document carries gives an empty list, not an error.
    EXPECT_TRUE(
        documents::documentsWithNumber(transaction, u"X-2"_s, DocumentSeriesKind::Receipt, 0)
            .isEmpty());
}

} // namespace
