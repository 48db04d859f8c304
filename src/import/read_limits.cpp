/*
 * Turns the places and causes of read limits and XML failures into Turkish text. The failures are
 * thrown as ReadError, for a workbook that is too large or one that is damaged.
 */
#include "import/read_limits.h"

#include "import/cell_text.h"
#include "import/read_error.h"

#include <QDir>
#include <QIODevice>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace import {

// A column of 0 or less, as before a row's first cell is read, names only the row. Otherwise the
// text gives the row, the column number and its letters.
QString cellPlaceText(int row, int column) {
    if (column < 1)
        return u"Satır %1: "_s.arg(row);
    return u"Satır %1, Kolon %2 (%3): "_s.arg(row).arg(column).arg(columnLetters(column));
}

void throwBeyondLimits(const QString& fileName, int row, int column, const QString& cause) {
    throwTooLarge(fileName, cellPlaceText(row, column) + cause);
}

QString cellTooLongCause() {
    return u"hücrenin metni %1 karakterden uzun."_s.arg(maxCellLength);
}

QString formulaWithoutValue() {
    return u"formülün hesaplanmış değeri yok"_s;
}

QString invalidDate() {
    return u"geçersiz tarih"_s;
}

QString refusedEntity() {
    return u"açılmayan bir XML varlığı"_s;
}

void throwXmlFailure(const QString& fileName, const QString& part, const QXmlStreamReader& xml,
                     const QIODevice& device, const QString& place) {
    // The device speaks Turkish when it fails; the XML reader's own texts are English and
    // stay out of the message.
    const QString deviceError = device.errorString();
    // QIODevice reports "Unknown error" when no error was set. So a real device failure, in the
    // device's own words, takes precedence over the XML reader's error.
    if (!deviceError.isEmpty() && deviceError != u"Unknown error"_s)
        throwDamaged(fileName, u"%1%2: %3"_s.arg(place, part, deviceError));
    QString cause;
    // The reader's error kind picks a Turkish cause, and NoError and CustomError fall back to the
    // general one. The message ends with the reader's line and column within the part.
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        cause = u"XML bölümü yarıda kesilmiş"_s;
        break;
    case QXmlStreamReader::UnexpectedElementError:
        cause = u"beklenmeyen bir XML öğesi var"_s;
        break;
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError:
        cause = u"XML yapısı bozuk"_s;
        break;
    }
    throwDamaged(fileName, u"%1%2: %3 (satır %4, sütun %5)."_s.arg(place, part, cause)
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber()));
}

} // namespace import
