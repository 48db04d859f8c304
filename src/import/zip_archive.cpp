/*
 * Wraps libzip to read an archive's parts as QIODevices. ZipArchive opens the file once, turning
 * open failures into missing, locked or damaged errors, and hands out one ZipPart per named part.
 * Each ZipPart streams the decompressed bytes. It refuses a part longer than maxPartSize or a run
 * of more than maxMarkupRun bytes without a '<'. It also records where named entity references
 * start, counted in characters, so a reader can ask whether one falls inside a span. Failures
 * while reading are kept in the device's error string instead of being thrown.
 */
#include "import/zip_archive.h"

#include "import/read_error.h"
#include "import/read_limits.h"

#include <zip.h>

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace import {

namespace {

// libzip's messages are English: the causes a damaged archive gives in Turkish.
QString zipCause(int code) {
    switch (code) {
    case ZIP_ER_CRC:
        return u"sağlama (CRC) hatası"_s;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPNOTSUPP:
        return u"sıkıştırılmış veri çözülemedi"_s;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return u"okuma hatası"_s;
    case ZIP_ER_MEMORY:
        return u"bellek yetmedi"_s;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return u"dosya parola ile korunuyor"_s;
    case ZIP_ER_NOENT:
        return u"bölüm yok"_s;
    default:
        return u"zip arşivi bozuk (hata kodu %1)"_s.arg(code);
    }
}

// References kept at most; a workbook has none.
constexpr std::size_t maxReferences = 100000;

} // namespace

ZipPart::ZipPart(zip_file_t* file)
    : m_file(file) {
    // Opened read-only at once, so callers can read without opening the device themselves.
    QIODevice::open(QIODevice::ReadOnly);
}

ZipPart::~ZipPart() {
    zip_fclose(m_file);
}

// The span includes from and excludes to; with no names to look for, the answer is false without
// scanning the kept references.
bool ZipPart::hasReferenceBetween(qint64 from, qint64 to, const QSet<QString>& names) const {
    if (names.isEmpty())
        return false;
    for (const auto& [place, name] : m_references)
        if (place >= from && place < to && names.contains(name))
            return true;
    return false;
}

qint64 ZipPart::readData(char* data, qint64 maxSize) {
    // Once refused, every later read fails, so the XML reader stops at the same point and sees the
    // kept error string.
    if (m_refused)
        return -1;
    const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
    // No exception may cross the XML reader: the failure is kept as the device's error
    // string, which the reader's owner reports.
    if (got < 0) {
        setErrorString(u"bölüm okunamadı (%1)."_s.arg(
            zipCause(zip_error_code_zip(zip_file_get_error(m_file)))));
        return got;
    }
    m_total += got;
    if (m_total > maxPartSize)
        return refuse(u"bölüm %1 baytı aşıyor."_s.arg(maxPartSize));
    // m_run counts the bytes since the last '<', so only one long text or tag triggers the limit,
    // not a long part.
    for (zip_int64_t i = 0; i < got; ++i) {
        if (data[i] == '<')
            m_run = 0;
        else if (++m_run > maxMarkupRun)
            return refuse(u"bir metin ya da etiket %1 baytı aşıyor."_s.arg(maxMarkupRun));
        watchReferences(data[i]);
    }
    return got;
}

qint64 ZipPart::refuse(const QString& cause) {
    m_refused = true;
    setErrorString(cause);
    return -1;
}

void ZipPart::watchReferences(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    // Continuation bytes add nothing, and the lead byte of a four-byte sequence adds two, as
    // UTF-16 counts that character. A reference starts at the '&' itself: in "a&x;" the '&' brings
    // the count to 2, so the start is 1.
    if ((b & 0xC0) != 0x80) // a UTF-8 sequence's first byte: one character, two past U+FFFF
        m_characters += b >= 0xF0 ? 2 : 1;
    if (b == '&') {
        m_inReference = true;
        m_referenceName.clear();
        m_referenceStart = m_characters - 1;
        return;
    }
    if (!m_inReference)
        return;
    // Character references starting with '#' and the five predefined entities are not kept; the
    // rest are stored until maxReferences is reached.
    if (b == ';') {
        m_inReference = false;
        static const QSet<QByteArray> predefined{"lt", "gt", "amp", "quot", "apos"};
        if (!m_referenceName.startsWith('#') && !predefined.contains(m_referenceName) &&
            m_references.size() < maxReferences)
            m_references.emplace_back(m_referenceStart, QString::fromUtf8(m_referenceName));
    } else if (m_referenceName.size() >= 64 || b == '<' || b <= ' ') {
        m_inReference = false;
    } else {
        m_referenceName += byte;
    }
}

void ZipArchive::Closer::operator()(zip* archive) const {
    // Closes the archive without writing anything back to it.
    zip_discard(archive);
}

ZipArchive::ZipArchive(const QString& fileName)
    : m_fileName(fileName) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    // No archive was opened, so the error code alone chooses the message, and each branch throws.
    if (!archive) {
        if (error == ZIP_ER_NOENT)
            throwMissing(fileName);
        if (error == ZIP_ER_OPEN || error == ZIP_ER_READ)
            throwLocked(fileName);
        // Opened only for files that begin as a zip archive: one whose directory is
        // missing was cut short or damaged.
        if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
            throwDamaged(fileName, u"zip arşivinin dizini eksik ya da bozuk."_s);
        throwDamaged(fileName, zipCause(error) + u'.');
    }
    m_zip.reset(archive);
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::contains(const QString& name) const {
    // Looks up the exact name with no flags, so the lookup is case-sensitive as libzip matches.
    return zip_name_locate(m_zip.get(), name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<ZipPart> ZipArchive::openPart(const QString& name) const {
    zip_file_t* file = zip_fopen(m_zip.get(), name.toUtf8().constData(), 0);
    // A part that exists but cannot be opened, for example because of an unsupported compression
    // method, is reported as damage to the whole file.
    if (!file)
        throwDamaged(m_fileName,
                     u"'%1' bölümü açılamadı (%2)."_s.arg(
                         name, zipCause(zip_error_code_zip(zip_get_error(m_zip.get())))));
    return std::make_unique<ZipPart>(file);
}

QByteArray ZipArchive::readSmallPart(const QString& name) const {
    const std::unique_ptr<ZipPart> part = openPart(name);
    // Returns at most the first 64 KiB; any bytes past that are not read.
    return part->read(64 * 1024);
}

} // namespace import
