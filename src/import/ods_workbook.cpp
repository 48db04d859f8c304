/*
 * Streams the first table of an OpenDocument spreadsheet out of its content.xml part, one row per
 * call, without loading the sheet whole. openOds checks that the part exists, then wraps the
 * archive in a workbook that owns it together with the single worksheet, which holds a reference
 * to it. readNextRow walks the XML tokens to each table row and lets readCells spread repeated
 * cells and read each cell's typed value or paragraph text. It replays repeated rows from a saved
 * copy. restart reopens the part and resets all reading state, so a new pass begins again at row
 * 1.
 */
#include "import/ods_workbook.h"

#include "import/cell_text.h"
#include "import/read_error.h"
#include "import/read_limits.h"
#include "import/streamed_worksheet.h"
#include "import/zip_archive.h"

#include <QSet>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// The one part that is read; openOds refuses an archive without it.
const QString contentPart = u"content.xml"_s;

// An attribute by its local name, whatever prefix the file gives its namespace.
QStringView attribute(const QXmlStreamAttributes& attributes, QStringView localName) {
    // Only local names are compared, so prefixes such as table: or office: need not be known. The
    // first match wins, and a missing attribute gives an empty view, which toLongLong reads as 0.
    for (const QXmlStreamAttribute& each : attributes)
        if (each.name() == localName)
            return each.value();
    return {};
}

// Keeps its place in content.xml across calls. m_nextRow is the sheet row number that the next
// table row gets, counting skipped empty rows. m_repeatLeft and m_repeatedCells replay a row that
// has number-rows-repeated.
class OdsWorksheet : public StreamedWorksheet {
public:
    explicit OdsWorksheet(const ZipArchive& archive)
        : m_archive(archive) {
        restart();
    }

protected:
    void restart() override {
        // The reader is dropped before the part it reads from is replaced, so it never points at a
        // freed device.
        m_xml.reset();
        m_device = m_archive.openPart(contentPart);
        m_xml = std::make_unique<QXmlStreamReader>(m_device.get());
        m_externalEntities.clear();
        m_nextRow = 1;
        m_repeatLeft = 0;
        m_inTable = false;
        m_tableDone = false;
    }

