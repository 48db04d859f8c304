#pragma once

class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace app {

// The automatic backup of the signed-in company when the program closes normally (see
// backup/automatic_backup.h: at most once a day, the newest N kept), run after the main
// window has gone. True when the engine's backup service ran: the program must then end
// through endEngineWork().
bool takeCloseTimeBackup(TFrm_DataModule_Firma& master);

// Folds the running stock totals of the signed-in company (data/stock_totals.h) when the
// program closes normally, where it costs nobody; a failure is left for the next time.
void foldStockTotalsAtClose(TFrm_DataModule& company);

// Closes both connections and lets the engine finish its work before the process exits;
// nothing can use a database afterwards.
void endEngineWork(TFrm_DataModule_Firma& master, TFrm_DataModule& company);

// Tells the user, after the sign-in, that the last automatic backup failed, and why. Shown
// once.
void reportFailedAutomaticBackup();

} // namespace app
