/*
 * Runs pdftotext and zbarimg as child processes. These turn a written PDF into per-page text and a
 * rendered image into decoded barcode lines. A tool that does not finish or fails is recorded as a
 * non-fatal gtest failure.
 */
#include "reports/render/output_readers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace test {

QStringList pdfPages(const QString& pdfPath) {
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdfPath, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(60000)) << "pdftotext did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // pdftotext separates pages with form feeds, so splitting on them gives one entry per page.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast(); // the text ends with a form feed
    }
    return pages;
}

QStringList decodeBarcodes(const QImage& image) {
    // The PNG lives in a temporary directory that is removed when dir goes out of scope, after
    // zbarimg has finished reading it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sayfa.png"_s);
    EXPECT_TRUE(image.save(path));
    QProcess process;
    process.start(u"zbarimg"_s, {u"--quiet"_s, path});
    EXPECT_TRUE(process.waitForFinished(60000)) << "zbarimg did not finish";
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int occurrences(const QString& text, const QString& needle) {
    return int(text.count(needle));
}

} // namespace test
