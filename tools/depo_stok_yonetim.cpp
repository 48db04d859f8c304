// depo-stok-yonetim: sets up and administers a Depo Stok installation from the command
// line (installation folders and databases, companies, users, demo and test data,
// backups).

#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "data/session_identity.h"
#include "db/engine_messages.h"
#include "db/error.h"
#include "reports/model/report_error.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <exception>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Printed to standard error when no command or an unknown command is given, and to standard output
// when help is asked.
const QString usage =
    u"Kullanım: depo-stok-yonetim KOMUT KLASOR [SEÇENEKLER]\n\n"
    u"Depo Stok kurulumunu hazırlar ve yönetir.\n\n"
    u"Komutlar:\n"
    u"  kur KLASOR                 yeni bir kurulum hazırlar (klasörler, veri tabanları, "
    u"Db_Ayar.ini)\n"
    u"  firma-ekle KLASOR          yeni bir firma ve veri dosyasını ekler\n"
    u"  kullanici-ekle KLASOR      yeni bir kullanıcı ekler (şifre standart girişten "
    u"okunur)\n"
    u"  ornek-veri KLASOR          boş bir firmaya örnek veri yükler\n"
    u"  test-verisi KLASOR         bir firmaya büyük hacimli deneme verisi ekler\n"
    u"  stok-aktar KLASOR          bir çalışma kitabından stok kartları oluşturur ya da "
    u"günceller\n"
    u"  cari-aktar KLASOR          bir çalışma kitabından cari hesaplar oluşturur\n"
    u"  pdf KLASOR                 bir belge formunu ya da ürün durum raporunu PDF olarak "
    u"yazar\n"
    u"  yedekle KLASOR             firmaların ve ana veri tabanının yedeğini alır\n"
    u"  geri-yukle KLASOR          bir firma yedeğini yeni bir veri dosyasına geri yükler\n"
    u"  bakiye-kontrol KLASOR      stok bakiye toplamlarını fiş satırlarıyla karşılaştırır\n"
    u"  bakiye-yenile KLASOR       stok bakiye toplamlarını fiş satırlarından yeniden "
    u"oluşturur\n"
    u"  bakiye-topla KLASOR        stok bakiye toplamlarının satırlarını birleştirir\n"
    u"  gecmis KLASOR              firmanın değişiklik geçmişini CSV olarak yazar\n\n"
    u"KLASOR kurulum klasörüdür; veri tabanı klasörü KLASOR/Ayarlar/Db_Ayar.ini dosyasından "
    u"okunur.\n"
    u"Bir komutun ayrıntıları için: depo-stok-yonetim KOMUT --help\n"_s;

} // namespace

int main(int argc, char* argv[]) {
    // Forms are drawn with fonts, which need Qt's GUI side; without a display it draws
    // offscreen.
    const bool drawing = argc > 1 && qstrcmp(argv[1], "pdf") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Held through a pointer to the base class so that either application type lives until main
    // returns.
    const std::unique_ptr<QCoreApplication> application =
        drawing ? std::make_unique<QGuiApplication>(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    // mid(1) drops the program name.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        tool::printError(usage);
        // Exit code 2 marks a calling mistake, and 1 a failure while running, as in the handlers
        // below.
        return 2;
    }
    const QString command = arguments.takeFirst();
    // These help words are recognised only in place of a command; "-h" after a command is handled
    // by that command's CommandLine.
    if (command == u"--help"_s || command == u"-h"_s || command == u"yardim"_s ||
        command == u"yardım"_s) {
        tool::printOut(usage);
        return 0;
    }

    // Each handler receives only the arguments that follow the command name.
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {u"kur"_s, tool::install},
        {u"firma-ekle"_s, tool::addCompany},
        {u"kullanici-ekle"_s, tool::addUser},
        {u"ornek-veri"_s, tool::demoData},
        {u"test-verisi"_s, tool::testData},
        {u"stok-aktar"_s, tool::importStock},
        {u"cari-aktar"_s, tool::importAccounts},
        {u"pdf"_s, tool::pdf},
        {u"yedekle"_s, tool::backUp},
        {u"geri-yukle"_s, tool::restore},
        {u"bakiye-kontrol"_s, tool::checkTotals},
        {u"bakiye-yenile"_s, tool::rebuildTotals},
        {u"bakiye-topla"_s, tool::foldTotals},
        {u"gecmis"_s, tool::changeHistory},
    };
    const auto found = commands.find(command);
    if (found == commands.end()) {
        tool::printError(u"Bilinmeyen komut: %1\n\n"_s.arg(command) + usage);
        return 2;
    }
    try {
        // Changes the command makes are recorded in the history under its name.
        data::setToolSession(command);
        return found->second(arguments);
    } catch (const tool::UsageError& error) {
        tool::printError(u"Hata: %1\nAyrıntılar için: depo-stok-yonetim %2 --help\n"_s.arg(
            error.message(), command));
        return 2;
    } catch (const reports::ReportError& error) {
        tool::printError(u"Hata: %1\n"_s.arg(error.message()));
        return 1;
    } catch (const db::Error& error) {
        tool::printError(u"Hata: %1\n"_s.arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        // Anything not caught above is turned into a message by db::describeFailure.
        tool::printError(u"Hata: %1\n"_s.arg(db::describeFailure(error)));
        return 1;
    }
}
