/*
 * Turns Firebird engine status codes, backup and restore service output lines, and C++ exceptions
 * into Turkish messages for users. The code-to-text table is built once, on first use, and its
 * order decides which message wins when a status vector holds several known codes.
 * turkishEngineMessage scans that table. turkishBackupEngineLine recognises the lines where the
 * backup service waits for another volume. describeFailure and withDetails produce the final text,
 * with the technical detail placed after the user text.
 */
#include "db/engine_messages.h"

#include "db/error.h"

#include <algorithm>
#include <new>

#include <ibase.h>
#include <iberror.h>

namespace db {

namespace {

// Shared by the disk-space code in the table and by the backup-line matcher, so both give the same
// wording.
QString diskFullText() {
    return QStringLiteral("Yedeğin yazıldığı diskte boş yer kalmadı; yedek alınamadı ve yarım "
                          "dosya silindi. Yedek klasörünün bulunduğu diskte yer açın ya da "
                          "yedeği başka bir diske alın ve yeniden deneyin.");
}

QString cutBackupText() {
    return QStringLiteral("Yedek dosyası eksik ya da bozuk: dosyanın sonu yok. Yedek alınırken "
                          "yarıda kesilmiş ya da eksik kopyalanmış olabilir; başka bir yedek "
                          "seçin.");
}

std::vector<EngineMessage> buildTable() {
    // Texts that several engine codes share are built once and reused in the table below.
    const QString changedMeanwhile = QStringLiteral(
        "Bu kaydı başka bir kullanıcı siz düzenlerken değiştirdi ya da şu anda değiştiriyor. "
        "Değişikliğiniz kaydedilmedi. Kaydı kapatıp yeniden açın (ya da F5 ile yenileyin) ve "
        "değişikliğinizi yeniden yapın.");
    const QString beingEdited =
        QStringLiteral("Bu kayıt şu anda başka bir kullanıcı tarafından düzenleniyor. Onun işini "
                       "bitirmesini bekleyip yeniden deneyin.");
    const QString readOnly = QStringLiteral(
        "Veri tabanı yalnızca okunabilir durumda; değişiklik kaydedilemez. Veri tabanı "
        "dosyasının yazma iznini ya da salt okunur kipini yöneticinize düzelttirin.");
    const QString noServer = QStringLiteral(
        "Veri tabanı sunucusuna bağlanılamadı. Sunucu bilgisayarının açık, Firebird "
        "sunucusunun çalışır ve Db_Ayar.ini dosyasındaki sunucu adının doğru olduğunu "
        "denetleyin.");
    const QString damaged = QStringLiteral(
        "Veri tabanı dosyası bozulmuş. Başka işlem yapmadan veri tabanını yedeğinden geri "
        "yükleyin ya da yöneticinize onartın.");
    const QString repeated =
        QStringLiteral("Aynı değerde bir kayıt zaten var; bu alanın değeri tekrar edemez. "
                       "Değeri değiştirip yeniden kaydedin.");
    // Order is priority: turkishEngineMessage returns the first entry whose code appears anywhere
    // in the status codes. Moving entries changes which text wins for a mixed status.
    return {
        {isc_update_conflict, changedMeanwhile},
        {isc_concurrent_transaction, changedMeanwhile},
        {isc_lock_conflict, beingEdited},
        {isc_deadlock, beingEdited},
        {isc_string_truncation,
         QStringLiteral("Yazılan metin, alanın alabileceğinden uzun: alan en çok %1 karakter "
                        "alır, yazılan %2 karakter. Metni kısaltıp yeniden kaydedin.")},
        {isc_read_only_database, readOnly},
        {isc_read_only_trans, readOnly},
        {isc_login,
         QStringLiteral("Veri tabanı sunucusu kullanıcı adını ya da şifreyi kabul etmedi. "
                        "Giriş ekranındaki \"Sunucu Bağlantısı\" düğmesinden sunucunun "
                        "kullanıcı adını ve şifresini girin.")},
        {isc_conn_lost,
         QStringLiteral("Veri tabanı sunucusuyla bağlantı koptu; son değişiklik kaydedilmemiş "
                        "olabilir. Ağ bağlantısını denetleyip programı yeniden başlatın.")},
        {isc_net_connect_err, noServer},
        {isc_network_error, noServer},
        {isc_bad_db_format,
         QStringLiteral("Dosya bir veri tabanı değil ya da bozuk. Veri tabanını yedeğinden geri "
                        "yükleyin ya da yöneticinize onartın.")},
        {isc_db_corrupt, damaged},
        {isc_badpage, damaged},
        {isc_bad_checksum, damaged},
        {isc_io_error,
         QStringLiteral("Veri tabanı dosyası açılamadı ya da okunup yazılamadı: dosya yok, "
                        "yeri yanlış ya da erişim izni yok. Db_Ayar.ini dosyasındaki veri "
                        "tabanı yolunu ve dosyanın izinlerini denetleyin.")},
        {isc_unique_key_violation, repeated},
        {isc_no_dup, repeated},
        {isc_foreign_key,
         QStringLiteral("Bu kayıt başka kayıtlarda kullanıldığı için silinemez ya da "
                        "değiştirilemez. Önce onu kullanan kayıtları değiştirin.")},
        {isc_no_priv, QStringLiteral("Veri tabanı kullanıcısının bu işlem için yetkisi yok. Sunucu "
                                     "bağlantısında yetkili bir kullanıcı kullanın.")},
        {isc_shutdown, QStringLiteral("Veri tabanı bakım için kapatılmış. Yöneticiniz açtıktan "
                                      "sonra yeniden deneyin.")},
        {isc_att_shutdown, QStringLiteral("Veri tabanı bağlantısı sunucu tarafından kapatıldı. "
                                          "Programı yeniden başlatın.")},
        {isc_gbak_disk_space_ex, diskFullText()},
        {isc_exception_integer_overflow,
         QStringLiteral("Bir toplam ya da hesap, veri tabanının sayı alanına sığmayacak kadar "
                        "büyüdü (tam sayı taşması). Girilmiş miktar ya da fiyatlardan biri "
                        "hatalı olabilir: çok büyük değerleri düzeltip yeniden deneyin.")},
        {isc_virmemexh,
         QStringLiteral("Veri tabanı sunucusunun belleği yetmedi. İsteği küçültüp (daha az "
                        "kayıt) yeniden deneyin.")},
    };
}

} // namespace

const std::vector<EngineMessage>& engineMessages() {
    // The table is built on the first call; C++ guarantees that a function-local static is
    // initialised only once, even with concurrent first calls.
    static const std::vector<EngineMessage> table = buildTable();
    return table;
}

QString turkishEngineMessage(const std::vector<long>& codes, const std::vector<long>& numbers) {
    // Returns an empty string when no code is known, so a caller can tell that there is no Turkish
    // text and fall back to the engine's own message.
    for (const EngineMessage& message : engineMessages()) {
        if (std::find(codes.begin(), codes.end(), message.code) == codes.end())
            continue;
        // For truncation, %1 is the allowed length and %2 the length written; they are the last
        // two numbers in the status. For example, numbers ending 5, 9 say at most 5 characters, 9
        // written.
        if (message.code == isc_string_truncation) {
            // The engine adds the allowed and actual length ("expected length 5, actual
            // 9") when it knows them.
            if (std::find(codes.begin(), codes.end(), isc_trunc_limits) != codes.end() &&
                numbers.size() >= 2)
                return message.text.arg(numbers.at(numbers.size() - 2))
                    .arg(numbers.at(numbers.size() - 1));
            // Without the limits code or two numbers, a version of the text without lengths is
            // used, so no placeholder is shown.
            return QStringLiteral("Yazılan metin, alanın alabileceğinden uzun. Metni kısaltıp "
                                  "yeniden kaydedin.");
        }
        return message.text;
    }
    return {};
}

QString turkishBackupEngineLine(const QString& line, bool restoring) {
    // When the disk fills up, the engine asks for a next volume to go on with; when a
    // backup ends early, the restore asks for the volume that would follow. No one answers
    // a service's question, so either ends the work.
    if (line.contains(QStringLiteral("free disk space exhausted"), Qt::CaseInsensitive))
        return diskFullText();
    // These two checks match case exactly, unlike the disk-space check above. The same prompt
    // means a cut backup file when restoring and a full disk when backing up.
    if (line.contains(QStringLiteral("Press return to reopen")) ||
        line.contains(QStringLiteral("Done with volume")))
        return restoring ? cutBackupText() : diskFullText();
    // An empty result means the line is not one of these prompts.
    return {};
}

QString withDetails(const QString& text, const QString& details) {
    // An empty details string gives the text unchanged, with no empty "Ayrıntılar" heading.
    if (details.isEmpty())
        return text;
    return text + QStringLiteral("\n\nAyrıntılar:\n") + details;
}

QString describeFailure(const std::exception& failure) {
    // An Error's message is returned as it stands, with nothing added to it.
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->message();
    // For an allocation failure, the Turkish text comes first and the library's own what() text
    // becomes the details.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return withDetails(QStringLiteral("Bellek yetmedi: istenen iş bu bilgisayarın "
                                          "belleğine sığmıyor. Daha küçük bir sayı ya da daha "
                                          "az kayıt ile yeniden deneyin."),
                           QString::fromLocal8Bit(failure.what()));
    // Any other exception shows only its what() text, decoded from the local 8-bit encoding.
    return QString::fromLocal8Bit(failure.what());
}

} // namespace db
