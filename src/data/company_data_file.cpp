#include "data/company_data_file.h"

#include "data/company_file_name.h"
#include "data/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

CompanyDataFileError::CompanyDataFileError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

QString folderOnAnotherHostMessage(const QString& databaseFolder) {
    return QStringLiteral("Veri tabanı klasörü başka bir bilgisayarda (\"%1\"); yeni firmanın "
                          "veri dosyası bu bilgisayardan oluşturulamaz. Firmayı sunucu "
                          "bilgisayarında ekleyin (yönetim aracını orada, klasörün yerel yolu "
                          "ya da \"localhost:\" ile çalıştırın). Firma kaydedilmedi.")
        .arg(databaseFolder);
}

CompanyDataFile createCompanyDataFile(const QString& serverOrLocalFolder, const QDateTime& now) {
    // A folder behind a server on this machine is this disk's folder; another host's disk
    // cannot be written from here.
    const QString databaseFolder = isServerPath(serverOrLocalFolder)
                                       ? localPartOfServerPath(serverOrLocalFolder)
                                       : serverOrLocalFolder;
    if (databaseFolder.isEmpty())
        throw CompanyDataFileError(folderOnAnotherHostMessage(serverOrLocalFolder));

    const QString templatePath = templateDatabasePath(databaseFolder);
    if (!QFileInfo(templatePath).isFile())
        throw CompanyDataFileError(
            QStringLiteral("Boş firma veri tabanı \"%1\" bulunamadı; yeni firmanın veri dosyası "
                           "oluşturulamadı. Firma kaydedilmedi.")
                .arg(QDir::toNativeSeparators(templatePath)));

    CompanyDataFile file;
    file.baseName = freeCompanyFileBaseName(databaseFolder, companyFileBaseName(now));
    file.path = joinPath(databaseFolder, file.baseName + QStringLiteral(".FDB"));

    // QFile::copy refuses an existing target, so a file made since the name was chosen is
    // not overwritten either.
    QFile source(templatePath);
    if (!source.copy(file.path))
        throw CompanyDataFileError(
            QStringLiteral("\"%1\" dosyası \"%2\" olarak kopyalanamadı (%3). Firma kaydedilmedi.")
                .arg(QDir::toNativeSeparators(templatePath), QDir::toNativeSeparators(file.path),
                     source.errorString()));
    // A template installed read-only would give a company that cannot be written to.
    QFile::setPermissions(file.path,
                          QFile::permissions(file.path) | QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

} // namespace data
