// yedekle and geri-yukle: the program's backup and restore for scripts and cron, with the
// same files, checks and rules as the "Yedekle" and "Geri Yükle" screens.

#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "backup/backup_names.h"
#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "backup/engine_shutdown.h"
#include "backup/service_target.h"
#include "data/installation.h"
#include "data/paths.h"
#include "db/error.h"

#include <QDateTime>
#include <QDir>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tool {

namespace {

// Progress is drawn over one line of a terminal; a log file (cron) gets none of it.
void showProgress(const backup::Stage& stage) {
    // Checked once per process.
    static const bool terminal = isatty(fileno(stderr)) != 0;
    if (!terminal)
        return;
    // Three forms: with no table, the database name alone; with a known total, e.g. "db: 3 / 12
    // tablo (T)"; otherwise the count done so far. "\r" returns to the line's start and "\x1b[K"
    // clears the rest, so a shorter text leaves no tail.
    if (stage.progress.table.isEmpty())
        printError(u"\r%1\x1b[K"_s.arg(stage.database));
    else if (stage.progress.total > 0)
        printError(u"\r%1: %2 / %3 tablo (%4)\x1b[K"_s.arg(stage.database)
                       .arg(stage.progress.done)
                       .arg(stage.progress.total)
                       .arg(stage.progress.table));
    else
        printError(u"\r%1: %2 tablo (%3)\x1b[K"_s.arg(stage.database)
                       .arg(stage.progress.done)
                       .arg(stage.progress.table));
}

// A local path is resolved against the current directory, e.g. "yedek" becomes the working
// folder's yedek.
QString absoluteUnlessServer(const QString& databaseFolder, const QString& path) {
    // Through a server the path is one of the server's disk and is handed over as given.
    return data::isServerPath(databaseFolder) ? path : QDir(path).absolutePath();
}

} // namespace

int backUp(const QStringList& arguments) {
    // Held for the whole command, so it is destroyed on every return and on every exception.
    const backup::EngineShutdown shutdown;
    // firma, hedef and sakla take values; the second list, switches, is empty here.
    const CommandLine line(arguments, {u"firma"_s, u"hedef"_s, u"sakla"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim yedekle KLASOR [--firma KOD] --hedef KLASOR "
                 u"[--sakla N]\n\n"
                 u"Firmanın veri tabanını ve ana veri tabanını (FIRMA.FDB) Firebird'ün kendi "
                 u"yedekleme\nservisiyle, her biri ayrı bir dosyaya yedekler: "
                 u"KOD_YYYY-AA-GG_SS-DD-SS.fbk ve\nKOD_YYYY-AA-GG_SS-DD-SS_FIRMA.fbk. Yedek, "
                 u"program kullanılırken de alınabilir;\nkaydedilmemiş işler yedeğe girmez. "
                 u"Her dosyanın başlığı ve boyutu yazıldıktan\nsonra denetlenir.\n\n"
                 u"  --firma KOD    yedeklenecek firmanın kodu (verilmezse bütün firmalar)\n"
                 u"  --hedef KLASOR yedeklerin yazılacağı klasör (yoksa oluşturulur)\n"
                 u"  --sakla N      her firmanın en yeni N yedeği kalır, eskileri silinir\n\n"
                 u"Veri tabanı bir sunucudaysa (sunucu:yol) yedek dosyalarını sunucu yazar: "
                 u"--hedef\nsunucunun bilgisayarındaki bir klasör olmalı ve sunucunun "
                 u"kullanıcısı oraya\nyazabilmeli.\n\n"
                 u"KLASOR kurulum klasörüdür; veri tabanı klasörü KLASOR/Ayarlar/Db_Ayar.ini "
                 u"dosyasından\nokunur. Başarısız olursa çıkış kodu 0 değildir.\n"_s);
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString databaseFolder = data::installedDatabaseFolder(folder);
    const QString target = absoluteUnlessServer(databaseFolder, line.required(u"hedef"_s));
    // keep is -1 when --sakla is absent; given, it must be at least 1, so --sakla 0 is a usage
    // error.
    const int keep = line.isSet(u"sakla"_s) ? line.count(u"sakla"_s) : -1;
    if (line.isSet(u"sakla"_s) && keep < 1)
        throw UsageError(u"--sakla 1 ya da daha büyük olmalı."_s);
    // One named company, or every company found in the database folder.
    const QStringList codes =
        line.isSet(u"firma"_s) ? QStringList{line.value(u"firma"_s)} : companyCodes(databaseFolder);
    if (codes.isEmpty())
        throw db::Error(u"Kurulumda yedeklenecek firma yok."_s);

    // One time for the whole run, so every file it writes carries the same timestamp.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& code : codes) {
        const backup::CompanyBackup done =
            backup::backupCompany(databaseFolder, code, target, now, showProgress);
        // An empty stage has no table and no name, so this just clears the progress line before
        // the results go to standard output.
        showProgress({});
        // Each company gives two files, its own database and the master one; a file is checked
        // only where this machine can read it.
        for (const backup::DatabaseBackup& file : {done.company, done.master})
            printOut(u"%1\t%2 bayt%3\n"_s.arg(QDir::toNativeSeparators(file.file))
                         .arg(file.bytes)
                         .arg(file.verified ? u", denetlendi"_s
                                            : u", sunucunun diskinde (buradan denetlenemedi)"_s));
        // The files lie on this disk unless a server on another machine wrote them.
        const bool filesHere = !data::isServerPath(databaseFolder) ||
                               !data::localPartOfServerPath(databaseFolder).isEmpty();
        // Old backups are pruned only where their files can be seen; each deleted name goes to
        // standard error.
        if (keep > 0 && filesHere)
            for (const QString& name : backup::keepNewestBackups(target, code, keep))
                printError(u"Eski yedek silindi: %1\n"_s.arg(name));
    }
    // Failures leave as exceptions, so reaching here means every company was backed up.
    return 0;
}

