/*
 * Checks that a file starts like a Firebird backup and reads its format, source database and date
 * from the first 4096 bytes. The first record is a list of attributes, each an id byte, a length
 * byte and that many value bytes, ending at the end attribute. Any file that does not match throws
 * db::Error with the cause.
 */
#include "backup/backup_header.h"

#include "db/error.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

// The record and attribute numbers of a backup file's first record.
constexpr unsigned char recordBackup = 0;
constexpr unsigned char attributeEnd = 0;
constexpr unsigned char attributeDate = 1;
constexpr unsigned char attributeFormat = 2;
constexpr unsigned char attributeFile = 7;
// Formats 1 to 11 are accepted; anything outside that range is rejected.
constexpr int highestKnownFormat = 11;

[[noreturn]] void notABackup(const QString& file, const QString& cause) {
    throw db::Error(u"\"%1\" bir Firebird yedek dosyası değil (%2)."_s.arg(
        QDir::toNativeSeparators(file), cause));
}

} // namespace

BackupHeader readBackupHeader(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw db::Error(u"Yedek dosyası \"%1\" okunamadı: %2"_s.arg(QDir::toNativeSeparators(file),
                                                                    input.errorString()));
    BackupHeader header;
    header.size = input.size();
    // Reads only the first 4096 bytes: a header that runs past them is reported as damaged.
    const QByteArray start = input.read(4096);
    if (start.size() < 8)
        notABackup(file, u"dosya boş ya da çok kısa"_s);
    const auto byte = [&start](qsizetype at) { return static_cast<unsigned char>(start.at(at)); };
    // Byte 0 must be the backup record, byte 1 the format attribute and byte 2 its length of 4, or
    // the file is rejected at once.
    if (byte(0) != recordBackup || byte(1) != attributeFormat || byte(2) != 4)
        notABackup(file, u"başlık kaydı yok"_s);

    // Starts at byte 1, so the format attribute just checked is parsed in the loop like the
    // others.
    qsizetype at = 1;
    bool ended = false;
    // The condition keeps both the id byte and the length byte inside the buffer; an attribute
    // whose value would pass the end stops the loop with `ended` still false.
    while (at + 1 < start.size()) {
        const unsigned char attribute = byte(at);
        if (attribute == attributeEnd) {
            ended = true;
            break;
        }
        const int length = byte(at + 1);
        if (at + 2 + length > start.size())
            break;
        const QByteArray value = start.mid(at + 2, length);
        // Reads the low two bytes as little-endian: bytes 0x0A 0x00 give format 10. A format value
        // of any other length is skipped.
        if (attribute == attributeFormat && length == 4)
            header.format = static_cast<unsigned char>(value.at(0)) |
                            (static_cast<unsigned char>(value.at(1)) << 8);
        else if (attribute == attributeFile)
            header.databaseFile = QString::fromUtf8(value);
        else if (attribute == attributeDate)
            header.takenAt = QString::fromUtf8(value);
        // For the format attribute, `at` moves from 1 to 1 + 2 + 4 = 7, the id byte of the next
        // attribute.
        at += 2 + length;
    }
    if (!ended)
        notABackup(file, u"başlık kaydı bozuk"_s);
    if (header.format < 1 || header.format > highestKnownFormat)
        notABackup(file, u"bilinmeyen yedek biçimi %1"_s.arg(header.format));
    if (header.databaseFile.isEmpty())
        notABackup(file, u"başlıkta veri tabanının adı yok"_s);
    return header;
}

} // namespace backup
