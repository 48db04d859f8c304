/*
 * Reads GS1 codes from cartons into a Gs1Scan. gs1Body strips blanks, the symbology identifier and
 * leading separators, and parseGs1 sends a body opening with a bracket to parseBracketed and any
 * other to parseRaw. Both find each AI in aiRules and hand its data to one Reader, which checks
 * the field, stores what the program uses and stops the scan at the first error. Reader::finish
 * must come last: it fails a scan that read nothing and picks the expiry date. The check digit,
 * lookup codes and search text build on the GTIN read.
 */
#include "lots/gs1_scan.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace lots {

namespace {

// One row of the table of application identifiers: every AI starting with `prefix` is
// `aiLength` digits long. A fixed field is exactly `dataLength` characters and needs no
// separator after it; a variable one runs to the separator or the end, at most
// `dataLength` characters.
struct AiRule {
    const char* prefix;
    // The AI's full length, which can exceed the prefix: "3103000250" matches prefix "31" and its
    // AI is the four digits "3103".
    int aiLength;
    int dataLength;
    bool fixed;
    // A numeric field must be ASCII digits only; take refuses any other character in it.
    bool numeric;
};

// The AIs of the GS1 general specifications a carton label is likely to carry; the
// predefined-length ones (00-04, 11-20, 31-36, 41) in full, since without a separator
// nothing else tells where they end.
constexpr std::array aiRules{
    AiRule{"00", 2, 18, true, true},    AiRule{"01", 2, 14, true, true},
    AiRule{"02", 2, 14, true, true},    AiRule{"03", 2, 14, true, true},
    AiRule{"04", 2, 16, true, true},    AiRule{"10", 2, 20, false, false},
    AiRule{"11", 2, 6, true, true},     AiRule{"12", 2, 6, true, true},
    AiRule{"13", 2, 6, true, true},     AiRule{"14", 2, 6, true, true},
    AiRule{"15", 2, 6, true, true},     AiRule{"16", 2, 6, true, true},
    AiRule{"17", 2, 6, true, true},     AiRule{"18", 2, 6, true, true},
    AiRule{"19", 2, 6, true, true},     AiRule{"20", 2, 2, true, true},
    AiRule{"21", 2, 20, false, false},  AiRule{"22", 2, 20, false, false},
    AiRule{"235", 3, 28, false, false}, AiRule{"240", 3, 30, false, false},
    AiRule{"241", 3, 30, false, false}, AiRule{"242", 3, 6, false, true},
    AiRule{"243", 3, 20, false, false}, AiRule{"250", 3, 30, false, false},
    AiRule{"251", 3, 30, false, false}, AiRule{"253", 3, 30, false, false},
    AiRule{"254", 3, 20, false, false}, AiRule{"255", 3, 25, false, true},
    AiRule{"30", 2, 8, false, true},    AiRule{"31", 4, 6, true, true},
    AiRule{"32", 4, 6, true, true},     AiRule{"33", 4, 6, true, true},
    AiRule{"34", 4, 6, true, true},     AiRule{"35", 4, 6, true, true},
    AiRule{"36", 4, 6, true, true},     AiRule{"37", 2, 8, false, true},
    AiRule{"390", 4, 15, false, true},  AiRule{"391", 4, 18, false, true},
    AiRule{"392", 4, 15, false, true},  AiRule{"393", 4, 18, false, true},
    AiRule{"400", 3, 30, false, false}, AiRule{"401", 3, 30, false, false},
    AiRule{"402", 3, 17, false, true},  AiRule{"403", 3, 30, false, false},
    AiRule{"41", 3, 13, true, true},    AiRule{"420", 3, 20, false, false},
    AiRule{"421", 3, 12, false, false}, AiRule{"422", 3, 3, false, true},
    AiRule{"7003", 4, 10, false, true}, AiRule{"8008", 4, 12, false, true},
    AiRule{"90", 2, 30, false, false},  AiRule{"91", 2, 90, false, false},
    AiRule{"92", 2, 90, false, false},  AiRule{"93", 2, 90, false, false},
    AiRule{"94", 2, 90, false, false},  AiRule{"95", 2, 90, false, false},
    AiRule{"96", 2, 90, false, false},  AiRule{"97", 2, 90, false, false},
    AiRule{"98", 2, 90, false, false},  AiRule{"99", 2, 90, false, false},
};

// The rule with the longest prefix `text` starts with, and whose AI is all digits.
const AiRule* ruleAt(QStringView text) {
    // Keeps the longest prefix the text starts with; the length of the AI then comes from the
    // rule, not from the prefix.
    const AiRule* best = nullptr;
    int bestLength = 0;
    for (const AiRule& rule : aiRules) {
        const auto prefix = QLatin1StringView(rule.prefix);
        if (prefix.size() > bestLength && text.startsWith(prefix)) {
            best = &rule;
            bestLength = int(prefix.size());
        }
    }
    // A text too short for the whole AI gives no rule: "310" finds prefix "31" but needs four
    // digits.
    if (!best || text.size() < best->aiLength)
        return nullptr;
    // isDigit also accepts digits of other scripts, and the check against '9' leaves only 0-9, so
    // an Arabic-Indic zero inside an AI gives no rule.
    for (int i = 0; i < best->aiLength; ++i)
        if (!text.at(i).isDigit() || text.at(i).unicode() > '9')
            return nullptr;
    return best;
}

// For the bracketed form, where the brackets fix the AI: "(3103)" finds the "31" rule with its
// four digits, while "(310)" finds none.
const AiRule* ruleForWholeAi(const QString& ai) {
    const AiRule* rule = ruleAt(ai);
    return rule && rule->aiLength == ai.size() ? rule : nullptr;
}

bool allDigits(QStringView text) {
    // Only ASCII 0-9 pass; an empty text passes as well, though take has refused empty data before
    // calling this.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}

// Matched with a case-sensitive startsWith, so "]c1" is not taken as an identifier.
constexpr std::array<QLatin1StringView, 4> gs1SymbologyIds{
    "]C1"_L1, // GS1-128
    "]d2"_L1, // GS1 DataMatrix
    "]Q3"_L1, // GS1 QR Code
    "]e0"_L1, // GS1 DataBar
};

// YYMMDD; day 00 is the month's last day. The century is the one that puts the year
// within 49 years before and 50 years after `today`.
QDate gs1Date(QStringView yymmdd, const QDate& today) {
    // yymmdd is six digits here: AIs 15 and 17 are fixed, numeric and six long, and take has
    // checked that first.
    const int yy = yymmdd.mid(0, 2).toInt();
    const int month = yymmdd.mid(2, 2).toInt();
    const int day = yymmdd.mid(4, 2).toInt();
    const int thisYear = today.year();
    // With today in 2025, yy 99 first gives 2099, and difference 74 is above 50, so 1999; yy 75
    // gives 50 and stays 2075, and yy 76 gives 1976.
    int year = thisYear - thisYear % 100 + yy;
    const int difference = yy - thisYear % 100;
    if (difference > 50)
        year -= 100;
    else if (difference < -49)
        year += 100;
    // Month 00 or 13 gives an invalid date, which take reports as a wrong date.
    if (month < 1 || month > 12)
        return {};
    // Day 00 ends the month: for 260200, the first of March 2026 less one day is 28.02.2026.
    if (day == 0)
        return QDate(year, month, 1).addMonths(1).addDays(-1);
    return QDate(year, month, day); // invalid for a day the month has not
}

// Gathers the fields of one scan. m_fields counts both the fields taken and the notes written, and
// unknownAi and finish read it to tell a scan that has read nothing.
class Reader {
public:
    explicit Reader(const QDate& today)
        : m_today(today) {}

    // Takes one field; false when the scan is malformed (the error is set).
    bool take(const QString& ai, const AiRule& rule, const QString& data) {
        // The checks go from shape to content: empty, then length (exact for a fixed field, at
        // most dataLength for a variable one), digits, then control characters. The first failure
        // sets the error and the caller stops.
        if (data.isEmpty())
            return fail(u"GS1 (%1) alanı boş."_s.arg(ai));
        if (rule.fixed && data.size() != rule.dataLength)
            return fail(u"GS1 (%1) alanı %2 karakter olmalı."_s.arg(ai).arg(rule.dataLength));
        // Only a variable field can get here too long, because a fixed one has already matched its
        // length exactly.
        if (data.size() > rule.dataLength)
            return fail(
                u"GS1 (%1) alanı çok uzun (en fazla %2 karakter): ayırıcı eksik olabilir."_s.arg(ai)
                    .arg(rule.dataLength));
        if (rule.numeric && !allDigits(data))
            return fail(u"GS1 (%1) alanı yalnız rakam olmalı: %2"_s.arg(ai, data));
        // Any code below 0x20, the group separator among them, or DEL fails the field.
        for (const QChar c : data)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return fail(u"GS1 (%1) alanında geçersiz karakter var."_s.arg(ai));
        if (ai == "01"_L1 || ai == "02"_L1) {
            // data is 14 digits here, since 01 and 02 are fixed numeric fields of 14, so first(13)
            // and at(13) are in range.
            if (gs1CheckDigit(QStringView(data).first(13)) != data.at(13).digitValue())
                return fail(u"GTIN kontrol hanesi hatalı: %1"_s.arg(data));
            // A second, different GTIN is noted and the first one stays; the same GTIN again is
            // stored again with no change.
            if (!m_scan.gtin.isEmpty() && m_scan.gtin != data)
                m_scan.notes << u"GS1 (%1) alanı atlandı: %2"_s.arg(ai, data);
            else
                m_scan.gtin = data;
        } else if (ai == "17"_L1 || ai == "15"_L1) {
            const QDate date = gs1Date(data, m_today);
            if (!date.isValid())
                return fail(u"GS1 (%1) tarihi geçersiz: %2"_s.arg(ai, data));
            // 17 and 15 are kept apart so that finish can prefer 17, whichever of the two comes
            // first in the code.
            if (ai == "17"_L1)
                m_expiry = date;
            else
                m_bestBefore = date;
        } else if (ai == "10"_L1) {
            // A repeated 10 or 21 overwrites the value read before it.
            m_scan.lot = data;
        } else if (ai == "21"_L1) {
            m_scan.serial = data;
        } else if (ai == "30"_L1 || ai == "37"_L1) {
            // The table allows at most 8 digits, so the largest count, 99999999, fits the qint64.
            m_scan.count = data.toLongLong();
        } else {
            // Known AIs the program does not use are still taken as fields, so they count toward
            // m_fields.
            m_scan.notes << u"GS1 (%1) alanı atlandı."_s.arg(ai);
        }
        ++m_fields;
        return true;
    }

    // A note counts as a field, so finish does not fail a bracketed code whose AIs are all
    // unknown.
    void note(const QString& text) {
        m_scan.notes << text;
        ++m_fields;
    }

    bool fail(const QString& error) {
        m_scan.error = error;
        return false;
    }

    // Before any field, an unknown start means no GS1 code at all, and the scan fails. After one,
    // the fields already read stay and the note shows up to four characters of the rest, e.g.
    // "7240".
    void unknownAi(QStringView rest) {
        if (m_fields == 0) {
            fail(u"GS1 barkodunda uygulama tanımlayıcısı bulunamadı: %1"_s.arg(
                visibleScan(rest.toString())));
            return;
        }
        m_scan.notes << u"GS1 (%1) alanı tanınmadı; okuma orada durdu."_s.arg(
            rest.first(std::min<qsizetype>(rest.size(), 4)));
    }

    Gs1Scan finish() {
        // An error set earlier is kept as it is; only a scan that is otherwise good and read
        // nothing is failed here.
        if (m_scan.ok() && m_fields == 0)
            fail(u"GS1 barkodunda uygulama tanımlayıcısı bulunamadı."_s);
        // AI 17 wins; the best-before date of 15 is used only when 17 is absent, because an
        // invalid date has already failed the scan.
        m_scan.expiry = m_expiry.isValid() ? m_expiry : m_bestBefore;
        return std::move(m_scan);
    }

private:
    QDate m_today;
    Gs1Scan m_scan;
    QDate m_expiry;
    QDate m_bestBefore;
    int m_fields = 0;
};

// "(01)08691234567895(17)261231(10)ABC": each AI in brackets, its data up to the next one.
Gs1Scan parseBracketed(const QString& text, const QDate& today) {
    // AIs of two to four digits in brackets. The pattern is static, so it is built once for all
    // calls.
    static const QRegularExpression aiPattern(u"\\((\\d{2,4})\\)"_s);
    Reader reader(today);
    QRegularExpressionMatchIterator it = aiPattern.globalMatch(text);
    std::vector<QRegularExpressionMatch> marks;
    while (it.hasNext())
        marks.push_back(it.next());
    // The text must open with an AI: "x(01)…", or a text with no bracketed AI, fails and shows the
    // whole text.
    if (marks.empty() || marks.front().capturedStart() != 0) {
        reader.fail(u"GS1 barkodunda uygulama tanımlayıcısı bulunamadı: %1"_s.arg(text));
        return reader.finish();
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QString ai = marks[i].captured(1);
        const qsizetype start = marks[i].capturedEnd();
        // The data runs to the next bracketed AI or to the end, and any group separator in it is
        // removed.
        const qsizetype end = i + 1 < marks.size() ? marks[i + 1].capturedStart() : text.size();
        const QString data = text.mid(start, end - start).remove(gs1GroupSeparator);
        const AiRule* rule = ruleForWholeAi(ai);
        if (!rule) {
            // The brackets say where the field ends even when its AI is not known here.
            reader.note(u"GS1 (%1) alanı tanınmadı; atlandı."_s.arg(ai));
            continue;
        }
        // The first field that fails stops the scan, and the fields after it are not read.
        if (!reader.take(ai, *rule, data))
            break;
    }
    return reader.finish();
}

// The scanner's form: AI and data run on, a variable field ended by the group separator.
Gs1Scan parseRaw(QStringView text, const QDate& today) {
    Reader reader(today);
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Separators between fields, doubled ones too, are skipped here, so a field never starts
        // with one.
        if (text.at(pos) == gs1GroupSeparator) {
            ++pos;
            continue;
        }
        const QStringView rest = text.mid(pos);
        // E.g. AI 01 takes the next 14 characters, 17 the next 6, and 10 runs to the next
        // separator or to the end.
        const AiRule* rule = ruleAt(rest);
        if (!rule) {
            reader.unknownAi(rest);
            break;
        }
        const QString ai = rest.first(rule->aiLength).toString();
        pos += rule->aiLength;
        qsizetype end = 0;
        if (rule->fixed) {
            // A fixed field is also cut at the end of the text; take then fails it for its length
            // rather than reading past the end.
            end = std::min(pos + rule->dataLength, text.size());
            // A separator inside a fixed field means it was cut short.
            const qsizetype separator = text.indexOf(gs1GroupSeparator, pos);
            if (separator >= 0 && separator < end)
                end = separator;
        } else {
            // A variable field with no separator after it runs to the end, and take refuses it
            // when that is longer than dataLength.
            end = text.indexOf(gs1GroupSeparator, pos);
            if (end < 0)
                end = text.size();
        }
        if (!reader.take(ai, *rule, text.mid(pos, end - pos).toString()))
            break;
        // pos now stands on the separator or at the end; the skip at the top of the loop steps
        // over the separator.
        pos = end;
    }
    return reader.finish();
}

// `typed` without blanks around it, its symbology identifier and any FNC1 in front.
QString gs1Body(const QString& typed) {
    QString text = typed.trimmed();
    // Only the first identifier that matches is removed; the separators after it stand for the
    // FNC1 that opens the code.
    for (const QLatin1StringView id : gs1SymbologyIds)
        if (text.startsWith(id)) {
            text.remove(0, id.size());
            break;
        }
    while (text.startsWith(gs1GroupSeparator))
        text.remove(0, 1);
    return text;
}

} // namespace

