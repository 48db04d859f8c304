#pragma once

#include <QString>

#include <optional>

namespace data {

// The two settings files of the settings folder.
//
// "Db_Ayar.ini" names the database folder ([DB_YOL] "Veri Tabani Yol"). The program only
// reads it; the installer or the administrator writes it. It is read afresh by each screen
// that needs the folder.
QString readDatabaseFolder(const QString& settingsFolder);

// "Acilis.ini", section ACILIS: the sign-in remembered for the next start. `sifre` is the
// text as stored (sealed and encoded, see secret_box.h), never the password itself.
struct RememberedSignIn {
    QString animsa; // "True" or "False" as written; anything else when edited by hand
    QString firma;
    QString kullanici;
    QString sifre;
};

RememberedSignIn readAcilis(const QString& settingsFolder);
// Writes the four keys, keeping anything else in the file. False when the file cannot be
// written (the settings folder must exist).
bool writeAcilis(const QString& settingsFolder, const RememberedSignIn& values);

// What a successful sign-in writes: with remember on, ANIMSA "True" and the three fields
// with the password sealed; with it off, ANIMSA "False" and the three keys empty.
RememberedSignIn rememberedSignInFor(bool remember, const QString& firma, const QString& kullanici,
                                     const QString& password);
// The one call of the sign-in screen after a successful sign-in.
bool rememberSignIn(const QString& settingsFolder, bool remember, const QString& firma,
                    const QString& kullanici, const QString& password);

// The remember box as ANIMSA sets it: "True" ticks it, "False" clears it, anything else
// (missing, edited by hand) leaves it as it is.
std::optional<bool> rememberBoxState(const QString& animsa);

} // namespace data