    bool readNextRow(int& rowNumber, std::vector<QString>& cells) override {
        if (m_repeatLeft > 0) { // the same row again
            --m_repeatLeft;
            rowNumber = m_nextRow++;
            cells = m_repeatedCells;
            return true;
        }
        // Stops at the end of the first table, at the end of the part, or once the row number
        // passes maxRows; rows beyond it are never returned.
        while (!m_tableDone && !m_xml->atEnd() && m_nextRow <= maxRows) {
            const QXmlStreamReader::TokenType token = m_xml->readNext();
            if (token == QXmlStreamReader::DTD) {
                // Entities from outside the file are never read; a reference to one
                // vanishes from the text.
                m_externalEntities.clear();
                for (const QXmlStreamEntityDeclaration& declaration : m_xml->entityDeclarations())
                    if (!declaration.systemId().isEmpty() || !declaration.publicId().isEmpty())
                        m_externalEntities.insert(declaration.name().toString());
            }
            if (token == QXmlStreamReader::EndElement && m_xml->name() == u"table" && m_inTable) {
                m_tableDone = true; // only the first table is read
                break;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (m_xml->name() == u"table") {
                m_inTable = true;
            } else if (m_inTable && m_xml->name() == u"table-row") {
                // A row repeated to fill the sheet (the usual closing row of an .ods) ends
                // at the sheet's last row.
                const int repeat = int(std::clamp<qint64>(
                    attribute(m_xml->attributes(), u"number-rows-repeated").toLongLong(), 1,
                    maxRows - m_nextRow + 1));
                // m_column stays 0 until the row's first cell, so an XML failure at this point
                // names only the row.
                m_column = 0;
                readCells(cells);
                fail();
                // An empty closing row repeated many times moves m_nextRow past maxRows at once,
                // which ends the loop. A row with emptied marks is returned even when it has no
                // text.
                if (cells.empty() && !hasEmptiedMarks()) { // empty rows are only counted
                    m_nextRow += repeat;
                    continue;
                }
                rowNumber = m_nextRow++;
                // Example: number-rows-repeated="3" on row 5 returns row 5 now, then rows 6 and 7
                // from the next two calls, each with the same cells.
                if (repeat > 1) {
                    m_repeatLeft = repeat - 1;
                    m_repeatedCells = cells;
                }
                return true;
            }
        }
        // When the tokens run out, an XML error, if there is one, is thrown instead of reporting
        // that no rows are left.
        fail();
        return false;
    }

private:
    // Throws through throwXmlFailure once the reader has failed. Inside the table the message
    // names the current row and cell.
    void fail() const {
        if (m_xml->hasError())
            throwXmlFailure(m_archive.fileName(), contentPart, *m_xml, *m_device,
                            m_inTable ? cellPlaceText(m_nextRow, m_column) : QString());
    }

    [[noreturn]] void refuse(const QString& cause) const {
        throwBeyondLimits(m_archive.fileName(), m_nextRow, m_column, cause);
    }

    // Fills `cells` by zero-based column. Empty cells only move the column on, so the vector ends
    // at the last cell with text. Example: at column 2, a cell with text x and
    // number-columns-repeated="3" sets cells[2..4] to x and moves the column to 5. Covered cells
    // of merged ranges take up their column but give no text.
    void readCells(std::vector<QString>& cells) {
        int column = 0;
        qsizetype rowLength = 0;
        while (m_xml->readNextStartElement()) {
            const bool covered = m_xml->name() == u"covered-table-cell";
            if (m_xml->name() != u"table-cell" && !covered) {
                m_xml->skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = m_xml->attributes();
            // Cells repeated past the sheet's last column are not spread one by one.
            const int repeat = int(std::clamp<qint64>(
                attribute(attributes, u"number-columns-repeated").toLongLong(), 1, maxColumns));
            m_column = std::min(column + 1, maxColumns);
            QString text;
            if (covered)
                m_xml->skipCurrentElement();
            else
                text = cellText(attributes);
            rowLength += text.size();
            if (rowLength > maxRowLength)
                refuse(u"satırın metni %1 karakterden uzun."_s.arg(maxRowLength));
            if (!text.isEmpty()) {
                const int last = std::min(column + repeat, maxColumns);
                if (cells.size() < static_cast<std::size_t>(last))
                    cells.resize(static_cast<std::size_t>(last));
                for (int c = column; c < last; ++c)
                    cells[static_cast<std::size_t>(c)] = text;
            }
            column = std::min(column + repeat, maxColumns);
        }
    }

    // The cell's value; reads the cell's contents, leaving the reader at its end.
    QString cellText(const QXmlStreamAttributes& attributes) {
        // The value-type decides the result. Float, percentage, currency, date, time and boolean
        // cells take their stored value; string and untyped cells take the paragraph text.
        const QStringView type = attribute(attributes, u"value-type");
        QString result;
        if (type == u"float" || type == u"percentage" || type == u"currency")
            result = numberText(attribute(attributes, u"value"));
        else if (type == u"date")
            result = dateValue(attribute(attributes, u"date-value").toString());
        else if (type == u"time")
            result = timeValue(attribute(attributes, u"time-value").toString());
        else if (type == u"boolean")
            result = booleanText(attribute(attributes, u"boolean-value") == u"true");
        // The paragraphs are read for every type, to bring the reader to the cell's end and to
        // apply the length limit.
        bool refused = false;
        // The character offsets around the cell let the part search that span for a reference to a
        // declared external entity, which leaves no text of its own.
        const qint64 start = m_xml->characterOffset();
        const QString paragraphs = readParagraphs(refused);
        refused = refused || m_device->hasReferenceBetween(start, m_xml->characterOffset(),
                                                           m_externalEntities);
        const QString text = type.isEmpty() || type == u"string" ? paragraphs : result;
        // An empty result is marked with the first cause that applies: a refused entity, then an
        // unreadable date, then a formula with no stored value.
        if (text.isEmpty()) {
            if (refused)
                markEmptied(m_column, refusedEntity());
            else if (type == u"date")
                markEmptied(m_column, invalidDate());
            else if (!attribute(attributes, u"formula").isEmpty())
                markEmptied(m_column, formulaWithoutValue());
        }
        return text;
    }

    // A value whose time of day is not midnight keeps that time after a space. Otherwise only its
    // first ten characters are read, as a date.
    static QString dateValue(const QString& value) {
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        if (moment.isValid() && moment.time() != QTime(0, 0))
            return dateText(moment.date()) + u' ' + moment.time().toString(u"HH:mm:ss"_s);
        return dateText(QDate::fromString(value.left(10), Qt::ISODate));
    }

    // "PT13H30M00S" as 13:30:00.
    static QString timeValue(const QString& value) {
        // Digits and dots collect until a letter. H, M and S take the number as hours, minutes and
        // seconds; other letters, such as P and T, drop it. Fractions of a second are cut off, and
        // QTime wraps past midnight, so PT25H gives 01:00:00.
        int hours = 0, minutes = 0;
        double seconds = 0;
        QString number;
        for (const QChar c : value) {
            if (c.isDigit() || c == u'.') {
                number += c;
                continue;
            }
            if (c == u'H')
                hours = number.toInt();
            else if (c == u'M')
                minutes = number.toInt();
            else if (c == u'S')
                seconds = number.toDouble();
            number.clear();
        }
        return QTime(0, 0)
            .addSecs(hours * 3600 + minutes * 60 + static_cast<int>(seconds))
            .toString(u"HH:mm:ss"_s);
    }

    // The cell's text paragraphs joined by line breaks, with spaces, tabs and breaks.
    // `refused` is set by an entity reference the reader would not expand.
    QString readParagraphs(bool& refused) {
        // depth counts the elements open inside the cell. Paragraphs at depth 1 are separated by
        // line breaks, character data counts only inside some element, and the cell's own end
        // element arrives at depth 0.
        QString text;
        bool firstParagraph = true;
        int depth = 0;
        while (!m_xml->atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml->readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                const QStringView name = m_xml->name();
                if (name == u"p" && depth == 1) {
                    if (!firstParagraph)
                        text += u'\n';
                    firstParagraph = false;
                } else if (name == u"s") {
                    // A text:s element stands for c spaces, at least one. The count is checked
                    // before the spaces are made, so a huge c is refused without being allocated.
                    const qint64 count =
                        std::max<qint64>(1, attribute(m_xml->attributes(), u"c").toLongLong());
                    if (text.size() + count > maxCellLength)
                        refuse(cellTooLongCause());
                    text += QString(qsizetype(count), u' ');
                } else if (name == u"tab") {
                    text += u'\t';
                } else if (name == u"line-break") {
                    text += u'\n';
                } else if (name == u"annotation") {
                    // skipCurrentElement consumes the annotation's end element, so depth is taken
                    // back here. The annotation's text stays out of the cell.
                    m_xml->skipCurrentElement();
                    --depth;
                }
            } else if (token == QXmlStreamReader::Characters) {
                if (depth > 0)
                    text += m_xml->text();
            } else if (token == QXmlStreamReader::EntityReference) {
                refused = true;
                text += m_xml->text();
            }
            if (text.size() > maxCellLength)
                refuse(cellTooLongCause());
            else if (token == QXmlStreamReader::EndElement) {
                if (depth == 0)
                    break; // the cell's own end
                --depth;
            }
        }
        return text;
    }

    const ZipArchive& m_archive;
    // Declared before m_xml so that the reader is destroyed first.
    std::unique_ptr<ZipPart> m_device;
    QSet<QString> m_externalEntities; // declared by the part, never expanded
    std::unique_ptr<QXmlStreamReader> m_xml;
    int m_nextRow = 1;
    int m_column = 0; // the cell being read, for messages
    int m_repeatLeft = 0;
    std::vector<QString> m_repeatedCells;
    bool m_inTable = false;
    bool m_tableDone = false;
};

class OdsWorkbook : public Workbook {
public:
    // Workbook takes the file name before the archive is moved, since the base is initialized
    // first. m_archive is declared before m_sheet, so it exists when m_sheet binds to it.
    explicit OdsWorkbook(std::unique_ptr<ZipArchive> archive)
        : Workbook(archive->fileName())
        , m_archive(std::move(archive))
        , m_sheet(*m_archive) {}

    Worksheet& firstWorksheet() override { return m_sheet; }

private:
    std::unique_ptr<ZipArchive> m_archive;
    OdsWorksheet m_sheet;
};

} // namespace

std::unique_ptr<Workbook> openOds(std::unique_ptr<ZipArchive> archive) {
    if (!archive->contains(contentPart))
        throwDamaged(archive->fileName(), u"'content.xml' bölümü yok."_s);
    return std::make_unique<OdsWorkbook>(std::move(archive));
}

} // namespace import
