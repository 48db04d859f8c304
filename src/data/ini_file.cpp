#include "data/ini_file.h"

// The Debian build of SimpleIni would convert wide strings through ICU; only the narrow
// UTF-8 class is used here, so no conversion layer is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <string>

namespace data {

namespace {

// Settings files are a few hundred bytes; anything far larger is not one of ours and is
// not worth holding in memory.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;

QString decodeText(const char* bytes) {
    const QByteArray raw(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (turkish.isValid())
        return turkish.decode(raw);
    return QString::fromLatin1(raw);
}

} // namespace

struct IniFile::Store {
    CSimpleIniA ini{true, true, false}; // UTF-8, repeated keys kept, no multi-line values
};

IniFile::IniFile(const QString& path)
    : m_path(path)
    , m_store(std::make_unique<Store>()) {
    m_store->ini.SetSpaces(false);
    m_store->ini.SetQuotes(true);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return;
    const QByteArray content = file.read(maxFileSize);
    if (content.isEmpty())
        return;
    try {
        if (m_store->ini.LoadData(content.constData(), static_cast<size_t>(content.size())) < 0)
            m_store->ini.Reset();
    } catch (const std::exception&) {
        // An allocation failure inside the parser: treat the file as unreadable.
        m_store->ini.Reset();
    }
}

IniFile::~IniFile() = default;

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    const char* value = m_store->ini.GetValue(sectionName.constData(), keyName.constData());
    if (!value)
        return defaultValue;
    return decodeText(value);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    const QByteArray text = oneLine.toUtf8();
    m_store->ini.SetValue(sectionName.constData(), keyName.constData(), text.constData(), nullptr,
                          true);
}

bool IniFile::save() {
    std::string content;
    if (m_store->ini.Save(content, false) < 0)
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content.data(), static_cast<qint64>(content.size())) !=
        static_cast<qint64>(content.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace data
