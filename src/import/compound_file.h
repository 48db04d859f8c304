#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace import {

// A compound document (the container of an .xls) open for reading one stream from its
// start to its end, a sector at a time. Every number the file gives - sector numbers,
// chain lengths, sizes - is checked against the file's own size, so a damaged or hostile
// file ends the reading with a Turkish message instead of a loop or an allocation of
// what it claims.
class CompoundFile {
public:
    // Throws db::Error naming the file when it is no compound document or its tables are
    // damaged.
    explicit CompoundFile(const QString& fileName);

    // Opens the stream `name` (as "Workbook") for reading; false when there is none.
    bool openStream(const QString& name);
    // The next `size` bytes of the open stream; fewer at its end. Throws when a sector of
    // it cannot be read.
    QByteArray read(qint64 size);
    bool atEnd() const { return m_position >= m_streamSize; }
    qint64 position() const { return m_position; }
    // Moves to `offset` within the open stream (only forward moves and moves from the
    // start are cheap).
    void seek(qint64 offset);

private:
    [[noreturn]] void damaged(const QString& cause) const;
    QByteArray sector(quint32 index);
    std::vector<quint32> chain(quint32 start, const std::vector<quint32>& table,
                               quint32 limit) const;
    QByteArray readChainBytes(quint32 start, qint64 size);

    QString m_fileName;
    QFile m_file;
    int m_sectorShift = 9;
    int m_miniSectorShift = 6;
    quint32 m_miniCutoff = 4096;
    quint32 m_sectorCount = 0; // sectors the file holds after its header
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    quint32 m_directoryStart = 0;
    quint32 m_miniFatStart = 0;
    quint32 m_rootStart = 0;
    qint64 m_rootSize = 0;

    // The open stream: its sectors in order (mini sectors when it is a small stream).
    std::vector<quint32> m_streamSectors;
    bool m_streamInMini = false;
    qint64 m_streamSize = 0;
    qint64 m_position = 0;
    QByteArray m_miniStream; // the root's mini stream, read when a small stream is opened
    QByteArray m_cached;     // the sector read last, and its place in the stream
    std::size_t m_cachedPiece = std::size_t(-1);
};

} // namespace import
