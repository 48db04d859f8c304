#include "documents/line_append.h"

#include "data/tfrm_datamodule.h"
#include "db/dataset.h"

namespace documents {

namespace {

// Header keys are copied as whole numbers: an empty value becomes 0 on the line.
qint64 wholeNumber(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

constexpr int priceDecimals = 6; // FIYAT is NUMERIC(18,6)

// A new line at the end of the document's lines with what it copies from the header;
// returns the direction copied.
qint64 appendWithHeaderValues(TFrm_DataModule& company, bool copyPlaceOfUse) {
    db::Dataset& header = company.Tbl_Islem;
    db::Dataset& lines = company.Tbl_Islem_Satir;

    if (lines.state() != db::Dataset::State::Browse)
        lines.post();
    lines.last();
    lines.append();
    lines.setValue(QStringLiteral("ISLEM_ID"), header.value(QStringLiteral("ID")));
    lines.setValue(QStringLiteral("DEPO_ID"), wholeNumber(header.value(QStringLiteral("DEPO_ID"))));
    if (copyPlaceOfUse)
        lines.setValue(QStringLiteral("SARF_ID"),
                       wholeNumber(header.value(QStringLiteral("SARF_ID"))));
    const qint64 direction = wholeNumber(header.value(QStringLiteral("GIRIS_CIKIS")));
    lines.setValue(QStringLiteral("GIRIS_CIKIS"), direction);
    if (wholeNumber(header.value(QStringLiteral("TRANSFER"))) == 1) {
        lines.setValue(QStringLiteral("TRANSFER"), 1);
        lines.setValue(QStringLiteral("TRANSFER_DEPO"),
                       header.value(QStringLiteral("TRANSFER_DEPO")));
    }
    return direction;
}

} // namespace

void appendLine(TFrm_DataModule& company, const GivenLine& line) {
    appendLine(company, line, GivenLot{});
}

void appendLine(TFrm_DataModule& company, const GivenLine& line, const GivenLot& lot) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    appendWithHeaderValues(company, false);
    lines.setValue(QStringLiteral("STOK_ID"), line.stokId);
    lines.setValue(QStringLiteral("MIKTAR"), line.miktar);
    lines.setValue(QStringLiteral("FIYAT"), line.fiyat);
    lines.setValue(QStringLiteral("LOT_NO"), lot.lotNo);
    lines.setValue(QStringLiteral("SON_KULLANMA"), lot.sonKullanma);
    lines.post();
}

void appendLine(TFrm_DataModule& company, const LineStock& stock, const db::Decimal& quantity,
                const std::optional<db::Decimal>& amount) {
    db::Dataset& lines = company.Tbl_Islem_Satir;
    const qint64 direction = appendWithHeaderValues(company, true);
    lines.post();

    lines.edit();
    lines.setValue(QStringLiteral("STOK_ID"), stock.id);
    lines.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(quantity));
    if (direction == 1)
        lines.setValue(QStringLiteral("FIYAT"), stock.alisFiyat);
    else if (direction == 2)
        lines.setValue(QStringLiteral("FIYAT"), stock.satisFiyat);
    if (amount && !amount->isZero() && !quantity.isZero())
        lines.setValue(QStringLiteral("FIYAT"), QVariant::fromValue(db::Decimal::quotient(
                                                    *amount, quantity, priceDecimals)));
    // The post re-reads the new line alone with the refresh statement, which brings its
    // stock names and derived values and keeps appending fast on long documents.
    lines.post();
}

} // namespace documents
