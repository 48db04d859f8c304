#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace reports {

// The pictures of one report run. A template names a picture by a path or gives its bytes
// from a field, and the same picture usually prints on every row: each is read once, from
// a regular file no larger than maxPictureFileSize and of at most maxPicturePixels, and
// scaled once to what its box shows at print resolution; later rows share that copy.
class PictureLoader {
public:
    static constexpr qint64 maxPictureFileSize = 32 * 1024 * 1024;
    static constexpr qint64 maxPicturePixels = 50'000'000;

    // The picture at `path` for a box of `boxMm` millimetres; a null image when there is
    // no file there, or a folder, a device or a pipe (a missing picture prints empty).
    // A file beyond the limits throws ReportError naming `objectName`.
    QImage fromFile(const QString& path, const QSizeF& boxMm, const QString& objectName);
    // The same for picture bytes from a field.
    QImage fromBytes(const QByteArray& bytes, const QSizeF& boxMm, const QString& objectName);

private:
    static constexpr int maxCached = 256;
    QHash<QString, QImage> m_byPath; // key: path and box size
};

} // namespace reports
