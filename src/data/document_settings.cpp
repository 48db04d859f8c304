/*
 * Maps the company settings row to DocumentSettings and gives the starting values for a new
 * company. Column names are a fixed stem plus a per-kind suffix, and both reading and new-company
 * values build them the same way, so they match. Readers go through a column callback, and NULL,
 * invalid or missing values read as zero, unticked or Allow. The dataset overload opens the row
 * when closed and turns an empty row or an absent column into NULL.
 */
#include "data/document_settings.h"

#include "db/dataset.h"

#include <algorithm>

namespace data {

namespace {

// Transfer breaks out to the final return, so the function always yields a suffix, including for a
// value outside the three cases.
QString kindSuffix(DocumentSeriesKind kind) {
    switch (kind) {
    case DocumentSeriesKind::Receipt:
        return QStringLiteral("GIRIS");
    case DocumentSeriesKind::Issue:
        return QStringLiteral("CIKIS");
    case DocumentSeriesKind::Transfer:
        break;
    }
    return QStringLiteral("TRANSFER");
}

// QVariant::toLongLong also gives 0 for text it cannot convert, so malformed values read like
// NULL.
qint64 wholeNumber(const QVariant& value) {
    return value.isNull() || !value.isValid() ? 0 : value.toLongLong();
}

bool ticked(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return false;
    // Only a real bool is read with toBool; text must be exactly "True" or "1", so "true" or "2"
    // read as unticked.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    // A box bound to the column writes "True"/"False" until the row is read again.
    return value.toString() == QStringLiteral("True") || value.toString() == QStringLiteral("1");
}

} // namespace

DocumentSeriesKind documentSeriesKindOf(const QVariant& girisCikis, const QVariant& transfer) {
    // Transfer is tested first, so TRANSFER = 1 wins whatever GIRIS_CIKIS holds; otherwise only 1
    // is a receipt, and 0, NULL or any other value is an issue.
    if (wholeNumber(transfer) == 1)
        return DocumentSeriesKind::Transfer;
    return wholeNumber(girisCikis) == 1 ? DocumentSeriesKind::Receipt : DocumentSeriesKind::Issue;
}

namespace documentSettingColumn {

// For example, prefix(Issue) gives "EVRAK_ONEK_CIKIS".
QString prefix(DocumentSeriesKind kind) {
    return QStringLiteral("EVRAK_ONEK_") + kindSuffix(kind);
}

QString withYear(DocumentSeriesKind kind) {
    return QStringLiteral("EVRAK_YIL_") + kindSuffix(kind);
}

QString width(DocumentSeriesKind kind) {
    return QStringLiteral("EVRAK_HANE_") + kindSuffix(kind);
}

} // namespace documentSettingColumn

DocumentSettings readDocumentSettings(const std::function<QVariant(const QString&)>& column) {
    namespace c = documentSettingColumn;
    DocumentSettings settings;
    settings.automaticNumbers = ticked(column(QString::fromUtf16(c::automaticNumbers)));
    for (const DocumentSeriesKind kind : documentSeriesKinds) {
        // The enum value is the index: Receipt 0, Issue 1, Transfer 2.
        NumberSeries& series = settings.series[static_cast<std::size_t>(kind)];
        series.prefix = column(c::prefix(kind)).toString();
        series.withYear = ticked(column(c::withYear(kind)));
        // A negative stored width is clamped to 0, meaning no padding: -3 reads as 0, and 6 stays
        // 6.
        series.width = static_cast<int>(std::max<qint64>(0, wholeNumber(column(c::width(kind)))));
    }
    settings.negativeStock = negativeStockOf(column(QString::fromUtf16(c::negativeStock)));
    return settings;
}

DocumentSettings readDocumentSettings(db::Dataset& settingsRow) {
    if (!settingsRow.isOpen())
        settingsRow.open();
    // Emptiness is checked once, before the reader is built, and captured by value.
    const bool empty = settingsRow.isEmpty();
    return readDocumentSettings([&settingsRow, empty](const QString& column) {
        // Missing columns read as NULL, so databases without these columns still load with the
        // default rules.
        return empty || !settingsRow.hasField(column) ? QVariant() : settingsRow.value(column);
    });
}

QVariantMap newCompanyDocumentSettings() {
    namespace c = documentSettingColumn;
    QVariantMap values{{QString::fromUtf16(c::automaticNumbers), true},
                       {QString::fromUtf16(c::negativeStock), int(NegativeStock::Warn)}};
    const struct {
        DocumentSeriesKind kind;
        const char* prefix;
    } series[] = {{DocumentSeriesKind::Receipt, "GR-"},
                  {DocumentSeriesKind::Issue, "CK-"},
                  {DocumentSeriesKind::Transfer, "TR-"}};
    for (const auto& [kind, prefix] : series) {
        values.insert(c::prefix(kind), QString::fromLatin1(prefix));
        values.insert(c::withYear(kind), true);
        // With a prefix, the year and a dash, the first receipt counter is padded to six digits as
        // 000001.
        values.insert(c::width(kind), 6);
    }
    return values;
}

NegativeStock negativeStockOf(const QVariant& value) {
    // 0, NULL, text and any number other than 1 or 2 fall to Allow.
    switch (wholeNumber(value)) {
    case 1:
        return NegativeStock::Warn;
    case 2:
        return NegativeStock::Refuse;
    default:
        break;
    }
    return NegativeStock::Allow;
}

QString negativeStockText(NegativeStock rule) {
    switch (rule) {
    case NegativeStock::Allow:
        return QStringLiteral("İzin ver");
    case NegativeStock::Warn:
        return QStringLiteral("Uyar");
    case NegativeStock::Refuse:
        // Refuse breaks out to the final return, which also covers any value outside the three
        // cases.
        break;
    }
    return QStringLiteral("İzin verme");
}

} // namespace data
