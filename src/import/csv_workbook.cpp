/*
 * Reads a separated-values text file as one streamed worksheet. The worksheet's constructor checks
 * that the file exists and opens, settles the encoding from a byte-order mark or from a scan of
 * the file's start, and picks the separator from the first line. It then seeks to the first
 * character through restart(). TextStream turns the file into characters chunk by chunk, and
 * readRecord splits them into values, handling quotes and all three line ends. It keeps a
 * one-character lookahead in m_pending from one record to the next. readNextRow skips records
 * whose values are all empty and stops after maxRows records.
 */
#include "import/csv_workbook.h"

#include "import/read_error.h"
#include "import/read_limits.h"
#include "import/streamed_worksheet.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// Windows-1254 from 0x80 to 0xFF: Windows-1252 with the Turkish letters in place of
// Icelandic ones. Unassigned bytes become U+FFFD.
constexpr std::array<char16_t, 128> windows1254High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x011E, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF};

// Each byte gives exactly one UTF-16 unit, so the string is sized to the byte count up front and
// filled in place. Bytes below 0x80 pass through unchanged, and the rest index the table at code -
// 0x80, so byte 0x80 takes entry 0.
QString fromWindows1254(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code < 0x80 ? QChar(char16_t(code)) : QChar(windows1254High[code - 0x80]);
    }
    return text;
}

// Its three bytes are skipped by restart and chooseSeparator only when chooseEncoding found them
// at the file's start.
constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF");
// Bytes fetched by each file read, both in the encoding scan and in TextStream.
constexpr qint64 chunkSize = 64 * 1024;
// The encoding is judged on the file's start; a file that turns out not to be UTF-8 after
// it is refused when the reading gets there.
constexpr qint64 encodingCheckSize = 16 * 1024 * 1024;

// Text from the file chunk by chunk. The decoder keeps its state from one chunk to the
// next, so a letter whose bytes a chunk's end cuts in two is decoded whole.
class TextStream {
public:
    // Reads from wherever `file` stands, so callers seek past any mark first. It holds a
    // reference, so the file must outlive the stream.
    TextStream(QFile& file, bool utf8)
        : m_file(file)
        , m_utf8(utf8) {}

    // Whether bytes read so far were not UTF-8 where the file was taken for UTF-8.
    bool hasError() const { return m_decoder.hasError(); }

    // The next character; false at the end.
    bool next(QChar& c) {
        // A new chunk is fetched only once the buffer is used up. An empty chunk means the file
        // has no more bytes, because readChunk retries chunks that decode to nothing.
        if (m_position >= m_buffer.size()) {
            m_buffer = readChunk();
            m_position = 0;
            if (m_buffer.isEmpty())
                return false;
        }
        c = m_buffer[m_position++];
        return true;
    }

private:
    QString readChunk() {
        while (true) {
            // The loop goes on when a chunk decodes to no text, because the decoder may hold back
            // a letter's first bytes. Only an empty read ends it.
            const QByteArray bytes = m_file.read(chunkSize);
            if (bytes.isEmpty())
                return {};
            QString text = m_utf8 ? m_decoder.decode(bytes) : fromWindows1254(bytes);
            if (!text.isEmpty())
                return text;
        }
    }

    QFile& m_file;
    bool m_utf8;
    // Used only when m_utf8 is true. Its error flag is what hasError reports.
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    qsizetype m_position = 0;
};

// Whether bytes, given in pieces, are well-formed UTF-8.
struct Utf8Check {
    // Turns false at the first bad byte, and add then stops. The caller stops feeding chunks once
    // it sees this.
    bool valid = true;
    // Nonzero after the last piece when the final letter was cut short.
    int pending = 0; // continuation bytes still expected

