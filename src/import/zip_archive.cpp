#include "import/zip_archive.h"

#include "import/read_error.h"

#include <zip.h>

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace import {

namespace {

class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(zip_file_t* file, QString partName)
        : m_file(file)
        , m_partName(std::move(partName)) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipPartDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        // No exception may cross the XML reader: the failure is kept as the device's
        // error string, which the reader's owner reports.
        if (got < 0)
            setErrorString(u"'%1' bölümü okunamadı (%2)."_s.arg(
                m_partName, QString::fromUtf8(zip_file_strerror(m_file))));
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    QString m_partName;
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
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const QString cause = QString::fromUtf8(zip_error_strerror(&details));
        zip_error_fini(&details);
        throwDamaged(fileName, cause);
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
        throwDamaged(m_fileName, u"'%1' bölümü açılamadı (%2)."_s.arg(
                                     name, QString::fromUtf8(zip_strerror(m_zip.get()))));
    return std::make_unique<ZipPartDevice>(file, name);
}

QByteArray ZipArchive::readSmallPart(const QString& name) const {
    const std::unique_ptr<QIODevice> part = openPart(name);
    return part->read(64 * 1024);
}

} // namespace import
