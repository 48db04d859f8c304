#include "import/xls_formula_results.h"

#include "import/cell_text.h"
#include "import/compound_file.h"
#include "import/read_error.h"
#include "import/read_limits.h"

#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// BIFF8 record types.
constexpr quint16 formulaRecord = 0x0006;
constexpr quint16 endOfFileRecord = 0x000A;
constexpr quint16 dateModeRecord = 0x0022;
constexpr quint16 continueRecord = 0x003C;
constexpr quint16 boundSheetRecord = 0x0085;
constexpr quint16 extendedFormatRecord = 0x00E0;
constexpr quint16 stringRecord = 0x0207;
constexpr quint16 formatRecord = 0x041E;
constexpr quint16 beginOfFileRecord = 0x0809;

// An .xls is at most a few tens of megabytes; its whole container is read through.
constexpr qint64 maxXlsFileSize = 256 * 1024 * 1024;

quint16 u16(const QByteArray& bytes, qsizetype at) {
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

quint8 u8(const QByteArray& bytes, qsizetype at) {
    return at < bytes.size() ? quint8(bytes[at]) : 0;
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
}

QString errorText(quint8 code) {
    switch (code) {
    case 0x00:
        return u"#NULL!"_s;
    case 0x07:
        return u"#DIV/0!"_s;
    case 0x0F:
        return u"#VALUE!"_s;
    case 0x17:
        return u"#REF!"_s;
    case 0x1D:
        return u"#NAME?"_s;
    case 0x24:
        return u"#NUM!"_s;
    default:
        return u"#N/A"_s;
    }
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

// The records of the workbook stream one after another, with one put back.
class Records {
public:
    explicit Records(CompoundFile& file)
        : m_file(file) {}

    std::optional<Record> next() {
        if (m_back) {
            std::optional<Record> record = std::move(m_back);
            m_back.reset();
            return record;
        }
        const QByteArray header = m_file.read(4);
        if (header.size() < 4)
            return std::nullopt;
        Record record{u16(header, 0), m_file.read(u16(header, 2))};
        return record;
    }
    void putBack(Record record) { m_back = std::move(record); }
    void seek(qint64 offset) {
        m_back.reset();
        m_file.seek(offset);
    }

private:
    CompoundFile& m_file;
    std::optional<Record> m_back;
};

// Characters of a BIFF8 string from `at` in `data`: Latin-1 bytes or UTF-16 units as the
// option byte says; gives how many it read.
int appendCharacters(QString& text, const QByteArray& data, qsizetype at, bool wide, int wanted) {
    const qsizetype available = (data.size() - at) / (wide ? 2 : 1);
    const int count = int(std::clamp<qsizetype>(available, 0, wanted));
    if (wide) {
        for (int i = 0; i < count; ++i)
            text += QChar(char16_t(u16(data, at + 2 * i)));
    } else {
        text += QString::fromLatin1(data.constData() + at, count);
    }
    return count;
}

// The text of a STRING record and the CONTINUE records after it.
QString readStringResult(Records& records, const Record& first) {
    const int length = u16(first.data, 0);
    QString text;
    int read = appendCharacters(text, first.data, 3, (u8(first.data, 2) & 1) != 0, length);
    while (read < length) {
        std::optional<Record> more = records.next();
        if (!more)
            break;
        if (more->type != continueRecord) {
            records.putBack(std::move(*more));
            break;
        }
        // Each continuation starts with its own option byte.
        read += appendCharacters(text, more->data, 1, (u8(more->data, 0) & 1) != 0, length - read);
    }
    return text;
}

// A FORMAT record's code.
QString formatCode(const QByteArray& data) {
    const int length = u16(data, 2);
    const quint8 options = u8(data, 4);
    qsizetype at = 5;
    if (options & 0x08)
        at += 2; // rich text runs
    if (options & 0x04)
        at += 4; // phonetic block
    QString code;
    appendCharacters(code, data, at, (options & 1) != 0, length);
    return code;
}

// How a cell's number format shows a number.
enum class Shown { Number, Date, Boolean };

// A format of the form "TRUE";"TRUE";"FALSE": the spreadsheet writes a true/false result as
// the number 1 or 0 under it.
bool isBooleanFormatCode(const QString& code) {
    const QString upper = code.toUpper();
    return (upper.contains(u"\"TRUE\""_s) && upper.contains(u"\"FALSE\""_s)) ||
           (upper.contains(u"\"DOĞRU\""_s) && upper.contains(u"\"YANLIŞ\""_s));
}

} // namespace

QHash<quint32, QString> readXlsFormulaResults(const QString& fileName) {
    if (QFileInfo(fileName).size() > maxXlsFileSize)
        throwTooLarge(fileName, u".xls dosyası %1 MB'tan büyük."_s.arg(maxXlsFileSize >> 20));
    CompoundFile file(fileName);
    QHash<quint32, QString> results;
    if (!file.openStream(u"Workbook"_s))
        return results; // an old workbook of another layout: its formulas stay empty
    Records records(file);

    // The workbook's globals: where the first sheet starts and how dates are shown.
    std::optional<qint64> firstSheet;
    bool from1904 = false;
    QHash<int, Shown> customFormats;
    std::vector<Shown> styles;
    bool started = false;
    while (std::optional<Record> record = records.next()) {
        if (record->type == beginOfFileRecord && !started) {
            started = true;
        } else if (record->type == endOfFileRecord) {
            break;
        } else if (record->type == boundSheetRecord && !firstSheet) {
            firstSheet = u32(record->data, 0);
        } else if (record->type == dateModeRecord) {
            from1904 = u16(record->data, 0) == 1;
        } else if (record->type == formatRecord) {
            const QString code = formatCode(record->data);
            customFormats.insert(u16(record->data, 0), isBooleanFormatCode(code) ? Shown::Boolean
                                                       : isDateFormatCode(code)  ? Shown::Date
                                                                                 : Shown::Number);
        } else if (record->type == extendedFormatRecord) {
            const int id = u16(record->data, 2);
            styles.push_back(customFormats.contains(id) ? customFormats.value(id)
                             : isBuiltInDateFormat(id)  ? Shown::Date
                                                        : Shown::Number);
        }
    }
    if (!firstSheet)
        return results;

    records.seek(*firstSheet);
    bool waitingForText = false; // the formula before has a text result, in this record
    quint32 waitingKey = 0;
    bool inSheet = false;
    while (std::optional<Record> record = records.next()) {
        if (record->type == beginOfFileRecord && !inSheet) {
            inSheet = true;
            continue;
        }
        if (record->type == endOfFileRecord)
            break;
        if (record->type == stringRecord && waitingForText) {
            const QString text = readStringResult(records, *record);
            if (text.size() > maxCellLength)
                throwBeyondLimits(fileName, int(waitingKey / 256) + 1, int(waitingKey % 256) + 1,
                                  cellTooLongCause());
            results.insert(waitingKey, text);
            waitingForText = false;
            continue;
        }
        if (record->type != formulaRecord || record->data.size() < 20)
            continue;
        waitingForText = false;
        const QByteArray& data = record->data;
        const quint32 key = formulaCellKey(u16(data, 0), u16(data, 2) & 0xFF);
        const int style = u16(data, 4);
        if (u16(data, 12) == 0xFFFF) { // not a number: the kind is in the first byte
            switch (quint8(data[6])) {
            case 0:
                waitingForText = true;
                waitingKey = key;
                break;
            case 1:
                results.insert(key, booleanText(quint8(data[8]) != 0));
                break;
            case 2:
                results.insert(key, errorText(quint8(data[8])));
                break;
            default: // an empty text
                break;
            }
            continue;
        }
        const double value = qFromLittleEndian<double>(data.constData() + 6);
        const Shown shown =
            std::size_t(style) < styles.size() ? styles[std::size_t(style)] : Shown::Number;
        if (shown == Shown::Boolean) {
            results.insert(key, booleanText(value != 0));
            continue;
        }
        const QString dated = shown == Shown::Date ? serialDateText(value, from1904) : QString();
        results.insert(key, dated.isEmpty() ? numberText(value) : dated);
    }
    return results;
}

} // namespace import
