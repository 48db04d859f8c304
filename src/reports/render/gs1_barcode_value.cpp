/*
 * Turns bracketed GS1 text into the encoder's "[ai]data" form. Each 2-4 digit AI in brackets takes
 * the trimmed text up to the next bracket. GTINs are padded to 14 digits and their check digit is
 * tested. Dates in dd.MM.yyyy become yyMMdd. The result is nullopt when the text does not start
 * with an AI, when a GTIN fails its check, or when no AI carries data.
 */
#include "reports/render/gs1_barcode_value.h"

#include <QDate>
#include <QRegularExpression>

#include <vector>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

bool isGtinAi(const QString& ai) {
    return ai == "01"_L1 || ai == "02"_L1;
}

// AIs 11 to 17 hold dates.
bool isDateAi(const QString& ai) {
    return ai.size() == 2 && ai.at(0) == u'1' && ai.at(1) >= u'1' && ai.at(1) <= u'7';
}

// A GTIN-14's last digit checks the others (weights 3 and 1 from the right).
bool rightCheckDigit(const QString& gtin) {
    if (gtin.size() != 14)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        // isDigit also accepts non-ASCII digits; the upper bound keeps only '0'-'9'.
        if (!gtin.at(i).isDigit() || gtin.at(i).unicode() > u'9')
            return false;
        // Even indices weigh 3, so the 13th digit, nearest the check digit, weighs 3. Example:
        // "00000000000017" gives a sum of 3 and a check of (10-3)%10 = 7, so it passes.
        sum += gtin.at(i).digitValue() * (i % 2 == 0 ? 3 : 1);
    }
    return gtin.at(13).unicode() - u'0' == (10 - sum % 10) % 10;
}

QString fieldData(const QString& ai, const QString& data) {
    if (isGtinAi(ai) && (data.size() == 8 || data.size() == 12 || data.size() == 13))
        return QString(14 - data.size(), u'0') + data;
    if (isDateAi(ai)) {
        const QDate date = QDate::fromString(data, u"dd.MM.yyyy"_s);
        // Text that does not parse as dd.MM.yyyy is passed on as written.
        if (date.isValid())
            return date.toString(u"yyMMdd"_s);
    }
    return data;
}

} // namespace

std::optional<QString> gs1EncoderInput(const QString& bracketed) {
    static const QRegularExpression aiPattern(u"\\((\\d{2,4})\\)"_s);
    const QString text = bracketed.trimmed();
    std::vector<QRegularExpressionMatch> marks;
    for (QRegularExpressionMatchIterator it = aiPattern.globalMatch(text); it.hasNext();)
        marks.push_back(it.next());
    // Any text before the first bracketed AI makes the whole value invalid.
    if (marks.empty() || marks.front().capturedStart() != 0)
        return std::nullopt;
    QString input;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QString ai = marks[i].captured(1);
        const qsizetype start = marks[i].capturedEnd();
        const qsizetype end = i + 1 < marks.size() ? marks[i + 1].capturedStart() : text.size();
        const QString data = text.mid(start, end - start).trimmed();
        // An AI followed by no data is skipped rather than rejecting the value.
        if (data.isEmpty())
            continue;
        const QString field = fieldData(ai, data);
        if (isGtinAi(ai) && !rightCheckDigit(field))
            return std::nullopt;
        input += u'[' + ai + u']' + field;
    }
    if (input.isEmpty())
        return std::nullopt;
    return input;
}

} // namespace reports