    // Lead bytes C2–DF expect one continuation byte, E0–EF two and F0–F4 three. Bytes below 0x80
    // need none. Any other byte of 0x80 or more, where no continuation is due, makes the text
    // invalid. For example, C3 BC: C3 sets pending to 1, and BC (10xxxxxx) brings it back to 0.
    void add(QByteArrayView bytes) {
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            if (pending > 0) {
                if ((b & 0xC0) != 0x80) {
                    valid = false;
                    return;
                }
                --pending;
            } else if (b >= 0xF0 && b <= 0xF4) {
                pending = 3;
            } else if (b >= 0xE0 && b <= 0xEF) {
                pending = 2;
            } else if (b >= 0xC2 && b <= 0xDF) {
                pending = 1;
            } else if (b >= 0x80) {
                valid = false;
                return;
            }
        }
    }
};

class CsvWorksheet : public StreamedWorksheet {
public:
    // The order matters. The separator scan decodes with the encoding chosen first, and both scans
    // move the file position that restart then resets.
    explicit CsvWorksheet(const QString& fileName)
        : m_file(fileName) {
        // Existence is tested before opening, so a missing file and one that cannot be opened
        // raise different errors.
        if (!QFileInfo::exists(fileName))
            throwMissing(fileName);
        if (!m_file.open(QIODevice::ReadOnly))
            throwLocked(fileName);
        chooseEncoding();
        chooseSeparator();
        restart();
    }

protected:
    // Rewinds to the first character after any mark and replaces the stream. This drops the
    // decoder state and the pending lookahead, so the rows can be read again from the beginning.
    void restart() override {
        m_file.seek(m_utf8 && m_hasMark ? utf8Mark.size() : 0);
        m_stream = std::make_unique<TextStream>(m_file, m_utf8);
        m_rowNumber = 0;
        m_ended = false;
        m_pendingValid = false;
    }

    bool readNextRow(int& rowNumber, std::vector<QString>& cells) override {
        // Every record counts toward m_rowNumber, empty ones included, so a row's number is its
        // record's place in the file. A record with quoted line breaks counts once. Trailing empty
        // values are dropped and a record left with none is skipped: "a;;" gives {"a"}, and ";;"
        // gives nothing and the loop reads on.
        while (!m_ended && m_rowNumber < maxRows) {
            std::vector<QString> row = readRecord();
            ++m_rowNumber;
            while (!row.empty() && row.back().isEmpty())
                row.pop_back();
            if (!row.empty()) {
                rowNumber = m_rowNumber;
                cells = std::move(row);
                return true;
            }
        }
        return false;
    }

private:
    [[noreturn]] void refuse(int column, const QString& cause) const {
        // The record being read is not yet counted, hence m_rowNumber + 1.
        throwBeyondLimits(m_file.fileName(), m_rowNumber + 1, column, cause);
    }

    // One record: values up to an unquoted line end (CR LF, LF or CR).
    std::vector<QString> readRecord() {
        // Starts with one empty value, so values.size() is always the 1-based column of the value
        // being built.
        std::vector<QString> values(1);
        bool quoted = false;
        // At the file's end this tells a last record that read nothing (returned empty) from one
        // that did.
        bool sawAny = false;
        QChar c;
        while (true) {
            // The length is checked before each character, quoted or not, so the refusal comes
            // once a value has passed maxCellLength.
            if (values.back().size() > maxCellLength)
                refuse(int(values.size()), cellTooLongCause());
            // The flag turns on when the chunk holding the bad byte is decoded. The place named is
            // where reading stood at that moment.
            if (m_stream->hasError())
                throwDamaged(m_file.fileName(),
                             cellPlaceText(m_rowNumber + 1, int(values.size())) +
                                 u"dosya UTF-8 olarak başlıyor, burada UTF-8 olmayan bir bayt "
                                 u"var."_s);
            // A character looked ahead after a closing quote or a lone CR is used before the
            // stream is read again.
            if (!m_pendingValid) {
                if (!m_stream->next(c)) {
                    // The file's end ends the record, even inside an open quote.
                    m_ended = true;
                    if (!sawAny)
                        values.clear();
                    return values;
                }
            } else {
                c = m_pending;
                m_pendingValid = false;
            }
            sawAny = true;
            // Inside quotes every character, separators and line breaks included, joins the value.
            // Two quotes in a row give one quote, so "a""b" yields a"b. Any other quote closes the
            // quoting, and the character after it is kept for the next pass.
            if (quoted) {
                if (c != u'"') {
                    values.back() += c;
                    continue;
                }
                QChar after;
                if (m_stream->next(after)) {
                    if (after == u'"') {
                        values.back() += u'"';
                        continue;
                    }
                    m_pending = after;
                    m_pendingValid = true;
                }
                // Text after a closing quote is still appended, so "ab"c yields abc.
                quoted = false;
            } else if (c == u'"' && values.back().isEmpty()) {
                quoted = true;
            } else if (c == m_separator) {
                // A further separator here would start column maxColumns + 1.
                if (int(values.size()) >= maxColumns)
                    refuse(maxColumns, u"satırda %1 kolondan fazla değer var."_s.arg(maxColumns));
                values.emplace_back();
            } else if (c == u'\n') {
                return values;
            } else if (c == u'\r') {
                QChar after;
                if (m_stream->next(after) && after != u'\n') {
                    m_pending = after;
                    m_pendingValid = true;
                }
                return values;
            } else {
                values.back() += c;
            }
        }
    }

