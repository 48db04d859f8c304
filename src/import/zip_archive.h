#pragma once

#include <QIODevice>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct zip;
struct zip_file;

namespace import {

// One part of a zip archive read as it unpacks, a piece at a time. Its XML is watched for
// what no workbook holds: a text, tag or run of blanks longer than maxMarkupRun, or more
// than maxPartSize bytes in all, either of which ends the part with a Turkish message as
// the device's error; and entity references other than the five of XML, whose places it
// keeps so that a cell whose text lost one can be told (the XML reader drops a reference
// to an entity outside the file without a trace).
class ZipPart : public QIODevice {
public:
    explicit ZipPart(zip_file* file);
    ~ZipPart() override;
    bool isSequential() const override { return true; }

    // Whether a reference to one of `names` lies between two character offsets of the
    // XML reader (QXmlStreamReader::characterOffset()).
    bool hasReferenceBetween(qint64 from, qint64 to, const QSet<QString>& names) const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 refuse(const QString& cause);
    void watchReferences(char byte);

    zip_file* m_file;
    qint64 m_total = 0;
    qint64 m_run = 0; // bytes since the last "<"
    bool m_refused = false;
    qint64 m_characters = 0; // characters passed so far, as the XML reader counts them
    bool m_inReference = false;
    QByteArray m_referenceName;
    qint64 m_referenceStart = 0;
    std::vector<std::pair<qint64, QString>> m_references; // place and name
};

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
    std::unique_ptr<ZipPart> openPart(const QString& name) const;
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
