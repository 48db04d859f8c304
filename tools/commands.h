#pragma once

#include <QStringList>

namespace tool {

// The commands of depo-stok-yonetim. Each takes the arguments after the command's name
// and returns the exit code; failures are thrown (db::Error, UsageError) and reported by
// main.
int install(const QStringList& arguments);    // kur
int addCompany(const QStringList& arguments); // firma-ekle
int addUser(const QStringList& arguments);    // kullanici-ekle
int demoData(const QStringList& arguments);   // ornek-veri
int testData(const QStringList& arguments);   // test-verisi
int pdf(const QStringList& arguments);        // pdf

// The spreadsheet imports (import_commands.cpp).
int importStock(const QStringList& arguments);    // stok-aktar
int importAccounts(const QStringList& arguments); // cari-aktar

// Backup and restore (backup_commands.cpp).
int backUp(const QStringList& arguments);  // yedekle
int restore(const QStringList& arguments); // geri-yukle

// The running stock totals checked and rebuilt (totals_commands.cpp).
int checkTotals(const QStringList& arguments);   // bakiye-kontrol
int rebuildTotals(const QStringList& arguments); // bakiye-yenile
int foldTotals(const QStringList& arguments);    // bakiye-topla

// The change history as CSV (history_command.cpp).
int changeHistory(const QStringList& arguments); // gecmis

// The company's data file, which must exist.
QString companyDataFile(const QString& installationFolder, const QString& code);
// The codes of every company of the installation's master database, in their order, each
// once.
QStringList companyCodes(const QString& databaseFolder);

// The closing lines of a command's help on its KLASOR.
QString folderHelp();

} // namespace tool
