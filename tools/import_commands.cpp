// stok-aktar and cari-aktar: the spreadsheet imports of the program's screens, for price
// lists that arrive every week, with the same code, rules and all-or-nothing transaction.

#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "data/company_schema_upgrade.h"
#include "data/open_database_file.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "import/card_import.h"
#include "import/workbook.h"

using namespace Qt::StringLiterals;

namespace tool {

namespace {

// Describes one spreadsheet import command: what it is called, which tables it uses, which fields
// it offers and which import function it runs. fields is a reference, so the list it names must
// outlive the struct.
struct ImportCommand {
    QString name;       // stok-aktar
    QString table;      // STOK
    QString groupTable; // STOK_GRUP
    const std::vector<import::ImportField>& fields;
    // Decides both whether runImport accepts the --kod-kontrol switch and which wording help uses
    // (stock cards or accounts).
    bool codeCheck;
    import::ImportResult (*run)(db::Transaction&, import::Worksheet&, const import::ImportSettings&,
                                const import::ImportProgress&);
};

// Builds the usage text for one command; the closing list shows the column name of each entry in
// command.fields.
QString help(const ImportCommand& command) {
    QString text =
        u"Kullanım: depo-stok-yonetim %1 KLASOR --firma KOD --dosya DOSYA --ilk N --son M%2\n"
        u"           [--grup \"GRUP ADI\"] --kolon ALAN=NO [--kolon ALAN=NO ...]\n\n"_s.arg(
            command.name, command.codeCheck ? u" [--kod-kontrol]"_s : QString());
    text += command.codeCheck
                ? u"Bir çalışma kitabının (.xlsx, .xls, .ods, .csv) ilk sayfasındaki N'den M'ye "
                  u"kadar\nher satırdan bir stok kartı oluşturur; --kod-kontrol ile kodu var olan "
                  u"kartı günceller.\n"_s
                : u"Bir çalışma kitabının (.xlsx, .xls, .ods, .csv) ilk sayfasındaki N'den M'ye "
                  u"kadar\nher satırdan bir cari hesap oluşturur.\n"_s;
    text += u"Hepsi tek işlemde yazılır: bir satır yazılamazsa hiçbiri yazılmaz ve hata satırı "
            u"ve\nkolonu söyler. Oluşturulan ve güncellenen kayıt sayıları standart çıktıya "
            u"yazılır.\n\n"
            u"  --firma KOD       aktarımın yapılacağı firmanın kodu\n"
            u"  --dosya DOSYA     okunacak çalışma kitabı\n"
            u"  --ilk N, --son M  okunacak ilk ve son satır (ikisi de dahil)\n"
            u"  --grup AD         yeni kayıtların grubu (verilmezse grupsuz)\n"
            u"  --kolon ALAN=NO   ALAN sütununun kitaptaki kolon numarası (1: A) ya da harfi\n"_s;
    if (command.codeCheck)
        text += u"  --kod-kontrol     STOK_KODU aynı olan kartı günceller\n"_s;
    text += u"\nAlanlar:"_s;
    for (const import::ImportField& field : command.fields)
        text += u' ' + field.column;
    return text + u"\n"_s;
}

// A column given as a number ("11") or as letters ("K").
int columnNumber(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number;
    int column = 0;
    for (const QChar c : text.trimmed().toUpper()) {
        // Any character outside A–Z, or a running value already past 16384, yields 0. columnMap
        // reports that as invalid, and the check stops long strings from overflowing the
        // multiplication.
        if (c < u'A' || c > u'Z' || column > 16384)
            return 0;
        // Base 26 with A = 1: "K" gives 11, and "AB" gives 1*26+2 = 28.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

// Returns one column per entry in command.fields, in the same order. A field that no --kolon names
// stays -1, and a field named twice keeps the last column given.
std::vector<int> columnMap(const CommandLine& line, const ImportCommand& command) {
    std::vector<int> columns(command.fields.size(), -1);
    const QStringList given = line.values(u"kolon"_s);
    if (given.isEmpty())
        throw UsageError(u"En az bir --kolon ALAN=NO gerekli."_s);
    for (const QString& each : given) {
        const qsizetype equals = each.indexOf(u'=');
        const QString field = each.left(equals).trimmed();
        // Without '=', indexOf returns -1, and "=5" has an empty field name; equals > 0 turns both
        // into an unknown field.
        const int index = equals > 0 ? import::fieldIndex(command.fields, field) : -1;
        if (index < 0)
            throw UsageError(u"Bilinmeyen alan: %1 (alanlar için --help)"_s.arg(each));
        const int column = columnNumber(each.mid(equals + 1));
        // 16384 is the upper bound enforced both here and inside columnNumber's loop.
        if (column < 1 || column > 16384)
            throw UsageError(u"%1 alanının kolonu geçersiz: %2"_s.arg(field, each.mid(equals + 1)));
        columns[static_cast<std::size_t>(index)] = column;
    }
    return columns;
}

// Rejects any --ilk or --son value below 1.
int positiveRow(const CommandLine& line, const QString& name) {
    const int row = line.count(name);
    if (row < 1)
        throw UsageError(u"--%1 1 ya da daha büyük olmalı."_s.arg(name));
    return row;
}

// An empty name means no group (nullopt). Otherwise the name must match exactly one row of
// groupTable, or a db::Error is thrown. The lookup runs inside the import's transaction.
std::optional<qint64> groupByName(db::Transaction& transaction, const QString& groupTable,
                                  const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    db::Statement groups(transaction,
                         u"select PR_ID from %1 where PR_NAME = :AD"_s.arg(groupTable));
    groups.bind(u"AD"_s, name);
    groups.open();
    std::optional<qint64> found;
    int count = 0;
    // All matching rows are fetched instead of stopping at the first, so duplicates can be
    // reported with their count.
    while (groups.fetch()) {
        found = groups.value(0).toLongLong();
        ++count;
    }
    if (count == 0)
        throw db::Error(u"\"%1\" adlı grup bulunamadı."_s.arg(name));
    if (count > 1)
        throw db::Error(u"\"%1\" adında %2 grup var; grup adı tek olmalı."_s.arg(name).arg(count));
    return found;
}

// Every argument is checked before any file is opened. The workbook opens before the database, so
// an unreadable spreadsheet fails before the database is touched. The group lookup and the import
// then share one transaction, and any throw leaves runImport without printing counts.
int runImport(const QStringList& arguments, const ImportCommand& command) {
    QStringList switches;
    // --kod-kontrol is known only to commands with codeCheck, so cari-aktar treats it as an
    // unknown switch.
    if (command.codeCheck)
        switches << u"kod-kontrol"_s;
    const CommandLine line(arguments, {u"firma"_s, u"dosya"_s, u"ilk"_s, u"son"_s, u"grup"_s},
                           switches, {u"kolon"_s});
    if (line.helpRequested()) {
        printOut(help(command));
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString code = line.required(u"firma"_s);
    const QString file = line.required(u"dosya"_s);
    import::ImportSettings settings;
    settings.firstRow = positiveRow(line, u"ilk"_s);
    settings.lastRow = positiveRow(line, u"son"_s);
    settings.checkCode = line.isSet(u"kod-kontrol"_s);
    settings.columns = columnMap(line, command);

    const std::unique_ptr<import::Workbook> book = import::Workbook::open(file);
    db::Connection connection;
    data::openDatabaseFile(connection, companyDataFile(folder, code));
    // A file of an earlier version gets the import lock's table, as the program adds it.
    data::addMissingCompanyObjects(connection);
    db::Transaction transaction(connection);
    // Resolved inside the same transaction the import writes in.
    settings.groupId = groupByName(transaction, command.groupTable, line.value(u"grup"_s));
    const import::ImportResult result =
        command.run(transaction, book->firstWorksheet(), settings, {});
    // The list of emptied cells gets its own line only when it is non-empty.
    printOut(
        u"%1 kayıt oluşturuldu, %2 kayıt güncellendi.\n"_s.arg(result.created).arg(result.updated) +
        (result.emptiedCells.isEmpty() ? QString() : result.emptiedCells + u'\n'));
    return 0;
}

} // namespace

int importStock(const QStringList& arguments) {
    return runImport(arguments, {u"stok-aktar"_s, u"STOK"_s, u"STOK_GRUP"_s, import::stockFields(),
                                 true, &import::importStockCards});
}

int importAccounts(const QStringList& arguments) {
    return runImport(arguments, {u"cari-aktar"_s, u"CARI"_s, u"CARI_GRUP"_s,
                                 import::accountFields(), false, &import::importAccounts});
}

} // namespace tool
