/*
 * Builds the Turkish messages for workbooks that cannot be read and throws each one as ReadError,
 * with the file shown through shown().
 */
#include "import/read_error.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// Shows the path with the platform's separators, backslashes on Windows.
QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

} // namespace

void throwMissing(const QString& fileName) {
    throw ReadError(u"'%1' dosyası bulunamadı."_s.arg(shown(fileName)));
}

void throwLocked(const QString& fileName) {
    throw ReadError(
        u"'%1' dosyası açılamadı: dosya kilitli ya da okuma izni yok."_s.arg(shown(fileName)));
}

void throwNotWorkbook(const QString& fileName) {
    throw ReadError(
        u"'%1' bir çalışma kitabı değil: .xlsx, .xls, .ods ya da .csv dosyası seçiniz."_s.arg(
            shown(fileName)));
}

// The cause follows a colon, so callers pass it without the file name.
void throwDamaged(const QString& fileName, const QString& cause) {
    throw ReadError(u"'%1' dosyası bozuk, okunamadı: %2"_s.arg(shown(fileName), cause));
}

void throwFolder(const QString& fileName) {
    throw ReadError(
        u"'%1' bir klasör, dosya değil: bir çalışma kitabı seçiniz."_s.arg(shown(fileName)));
}

void throwTooLarge(const QString& fileName, const QString& cause) {
    throw ReadError(u"'%1' dosyası okunamadı: %2"_s.arg(shown(fileName), cause));
}

} // namespace import