    void chooseEncoding() {
        // peek leaves the position unchanged.
        const QByteArray start = m_file.peek(utf8Mark.size());
        m_hasMark = start.startsWith(utf8Mark);
        if (m_hasMark) {
            m_utf8 = true;
            return;
        }
        // Without a mark the file is UTF-8 only when all of it is well-formed UTF-8.
        Utf8Check check;
        // A read starts only while the position is below encodingCheckSize, so the scan may run up
        // to one chunk past it.
        while (!m_file.atEnd() && check.valid && m_file.pos() < encodingCheckSize)
            check.add(m_file.read(chunkSize));
        // A letter cut off by the scan's limit still counts as UTF-8, but one cut off by the
        // file's end does not. Plain ASCII counts as UTF-8.
        m_utf8 = check.valid && (check.pending == 0 || !m_file.atEnd());
        m_file.seek(0);
    }

    // Counts separators on the first line outside quotes, up to maxRowLength characters. Every
    // quote flips the quoting, so a doubled quote flips it twice. A tie, including a line with
    // neither, gives ';'. For example, "a,b;c,d" counts two commas against one semicolon and picks
    // ','.
    void chooseSeparator() {
        m_file.seek(m_utf8 && m_hasMark ? utf8Mark.size() : 0);
        TextStream stream(m_file, m_utf8);
        int semicolons = 0;
        int commas = 0;
        bool quoted = false;
        QChar c;
        qsizetype seen = 0;
        while (stream.next(c) && ++seen <= maxRowLength) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (c == u'\n' || c == u'\r'))
                break;
            else if (!quoted && c == u';')
                ++semicolons;
            else if (!quoted && c == u',')
                ++commas;
        }
        m_separator = commas > semicolons ? u',' : u';';
    }

    QFile m_file;
    bool m_utf8 = true;
    bool m_hasMark = false;
    QChar m_separator = u';';
    // Rebuilt by every restart. It is held by pointer because TextStream keeps a reference and
    // cannot be reassigned.
    std::unique_ptr<TextStream> m_stream;
    int m_rowNumber = 0;
    bool m_ended = false;
    QChar m_pending;
    bool m_pendingValid = false;
};

// A workbook of exactly one sheet. The sheet does all the opening and scanning in its own
// constructor, so openCsv reports file problems before returning.
class CsvWorkbook : public Workbook {
public:
    explicit CsvWorkbook(const QString& fileName)
        : Workbook(fileName)
        , m_sheet(fileName) {}
    Worksheet& firstWorksheet() override { return m_sheet; }

private:
    CsvWorksheet m_sheet;
};

} // namespace

std::unique_ptr<Workbook> openCsv(const QString& fileName) {
    return std::make_unique<CsvWorkbook>(fileName);
}

} // namespace import
