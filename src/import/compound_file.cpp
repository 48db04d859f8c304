/*
 * Reads named streams out of a compound document. The constructor checks the header and loads the
 * whole sector allocation table. openStream then walks the directory for a stream by name and
 * records its sector chain, taken from the mini allocation table when the stream is below the
 * cutoff size. seek and read work within that stream until openStream is called again. Damage
 * found at any step goes to throwDamaged with the file's name.
 */
#include "import/compound_file.h"

#include "import/read_error.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace import {

namespace {

constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int headerSize = 512;
constexpr int directoryEntrySize = 128;
constexpr int headerDifatEntries = 109;

// Callers keep `at` plus the width inside the array: the header is read whole and every sector is
// padded to full size.
quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

CompoundFile::CompoundFile(const QString& fileName)
    : m_fileName(fileName)
    , m_file(fileName) {
    if (!m_file.open(QIODevice::ReadOnly))
        throwLocked(fileName);
    const QByteArray header = m_file.read(headerSize);
    if (header.size() < headerSize || !header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        damaged(u"bileşik belge başlığı eksik."_s);
    m_sectorShift = u16(header, 0x1E);
    m_miniSectorShift = u16(header, 0x20);
    // Shifts 9 and 12 mean sectors of 512 or 4096 bytes; mini sectors must be 64 bytes.
    if ((m_sectorShift != 9 && m_sectorShift != 12) || m_miniSectorShift != 6)
        damaged(u"bileşik belgenin kesim boyu geçersiz."_s);
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    const qint64 bodySize = m_file.size() - sectorSize;
    // The header fills the first sector slot, so sectors are counted from the rest and rounded up:
    // a 5120-byte file with 512-byte sectors has 9.
    m_sectorCount = bodySize > 0 ? quint32((bodySize + sectorSize - 1) / sectorSize) : 0;
    const quint32 fatSectors = u32(header, 0x2C);
    m_directoryStart = u32(header, 0x30);
    m_miniCutoff = u32(header, 0x38);
    m_miniFatStart = u32(header, 0x3C);
    quint32 difatSector = u32(header, 0x44);
    const quint32 difatSectors = u32(header, 0x48);
    // These counts bound the loops below.
    if (fatSectors > m_sectorCount || difatSectors > m_sectorCount)
        damaged(u"bileşik belgenin tabloları dosyadan büyük."_s);

    // The sectors of the allocation table: 109 named in the header, the rest in a chain of
    // table-of-tables sectors.
    std::vector<quint32> fatSectorList;
    for (int i = 0; i < headerDifatEntries && fatSectorList.size() < fatSectors; ++i)
        fatSectorList.push_back(u32(header, 0x4C + 4 * i));
    const int perSector = int(sectorSize / 4);
    for (quint32 seen = 0; fatSectorList.size() < fatSectors; ++seen) {
        if (seen >= difatSectors || difatSector >= m_sectorCount)
            damaged(u"bileşik belgenin ayırma tablosu eksik."_s);
        const QByteArray bytes = sector(difatSector);
        // The last entry of each table-of-tables sector links to the next one, so only perSector -
        // 1 entries name allocation sectors.
        for (int i = 0; i < perSector - 1 && fatSectorList.size() < fatSectors; ++i)
            fatSectorList.push_back(u32(bytes, 4 * i));
        difatSector = u32(bytes, 4 * (perSector - 1));
    }
    m_fat.reserve(std::size_t(fatSectors) * std::size_t(perSector));
    for (const quint32 index : fatSectorList) {
        if (index >= m_sectorCount)
            damaged(u"bileşik belgenin ayırma tablosu dosyanın dışını gösteriyor."_s);
        const QByteArray bytes = sector(index);
        for (int i = 0; i < perSector; ++i)
            m_fat.push_back(u32(bytes, 4 * i));
    }
}

void CompoundFile::damaged(const QString& cause) const {
    throwDamaged(m_fileName, cause);
}

QByteArray CompoundFile::sector(quint32 index) {
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // Sector n lies at (n + 1) × sectorSize, past the header's slot: with 512-byte sectors, sector
    // 0 starts at byte 512.
    if (index >= m_sectorCount || !m_file.seek((qint64(index) + 1) * sectorSize))
        damaged(u"bileşik belgenin %1. kesimi okunamadı."_s.arg(index));
    QByteArray bytes = m_file.read(sectorSize);
    bytes.resize(sectorSize, '\0'); // the last sector may be cut short
    return bytes;
}

std::vector<quint32> CompoundFile::chain(quint32 start, const std::vector<quint32>& table,
                                         quint32 limit) const {
    // A chain visits each sector once at most: a longer one loops.
    std::vector<quint32> sectors;
    // `limit` keeps a mini chain inside the mini stream and a normal chain inside the file.
    for (quint32 at = start; at != endOfChain && at != noStream;) {
        if (at >= limit || at >= table.size() || sectors.size() >= table.size())
            damaged(u"bileşik belgede bir kesim zinciri bozuk."_s);
        sectors.push_back(at);
        at = table[at];
    }
    return sectors;
}

QByteArray CompoundFile::readChainBytes(quint32 start, qint64 size) {
    QByteArray bytes;
    for (const quint32 index : chain(start, m_fat, m_sectorCount)) {
        // Whole sectors are joined until `size` is reached, and the extra tail of the last one is
        // then cut.
        if (bytes.size() >= size)
            break;
        bytes += sector(index);
    }
    if (bytes.size() < size)
        damaged(u"bileşik belgede bir akış zincirinden uzun."_s);
    bytes.truncate(size);
    return bytes;
}

bool CompoundFile::openStream(const QString& name) {
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    const std::vector<quint32> directory = chain(m_directoryStart, m_fat, m_sectorCount);
    bool found = false;
    quint32 start = 0;
    qint64 size = 0;
    for (std::size_t s = 0; s < directory.size() && !found; ++s) {
        const QByteArray bytes = sector(directory[s]);
        for (qint64 at = 0; at + directoryEntrySize <= sectorSize; at += directoryEntrySize) {
            // The stored length is in bytes and counts the closing NUL, so 64 bytes give at most
            // 31 characters.
            const int nameBytes = std::min<int>(u16(bytes, at + 0x40), 64);
            const auto type = quint8(bytes[at + 0x42]);
            const quint32 entryStart = u32(bytes, at + 0x74);
            const qint64 entrySize = qint64(u32(bytes, at + 0x78));
            if (s == 0 && at == 0 && type == 5) { // the root: the small streams' container
                m_rootStart = entryStart;
                m_rootSize = entrySize;
                continue;
            }
            const QString entryName =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + at),
                                   std::max(0, nameBytes / 2 - 1));
            // Only stream entries (type 2) match, names compare without letter case, and the first
            // match wins.
            if (type == 2 && entryName.compare(name, Qt::CaseInsensitive) == 0) {
                found = true;
                start = entryStart;
                size = entrySize;
                break;
            }
        }
    }
    if (!found)
        return false;
    if (size > m_file.size())
        damaged(u"'%1' akışı dosyadan büyük."_s.arg(name));
    m_streamSize = size;
    m_position = 0;
    // A stream of the cutoff size or more is read from normal sectors.
    m_streamInMini = size < qint64(m_miniCutoff);
    if (!m_streamInMini) {
        m_streamSectors = chain(start, m_fat, m_sectorCount);
        if (qint64(m_streamSectors.size()) * sectorSize < size)
            damaged(u"'%1' akışı zincirinden uzun."_s.arg(name));
        return true;
    }
    // A small stream lies in 64-byte pieces within the root's mini stream.
    if (m_rootSize > m_file.size())
        damaged(u"bileşik belgenin küçük akışları dosyadan büyük."_s);
    // The whole mini stream and the mini allocation table are read again each time a small stream
    // is opened.
    m_miniStream = readChainBytes(m_rootStart, m_rootSize);
    m_miniFat.clear();
    for (const quint32 index : chain(m_miniFatStart, m_fat, m_sectorCount)) {
        const QByteArray bytes = sector(index);
        for (qint64 at = 0; at + 4 <= sectorSize; at += 4)
            m_miniFat.push_back(u32(bytes, at));
    }
    // The mini chain may name only mini sectors inside the mini stream: a 4096-byte mini stream
    // holds 64.
    const quint32 miniSectors = quint32(m_miniStream.size() >> m_miniSectorShift);
    m_streamSectors = chain(start, m_miniFat, miniSectors);
    if ((qint64(m_streamSectors.size()) << m_miniSectorShift) < size)
        damaged(u"'%1' akışı zincirinden uzun."_s.arg(name));
    return true;
}

