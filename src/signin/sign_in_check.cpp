/*
 * Runs the sign-in checks against the company and user tables of the master data module, and lists
 * the company codes. checkSignIn re-reads both tables, then tests the company code, empty
 * credentials, the user name, the company right and the password, in that order, stopping at the
 * first failure. Only the user-name and password failures show a message here. A match that
 * checkPassword flags for upgrade is rewritten as a hash by upgradeStoredPassword, which swallows
 * database errors so the sign-in still succeeds.
 */
#include "signin/sign_in_check.h"

#include "data/messages.h"
#include "data/password_hash.h"
#include "data/rights.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset.h"
#include "db/error.h"

namespace signin {

namespace {

const QString firmaKodu = QStringLiteral("FIRMA_KODU");
const QString kullaniciAdi = QStringLiteral("KULLANICI_ADI");
const QString sifre = QStringLiteral("SIFRE");
const QString id = QStringLiteral("ID");

void refuse(const QString& text) {
    data::showMessage(
        {QStringLiteral("Uyarı"), text, data::MessageIcon::Error, data::MessageButtons::Ok});
}

void reopen(db::Dataset& dataset) {
    // Closing and opening again drops rows held from an earlier attempt, so each check sees the
    // tables as they are now.
    dataset.close();
    dataset.open();
}

// Replaces a plain (or weakly hashed) stored password by its hash. The password has just
// been proven, so a failure here - another copy of the program holding the user's row
// locked - must not keep the user out: the old value stays and is replaced at a later
// sign-in.
void upgradeStoredPassword(TFrm_DataModule_Firma& master, const QString& password) {
    db::Dataset& users = master.Tbl_Kullanicilar;
    const QString hash = data::hashPassword(password);
    try {
        users.edit();
        users.setValue(sifre, hash);
        users.post();
        master.IBTransaction.commitRetaining();
    } catch (const db::Error&) {
        // Only a row still in Edit is cancelled, which drops the unsaved hash. An error from the
        // commit after a successful post leaves the row posted.
        if (users.state() == db::Dataset::State::Edit)
            users.cancel();
    }
}

} // namespace

SignInOutcome checkSignIn(TFrm_DataModule_Firma& master, const QString& companyCode,
                          const QString& userName, const QString& password) {
    db::Dataset& companies = master.Tbl_Firmalar;
    db::Dataset& users = master.Tbl_Kullanicilar;
    reopen(users);
    reopen(companies);

    if (!companies.locate(firmaKodu, companyCode))
        return SignInOutcome::UnknownCompany;
    // Tested after the company, so an unknown company is reported first even when the fields are
    // empty.
    if (userName.isEmpty() || password.isEmpty())
        return SignInOutcome::MissingCredentials;
    if (!users.locate(kullaniciAdi, userName)) {
        refuse(QStringLiteral("Yanlış Kullanıcı Adı"));
        return SignInOutcome::UnknownUser;
    }
    // The right is checked on the located user row against the ID of the located company.
    if (!data::checkCompanyRight(users, companies.value(id).toLongLong()))
        return SignInOutcome::CompanyNotAllowed;

    const data::PasswordCheck check = data::checkPassword(users.text(sifre), password);
    if (!check.ok) {
        refuse(QStringLiteral("Yanlış Şifre"));
        return SignInOutcome::WrongPassword;
    }
    if (check.needsUpgrade)
        upgradeStoredPassword(master, password);
    return SignInOutcome::Accepted;
}

QStringList companyCodes(db::Dataset& companies) {
    // fetchAll comes first so that recordCount covers every row. Reading by row index leaves the
    // current row unmoved.
    companies.fetchAll();
    const int column = companies.fieldIndex(firmaKodu);
    QStringList codes;
    // A table without the code column yields an empty list.
    if (column < 0)
        return codes;
    codes.reserve(companies.recordCount());
    for (int row = 0; row < companies.recordCount(); ++row)
        codes.append(companies.value(row, column).toString());
    return codes;
}

} // namespace signin
