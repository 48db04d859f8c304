#include "data/company_data_file.h"

#include "data/company_file_name.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"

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

namespace {

// The new company starts with the shipped label templates in its template list, under the
// report folder of the installation that makes it. Done on the copy rather than kept in
// the empty database, which cannot know where the program that copies it is installed.
void listShippedLabelTemplates(const QString& companyDatabase) {
    db::Connection connection;
    openDatabaseFile(connection, companyDatabase);
    db::Transaction transaction(connection);
    registerShippedLabelTemplates(transaction, joinPath(reportFolder(), QStringLiteral("Barkod")));
    transaction.commit();
}

} // namespace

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
    try {
        listShippedLabelTemplates(companyDatabasePath(serverOrLocalFolder, file.baseName));
    } catch (const db::Error& error) {
        QFile::remove(file.path);
        throw CompanyDataFileError(
            QStringLiteral(
                "Yeni firmanın veri dosyası \"%1\" hazırlanamadı: %2 Firma kaydedilmedi.")
                .arg(QDir::toNativeSeparators(file.path), error.message()));
    }
    return file;
}

} // namespace data
