// Measures backup and restore of a large company through the embedded engine's service
// manager, as "Yedekle" and "Geri Yükle" run them: the backup with its header and size
// check, the restore into a new file, and the check of the restored database (every table
// read, the balances summed).
//
// depo-backup-bench DATA_FILE   a COPY of a generated company (100 000 cards, 2 000 000
//                               lines); the backup and the restored file go to a
//                               temporary folder and are removed at the end.

#include "backup/company_restore.h"
#include "backup/database_backup.h"
#include "backup/engine_shutdown.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: depo-backup-bench DATA_FILE (a copy)\n");
        return 2;
    }
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir folder;
    const QString backupFile = folder.filePath(QStringLiteral("bench.fbk"));
    const QString restored = folder.filePath(QStringLiteral("restored.FDB"));
    const backup::EngineShutdown shutdown;

    QElapsedTimer timer;
    timer.start();
    const backup::DatabaseBackup taken = backup::backupDatabase(source, backupFile);
    const double backupSeconds = static_cast<double>(timer.elapsed()) / 1000.0;

    timer.restart();
    backup::restoreDatabase(backupFile, restored);
    const double restoreSeconds = static_cast<double>(timer.elapsed()) / 1000.0;

    timer.restart();
    const backup::RestoredContents contents = backup::checkCompanyDatabase(restored);
    const double checkSeconds = static_cast<double>(timer.elapsed()) / 1000.0;

    std::printf("database   %.1f MB\n", static_cast<double>(QFileInfo(source).size()) / 1e6);
    std::printf("backup     %.1f s, %.1f MB written, verified %s\n", backupSeconds,
                static_cast<double>(taken.bytes) / 1e6, taken.verified ? "yes" : "no");
    std::printf("restore    %.1f s, %.1f MB database\n", restoreSeconds,
                static_cast<double>(QFileInfo(restored).size()) / 1e6);
    std::printf("check      %.1f s: %d tables, %lld rows, %lld balances, total %s\n", checkSeconds,
                contents.tables, static_cast<long long>(contents.rows),
                static_cast<long long>(contents.balances), qPrintable(contents.balanceTotal));
    return 0;
}
