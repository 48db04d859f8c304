#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace data {

// A new company gets a data file of its own: a copy of the empty company database
// "Bos_Data/DATA.FDB" of the database folder, named after the moment it is made
// (data/company_file_name.h). An existing file is never overwritten: when the name is
// taken, the next free one is used.

struct CompanyDataFile {
    QString baseName; // what FIRMA_TANIM.DATA_YOL stores: no folder, no extension
    QString path;     // the new file
};

// Why a data file could not be made, in words for the user.
class CompanyDataFileError : public std::runtime_error {
public:
    explicit CompanyDataFileError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Why a company cannot be added from here when its folder lies on another host.
QString folderOnAnotherHostMessage(const QString& databaseFolder);

// Copies the template into the database folder under a free name formed from `now`.
// A folder behind a server on this machine ("localhost:/data") is written on this disk.
// Throws CompanyDataFileError when the folder lies on another machine, the
// template is missing or the copy fails; nothing is left behind then.
CompanyDataFile createCompanyDataFile(const QString& databaseFolder, const QDateTime& now);

} // namespace data
