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

// The part as it unpacks, a piece at a time. Its XML is watched for what no workbook
// holds: a text, tag or run of blanks longer than maxMarkupRun, or more than maxPartSize
// bytes in all; either ends the part with a Turkish message as the device's error.
class ZipPartDevice : public QIODevice {
public:
    explicit ZipPartDevice(zip_file_t* file)
        : m_file(file) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipPartDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_refused)
            return -1;
        const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        // No exception may cross the XML reader: the failure is kept as the device's
        // error string, which the reader's owner reports.
        if (got < 0) {
            setErrorString(u"bölüm okunamadı (%1)."_s.arg(
                zipCause(zip_error_code_zip(zip_file_get_error(m_file)))));
            return got;
        }
        m_total += got;
        if (m_total > maxPartSize)
            return refuse(u"bölüm %1 baytı aşıyor."_s.arg(maxPartSize));
        for (zip_int64_t i = 0; i < got; ++i) {
            if (data[i] == '<')
                m_run = 0;
            else if (++m_run > maxMarkupRun)
                return refuse(u"bir metin ya da etiket %1 baytı aşıyor."_s.arg(maxMarkupRun));
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 refuse(const QString& cause) {
        m_refused = true;
        setErrorString(cause);
        return -1;
    }

    zip_file_t* m_file;
    qint64 m_total = 0;
    qint64 m_run = 0; // bytes since the last "<"
    bool m_refused = false;
};

} // namespace

void ZipArchive::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

ZipArchive::ZipArchive(const QString& fileName)
    : m_fileName(fileName) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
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
    return zip_name_locate(m_zip.get(), name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<QIODevice> ZipArchive::openPart(const QString& name) const {
    zip_file_t* file = zip_fopen(m_zip.get(), name.toUtf8().constData(), 0);
    if (!file)
        throwDamaged(m_fileName,
                     u"'%1' bölümü açılamadı (%2)."_s.arg(
                         name, zipCause(zip_error_code_zip(zip_get_error(m_zip.get())))));
    return std::make_unique<ZipPartDevice>(file);
}

QByteArray ZipArchive::readSmallPart(const QString& name) const {
    const std::unique_ptr<QIODevice> part = openPart(name);
    return part->read(64 * 1024);
}

} // namespace import
