/*
 * Reads the database folder from Db_Ayar.ini, and reads and writes the remembered sign-in in
 * Acilis.ini, all through IniFile. A successful sign-in goes rememberSignIn → rememberedSignInFor,
 * which seals the password, → writeAcilis. readAcilis returns the stored texts as they are, and
 * rememberBoxState turns ANIMSA back into a tick state.
 */
#include "data/settings_files.h"

#include "data/ini_file.h"
#include "data/paths.h"
#include "data/secret_box.h"

namespace data {

namespace {

QString acilisPath(const QString& settingsFolder) {
    return joinPath(settingsFolder, QStringLiteral("Acilis.ini"));
}

QString acilisSection() {
    return QStringLiteral("ACILIS");
}
// rememberBoxState compares against these exact texts, so a hand-edited "true" in lower case gives
// no state at all.
QString trueText() {
    return QStringLiteral("True");
}
QString falseText() {
    return QStringLiteral("False");
}

} // namespace

QString readDatabaseFolder(const QString& settingsFolder) {
    const IniFile ini(joinPath(settingsFolder, QStringLiteral("Db_Ayar.ini")));
    return ini.readString(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabani Yol"));
}

// The braced list follows the field order of RememberedSignIn (animsa, firma, kullanici, sifre);
// reordering either one swaps the values.
RememberedSignIn readAcilis(const QString& settingsFolder) {
    const IniFile ini(acilisPath(settingsFolder));
    const QString section = acilisSection();
    return {ini.readString(section, QStringLiteral("ANIMSA")),
            ini.readString(section, QStringLiteral("FIRMA")),
            ini.readString(section, QStringLiteral("KULLANICI")),
            ini.readString(section, QStringLiteral("SIFRE"))};
}

bool writeAcilis(const QString& settingsFolder, const RememberedSignIn& values) {
    IniFile ini(acilisPath(settingsFolder));
    const QString section = acilisSection();
    ini.writeString(section, QStringLiteral("ANIMSA"), values.animsa);
    ini.writeString(section, QStringLiteral("FIRMA"), values.firma);
    ini.writeString(section, QStringLiteral("KULLANICI"), values.kullanici);
    ini.writeString(section, QStringLiteral("SIFRE"), values.sifre);
    return ini.save();
}

RememberedSignIn rememberedSignInFor(bool remember, const QString& firma, const QString& kullanici,
                                     const QString& password) {
    // With remember off, FIRMA, KULLANICI and SIFRE are written empty, so a password remembered
    // earlier does not stay in the file.
    if (!remember)
        return {falseText(), {}, {}, {}};
    // Only the output of sealRememberedPassword is stored; the clear password never reaches the
    // file.
    return {trueText(), firma, kullanici, sealRememberedPassword(password)};
}

bool rememberSignIn(const QString& settingsFolder, bool remember, const QString& firma,
                    const QString& kullanici, const QString& password) {
    return writeAcilis(settingsFolder, rememberedSignInFor(remember, firma, kullanici, password));
}

std::optional<bool> rememberBoxState(const QString& animsa) {
    if (animsa == trueText())
        return true;
    if (animsa == falseText())
        return false;
    return std::nullopt;
}

} // namespace data
