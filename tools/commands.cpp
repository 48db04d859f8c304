/*
 * Implements the kur, firma-ekle, kullanici-ekle, ornek-veri and test-verisi commands, plus
 * helpers shared with other command files. Each command builds a CommandLine from the options it
 * declares, prints its help to standard output and returns 0 when help is asked. Otherwise it
 * takes the installation folder as the single positional, checks its options, calls into the data
 * layer and reports the outcome on standard error. Failures are thrown as UsageError or db::Error
 * rather than returned as codes. companyDataFile turns a company code into a data file path, and
 * companyCodes lists the codes in the master database.
 */
#include "commands.h"

#include "command_line.h"
#include "console.h"

#include "data/demo_data.h"
#include "data/installation.h"
#include "data/open_database_file.h"
#include "data/password_hash.h"
#include "data/paths.h"
#include "data/test_data.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tool {

QString folderHelp() {
    return u"KLASOR kurulum klasörüdür; veri tabanı klasörü KLASOR/Ayarlar/Db_Ayar.ini "
           u"dosyasından okunur.\n"_s;
}

QString companyDataFile(const QString& installationFolder, const QString& code) {
    // The database folder comes from the installation, the company is looked up by code in it, and
    // its DATA_YOL is turned into a path inside that folder.
    const QString databaseFolder = data::installedDatabaseFolder(installationFolder);
    const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, code);
    if (!company)
        throw db::Error(u"\"%1\" kodlu firma bulunamadı."_s.arg(code));
    if (company->dataYol.trimmed().isEmpty())
        throw db::Error(u"\"%1\" kodlu firmanın veri tabanı adı (DATA_YOL) boş."_s.arg(code));
    const QString path = data::companyDatabasePath(databaseFolder, company->dataYol);
    // The existence check is skipped when isServerPath reports a server path, because
    // QFileInfo::exists only looks at the local file system.
    if (!data::isServerPath(path) && !QFileInfo::exists(path))
        throw db::Error(u"\"%1\" kodlu firmanın veri dosyası bulunamadı: %2"_s.arg(
            code, QDir::toNativeSeparators(path)));
    return path;
}

QStringList companyCodes(const QString& databaseFolder) {
    db::Connection connection;
    data::openDatabaseFile(connection, data::masterDatabasePath(databaseFolder));
    db::Transaction transaction(connection);
    // Codes are read in ID order.
    db::Statement codes(transaction, u"select FIRMA_KODU from FIRMA_TANIM order by ID"_s);
    codes.open();
    QStringList found;
    // Blank codes are skipped and a repeated code is kept once, at its first position: rows "A",
    // "", "B", "A" give ["A", "B"].
    while (codes.fetch())
        if (const QString code = codes.value(0).toString();
            !code.trimmed().isEmpty() && !found.contains(code))
            found << code;
    return found;
}

int install(const QStringList& arguments) {
    // No options or switches are declared, so any "--" argument other than the help forms is
    // refused.
    const CommandLine line(arguments, {}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim kur KLASOR\n\n"
                 u"KLASOR içinde yeni bir kurulum hazırlar:\n"
                 u"  Ayarlar/Db_Ayar.ini     veri tabanı klasörünü gösteren ayar dosyası\n"
                 u"  Veri/FIRMA.FDB          firmaların ve kullanıcıların ana veri tabanı\n"
                 u"  Veri/Bos_Data/DATA.FDB  yeni firmaların kopyalandığı boş firma veri tabanı\n"
                 u"  Rapor/, Rapor/Barkod/   rapor ve etiket şablonları (programla gelenler "
                 u"yazılır;\n                          orada olan bir şablona dokunulmaz)\n\n"
                 u"Olmayan klasörler ve dosyalar oluşturulur; var olan dosyaların (harf "
                 u"büyüklüğü\nfarklı olsa da) üzerine asla yazılmaz. Yarıda kalan bir kurulum "
                 u"yeniden\nçalıştırılarak tamamlanır; üçü de varsa hiçbir şey yapılmaz.\n"_s);
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    data::createInstallation(folder);
    // The paths are computed again from the folder only to report them; the report goes to
    // standard error, so standard output stays empty.
    const data::InstallationPaths paths = data::InstallationPaths::of(folder);
    printError(u"Kurulum hazırlandı: %1\nVeri tabanı klasörü: %2\n"_s.arg(
        QDir::toNativeSeparators(paths.folder), QDir::toNativeSeparators(paths.database)));
    return 0;
}

