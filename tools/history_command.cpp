// gecmis: the change history of a company as CSV, for a look without the program or for
// keeping it elsewhere.

#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "data/change_history.h"
#include "data/change_history_tables.h"
#include "data/number_format.h"
#include "data/open_database_file.h"
#include "data/process_formats.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace tool {

namespace {

// Shown on standard output for --help.
const QString help =
    u"Kullanım: depo-stok-yonetim gecmis KLASOR --firma KOD [--baslangic TARIH] "
    u"[--bitis TARIH]\n"
    u"           [--kullanici AD] [--cikti DOSYA.csv]\n\n"
    u"Firmanın değişiklik geçmişini (kim, ne zaman, hangi kaydı ekledi, değiştirdi ya da "
    u"sildi,\neski ve yeni değerleriyle) eskiden yeniye CSV olarak yazar: değişen her alan "
    u"bir satır.\n\n"
    u"  --firma KOD         firmanın kodu\n"
    u"  --baslangic TARIH   bu günden (gg.aa.yyyy) başlayarak\n"
    u"  --bitis TARIH       bu güne (gg.aa.yyyy) kadar, o gün dahil\n"
    u"  --kullanici AD      yalnız bu kullanıcının değişiklikleri\n"
    u"  --cikti DOSYA.csv   yazılacak dosya (verilmezse standart çıktı)\n"_s;

QDate dateOption(const CommandLine& line, const QString& name) {
    // An absent or blank option gives an invalid QDate, which means no bound on that side; any
    // other text that parseDate rejects is a usage error.
    const QString text = line.value(name).trimmed();
    if (text.isEmpty())
        return {};
    const QDate date = data::parseDate(text);
    if (!date.isValid())
        throw UsageError(u"--%1 bir tarih olmalı (gg.aa.yyyy): %2"_s.arg(name, text));
    return date;
}

QString csvField(const QString& text) {
    // Fields are separated by ';'. A field containing ';', '"', CR or LF is quoted with its quotes
    // doubled: a"b;c becomes "a""b;c".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    // Each line ends with CR LF, including the last one.
    return quoted.join(u';') + u"\r\n"_s;
}

} // namespace

int changeHistory(const QStringList& arguments) {
    const CommandLine line(
        arguments, {u"firma"_s, u"baslangic"_s, u"bitis"_s, u"kullanici"_s, u"cikti"_s}, {});
    if (line.helpRequested()) {
        printOut(help);
        return 0;
    }
    const QString folder = line.single(u"KLASOR"_s);
    const QString code = line.required(u"firma"_s);
    // The dates are checked before the database is opened, so a bad date fails without touching
    // the file.
    const QDate from = dateOption(line, u"baslangic"_s);
    const QDate to = dateOption(line, u"bitis"_s);

    db::Connection connection;
    data::openDatabaseFile(connection, companyDataFile(folder, code));
    db::Transaction transaction(connection);

    // Values in the company's own decimals.
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 2);
    {
        db::Statement settings(transaction,
                               u"select first 1 PARA_ONDALIK, MIKTAR_ONDALIK from TANIMLAR"_s);
        settings.open();
        if (settings.fetch()) {
            data::applyDecimalsSetting(money, settings.value(0));
            data::applyDecimalsSetting(quantity, settings.value(1));
        }
    }

    // "1 = 1" keeps the " and " join valid when no filter is given.
    QStringList where{u"1 = 1"_s};
    QVariantMap params;
    if (from.isValid()) {
        where << u"g.ZAMAN >= :BASLANGIC"_s;
        params.insert(u"BASLANGIC"_s, QDateTime(from, QTime(0, 0)));
    }
    if (to.isValid()) {
        where << u"g.ZAMAN < :BITIS"_s;
        // The end bound is exclusive at midnight of the following day, so "--bitis D" keeps every
        // change made during day D.
        params.insert(u"BITIS"_s, QDateTime(to.addDays(1), QTime(0, 0)));
    }
    if (!line.value(u"kullanici"_s).trimmed().isEmpty()) {
        where << u"upper(g.KULLANICI collate PXW_TURK) = upper(cast(:KULLANICI as "
                 "varchar(100) character set win1254) collate PXW_TURK)"_s;
        params.insert(u"KULLANICI"_s, line.value(u"kullanici"_s).trimmed());
    }
    db::Statement rows(transaction,
                       u"select g.ID, g.ZAMAN, g.KULLANICI, g.BILGISAYAR, g.KAYNAK, "
                       "g.PROGRAM_DISI, g.TABLO, g.KAYIT_ID, g.ANAHTAR, g.ISLEM_TURU, g.ALANLAR\n"
                       "from DEGISIKLIK_GECMISI g\n"
                       "where %1\norder by g.ID"_s.arg(where.join(u" and "_s)));
    // Parameters are bound by name, only for the filters that were added to the where clause.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        rows.bind(it.key(), it.value());
    rows.open();

    // The whole CSV, header first, is built in memory and written only after the query has
    // finished.
    QString text = csvLine({u"Zaman"_s, u"Kullanıcı"_s, u"Bilgisayar"_s, u"Kaynak"_s,
                            u"Kayıt Türü"_s, u"İşlem"_s, u"Evrak No / Kod / Ad"_s, u"Kayıt No"_s,
                            u"Alan"_s, u"Eski Değer"_s, u"Yeni Değer"_s});
    qint64 count = 0;
    while (rows.fetch()) {
        const QDateTime time = rows.value(1).toDateTime();
        // When PROGRAM_DISI is 1 the source reads "Program dışı", followed by ": KAYNAK" if KAYNAK
        // is not null; otherwise KAYNAK is shown as it is.
        const QString source =
            rows.value(5).toInt() == 1
                ? u"Program dışı"_s +
                      (rows.value(4).isNull() ? QString() : u": "_s + rows.value(4).toString())
                : rows.value(4).toString();
        const QStringList row{data::formatDate(time.date()) + u' ' + data::formatTime(time.time()),
                              rows.value(2).toString(),
                              rows.value(3).toString(),
                              source,
                              data::historyKindName(rows.value(6).toString()),
                              data::historyActionName(rows.value(9).toString()),
                              rows.value(8).toString(),
                              rows.value(7).toString()};
        // One line per changed column; an insertion is one line of its own.
        QList<data::HistoryColumnChange> changes =
            data::parseHistoryColumns(rows.value(10).toString());
        // A record with no column changes still gets one line, with empty column and value fields.
        if (changes.isEmpty())
            changes.append(data::HistoryColumnChange{});
        for (const data::HistoryColumnChange& change : changes) {
            text += csvLine(
                row + QStringList{
                          change.column,
                          data::formatHistoryValue(change.type, change.oldValue, money, quantity),
                          data::formatHistoryValue(change.type, change.newValue, money, quantity)});
            // count covers the data lines only, not the header.
            ++count;
        }
    }
    // The read-only transaction is committed before any output is written.
    transaction.commit();

    const QString output = line.value(u"cikti"_s);
    // Standard output gets the text without a byte order mark.
    if (output.isEmpty()) {
        printOut(text);
        return 0;
    }
    QSaveFile file(output);
    // A UTF-8 byte order mark comes first. QSaveFile replaces the target only when commit
    // succeeds, so if any step fails, an existing file of that name is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF") < 0 ||
        file.write(text.toUtf8()) < 0 || !file.commit())
        throw db::Error(u"\"%1\" dosyası yazılamadı: %2"_s.arg(output, file.errorString()));
    printError(u"%1 satır \"%2\" dosyasına yazıldı.\n"_s.arg(count).arg(output));
    return 0;
}

} // namespace tool
