/*
 * Reads and writes the automatic backup settings in Yedek.ini and runs the backup when the program
 * closes. runAutomaticBackup reads the settings, skips when the backup is off or one was already
 * taken today, backs up the company and master files, trims old backups and prunes history. A
 * failure is stored in the SON_HATA section. takeAutomaticBackupFailure later turns it into a
 * message and clears the section.
 */
#include "backup/automatic_backup.h"

#include "backup/backup_names.h"
#include "backup/company_backup.h"
#include "data/change_history.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "db/engine_messages.h"
#include "db/error.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace backup {

namespace {

const QString settingsSection = u"OTOMATIK_YEDEK"_s;
const QString failureSection = u"SON_HATA"_s;

// Overwrites the previous failure, so only the latest one is kept.
void recordFailure(const QString& settingsFolder, const QString& code, const QDateTime& now,
                   const QString& message) {
    data::IniFile file(automaticBackupSettingsFile(settingsFolder));
    file.writeString(failureSection, u"ZAMAN"_s, now.toString(u"dd.MM.yyyy HH:mm:ss"_s));
    file.writeString(failureSection, u"FIRMA"_s, code);
    file.writeString(failureSection, u"MESAJ"_s, message);
    file.save();
}

} // namespace

QString automaticBackupSettingsFile(const QString& settingsFolder) {
    return data::joinPath(settingsFolder, u"Yedek.ini"_s);
}

AutomaticBackupSettings readAutomaticBackupSettings(const QString& settingsFolder) {
    const data::IniFile file(automaticBackupSettingsFile(settingsFolder));
    AutomaticBackupSettings settings;
    // Only the exact text "False" turns the backup off: "false", "0" or an empty value all read as
    // on.
    settings.on = file.readString(settingsSection, u"ACIK"_s, u"True"_s) != u"False"_s;
    settings.folder = file.readString(settingsSection, u"KLASOR"_s).trimmed();
    bool ok = false;
    // A non-number or a count below 1 keeps the default of 7: "0" and "abc" both give 7.
    const int keep = file.readString(settingsSection, u"SAKLA"_s).toInt(&ok);
    if (ok && keep >= 1)
        settings.keep = keep;
    return settings;
}

bool writeAutomaticBackupSettings(const QString& settingsFolder,
                                  const AutomaticBackupSettings& settings) {
    data::IniFile file(automaticBackupSettingsFile(settingsFolder));
    file.writeString(settingsSection, u"ACIK"_s, settings.on ? u"True"_s : u"False"_s);
    file.writeString(settingsSection, u"KLASOR"_s, settings.folder);
    // Writes at least 1, so a count of 0 is stored as 1 and reads back the same.
    file.writeString(settingsSection, u"SAKLA"_s, QString::number(std::max(settings.keep, 1)));
    return file.save();
}

QString automaticBackupFolder(const AutomaticBackupSettings& settings,
                              const QString& programFolder) {
    return settings.folder.isEmpty() ? data::joinPath(programFolder, u"Yedek"_s) : settings.folder;
}

AutomaticBackupResult runAutomaticBackup(const QString& settingsFolder,
                                         const QString& programFolder,
                                         const QString& databaseFolder, const QString& code,
                                         const QDateTime& now, const StageFunction& stage) {
    const AutomaticBackupSettings settings = readAutomaticBackupSettings(settingsFolder);
    AutomaticBackupResult result;
    if (!settings.on)
        return result;
    const QString folder = automaticBackupFolder(settings, programFolder);
    // The day check comes first, so a second close on the same day writes nothing.
    if (hasBackupOfDay(folder, code, now)) {
        result.outcome = AutomaticBackupOutcome::AlreadyToday;
        return result;
    }
    try {
        const CompanyBackup done = backupCompany(databaseFolder, code, folder, now, stage);
        result.files << done.company.file << done.master.file;
        // Trimming runs after the new backup exists, so the new backup counts toward the number
        // kept: with a keep of 7, it and the six newest older ones stay.
        result.deleted = keepNewestBackups(folder, code, settings.keep);
        result.outcome = AutomaticBackupOutcome::Done;
        // History past its keeping time goes only now that it is in a backup.
        data::pruneHistoryAfterBackup(companyFilePath(databaseFolder, code), now);
    } catch (const std::exception& failure) {
        // Catches anything derived from std::exception, so the outcome, the message and the record
        // in Yedek.ini all carry the same text.
        result.outcome = AutomaticBackupOutcome::Failed;
        result.message = db::describeFailure(failure);
        recordFailure(settingsFolder, code, now, result.message);
    }
    return result;
}

std::optional<QString> takeAutomaticBackupFailure(const QString& settingsFolder) {
    data::IniFile file(automaticBackupSettingsFile(settingsFolder));
    const QString message = file.readString(failureSection, u"MESAJ"_s);
    if (message.isEmpty())
        return std::nullopt;
    const QString text =
        u"Programın son kapanışında (%1) \"%2\" firmasının otomatik yedeği alınamadı:\n\n%3"_s.arg(
            file.readString(failureSection, u"ZAMAN"_s),
            file.readString(failureSection, u"FIRMA"_s), message);
    // The failure is cleared by writing empty strings, so the next call reads an empty MESAJ and
    // returns none. If the save fails, the same message comes back at the next start.
    for (const QString& key : {u"ZAMAN"_s, u"FIRMA"_s, u"MESAJ"_s})
        file.writeString(failureSection, key, QString());
    file.save();
    return text;
}

} // namespace backup
