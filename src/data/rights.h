#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Dataset;
}

namespace data {

// The rights of the signed-in user: columns of the current row of Tbl_Kullanicilar. A
// right is granted only by the exact text "True"; "False", empty, NULL, "true", "1" or
// anything else refuses. Every guarded command calls one of the checks below first and
// does nothing else when it returns false; the check has already told the user why.

namespace rightColumn {
inline const QString ekle = QStringLiteral("EKLE");            // add
inline const QString sil = QStringLiteral("SIL");              // delete
inline const QString degistir = QStringLiteral("DEGISTIR");    // change
inline const QString incele = QStringLiteral("INCELE");        // inspect
inline const QString yonetici = QStringLiteral("YONETICI");    // administrator
inline const QString sirketSec = QStringLiteral("SIRKET_SEC"); // the one company allowed
} // namespace rightColumn

bool rightGranted(const QVariant& columnValue);

// The check of a right already read: refuses with "Yetkiniz Yok !" ("Uyarı", warning).
bool checkRightValue(const QVariant& columnValue);
// Reads `column` of the user's current row and checks it as above.
bool checkRight(const db::Dataset& signedInUser, const QString& column);

// The administrator entries: YONETICI, refusing with "Giriş Yetkiniz Yok !" ("Uyarı",
// warning).
bool checkAdministratorValue(const QVariant& yonetici);
bool checkAdministrator(const db::Dataset& signedInUser);

// SIRKET_SEC: empty or NULL allows every company, otherwise its whole-number value must be
// the company's ID (text that is not a whole number allows none).
bool companyAllowed(const QVariant& sirketSec, qint64 companyId);
// Refuses with "Şirket Yetkiniz Yok !" ("Uyarı", error icon): used at sign-in and at a
// company switch, before the password is compared.
bool checkCompanyRight(const QVariant& sirketSec, qint64 companyId);
bool checkCompanyRight(const db::Dataset& user, qint64 companyId);

} // namespace data
