/*
 * Reads the first sheet of an .xlsx workbook out of a zip archive. XlsxWorkbook's constructor
 * reads workbook.xml for the 1904 date flag and the first sheet's relation id. It resolves that
 * id, the shared strings part and the styles part through the workbook's relations. It then loads
 * the shared strings into one packed buffer and the styles into one date flag per cell style.
 * XlsxWorksheet streams the sheet part row by row for StreamedWorksheet, turning each cell into
 * text from its type, style and value, and keeps references to the archive and shared strings,
 * which the workbook owns. Limits on rows, columns, cell and row lengths and shared texts end the
 * reading with an error that names the place.
 */
#include "import/xlsx_workbook.h"

#include "import/cell_text.h"
#include "import/read_error.h"
#include "import/read_limits.h"
#include "import/streamed_worksheet.h"
#include "import/zip_archive.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// The shared strings of the workbook, packed into one buffer: a sheet of 100 000 rows of
// distinct texts costs their characters and one offset each.
class SharedStrings {
public:
    // False when the text would pass the budget of all shared texts.
    bool add(const QString& text) {
        // Both budgets count across all earlier adds; a refused text leaves the pool and offsets
        // as they were.
        if (static_cast<qsizetype>(m_offsets.size()) >= maxSharedTexts ||
            m_pool.size() + text.size() > maxSharedTextLength)
            return false;
        // Each offset is where a text starts, and finish adds the end, so text i spans offsets i
        // to i+1. Example: adding "ab" then "c" gives pool "abc" and offsets 0, 2, then 3 after
        // finish, so at(1) is mid(2, 1), "c".
        m_offsets.push_back(m_pool.size());
        m_pool += text;
        return true;
    }
    void finish() {
        m_offsets.push_back(m_pool.size());
        m_pool.squeeze();
    }
    QString at(qsizetype index) const {
        // An index outside the table gives an empty text instead of failing, and so does every
        // index when finish never ran because the workbook had no shared strings part.
        if (index < 0 || index + 1 >= static_cast<qsizetype>(m_offsets.size()))
            return {};
        const qsizetype begin = m_offsets[static_cast<std::size_t>(index)];
        return m_pool.mid(begin, m_offsets[static_cast<std::size_t>(index) + 1] - begin);
    }

private:
    QString m_pool;
    std::vector<qsizetype> m_offsets;
};

// Resolves a relation target against the folder of the part that names it: a leading slash starts
// from the archive root, and each "../" drops one folder. Example: base "xl/workbook.xml" with
// "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; with "../x.xml" the folder "xl/"
// shrinks to "", giving "x.xml".
QString partPath(const QString& base, const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString folder = base.left(base.lastIndexOf(u'/') + 1);
    QString rest = target;
    while (rest.startsWith(u"../"_s)) {
        rest = rest.mid(3);
        folder = folder.left(folder.lastIndexOf(u'/', folder.size() - 2) + 1);
    }
    return folder + rest;
}

void failOnXmlError(const QXmlStreamReader& xml, const QIODevice& device, const QString& fileName,
                    const QString& part, const QString& place = {}) {
    if (xml.hasError())
        throwXmlFailure(fileName, part, xml, device, place);
}