int restore(const QStringList& arguments) {
    const backup::EngineShutdown shutdown;
    // firma and dosya take values; baska-firma is a switch.
    const CommandLine line(arguments, {u"firma"_s, u"dosya"_s}, {u"baska-firma"_s});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim geri-yukle KLASOR --firma KOD --dosya YEDEK "
                 u"[--baska-firma]\n\n"
                 u"Bir firma yedeğini (.fbk) şimdiki veri dosyasının yanında YENİ bir dosyaya "
                 u"geri\nyükler; şimdiki dosyanın üzerine asla yazmaz. Yeni veri tabanının bütün "
                 u"tabloları\nokunur ve bakiyeleri toplanır; ancak bu denetimden geçerse firmanın "
                 u"veri tabanı\nadı (DATA_YOL) yeni dosyayı gösterir ve eski dosya "
                 u"ADI_ESKI_TARİH.FDB adıyla\nsaklanır. Herhangi bir hatada firma olduğu gibi "
                 u"kalır ve çıkış kodu 0 değildir.\n\n"
                 u"  --firma KOD    geri yüklenecek firmanın kodu\n"
                 u"  --dosya YEDEK  firma yedeği (yedekle komutunun KOD_..._.fbk dosyası)\n"
                 u"  --baska-firma  yedek başka bir firmanın veri tabanından alınmışsa da geri "
                 u"yükler\n\n"
                 u"Firmanın veri tabanına başka bir bilgisayardan bağlı bir program varsa geri "
                 u"yükleme\nyapılmaz; o bilgisayarlar adlarıyla söylenir.\n\n"
                 u"Veri tabanı bir sunucudaysa yedek dosyasını sunucu okur: YEDEK sunucunun "
                 u"bilgisayarında\nbir dosya olmalı.\n\n"
                 u"KLASOR kurulum klasörüdür; veri tabanı klasörü KLASOR/Ayarlar/Db_Ayar.ini "
                 u"dosyasından\nokunur.\n"_s);
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString code = line.required(u"firma"_s);
    const QString databaseFolder = data::installedDatabaseFolder(folder);
    const QString file = absoluteUnlessServer(databaseFolder, line.required(u"dosya"_s));
    const bool otherCompany = line.isSet(u"baska-firma"_s);
    // Unless --baska-firma is given, a backup taken from another company's database stops the
    // command before anything is restored.
    if (!otherCompany) {
        if (const QString other = backup::otherDatabaseOfBackup(databaseFolder, code, file);
            !other.isEmpty())
            throw db::Error(
                u"Bu yedek başka bir firmanın veri tabanından alınmış: %1. Yine de "
                u"geri yüklemek için --baska-firma verin; firma değiştirilmedi."_s.arg(other));
    }
    // Any failure here throws, and the command ends with no success line.
    const backup::CompanyRestore done = backup::restoreCompany(
        databaseFolder, code, file, QDateTime::currentDateTime(), otherCompany, showProgress);
    showProgress({});
    printOut(u"\"%1\" firması geri yüklendi: %2 (%3 tablo, %4 satır, %5 bakiye, toplam %6)\n"_s
                 .arg(code, QDir::toNativeSeparators(done.newFile))
                 .arg(done.contents.tables)
                 .arg(done.contents.rows)
                 .arg(done.contents.balances)
                 .arg(done.contents.balanceTotal));
    // The old-file line is printed only when restoreCompany reports a kept file.
    if (!done.oldFileKeptAs.isEmpty())
        printOut(u"Eski veri dosyası: %1\n"_s.arg(QDir::toNativeSeparators(done.oldFileKeptAs)));
    return 0;
}

} // namespace tool