bool isMarkedGs1(const QString& typed) {
    // Trimmed as in gs1Body, so " ]C1…" is marked too; a group separator anywhere marks the code.
    const QString text = typed.trimmed();
    for (const QLatin1StringView id : gs1SymbologyIds)
        if (text.startsWith(id))
            return true;
    if (text.contains(gs1GroupSeparator))
        return true;
    // Anchored at the start: "(01)…" must open the text, and "(1)" or "(12345)" do not count.
    static const QRegularExpression bracketed(u"^\\(\\d{2,4}\\)"_s);
    return bracketed.match(text).hasMatch();
}

Gs1Scan parseGs1(const QString& typed, const QDate& today) {
    const QString body = gs1Body(typed);
    // Decided on the body after the identifier is removed, so "]C1(01)…" is read in the bracketed
    // form.
    if (body.startsWith(u'('))
        return parseBracketed(body, today);
    return parseRaw(body, today);
}

std::optional<Gs1Scan> unmarkedGs1(const QString& typed, const QDate& today) {
    const QString text = typed.trimmed();
    // "01" with its 14 digits is 16 characters, so more than 16 means something follows the GTIN.
    if (text.size() <= 16 || !(text.startsWith("01"_L1) || text.startsWith("02"_L1)))
        return std::nullopt;
    Gs1Scan scan = parseRaw(text, today);
    // Anything short of a clean scan with a GTIN leaves the code to be treated as a plain one.
    if (!scan.ok() || scan.gtin.isEmpty())
        return std::nullopt;
    return scan;
}

