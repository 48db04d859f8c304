/*
 * Runs the work done when the program closes normally: an automatic backup of the signed-in
 * company, the folding of its stock totals, and closing both connections before the engine is shut
 * down. It also reports a failed backup at the next sign-in. A true result from
 * takeCloseTimeBackup means endEngineWork must follow before the process exits.
 */
#include "app/close_time_backup.h"

#include "backup/automatic_backup.h"
#include "backup/backup_progress_panel.h"
#include "backup/engine_shutdown.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/settings_files.h"
#include "data/stock_totals.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/error.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace app {

bool takeCloseTimeBackup(TFrm_DataModule_Firma& master) {
    const db::Dataset& companies = master.Tbl_Firmalar;
    // Without an open, non-empty company table there is no company code to back up, so nothing
    // runs and the caller does not end the engine.
    if (!companies.isOpen() || companies.isEmpty())
        return false;
    const QString code = companies.text(u"FIRMA_KODU"_s);
    const backup::AutomaticBackupResult result =
        backup::runAutomaticBackup(data::settingsFolder(), data::programFolder(),
                                   data::readDatabaseFolder(data::settingsFolder()), code);
    // Failed counts here as well as Done, because in both cases the backup service was started.
    return result.outcome == backup::AutomaticBackupOutcome::Done ||
           result.outcome == backup::AutomaticBackupOutcome::Failed;
}

void foldStockTotalsAtClose(TFrm_DataModule& company) {
    if (!company.IBDatabase.isOpen())
        return;
    try {
        data::consolidateStockTotals(company.IBDatabase);
    } catch (const db::Error&) {
        // Only the readers' speed depends on it: the next close folds what is left.
    }
}

void endEngineWork(TFrm_DataModule_Firma& master, TFrm_DataModule& company) {
    // The company connection is closed before the master one, and both are closed before the
    // engine shuts down.
    company.IBDatabase.close();
    master.IBDatabase.close();
    backup::shutDownEngine();
}

void reportFailedAutomaticBackup() {
    if (const std::optional<QString> failure =
            backup::takeAutomaticBackupFailure(data::settingsFolder()))
        data::showMessage(
            {u"Uyarı"_s, *failure, data::MessageIcon::Warning, data::MessageButtons::Ok});
}

} // namespace app
