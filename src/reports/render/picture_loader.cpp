#include "reports/render/picture_loader.h"

#include "reports/model/report_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// Enough for a sharp print; a larger picture only costs memory and time.
constexpr double printDotsPerMm = 300.0 / 25.4;

QSize printSize(const QSizeF& boxMm) {
    return QSize(std::max(1, int(std::ceil(boxMm.width() * printDotsPerMm))),
                 std::max(1, int(std::ceil(boxMm.height() * printDotsPerMm))));
}

// Reads the picture from `device`, decoding it at no more than what the box shows.
QImage readScaled(QIODevice& device, const QSizeF& boxMm, const QString& objectName,
                  const QString& shownSource) {
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > PictureLoader::maxPicturePixels)
        throw ReportError(u"\"%1\" nesnesinin resmi %2 çok büyük: %3×%4 nokta, en çok %5 "
                          u"milyon nokta olabilir."_s.arg(objectName, shownSource)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(PictureLoader::maxPicturePixels / 1'000'000));
    const QSize wanted = printSize(boxMm);
    if (size.isValid() && (size.width() > wanted.width() || size.height() > wanted.height()))
        reader.setScaledSize(size.scaled(wanted, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read(); // an unreadable picture prints empty, as a missing one does
}

} // namespace

QImage PictureLoader::fromFile(const QString& path, const QSizeF& boxMm,
                               const QString& objectName) {
    const QString key = u"%1|%2|%3"_s.arg(path).arg(boxMm.width()).arg(boxMm.height());
    const auto cached = m_byPath.constFind(key);
    if (cached != m_byPath.constEnd())
        return *cached;
    QImage image;
    // Only a regular file: opening a pipe or a device would wait for ever or read without
    // end.
    const QFileInfo info(path);
    if (info.isFile()) {
        const QString shown = u"'%1'"_s.arg(QDir::toNativeSeparators(path));
        if (info.size() > maxPictureFileSize)
            throw ReportError(u"\"%1\" nesnesinin resmi %2 çok büyük: %3 bayt, en çok %4 MB "
                              u"olabilir."_s.arg(objectName, shown)
                                  .arg(info.size())
                                  .arg(maxPictureFileSize / (1024 * 1024)));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            image = readScaled(file, boxMm, objectName, shown);
    }
    if (m_byPath.size() < maxCached)
        m_byPath.insert(key, image);
    return image;
}

QImage PictureLoader::fromBytes(const QByteArray& bytes, const QSizeF& boxMm,
                                const QString& objectName) {
    QByteArray copy = bytes; // shared, not copied: QBuffer wants a non-const array
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readScaled(buffer, boxMm, objectName, u"(alandaki resim)"_s);
}

} // namespace reports
