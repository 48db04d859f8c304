/*
 * Keeps the Worksheet record of cells read as empty, and implements Workbook::open, which picks a
 * reader by the file's first bytes. open checks the path and reads the start of the file. A zip
 * goes to the .xlsx or .ods reader depending on the parts it holds, and a compound file goes to
 * the .xls reader. Anything else goes to the .csv reader only by its suffix; every other case
 * throws with a message naming the file.
 */
#include "import/workbook.h"

#include "import/cell_text.h"
#include "import/csv_workbook.h"
#include "import/ods_workbook.h"
#include "import/read_error.h"
#include "import/xls_workbook.h"
#include "import/xlsx_workbook.h"
#include "import/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace import {

namespace {

constexpr QByteArrayView zipSignature("PK\x03\x04");
constexpr QByteArrayView compoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
const QByteArray odsMimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

} // namespace

void Worksheet::noteEmptied(int row, int column, const QString& reason) {
    // Bounded by the cells an import reads, which the rows and columns bound.
    if (!m_emptied.insert({row, column}).second)
        return;
    // Only the first namedEmptiedCells distinct cells keep their place and reason; later ones are
    // only counted.
    if (m_firstEmptied.size() < namedEmptiedCells)
        m_firstEmptied.push_back({row, column, reason});
}

QString emptiedCellsText(const Worksheet& sheet) {
    if (sheet.emptiedCount() == 0)
        return {};
    QStringList named;
    for (const EmptiedCell& cell : sheet.firstEmptied())
        named << u"%1%2 (%3)"_s.arg(columnLetters(cell.column)).arg(cell.row).arg(cell.reason);
    // For example, 7 emptied cells with 5 named end the list with ", …" instead of a full stop.
    const bool more = sheet.emptiedCount() > int(sheet.firstEmptied().size());
    return u"%1 hücre boş okundu: %2%3"_s.arg(sheet.emptiedCount())
        .arg(named.join(u", "_s), more ? u", …"_s : u"."_s);
}

std::unique_ptr<Workbook> Workbook::open(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throwMissing(fileName);
    if (info.isDir())
        throwFolder(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throwLocked(fileName);
    // Only as many bytes as the longer signature are read; a shorter file gives fewer and can
    // match neither.
    const QByteArray start = file.read(compoundFileSignature.size());
    file.close();

    // The content decides, not the name: a workbook saved under another suffix still opens.
    if (start.startsWith(zipSignature)) {
        // The zip parts decide, in order: xl/workbook.xml means .xlsx. Next, a mimetype part
        // starting with the ODS type means .ods, and failing that, a content.xml part still means
        // .ods.
        auto archive = std::make_unique<ZipArchive>(fileName);
        if (archive->contains(u"xl/workbook.xml"_s))
            return openXlsx(std::move(archive));
        if (archive->contains(u"mimetype"_s) &&
            archive->readSmallPart(u"mimetype"_s).trimmed().startsWith(odsMimeType))
            return openOds(std::move(archive));
        if (archive->contains(u"content.xml"_s))
            return openOds(std::move(archive));
        throwNotWorkbook(fileName);
    }
    if (start.startsWith(compoundFileSignature))
        return openXls(fileName);
    // Content unrecognised: a .csv or .txt suffix is still read as text. An .xlsx, .xls or .ods
    // suffix means the file's start contradicts its name, reported as damaged rather than as not a
    // workbook.
    const QString suffix = info.suffix().toLower();
    if (suffix == u"csv" || suffix == u"txt")
        return openCsv(fileName);
    if (suffix == u"xlsx" || suffix == u"xls" || suffix == u"ods")
        throwDamaged(fileName, u"dosyanın başı bir %1 dosyasına uymuyor."_s.arg(suffix));
    throwNotWorkbook(fileName);
}

} // namespace import
