#pragma once

#include "backup/company_backup.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace backup {

// The automatic backup taken when the program closes, kept in "Yedek.ini" of the settings
// folder, section OTOMATIK_YEDEK: ACIK ("True"/"False"), KLASOR (empty: "Yedek" beside the
// program) and SAKLA (how many backups of a company are kept). A missing file or key
// reads as the defaults below, so a new installation backs up without being asked.
struct AutomaticBackupSettings {
    bool on = true;
    QString folder; // empty: "Yedek" beside the program
    int keep = 7;
};

QString automaticBackupSettingsFile(const QString& settingsFolder);
AutomaticBackupSettings readAutomaticBackupSettings(const QString& settingsFolder);
// False when the file cannot be written.
bool writeAutomaticBackupSettings(const QString& settingsFolder,
                                  const AutomaticBackupSettings& settings);
// The folder the backups go to.
QString automaticBackupFolder(const AutomaticBackupSettings& settings,
                              const QString& programFolder);

enum class AutomaticBackupOutcome {
    Off,          // switched off
    AlreadyToday, // a backup of this company was taken today
    Done,
    Failed,
};

struct AutomaticBackupResult {
    AutomaticBackupOutcome outcome = AutomaticBackupOutcome::Off;
    QString message;     // the failure, in Turkish
    QStringList files;   // written
    QStringList deleted; // older backups removed to keep the newest ones
};

// Runs the automatic backup of company `code` at most once a day: into the chosen folder,
// then deletes the oldest backups of the company beyond the number to keep. A failure is
// written to Yedek.ini (section SON_HATA) so that the next start can report it; nothing
// is thrown.
AutomaticBackupResult runAutomaticBackup(const QString& settingsFolder,
                                         const QString& programFolder,
                                         const QString& databaseFolder, const QString& code,
                                         const QDateTime& now = QDateTime::currentDateTime(),
                                         const StageFunction& stage = {});

// The failure of the last automatic backup, as a message for the user, removed from
// Yedek.ini by reading it; none when the last one did not fail.
std::optional<QString> takeAutomaticBackupFailure(const QString& settingsFolder);

} // namespace backup
