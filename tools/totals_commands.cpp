// bakiye-kontrol, bakiye-yenile and bakiye-topla: the running stock totals of a company
// checked against its document lines, set anew from them, and folded.

#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "data/company_schema_upgrade.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/stock_totals.h"
#include "db/connection.h"
#include "db/transaction.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace tool {

namespace {

// The companies named by --firma, or every company of the installation.
QStringList chosenCompanies(const QString& databaseFolder, const QString& code) {
    // An empty --firma value means every company code of the installation.
    return code.isEmpty() ? companyCodes(databaseFolder) : QStringList{code};
}

// A company's file opened as the program opens it: a file of an earlier version gets its
// totals first.
void openCompanyFile(db::Connection& connection, const QString& folder, const QString& code) {
    data::openDatabaseFile(connection, companyDataFile(folder, code));
    data::addMissingCompanyObjects(connection);
}

// A null key is printed as "-".
QString keyText(const QVariant& value) {
    return value.isNull() ? u"-"_s : value.toString();
}

// Turns milliseconds into seconds: 1530 ms gives 1.53, which the callers print with one decimal as
// 1.5.
double secondsSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

} // namespace

// Each company gets its own connection and transaction. Each difference goes to printOut, and each
// company's count and time go to printError. The counts are summed over all companies, and any
// difference at all makes the exit code 1.
int checkTotals(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim bakiye-kontrol KLASOR [--firma KOD]\n\n"
                 u"Firmanın stok bakiye toplamlarını (STOK_BAKIYE) fiş satırlarından yeniden "
                 u"toplanan\nmiktarlarla her stok, depo ve sarf yeri için karşılaştırır ve "
                 u"farkları yazar.\nFark bulunursa çıkış kodu 1'dir; düzeltmek için: "
                 u"bakiye-yenile.\n\n"
                 u"  --firma KOD    yalnızca bu firma (verilmezse bütün firmalar)\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    int differing = 0;
    for (const QString& code :
         chosenCompanies(data::installedDatabaseFolder(folder), line.value(u"firma"_s))) {
        db::Connection connection;
        openCompanyFile(connection, folder, code);
        db::Transaction transaction(connection);
        QElapsedTimer timer;
        timer.start();
        const std::vector<data::StockTotalsDifference> differences =
            data::compareStockTotals(transaction);
        for (const data::StockTotalsDifference& difference : differences)
            printOut(u"%1: stok %2, depo %3, sarf yeri %4: satırlar giriş %5 çıkış %6 (%7 "
                     u"satır), bakiye giriş %8 çıkış %9 (%10 satır)\n"_s.arg(code)
                         .arg(keyText(difference.stokId), keyText(difference.depoId),
                              keyText(difference.sarfId), difference.linesGiris,
                              difference.linesCikis)
                         .arg(difference.lineCount)
                         .arg(difference.totalsGiris, difference.totalsCikis)
                         .arg(difference.totalsLineCount));
        printError(u"\"%1\": %2 farklı bakiye (%3 sn).\n"_s.arg(code)
                       .arg(differences.size())
                       .arg(secondsSince(timer), 0, 'f', 1));
        differing += static_cast<int>(differences.size());
    }
    return differing == 0 ? 0 : 1;
}

// For each chosen company, rebuildStockTotals gets the connection itself rather than a transaction
// opened here. The time taken goes to printError. The function returns 0 unless a call throws.
int rebuildTotals(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim bakiye-yenile KLASOR [--firma KOD]\n\n"
                 u"Firmanın stok bakiye toplamlarını (STOK_BAKIYE) fiş satırlarından tek "
                 u"işlemde\nyeniden oluşturur. Veriler sunucudaysa programlar açıkken de "
                 u"çalıştırılabilir:\no sırada kaydedilen satırlar da doğru sayılır.\n\n"
                 u"  --firma KOD    yalnızca bu firma (verilmezse bütün firmalar)\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    for (const QString& code :
         chosenCompanies(data::installedDatabaseFolder(folder), line.value(u"firma"_s))) {
        db::Connection connection;
        openCompanyFile(connection, folder, code);
        QElapsedTimer timer;
        timer.start();
        data::rebuildStockTotals(connection);
        printError(u"\"%1\": stok bakiyeleri yeniden oluşturuldu (%2 sn).\n"_s.arg(code).arg(
            secondsSince(timer), 0, 'f', 1));
    }
    return 0;
}

// For each chosen company, consolidateStockTotals returns the number of keys whose total rows it
// merged. That count and the time go to printError, and the exit code is 0 unless a call throws.
int foldTotals(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim bakiye-topla KLASOR [--firma KOD]\n\n"
                 u"Firmanın stok bakiye toplamlarında (STOK_BAKIYE) her stok, depo ve sarf "
                 u"yerinin\nsatırlarını tek satırda birleştirir; program kapanırken de "
                 u"yapılır. Bakiyeler\ndeğişmez, yalnızca okunmaları hızlanır.\n\n"
                 u"  --firma KOD    yalnızca bu firma (verilmezse bütün firmalar)\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    for (const QString& code :
         chosenCompanies(data::installedDatabaseFolder(folder), line.value(u"firma"_s))) {
        db::Connection connection;
        openCompanyFile(connection, folder, code);
        QElapsedTimer timer;
        timer.start();
        const int keys = data::consolidateStockTotals(connection);
        printError(u"\"%1\": %2 anahtarın bakiye satırları birleştirildi (%3 sn).\n"_s.arg(code)
                       .arg(keys)
                       .arg(secondsSince(timer), 0, 'f', 1));
    }
    return 0;
}

} // namespace tool
