/*
 * Turns values from the user's row into decisions. The check functions show the refusal before
 * returning false, while rightGranted and companyAllowed only test and show nothing, so a caller
 * can ask quietly.
 */
#include "data/rights.h"

#include "data/messages.h"
#include "db/dataset.h"

namespace data {

namespace {

// A message appears only on refusal, so a granted check passes silently.
bool refuseUnless(bool granted, const QString& text, MessageIcon icon) {
    if (!granted)
        showMessage({QStringLiteral("Uyarı"), text, icon, MessageButtons::Ok});
    return granted;
}

} // namespace

bool rightGranted(const QVariant& columnValue) {
    // NULL is tested before the text, and any text other than exactly "True" refuses.
    return !columnValue.isNull() && columnValue.toString() == QStringLiteral("True");
}

bool checkRightValue(const QVariant& columnValue) {
    return refuseUnless(rightGranted(columnValue), QStringLiteral("Yetkiniz Yok !"),
                        MessageIcon::Warning);
}

bool checkRight(const db::Dataset& signedInUser, const QString& column) {
    return checkRightValue(signedInUser.value(column));
}

bool checkAdministratorValue(const QVariant& yonetici) {
    return refuseUnless(rightGranted(yonetici), QStringLiteral("Giriş Yetkiniz Yok !"),
                        MessageIcon::Warning);
}

bool checkAdministrator(const db::Dataset& signedInUser) {
    return checkAdministratorValue(signedInUser.value(rightColumn::yonetici));
}

bool companyAllowed(const QVariant& sirketSec, qint64 companyId) {
    // Blank text after trimming counts as no restriction, so "  " allows every company.
    if (sirketSec.isNull() || sirketSec.toString().trimmed().isEmpty())
        return true;
    bool ok = false;
    // " 12 " reads as 12. Text such as "12a" or "1,5" does not convert, so no company matches it.
    const qint64 allowed = sirketSec.toString().trimmed().toLongLong(&ok);
    return ok && allowed == companyId;
}

bool checkCompanyRight(const QVariant& sirketSec, qint64 companyId) {
    return refuseUnless(companyAllowed(sirketSec, companyId),
                        QStringLiteral("Şirket Yetkiniz Yok !"), MessageIcon::Error);
}

bool checkCompanyRight(const db::Dataset& user, qint64 companyId) {
    return checkCompanyRight(user.value(rightColumn::sirketSec), companyId);
}

} // namespace data
