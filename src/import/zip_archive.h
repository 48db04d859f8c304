#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

struct zip;
struct zip_file;

namespace import {

// A zip archive (.xlsx and .ods are zip archives of XML parts) open for reading, and one
// part of it read as a sequential device, so an XML reader streams it without unpacking.
class ZipArchive {
public:
    // Throws db::Error naming the file when it cannot be opened or is no zip archive.
    explicit ZipArchive(const QString& fileName);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    QString fileName() const { return m_fileName; }
    bool contains(const QString& name) const;
    // The part `name`, read from its start. Throws when it is missing.
    std::unique_ptr<QIODevice> openPart(const QString& name) const;
    // A small part read whole (a few kilobytes such as "mimetype").
    QByteArray readSmallPart(const QString& name) const;

private:
    QString m_fileName;
    struct Closer {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Closer> m_zip;
};

} // namespace import
