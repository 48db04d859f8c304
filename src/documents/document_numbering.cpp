/*
 * Makes and checks document numbers. formatDocumentNumber builds the text from a series and a
 * counter, and nextDocumentNumber draws the kind's generator, named by numberGenerator, until
 * documentsWithNumber finds no document of that kind carrying the text. kindCondition is the
 * shared rule that sorts ISLEM rows into receipts, issues and transfers, so a number is free or
 * taken only within its own kind. duplicateNumberQuestion turns the clashes found into the
 * confirmation text.
 */
#include "documents/document_numbering.h"

#include "db/statement.h"
#include "db/transaction.h"

#include <QStringList>

namespace documents {

namespace {

// The condition that picks the documents of a kind out of ISLEM.
QString kindCondition(data::DocumentSeriesKind kind) {
    // "is distinct from" treats null as a value of its own: a row with a null transfer still
    // counts as a receipt or issue, and a null giris_cikis counts as an issue.
    switch (kind) {
    case data::DocumentSeriesKind::Receipt:
        return QStringLiteral("giris_cikis = 1 and transfer is distinct from 1");
    case data::DocumentSeriesKind::Issue:
        return QStringLiteral("giris_cikis is distinct from 1 and transfer is distinct from 1");
    case data::DocumentSeriesKind::Transfer:
        break;
    }
    // Transfer, and any value the switch does not list, ends here.
    return QStringLiteral("transfer = 1");
}

// How many others the question names before it only counts the rest.
constexpr int namedOthers = 3;

} // namespace

QString formatDocumentNumber(const data::NumberSeries& series, int year, qint64 counter) {
    QString number = series.prefix;
    if (series.withYear)
        number += QString::number(year) + u'-';
    return number + QStringLiteral("%1").arg(counter, series.width, 10, QChar(u'0'));
}

QString numberGenerator(data::DocumentSeriesKind kind) {
    switch (kind) {
    case data::DocumentSeriesKind::Receipt:
        return QStringLiteral("GEN_EVRAK_GIRIS");
    case data::DocumentSeriesKind::Issue:
        return QStringLiteral("GEN_EVRAK_CIKIS");
    case data::DocumentSeriesKind::Transfer:
        break;
    }
    return QStringLiteral("GEN_EVRAK_TRANSFER");
}

QList<NumberedDocument> documentsWithNumber(db::Transaction& transaction, const QString& number,
                                            data::DocumentSeriesKind kind, qint64 exceptId) {
    db::Statement select(transaction,
                         QStringLiteral("select id, tarih from islem where evrak_no = :N "
                                        "and id <> :ID and ") +
                             kindCondition(kind) + QStringLiteral(" order by tarih, id"));
    select.bind(QStringLiteral("N"), number);
    select.bind(QStringLiteral("ID"), exceptId);
    select.open();
    QList<NumberedDocument> found;
    while (select.fetch())
        found.append({select.value(0).toLongLong(), select.value(1).toDate()});
    return found;
}

QString nextDocumentNumber(db::Transaction& transaction, data::DocumentSeriesKind kind,
                           const data::NumberSeries& series, int year) {
    // Each pass draws a fresh counter value and only a free number ends the loop: with GR-000042
    // typed by hand on a receipt, counter 42 is passed over and 43 is tried.
    for (;;) {
        const QString number = formatDocumentNumber(
            series, year, db::nextGeneratorValue(transaction, numberGenerator(kind)));
        if (documentsWithNumber(transaction, number, kind, 0).isEmpty())
            return number;
    }
}

QString duplicateNumberQuestion(const QString& number, const QList<NumberedDocument>& others) {
    QStringList named;
    for (const NumberedDocument& other : others.mid(0, namedOthers))
        named << (other.tarih.isValid() ? other.tarih.toString(QStringLiteral("dd.MM.yyyy")) +
                                              QStringLiteral(" tarihli belge")
                                        : QStringLiteral("tarihsiz belge"));
    // With five others, three dates are named and "2 belge daha" is added; with three or fewer,
    // every one is named.
    if (others.size() > namedOthers)
        named << QStringLiteral("%1 belge daha").arg(others.size() - namedOthers);
    return QStringLiteral("Bu evrak numarası başka bir belgede de kullanılmış (%1: %2). "
                          "Yine de kaydedilsin mi?")
        .arg(number, named.join(QStringLiteral(", ")));
}

} // namespace documents