void CompoundFile::seek(qint64 offset) {
    m_position = std::clamp<qint64>(offset, 0, m_streamSize);
}

QByteArray CompoundFile::read(qint64 size) {
    QByteArray bytes;
    const int shift = m_streamInMini ? m_miniSectorShift : m_sectorShift;
    const qint64 pieceSize = qint64(1) << shift;
    // A read past the end is cut short, and a read at the end returns nothing.
    size = std::min(size, m_streamSize - m_position);
    while (size > 0) {
        // With 512-byte sectors, position 1000 and size 100 take 24 bytes from piece 1 at offset
        // 488, then 76 bytes from piece 2.
        const auto piece = std::size_t(m_position >> shift);
        const qint64 within = m_position & (pieceSize - 1);
        const qint64 take = std::min(size, pieceSize - within);
        if (m_streamInMini) {
            bytes += m_miniStream.mid((qint64(m_streamSectors[piece]) << shift) + within, take);
        } else {
            // The last normal sector read is kept, so small reads in a row load each sector once.
            if (piece != m_cachedPiece) {
                m_cached = sector(m_streamSectors[piece]);
                m_cachedPiece = piece;
            }
            bytes += m_cached.mid(within, take);
        }
        m_position += take;
        size -= take;
    }
    return bytes;
}

} // namespace import