int addCompany(const QStringList& arguments) {
    const CommandLine line(arguments, {u"kod"_s, u"unvan"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim firma-ekle KLASOR --kod KOD [--unvan UNVAN]\n\n"
                 u"Yeni bir firma tanımlar: boş firma veri tabanını (Bos_Data/DATA.FDB) "
                 u"yıl_saat_dakika_saniye\nadıyla (ör. 2025_09_05_07.FDB) veri tabanı "
                 u"klasörüne kopyalar ve firmayı bu veri tabanı\nadıyla kaydeder. Aynı adda "
                 u"bir dosya varsa _2, _3, ... eklenerek boş bir ad seçilir.\nVeri tabanı adı "
                 u"(DATA_YOL) standart çıktıya yazılır.\n\n"
                 u"  --kod KOD      firma kodu (girişte seçilen; boş olamaz, tekrar edemez)\n"
                 u"  --unvan UNVAN  firma ünvanı\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    // Both checks run before setProgramFolder and addCompany, so a missing folder or --kod fails
    // before anything is changed.
    const QString code = line.required(u"kod"_s);
    // The new company lists the label templates of this installation's report folder.
    data::setProgramFolder(folder);
    const QString dataYol =
        data::addCompany(data::installedDatabaseFolder(folder), code, line.value(u"unvan"_s));
    // Only DATA_YOL goes to standard output, so a script can capture it on its own.
    printOut(dataYol + u'\n');
    return 0;
}

int addUser(const QStringList& arguments) {
    const CommandLine line(arguments, {u"ad"_s, u"haklar"_s, u"firma"_s}, {u"yonetici"_s});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim kullanici-ekle KLASOR --ad AD [--yonetici]\n"
                 u"             [--haklar ekle,sil,degistir,incele] [--firma KOD]\n\n"
                 u"Yeni bir kullanıcı ekler. Şifre standart girişten bir satır olarak okunur "
                 u"ve özeti\n(Argon2id) saklanır; şifrenin kendisi hiçbir yere yazılmaz.\n\n"
                 u"  --ad AD        kullanıcı adı (girişte büyük/küçük harf ayrımıyla "
                 u"karşılaştırılır)\n"
                 u"  --yonetici     Yönetici hakkı: kullanıcılar, firmalar ve ayarlar "
                 u"ekranları\n"
                 u"  --haklar LISTE virgülle ayrılmış haklar: ekle, sil, degistir, incele\n"
                 u"  --firma KOD    kullanıcı yalnızca bu firmada çalışabilir (verilmezse "
                 u"tüm firmalarda)\n\n"
                 u"Örnek: echo 'gizli' | depo-stok-yonetim kullanici-ekle /opt/depo --ad "
                 u"ayse --haklar ekle,incele\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString name = line.required(u"ad"_s);

    data::UserRights rights;
    rights.yonetici = line.isSet(u"yonetici"_s);
    // For example "--haklar ekle, Incele,,sil" splits into "ekle", " Incele" and "sil" (the empty
    // entry is skipped); each entry is trimmed and lowercased, so all three rights are set. Any
    // right not named keeps the value it has in the default-constructed UserRights.
    const QStringList granted = line.value(u"haklar"_s).split(u',', Qt::SkipEmptyParts);
    for (const QString& raw : granted) {
        const QString right = raw.trimmed().toLower();
        if (right == u"ekle"_s)
            rights.ekle = true;
        else if (right == u"sil"_s)
            rights.sil = true;
        else if (right == u"degistir"_s || right == u"değiştir"_s)
            rights.degistir = true;
        else if (right == u"incele"_s)
            rights.incele = true;
        else
            throw UsageError(
                u"Bilinmeyen hak: %1 (ekle, sil, degistir, incele olabilir)"_s.arg(raw));
    }

    const QString databaseFolder = data::installedDatabaseFolder(folder);
    std::optional<qint64> companyId;
    // isSet is true even for "--firma=", and required then refuses the blank value, so an empty
    // --firma is an error rather than meaning every company.
    if (line.isSet(u"firma"_s)) {
        const QString code = line.required(u"firma"_s);
        const std::optional<data::CompanyEntry> company = data::findCompany(databaseFolder, code);
        if (!company)
            throw db::Error(u"\"%1\" kodlu firma bulunamadı."_s.arg(code));
        companyId = company->id;
    }

    QString password;
    // The password is read only after the options and the company have been checked. End of input
    // and an empty line get different messages.
    if (!readSecretLine(u"Şifre: "_s, password))
        throw db::Error(u"Şifre okunamadı: standart giriş boş."_s);
    if (password.isEmpty())
        throw db::Error(u"Şifre boş bırakılamaz."_s);
    const qint64 id =
        data::addUser(databaseFolder, name, data::hashPassword(password), rights, companyId);
    printError(u"\"%1\" kullanıcısı eklendi (numara %2).\n"_s.arg(name).arg(id));
    return 0;
}

int demoData(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim ornek-veri KLASOR --firma KOD\n\n"
                 u"Boş bir firmaya denemek için örnek veri yükler: depolar, tanım listeleri, "
                 u"ürün ve cari\ngrupları, birkaç yüz stok kartı (EAN-13 barkodlu, koli "
                 u"barkodlarıyla), tedarikçiler\nve müşteriler, giriş, çıkış ve transfer "
                 u"fişleri, genel ayarlar. Stok kartı ya da fiş\nolan bir firmaya "
                 u"yüklenmez.\n\n"
                 u"  --firma KOD    verinin yükleneceği firmanın kodu\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString code = line.required(u"firma"_s);
    // The demo lists the label templates of this installation's report folder.
    data::setProgramFolder(folder);
    // companyDataFile throws when the company or its file is missing, before fillDemoData is
    // called.
    data::fillDemoData(companyDataFile(folder, code));
    printError(u"\"%1\" firmasına örnek veri yüklendi.\n"_s.arg(code));
    return 0;
}

int testData(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s, u"stok"_s, u"satir"_s}, {});
    if (line.helpRequested()) {
        printOut(u"Kullanım: depo-stok-yonetim test-verisi KLASOR --firma KOD --stok N "
                 u"--satir M\n\n"
                 u"Bir firmaya performans denemeleri için büyük hacimli veri ekler: N stok "
                 u"kartı ve\ntoplam M fiş satırı içeren giriş, çıkış ve transfer fişleri "
                 u"(transferlerin giriş\nsatırları da sayılır). Hepsi tek işlemde yazılır: "
                 u"ya tamamı eklenir ya hiçbiri.\n\n"
                 u"  --firma KOD    verinin ekleneceği firmanın kodu\n"
                 u"  --stok N       eklenecek stok kartı sayısı (0: var olan kartlar "
                 u"kullanılır)\n"
                 u"  --satir M      eklenecek fiş satırı sayısı\n\n"_s +
                 folderHelp());
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString code = line.required(u"firma"_s);
    // Both counts go through required, so --stok and --satir are mandatory; zero is accepted for
    // either.
    const int stocks = line.count(u"stok"_s);
    const int lines = line.count(u"satir"_s);
    const QString path = companyDataFile(folder, code);

    // The timer covers only fillTestData, not the option checks or the path lookup.
    QElapsedTimer timer;
    timer.start();
    // Each progress call starts with a carriage return, so the same line on standard error is
    // overwritten.
    data::fillTestData(path, stocks, lines, [](qint64 written, qint64 total) {
        printError(u"\rSatır: %1 / %2"_s.arg(written).arg(total));
    });
    // This newline ends the overwritten progress line; it is written only when rows were
    // requested.
    if (lines > 0)
        printError(u"\n"_s);
    printError(u"\"%1\" firmasına %2 stok kartı ve %3 fiş satırı eklendi (%4 sn).\n"_s.arg(code)
                   .arg(stocks)
                   .arg(lines)
                   .arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}

} // namespace tool