QStringList gtinLookupCodes(const QString& gtin14) {
    QStringList codes{gtin14};
    // "00012345678905" gives itself, "0012345678905" and "012345678905"; a GTIN starting with 1
    // gives only itself.
    if (gtin14.size() == 14 && gtin14.startsWith(u'0')) {
        codes << gtin14.mid(1);
        if (gtin14.startsWith("00"_L1))
            codes << gtin14.mid(2);
    }
    return codes;
}

QString gs1SearchText(const QString& typed) {
    // Unmarked codes, unreadable scans and scans without a GTIN are returned as typed; otherwise
    // the last lookup code, which is the shortest.
    if (!isMarkedGs1(typed))
        return typed;
    const Gs1Scan scan = parseGs1(typed);
    if (!scan.ok() || scan.gtin.isEmpty())
        return typed;
    return gtinLookupCodes(scan.gtin).constLast();
}

// Weight 3 goes on the rightmost digit and alternates with 1 leftward. A sum of 127 gives 3 and a
// sum of 130 gives 0, because the outer % 10 turns 10 into 0.
int gs1CheckDigit(QStringView digits) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10;
}

QString visibleScan(const QString& typed) {
    QString shown = typed;
    return shown.replace(gs1GroupSeparator, u"<GS>"_s);
}

} // namespace lots
