#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace test {

// What a PDF says, read back with pdftotext (poppler-utils) keeping the layout of the
// lines: one entry per page.
QStringList pdfPages(const QString& pdfPath);

// The barcodes zbarimg (zbar-tools) finds in a picture, as "EAN-13:8690000000012".
QStringList decodeBarcodes(const QImage& image);

// How often `needle` occurs in `text`.
int occurrences(const QString& text, const QString& needle);

} // namespace test
