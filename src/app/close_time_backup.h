#pragma once

class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace app {

// The automatic backup of the signed-in company when the program closes normally (see
// backup/automatic_backup.h: at most once a day, the newest N kept). It runs after the
// main window has gone, then closes both connections and lets the engine finish.
void takeCloseTimeBackup(TFrm_DataModule_Firma& master, TFrm_DataModule& company);

// Tells the user, after the sign-in, that the last automatic backup failed, and why. Shown
// once.
void reportFailedAutomaticBackup();

} // namespace app