// Column number of a cell reference such as "AB12": 28; past the last column of a sheet
// it stops counting at maxColumns + 1.
int referenceColumn(QStringView reference) {
    // Letters of either case count in base 26, and the first non-letter, normally the row digits,
    // ends the count. A reference with no leading letter, such as an empty one, gives 0. Capping
    // inside the loop keeps a long run of letters from overflowing int.
    int column = 0;
    for (const QChar c : reference) {
        if (c >= u'A' && c <= u'Z')
            column = column * 26 + (c.unicode() - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            column = column * 26 + (c.unicode() - u'a' + 1);
        else
            break;
        if (column > maxColumns)
            return maxColumns + 1;
    }
    return column;
}

// The entities a part's document type declares from outside the file: the XML reader
// never reads them, and a reference to one vanishes from the text.
QSet<QString> externalEntities(const QXmlStreamReader& xml) {
    QSet<QString> names;
    for (const QXmlStreamEntityDeclaration& declaration : xml.entityDeclarations())
        if (!declaration.systemId().isEmpty() || !declaration.publicId().isEmpty())
            names.insert(declaration.name().toString());
    return names;
}

// A reference shortened for a message: the file may hold any length.
QString shownReference(QStringView reference) {
    return reference.size() <= 20 ? reference.toString() : reference.left(20).toString() + u'…';
}

class XlsxWorksheet : public StreamedWorksheet {
public:
    XlsxWorksheet(const ZipArchive& archive, QString part, const SharedStrings& strings,
                  std::vector<bool> dateStyles, bool from1904)
        : m_archive(archive)
        , m_part(std::move(part))
        , m_strings(strings)
        , m_dateStyles(std::move(dateStyles))
        , m_from1904(from1904) {
        // Opens the part at once, so the first readNextRow needs no earlier call.
        restart();
    }

protected:
    void restart() override {
        // The reader goes first because it reads from the device that the next line replaces. A
        // rerun starts with no known entities until the part's DTD is read again.
        m_xml.reset();
        m_device = m_archive.openPart(m_part);
        m_xml = std::make_unique<QXmlStreamReader>(m_device.get());
        m_lastRow = 0;
        m_inRow = false;
        m_externalEntities.clear();
    }

    // Skips everything up to the next row element. A missing "r" gives the row after the last one.
    // A number not above the last, including 0 from text that is not a number, does the same, so
    // rows strictly increase. Example: "r" values 3 then 2 give rows 3 and 4. Larger values are
    // capped at maxRows + 1 before the int conversion, so they cannot wrap, and are then refused.
    bool readNextRow(int& rowNumber, std::vector<QString>& cells) override {
        while (!m_xml->atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml->readNext();
            if (token == QXmlStreamReader::DTD)
                m_externalEntities = externalEntities(*m_xml);
            if (token == QXmlStreamReader::StartElement && m_xml->name() == u"row") {
                const QStringView r = m_xml->attributes().value("r"_L1);
                const qint64 written = r.isEmpty() ? m_lastRow + 1 : r.toLongLong();
                rowNumber = written <= m_lastRow ? m_lastRow + 1
                                                 : int(std::min<qint64>(written, maxRows + 1));
                if (rowNumber > maxRows)
                    throwBeyondLimits(m_archive.fileName(), m_lastRow + 1, 0,
                                      u"satır numarası %1, bir sayfada en çok %2 satır olur."_s.arg(
                                          shownReference(r), QString::number(maxRows)));
                m_lastRow = rowNumber;
                m_column = 0;
                m_inRow = true;
                readCells(cells);
                // Checked while m_inRow is still true, so the message names the cell the reader
                // stopped in.
                failOnXmlError(*m_xml, *m_device, m_archive.fileName(), m_part, place());
                m_inRow = false;
                return true;
            }
        }
        failOnXmlError(*m_xml, *m_device, m_archive.fileName(), m_part, place());
        return false;
    }

private:
    // Where the reading is, for a message: the cell, or the row passed last.
    QString place() const {
        if (m_inRow)
            return cellPlaceText(m_lastRow, m_column);
        return m_lastRow > 0 ? u"%1. satırdan sonra: "_s.arg(m_lastRow) : QString();
    }

    [[noreturn]] void refuse(const QString& cause) const {
        throwBeyondLimits(m_archive.fileName(), m_lastRow, m_column, cause);
    }

    // Reads the row's children and skips all but "c" cells. A cell's column comes from its
    // reference, but is pushed to one past the previous cell when it is missing or not greater.
    // Example: cells "B1", one without "r", then "A1" land in columns 2, 3 and 4.
    void readCells(std::vector<QString>& cells) {
        int lastColumn = 0;
        qsizetype rowLength = 0;
        while (m_xml->readNextStartElement()) {
            if (m_xml->name() != u"c") {
                m_xml->skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = m_xml->attributes();
            const QStringView reference = attributes.value("r"_L1);
            int column = referenceColumn(reference);
            if (column <= lastColumn)
                column = lastColumn + 1;
            if (column > maxColumns)
                refuse(u"hücre adresi '%1' sayfanın dışında, bir sayfada en çok %2 kolon (%3) "
                       u"olur."_s.arg(shownReference(reference), QString::number(maxColumns),
                                      columnLetters(maxColumns)));
            lastColumn = column;
            m_column = column;
            const QString type = attributes.value("t"_L1).toString();
            const int style = attributes.value("s"_L1).toInt();
            // Paired with the device's reference positions below to learn whether an external
            // entity was used anywhere inside this cell, including in elements that were skipped.
            const qint64 cellStart = m_xml->characterOffset();
            QString value;
            QString inlineText;
            bool formula = false;
            bool refused = false;
            while (m_xml->readNextStartElement()) {
                if (m_xml->name() == u"v") {
                    value = readText(*m_xml, refused);
                } else if (m_xml->name() == u"is") {
                    inlineText = readStringItem(*m_xml, [this] { refuse(cellTooLongCause()); });
                } else {
                    formula = formula || m_xml->name() == u"f";
                    m_xml->skipCurrentElement();
                }
            }
            // Returns without throwing so readNextRow reports the XML error together with the
            // cell's place.
            if (m_xml->hasError())
                return; // told with the cell's place by readNextRow
            refused = refused || m_device->hasReferenceBetween(cellStart, m_xml->characterOffset(),
                                                               m_externalEntities);
            const QString text = cellText(type, style, value, inlineText);
            // An empty result is marked with its reason: an unexpanded entity, a formula saved
            // without a value, or a value that is not a shared or formula string yet gave no text,
            // which the code counts as an invalid date.
            if (text.isEmpty()) {
                if (refused)
                    markEmptied(column, refusedEntity());
                else if (formula && value.isEmpty())
                    markEmptied(column, formulaWithoutValue());
                else if (!value.isEmpty() && type != u"s" && type != u"str")
                    markEmptied(column, invalidDate());
            }
            // Each cell is held to maxCellLength and the running sum of the row's texts to
            // maxRowLength.
            if (text.size() > maxCellLength)
                refuse(cellTooLongCause());
            rowLength += text.size();
            if (rowLength > maxRowLength)
                refuse(u"satırın metni %1 karakterden uzun."_s.arg(maxRowLength));
            if (!text.isEmpty()) {
                // Only grows the row to the last column with text; empty cells leave no entry or
                // an empty string between filled ones.
                if (cells.size() < static_cast<std::size_t>(column))
                    cells.resize(static_cast<std::size_t>(column));
                cells[static_cast<std::size_t>(column - 1)] = text;
            }
        }
    }

    QString cellText(const QString& type, int style, const QString& value,
                     const QString& inlineText) const {
        // "s" holds an index into the shared strings, which at() turns into an empty text when it
        // is out of range.
        if (type == u"s")
            return m_strings.at(value.toLongLong());
        if (type == u"inlineStr")
            return inlineText;
        if (type == u"str" || type == u"e")
            return value;
        if (type == u"b")
            return value.isEmpty() ? QString() : booleanText(value.trimmed() == u"1");
        if (type == u"d") // an ISO date written as such
            return dateText(QDate::fromString(value.left(10), Qt::ISODate));
        if (value.isEmpty())
            return {};
        // A style index outside the cell styles table, or a workbook without styles, means the
        // value is not a date. A date-styled serial is converted using the workbook's 1904 flag;
        // any value that does not parse as a number falls through to numberText.
        const bool isDate = style >= 0 && static_cast<std::size_t>(style) < m_dateStyles.size() &&
                            m_dateStyles[static_cast<std::size_t>(style)];
        if (isDate) {
            bool ok = false;
            const double serial = value.toDouble(&ok);
            if (ok)
                return serialDateText(serial, m_from1904);
        }
        return numberText(value);
    }

public:
    // The text of the element the reader is at, up to its end. An entity reference the
    // reader would not expand (it reads none from outside the file) sets `refused`.
    static QString readText(QXmlStreamReader& xml, bool& refused) {
        // Nested elements are skipped whole, so only the element's direct text is kept. An entity
        // reference still adds whatever text the reader gives for it, but it marks the cell.
        QString text;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::EntityReference:
                refused = true;
                text += xml.text();
                break;
            case QXmlStreamReader::StartElement:
                xml.skipCurrentElement();
                break;
            case QXmlStreamReader::EndElement:
                return text;
            default:
                break;
            }
        }
        return text;
    }

    // The text of a shared or inline string item: its own text, or the runs of a rich text
    // joined, without phonetic guides.
    // `tooLong` is called (and throws) once the text passes maxCellLength.
    static QString readStringItem(QXmlStreamReader& xml, const std::function<void()>& tooLong) {
        // Takes "t" directly under the item or inside "r" runs and skips every other child. The
        // length is checked after each piece, so a huge text is stopped as soon as it passes the
        // limit. When the reader has failed, the XML error is reported instead.
        QString text;
        const auto append = [&] {
            text += xml.readElementText();
            // A part that failed is reported as such by the reader's owner.
            if (text.size() > maxCellLength && !xml.hasError())
                tooLong();
        };
        while (xml.readNextStartElement()) {
            if (xml.name() == u"t") {
                append();
            } else if (xml.name() == u"r") {
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"t")
                        append();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        return text;
    }

private:
    const ZipArchive& m_archive;
    QString m_part;
    const SharedStrings& m_strings;
    std::vector<bool> m_dateStyles;
    bool m_from1904;
    std::unique_ptr<ZipPart> m_device;
    std::unique_ptr<QXmlStreamReader> m_xml;
    QSet<QString> m_externalEntities; // declared by the part, never expanded
    int m_lastRow = 0;
    int m_column = 0; // the cell being read, for messages
    bool m_inRow = false;
};

class XlsxWorkbook : public Workbook {
public:
    explicit XlsxWorkbook(std::unique_ptr<ZipArchive> archive)
        : Workbook(archive->fileName())
        , m_archive(std::move(archive)) {
        // The order is needed: readWorkbook finds the part names and the date flag that the later
        // steps use. Missing shared strings or styles parts are allowed; then no shared text is
        // found and no style counts as a date.
        readWorkbook();
        if (!m_stringsPart.isEmpty() && m_archive->contains(m_stringsPart))
            readSharedStrings();
        if (!m_stylesPart.isEmpty() && m_archive->contains(m_stylesPart))
            readStyles();
        // m_dateStyles is moved into the sheet, so the workbook's own copy is empty from here on.
        m_sheet = std::make_unique<XlsxWorksheet>(*m_archive, m_sheetPart, m_strings,
                                                  std::move(m_dateStyles), m_from1904);
    }

    Worksheet& firstWorksheet() override { return *m_sheet; }

private:
    const QString workbookPart = u"xl/workbook.xml"_s;

    // The first pass takes the 1904 flag and the first sheet's relation id. The id is matched by
    // its local name because it is a namespaced attribute. The second pass resolves that id and
    // the other two parts through the relations part.
    void readWorkbook() {
        QString firstSheetRelation;
        {
            const std::unique_ptr<QIODevice> device = m_archive->openPart(workbookPart);
            QXmlStreamReader xml(device.get());
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"workbookPr") {
                    const QStringView value = xml.attributes().value("date1904"_L1);
                    m_from1904 = value == u"1" || value == u"true";
                } else if (xml.name() == u"sheet" && firstSheetRelation.isEmpty()) {
                    for (const QXmlStreamAttribute& attribute : xml.attributes())
                        if (attribute.name() == u"id")
                            firstSheetRelation = attribute.value().toString();
                }
            }
            failOnXmlError(xml, *device, fileName(), workbookPart);
        }
        if (firstSheetRelation.isEmpty())
            throwDamaged(fileName(), u"çalışma kitabında sayfa yok."_s);

        const QString relationsPart = u"xl/_rels/workbook.xml.rels"_s;
        const std::unique_ptr<QIODevice> device = m_archive->openPart(relationsPart);
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString target = partPath(workbookPart, attributes.value("Target"_L1).toString());
            const QStringView type = attributes.value("Type"_L1);
            // The sheet's relation is matched by Id before any type test, so its target is taken
            // whatever its type says.
            if (attributes.value("Id"_L1) == firstSheetRelation)
                m_sheetPart = target;
            else if (type.endsWith(u"/sharedStrings"))
                m_stringsPart = target;
            else if (type.endsWith(u"/styles"))
                m_stylesPart = target;
        }
        failOnXmlError(xml, *device, fileName(), relationsPart);
        if (m_sheetPart.isEmpty() || !m_archive->contains(m_sheetPart))
            throwDamaged(fileName(), u"ilk sayfanın bölümü bulunamadı."_s);
    }

    // Each "si" item becomes one entry in file order, so a cell's "s" value is its position here;
    // index only numbers the message, from 1.
    void readSharedStrings() {
        const std::unique_ptr<QIODevice> device = m_archive->openPart(m_stringsPart);
        QXmlStreamReader xml(device.get());
        qsizetype index = 0;
        const auto tooLong = [&] {
            throwTooLarge(fileName(),
                          u"%1 sıradaki paylaşılan metin %2 karakterden uzun."_s.arg(
                              QString::number(index + 1), QString::number(maxCellLength)));
        };
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            if (!m_strings.add(XlsxWorksheet::readStringItem(xml, tooLong)))
                throwTooLarge(
                    fileName(),
                    u"paylaşılan metinler %1 metni ya da %2 karakteri aşıyor."_s.arg(
                        QString::number(maxSharedTexts), QString::number(maxSharedTextLength)));
            ++index;
        }
        failOnXmlError(xml, *device, fileName(), m_stringsPart);
        // Adds the closing offset; at() can only return texts after this.
        m_strings.finish();
    }

    // Custom number formats map their id to whether the format code reads as a date, and these
    // take precedence over the built-in ids. Each "xf" inside "cellXfs" pushes one flag in order,
    // so a cell's "s" attribute indexes m_dateStyles; "xf" elements outside that list are ignored
    // through inCellFormats.
    void readStyles() {
        const std::unique_ptr<QIODevice> device = m_archive->openPart(m_stylesPart);
        QXmlStreamReader xml(device.get());
        QHash<int, bool> customIsDate;
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                inCellFormats = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == u"numFmt") {
                customIsDate.insert(attributes.value("numFmtId"_L1).toInt(),
                                    isDateFormatCode(attributes.value("formatCode"_L1)));
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (xml.name() == u"xf" && inCellFormats) {
                const int id = attributes.value("numFmtId"_L1).toInt();
                m_dateStyles.push_back(customIsDate.contains(id) ? customIsDate.value(id)
                                                                 : isBuiltInDateFormat(id));
            }
        }
        failOnXmlError(xml, *device, fileName(), m_stylesPart);
    }

    // Declared first, so it is destroyed last, after m_sheet, which holds references to the
    // archive and to m_strings.
    std::unique_ptr<ZipArchive> m_archive;
    QString m_sheetPart;
    QString m_stringsPart;
    QString m_stylesPart;
    bool m_from1904 = false;
    SharedStrings m_strings;
    std::vector<bool> m_dateStyles;
    std::unique_ptr<XlsxWorksheet> m_sheet;
};

} // namespace

std::unique_ptr<Workbook> openXlsx(std::unique_ptr<ZipArchive> archive) {
    return std::make_unique<XlsxWorkbook>(std::move(archive));
}

} // namespace import
