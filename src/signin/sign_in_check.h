#pragma once

#include <QString>
#include <QStringList>

class TFrm_DataModule_Firma;

namespace db {
class Dataset;
}

namespace signin {

// What "Tamam" found, so that the screen can move the focus to the field at fault. Only
// Accepted lets the screen go on to open the company's data file.
enum class SignInOutcome {
    UnknownCompany,     // no company with exactly that code: nothing is shown
    MissingCredentials, // user name or password empty: nothing is shown
    UnknownUser,        // "Yanlış Kullanıcı Adı" was shown
    CompanyNotAllowed,  // "Şirket Yetkiniz Yok !" was shown
    WrongPassword,      // "Yanlış Şifre" was shown
    Accepted,           // the company and the user are the current rows of the two lists
};

// The checks of "Tamam", shared by the sign-in and the company switch. Both lists are read
// afresh first, so a failed attempt never grants anything; the current rows of
// Tbl_Firmalar and Tbl_Kullanicilar are left wherever the locates put them. The company
// right is tested before the password, so a user who may not enter the company learns
// nothing about the password. A password still stored in plain text that matches is
// replaced by its hash and committed at once. Database errors propagate as db::Error.
SignInOutcome checkSignIn(TFrm_DataModule_Firma& master, const QString& companyCode,
                          const QString& userName, const QString& password);

// FIRMA_KODU of every company, in the order the database returns them, read without
// moving the current row (the active company stays where it is).
QStringList companyCodes(db::Dataset& companies);

} // namespace signin
