/*
 * Fills an empty company database with a demo catalogue, definition lists, warehouses, accounts
 * and a history of stock documents, all inside one transaction that is committed at the end.
 * fillDemoData opens the file, refuses a company that already has stock cards or documents, and
 * removes the default settings and main warehouse. It then runs DemoBuilder::build, which writes
 * lists, warehouses, accounts, stock cards and documents in that order, because each step uses ids
 * kept by the ones before it. RowWriter draws every key from the table's GEN_<table>_ID generator.
 * DemoBuilder keeps per-stock, per-warehouse balances and lots in memory, so sales, transfers and
 * counts only take what the earlier documents put there.
 */
#include "data/demo_data.h"

#include "data/document_settings.h"
#include "data/ean13_check_digit.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace data {

namespace {

// ---------------------------------------------------------------------------------------
// The catalogue

struct Family {
    const char16_t* name;
    const char16_t* unit;
    // Each variant becomes its own stock cards, one per brand chosen in writeStocks; the variant's
    // index also raises the purchase price by 80% per step.
    std::vector<const char16_t*> variants;
    double price; // purchase price of the first variant of the first brand
    // A box of 12 or more that divides by 6 also gets a "Paket" barcode of 6 pieces (see
    // writeStock).
    int box;      // pieces in a box ("Koli" barcode); 0: sold loose
};

// The values index brandsOf()'s table in this order. Food also adds the storage note and Hardware
// the MODEL column to a card, and Stationery cards are the ones taken for internal use.
enum BrandSet { Food, Cleaning, Stationery, Hardware };

// A stock group under its TopGroup. codePrefix starts each card's STOK_CODU-style code
// "PREFIX-001", kdv goes into the card's KDV column, and a cold group's cards are received into
// the cold store with lot and expiry tracking.
struct Group {
    const char16_t* name;
    const char16_t* codePrefix;
    BrandSet brands;
    int kdv;
    bool cold; // kept in the cold store
    std::vector<Family> families;
};

// Written as a STOK_GRUP row with PR_PARENT -1, its groups as children of it.
struct TopGroup {
    const char16_t* name;
    std::vector<Group> groups;
};

// Built once on first call. The order of groups, families and variants fixes the card numbers,
// shelf rotation and barcode serials, so reordering entries changes which cards end below their
// minimum or are never received.
const std::vector<TopGroup>& catalogue() {
    // Only "Süt Ürünleri" has cold set, so it is the one group stocked in the cold store.
    static const std::vector<TopGroup> groups{
        {u"Gıda",
         {{u"İçecekler",
           u"ICK",
           Food,
           10,
           false,
           {{u"Doğal Kaynak Suyu", u"Adet", {u"0,5 L", u"1,5 L", u"5 L"}, 4.50, 12},
            {u"Maden Suyu", u"Adet", {u"200 ml"}, 6.00, 24},
            {u"Meyve Suyu", u"Adet", {u"Vişne 1 L", u"Şeftali 1 L", u"Kayısı 1 L"}, 32.00, 12},
            {u"Gazoz", u"Adet", {u"250 ml", u"1 L"}, 12.00, 24},
            {u"Ayran", u"Adet", {u"200 ml", u"1 L"}, 8.50, 20},
            {u"Siyah Çay", u"Paket", {u"500 g", u"1 kg"}, 95.00, 12},
            {u"Türk Kahvesi", u"Paket", {u"100 g", u"250 g"}, 55.00, 24}}},
          {u"Temel Gıda",
           u"TGD",
           Food,
           1,
           false,
           {{u"Baldo Pirinç", u"Paket", {u"1 kg", u"2,5 kg"}, 65.00, 10},
            {u"Kırmızı Mercimek", u"Paket", {u"1 kg"}, 48.00, 10},
            {u"Kuru Fasulye", u"Paket", {u"1 kg"}, 70.00, 10},
            {u"Pilavlık Bulgur", u"Paket", {u"1 kg", u"2,5 kg"}, 30.00, 10},
            {u"Buğday Unu", u"Paket", {u"1 kg", u"5 kg"}, 22.00, 10},
            {u"Toz Şeker", u"Paket", {u"1 kg", u"5 kg"}, 35.00, 10},
            {u"Ayçiçek Yağı", u"Adet", {u"1 L", u"5 L"}, 60.00, 12},
            {u"Sızma Zeytinyağı", u"Adet", {u"1 L"}, 280.00, 12},
            {u"Domates Salçası", u"Adet", {u"830 g"}, 45.00, 12},
            {u"Burgu Makarna", u"Paket", {u"500 g"}, 14.00, 20}}},
          {u"Atıştırmalıklar",
           u"ATS",
           Food,
           10,
           false,
           {{u"Fındıklı Çikolata", u"Adet", {u"80 g"}, 28.00, 24},
            {u"Bisküvi", u"Paket", {u"Kakaolu", u"Sütlü"}, 12.00, 24},
            {u"Sarı Leblebi", u"Paket", {u"250 g"}, 40.00, 20},
            {u"Lokum", u"Kutu", {u"Güllü 500 g", u"Fındıklı 500 g"}, 85.00, 12},
            {u"Patates Cipsi", u"Paket", {u"Sade", u"Baharatlı"}, 25.00, 20}}},
          {u"Süt Ürünleri",
           u"SUT",
           Food,
           1,
           true,
           {{u"Tam Yağlı Süt", u"Adet", {u"1 L"}, 26.00, 12},
            {u"Yoğurt", u"Adet", {u"1 kg", u"3 kg"}, 38.00, 6},
            {u"Beyaz Peynir", u"Adet", {u"500 g", u"1 kg"}, 110.00, 12},
            {u"Kaşar Peyniri", u"Adet", {u"400 g"}, 140.00, 12},
            {u"Tereyağı", u"Adet", {u"250 g"}, 95.00, 20}}}}},
        {u"Temizlik ve Bakım",
         {{u"Ev Temizliği",
           u"TMZ",
           Cleaning,
           20,
           false,
           {{u"Bulaşık Deterjanı", u"Adet", {u"750 ml", u"1,5 L"}, 38.00, 12},
            {u"Çamaşır Suyu", u"Adet", {u"1 L", u"4 L"}, 18.00, 12},
            {u"Yüzey Temizleyici", u"Adet", {u"1 L"}, 42.00, 12},
            {u"Toz Çamaşır Deterjanı", u"Adet", {u"4 kg", u"9 kg"}, 190.00, 4},
            {u"Cam Temizleyici", u"Adet", {u"500 ml"}, 30.00, 12},
            {u"Çöp Torbası", u"Paket", {u"Orta Boy", u"Büyük Boy"}, 22.00, 20},
            {u"Kağıt Havlu", u"Paket", {u"6'lı", u"12'li"}, 75.00, 4},
            {u"Tuvalet Kağıdı", u"Paket", {u"16'lı", u"32'li"}, 120.00, 3}}},
          {u"Kişisel Bakım",
           u"KBK",
           Cleaning,
           20,
           false,
           {{u"Sıvı Sabun", u"Adet", {u"400 ml"}, 35.00, 12},
            {u"Şampuan", u"Adet", {u"500 ml"}, 70.00, 12},
            {u"Diş Macunu", u"Adet", {u"75 ml"}, 45.00, 24},
            {u"Limon Kolonyası", u"Adet", {u"400 ml"}, 60.00, 12},
            {u"Islak Mendil", u"Paket", {u"90'lı"}, 25.00, 24}}}}},
        {u"Kırtasiye",
         {{u"Kağıt Ürünleri",
           u"KGT",
           Stationery,
           20,
           false,
           {{u"A4 Fotokopi Kağıdı", u"Paket", {u"500'lü"}, 120.00, 5},
            {u"Spiralli Defter", u"Adet", {u"A4 Kareli", u"A5 Çizgili"}, 35.00, 20},
            {u"Yapışkanlı Not Kağıdı", u"Adet", {u"75x75 mm"}, 18.00, 12}}},
          {u"Yazı Gereçleri",
           u"YZG",
           Stationery,
           20,
           false,
           {{u"Tükenmez Kalem", u"Adet", {u"Mavi", u"Siyah", u"Kırmızı"}, 6.50, 50},
            {u"Kurşun Kalem", u"Adet", {u"HB", u"2B"}, 4.00, 12},
            {u"Fosforlu Kalem", u"Adet", {u"Sarı", u"Yeşil"}, 12.00, 10},
            {u"Silgi", u"Adet", {u"Beyaz"}, 5.00, 20}}},
          {u"Dosyalama",
           u"DSY",
           Stationery,
           20,
           false,
           {{u"Klasör", u"Adet", {u"Geniş", u"Dar"}, 28.00, 10},
            {u"Zımba Teli", u"Kutu", {u"No:10"}, 9.00, 20},
            {u"Şeffaf Dosya", u"Paket", {u"100'lü"}, 65.00, 10},
            {u"Makas", u"Adet", {u"21 cm"}, 40.00, 12}}}}},
        {u"Yapı Market",
         {{u"El Aletleri",
           u"ELA",
           Hardware,
           20,
           false,
           {{u"Çekiç", u"Adet", {u"500 g"}, 150.00, 6},
            {u"Tornavida", u"Adet", {u"Düz 5 mm", u"Yıldız PH2"}, 45.00, 12},
            {u"Pense", u"Adet", {u"180 mm"}, 120.00, 6},
            {u"Şerit Metre", u"Adet", {u"5 m"}, 60.00, 12},
            {u"Su Terazisi", u"Adet", {u"60 cm"}, 140.00, 6},
            {u"İngiliz Anahtarı", u"Adet", {u"10 mm", u"13 mm"}, 55.00, 10}}},
          {u"Bağlantı Elemanları",
           u"BGL",
           Hardware,
           20,
           false,
           {{u"Sunta Vidası", u"Paket", {u"3,5x30 (100'lü)", u"4x40 (100'lü)"}, 35.00, 10},
            {u"Plastik Dübel", u"Paket", {u"6 mm (100'lü)", u"8 mm (100'lü)"}, 25.00, 10},
            {u"Cıvata", u"Kg", {u"M8x40", u"M10x50"}, 90.00, 0},
            {u"Somun", u"Kg", {u"M8", u"M10"}, 85.00, 0}}},
          {u"Elektrik Malzemeleri",
           u"ELK",
           Hardware,
           20,
           false,
           {{u"LED Ampul", u"Adet", {u"9 W", u"12 W"}, 35.00, 10},
            {u"Uzatma Kablosu", u"Adet", {u"3'lü 2 m", u"5'li 3 m"}, 110.00, 10},
            {u"Anahtar", u"Adet", {u"Beyaz"}, 30.00, 20},
            {u"NYA Kablo", u"Metre", {u"1,5 mm²", u"2,5 mm²"}, 8.00, 0},
            {u"Otomatik Sigorta", u"Adet", {u"16 A", u"25 A"}, 75.00, 12},
            {u"Alkalin Pil", u"Paket", {u"AA 4'lü", u"AAA 4'lü"}, 60.00, 12}}}}},
    };
    return groups;
}

// A brand printed on stock cards; its supplier gets the card's opening receipt.
struct Brand {
    const char16_t* name;
    int supplier; // index into suppliers(), which also names the manufacturer
};

// The four inner lists follow BrandSet's order, so a new BrandSet value needs a list at the same
// position. Food has four brands and the others three, which writeStocks uses to decide how many
// brands each variant gets.
const std::vector<Brand>& brandsOf(BrandSet set) {
    static const std::vector<std::vector<Brand>> brands{
        {{u"Anadolu Sofrası", 0}, {u"Ege Bahçesi", 1}, {u"Karadeniz Çiftliği", 2}, {u"Toroslu", 3}},
        {{u"Işıltı", 4}, {u"Kardelen", 8}, {u"Ferahsu", 4}},
        {{u"Kalemdar", 5}, {u"Defterhane", 5}, {u"Ofispro", 9}},
        {{u"Usta İş", 6}, {u"Demirbaş", 6}, {u"Voltaş", 7}},
    };
    return brands[static_cast<std::size_t>(set)];
}

// One supplier or customer written to CARI.
struct Account {
    const char16_t* title;
    const char16_t* street;
    const char16_t* district;
    const char16_t* province;
    const char16_t* areaCode;
    const char16_t* contact;
    const char16_t* mailDomain;
    // Positions 0 and 1 are the supplier sub-groups, 2 to 4 the customer sub-groups, in the order
    // writeAccounts creates them; customers of group 3 get a 5% INDIRIM_ORAN.
    int group; // index of the account sub-group
};

// Suppliers; the first ten also make the brands above.
const std::vector<Account>& suppliers() {
    // Positions matter: Brand::supplier, the URETICI list of ten and m_suppliers all refer to
    // suppliers by index here.
    static const std::vector<Account> accounts{
        {u"Anadolu Gıda San. ve Tic. A.Ş.", u"Alemdağ Cad. No: 112", u"Ümraniye", u"İstanbul",
         u"216", u"Ahmet Yılmaz", u"anadolugida.com.tr", 0},
        {u"Ege Tarım Ürünleri Ltd. Şti.", u"Ankara Asfaltı No: 27", u"Bornova", u"İzmir", u"232",
         u"Ayşe Demir", u"egetarim.com.tr", 0},
        {u"Karadeniz Süt ve Gıda A.Ş.", u"Atatürk Bulvarı No: 5", u"İlkadım", u"Samsun", u"362",
         u"Mehmet Kaya", u"karadenizsut.com.tr", 0},
        {u"Çukurova Gıda San. A.Ş.", u"Turhan Cemal Beriker Bulvarı No: 440", u"Seyhan", u"Adana",
         u"322", u"Fatma Şahin", u"cukurovagida.com.tr", 0},
        {u"Marmara Kimya San. ve Tic. A.Ş.", u"Organize Sanayi Bölgesi 3. Cad. No: 8", u"Gebze",
         u"Kocaeli", u"262", u"Mustafa Çelik", u"marmarakimya.com.tr", 1},
        {u"Başkent Kırtasiye San. Ltd. Şti.", u"İvedik OSB 1354. Cad. No: 21", u"Yenimahalle",
         u"Ankara", u"312", u"Zeynep Öztürk", u"baskentkirtasiye.com.tr", 1},
        {u"Konya Hırdavat San. A.Ş.", u"Büsan Sanayi Sitesi Fetih Cad. No: 14", u"Selçuklu",
         u"Konya", u"332", u"Ali Aydın", u"konyahirdavat.com.tr", 1},
        {u"Trakya Elektrik Malzemeleri A.Ş.", u"Velimeşe OSB 212. Sok. No: 3", u"Çorlu",
         u"Tekirdağ", u"282", u"Elif Arslan", u"trakyaelektrik.com.tr", 1},
        {u"Kardelen Temizlik Ürünleri Ltd. Şti.", u"Ataevler Mah. İzmir Yolu No: 61", u"Nilüfer",
         u"Bursa", u"224", u"Hüseyin Doğan", u"kardelentemizlik.com.tr", 1},
        {u"Bursa Ofis Malzemeleri A.Ş.", u"Altıparmak Cad. No: 33", u"Osmangazi", u"Bursa", u"224",
         u"Emine Kılıç", u"bursaofis.com.tr", 1},
    };
    return accounts;
}

// Sales cycle through these by position. Customer 0 gets the return and customer 1 the branch sale
// in writeDocuments.
const std::vector<Account>& customers() {
    static const std::vector<Account> accounts{
        {u"Yılmaz Market Ltd. Şti.", u"Bağdat Cad. No: 245", u"Kadıköy", u"İstanbul", u"216",
         u"Hasan Yılmaz", u"yilmazmarket.com.tr", 2},
        {u"Demir Bakkaliyesi", u"Tunalı Hilmi Cad. No: 48", u"Çankaya", u"Ankara", u"312",
         u"Osman Demir", u"demirbakkal.com.tr", 2},
        {u"Kaya Toptan Gıda A.Ş.", u"Cemal Gürsel Cad. No: 310", u"Karşıyaka", u"İzmir", u"232",
         u"Selin Kaya", u"kayatoptan.com.tr", 3},
        {u"Şahin Otelcilik ve Turizm A.Ş.", u"Konyaaltı Cad. No: 17", u"Muratpaşa", u"Antalya",
         u"242", u"Burak Şahin", u"sahinotel.com.tr", 4},
        {u"Öztürk İnşaat Taahhüt Ltd. Şti.", u"İstasyon Cad. No: 90", u"Etimesgut", u"Ankara",
         u"312", u"Kemal Öztürk", u"ozturkinsaat.com.tr", 4},
        {u"Aydın Kafeterya", u"Doktorlar Cad. No: 12", u"Tepebaşı", u"Eskişehir", u"222",
         u"Gül Aydın", u"aydinkafe.com.tr", 2},
        {u"Çelik Yapı Market", u"Sivas Cad. No: 77", u"Melikgazi", u"Kayseri", u"352",
         u"İsmail Çelik", u"celikyapi.com.tr", 2},
        {u"Arslan Lokantası", u"Suburcu Cad. No: 9", u"Şahinbey", u"Gaziantep", u"342",
         u"Yusuf Arslan", u"arslanlokantasi.com.tr", 2},
        {u"Doğan Eğitim Kurumları A.Ş.", u"Barbaros Bulvarı No: 120", u"Beşiktaş", u"İstanbul",
         u"212", u"Esra Doğan", u"doganegitim.com.tr", 4},
        {u"Güneş Toptan Temizlik Ltd. Şti.", u"Ankara Yolu No: 205", u"Yıldırım", u"Bursa", u"224",
         u"Murat Güneş", u"gunestoptan.com.tr", 3},
        {u"Kılıç Kırtasiye", u"Uzun Sok. No: 31", u"Ortahisar", u"Trabzon", u"462", u"Derya Kılıç",
         u"kilickirtasiye.com.tr", 2},
        {u"Akdeniz Sağlık Hizmetleri A.Ş.", u"Gazi Mustafa Kemal Bulvarı No: 64", u"Yenişehir",
         u"Mersin", u"324", u"Canan Akdeniz", u"akdenizsaglik.com.tr", 4},
    };
    return accounts;
}

// Reads a null-terminated UTF-16 literal from the tables above.
QString text(const char16_t* value) {
    return QString::fromUtf16(value);
}

// Amounts go to the database as db::Decimal values in a QVariant, not as double.
QVariant money(double value) {
    return QVariant::fromValue(db::Decimal::fromDouble(value, 2));
}

// Whole quantities, as stock amounts carry no fraction here (MIKTAR_ONDALIK is set to 0 in build).
QVariant quantity(qint64 value) {
    return QVariant::fromValue(db::Decimal::fromInteger(value));
}

// ---------------------------------------------------------------------------------------
// Writing

// Inserts rows whose keys come from their table's generator.
class RowWriter {
public:
    // Holds a reference: the transaction must outlive the writer.
    explicit RowWriter(db::Transaction& transaction)
        : m_transaction(transaction) {}

    // Draws the key from GEN_<table>_ID, binds it as P0 for the key column and the values as P1,
    // P2, ... in the map's key order, and returns the key so callers can link rows. For example,
    // insert("BIRIM", {{"BIRIM", "Adet"}}) runs insert into BIRIM (ID, "BIRIM") values (:P0, :P1).
    qint64 insert(const QString& table, const QVariantMap& values,
                  const QString& keyColumn = u"ID"_s) {
        // The table name is joined into the generator name as given, so each table written here
        // needs its generator under that exact name.
        const qint64 id = db::nextGeneratorValue(m_transaction, u"GEN_"_s + table + u"_ID"_s);
        QStringList columns{keyColumn};
        QStringList parameters{u":P0"_s};
        QVariantMap bound{{u"P0"_s, id}};
        int n = 0;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QString parameter = u"P"_s + QString::number(++n);
            // Quoted, because MINIMUM is a reserved word; the names are upper case.
            columns << u'"' + it.key() + u'"';
            parameters << u':' + parameter;
            bound.insert(parameter, it.value());
        }
        // Table and column names become part of the SQL text; only the values are bound as
        // parameters.
        db::execute(m_transaction,
                    u"insert into %1 (%2) values (%3)"_s.arg(table, columns.join(u", "_s),
                                                             parameters.join(u", "_s)),
                    bound);
        return id;
    }

private:
    db::Transaction& m_transaction;
};

// What the builder still needs about a card after writing it. Its position in m_stocks is the
// stock number used by line(), the balances and the lots.
struct Stock {
    qint64 id = 0;
    double purchase = 0;
    double sale = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    bool cold = false;
    bool belowMinimum = false; // left below its minimum on purpose
    // Set on every 31st card (card numbers 30, 61, ...): it gets no opening receipt, stays at zero
    // and is never picked, since its spare is negative.
    bool neverReceived = false;
    BrandSet brands = Food;
    // Index into suppliers() and m_suppliers; it decides which opening receipt brings the card in.
    int supplier = 0;
};

struct Lot {
    QString number;
    QDate expiry;
};

// What is still on hand of one lot in one warehouse; issueLots lowers amount as it issues.
struct LotLeft {
    Lot lot;
    qint64 amount = 0;
};

// Writes all demo rows through one transaction and keeps what the later steps need: the ids of
// lists, warehouses, accounts and cards, and running balances and lots.
class DemoBuilder {
public:
    // The fixed seed gives the same sequence of random values on every run. The date is read once,
    // so every document date counts back from the same day.
    explicit DemoBuilder(db::Transaction& transaction)
        : m_rows(transaction)
        , m_random(1055)
        , m_today(QDate::currentDate()) {}

    // The order is needed: the lists set the operation ids and the office place, the warehouses
    // set m_main, and documents need accounts and cards. The TANIMLAR row comes last, taking the
    // new-company settings and overriding the decimals and the default warehouse.
    void build() {
        writeDefinitionLists();
        writeWarehouses();
        writeAccounts();
        writeStocks();
        writeDocuments();
        QVariantMap settings = newCompanyDocumentSettings();
        settings.insert(u"PARA_ONDALIK"_s, 2);
        settings.insert(u"MIKTAR_ONDALIK"_s, 0);
        settings.insert(u"DEPO_ID"_s, m_main);
        m_rows.insert(u"TANIMLAR"_s, settings);
    }

private:
    // Writes a one-column row into a definition list and returns its key.
    qint64 listEntry(const QString& table, const QString& column, const QString& name) {
        return m_rows.insert(table, {{column, name}});
    }

    void writeDefinitionLists() {
        for (const char16_t* unit :
             {u"Adet", u"Kg", u"Koli", u"Paket", u"Litre", u"Metre", u"Kutu", u"Düzine"})
            listEntry(u"BIRIM"_s, u"BIRIM"_s, text(unit));
        for (const char16_t* type :
             {u"Ticari Mal", u"Hammadde", u"Yarı Mamul", u"Mamul", u"Sarf Malzemesi"})
            listEntry(u"STOK_TIPI"_s, u"STOK_TIPI"_s, text(type));
        for (const BrandSet set : {Food, Cleaning, Stationery, Hardware})
            for (const Brand& brand : brandsOf(set))
                listEntry(u"MARKA"_s, u"MARKA"_s, text(brand.name));
        // The ten suppliers become the URETICI list. Brand::supplier stays within 0 to 9, so the
        // URETICI text written on each card is one of these entries.
        for (int i = 0; i < 10; ++i)
            listEntry(u"URETICI"_s, u"URETICI"_s,
                      text(suppliers()[static_cast<std::size_t>(i)].title));
        // Eighteen shelves, "A-01" to "C-06", matching the rotation in writeStocks that wraps at
        // 18.
        for (const QChar row : {u'A', u'B', u'C'})
            for (int shelf = 1; shelf <= 6; ++shelf)
                listEntry(u"RAF"_s, u"RAF"_s, u"%1-%2"_s.arg(row).arg(shelf, 2, 10, QChar(u'0')));
        for (const char16_t* place : {u"Mağaza", u"Mutfak", u"Ofis", u"Üretim", u"Bakım Onarım"}) {
            const qint64 id = listEntry(u"SARF_YERI"_s, u"SARFYERI"_s, text(place));
            // The office's key becomes the place of use of the internal-use document.
            if (text(place) == u"Ofis"_s)
                m_office = id;
        }
        // Each name is paired with the member that receives its key. Entries with nullptr are
        // written to the list but no document uses them.
        const std::vector<std::pair<const char16_t*, qint64*>> operations{
            {u"Alış", &m_purchase},
            {u"Satış", &m_sale},
            {u"Alış İade", nullptr},
            {u"Satış İade", &m_saleReturn},
            {u"Sayım Fazlası", nullptr},
            {u"Sayım Eksiği", &m_countShortage},
            {u"Depo Transferi", &m_transfer},
            {u"Fire", nullptr},
            {u"Dahili Kullanım", &m_internalUse}};
        for (const auto& [name, key] : operations) {
            const qint64 id = listEntry(u"ISLEM_TIPI"_s, u"ISLEM_TIPI"_s, text(name));
            if (key)
                *key = id;
        }
    }

    // Writes four warehouse types and one warehouse of each type, keeping their keys for the
    // documents and the default in TANIMLAR.
    void writeWarehouses() {
        const qint64 mainType = listEntry(u"DEPO_TIPI"_s, u"DEPO_TIPI"_s, u"Ana Depo"_s);
        const qint64 branchType = listEntry(u"DEPO_TIPI"_s, u"DEPO_TIPI"_s, u"Şube Deposu"_s);
        const qint64 coldType = listEntry(u"DEPO_TIPI"_s, u"DEPO_TIPI"_s, u"Soğuk Hava Deposu"_s);
        const qint64 returnType = listEntry(u"DEPO_TIPI"_s, u"DEPO_TIPI"_s, u"İade Deposu"_s);
        const auto warehouse = [&](const QString& code, const QString& name, qint64 type,
                                   double capacity, const QString& street, const QString& district,
                                   const QString& province, const QString& region,
                                   const QString& phone) {
            return m_rows.insert(u"DEPO"_s, {{u"DEPO_KODU"_s, code},
                                             {u"DEPO_ADI"_s, name},
                                             {u"DEPO_TIPI"_s, type},
                                             {u"DEPO_KAPASITE"_s, money(capacity)},
                                             {u"ADRES"_s, street},
                                             {u"TELEFON"_s, phone},
                                             {u"ILCE"_s, district},
                                             {u"IL"_s, province},
                                             {u"BOLGE"_s, region},
                                             {u"ULKE"_s, u"Türkiye"_s}});
        };
        // fillDemoData has already deleted the new company's own D01 "Merkez Depo", so this one
        // takes its place.
        m_main =
            warehouse(u"D01"_s, u"Merkez Depo"_s, mainType, 5000, u"Dudullu OSB 2. Cad. No: 14"_s,
                      u"Ümraniye"_s, u"İstanbul"_s, u"Marmara"_s, u"0216 540 10 20"_s);
        m_branch =
            warehouse(u"D02"_s, u"Şube Depo"_s, branchType, 1500, u"Ostim OSB 1203. Cad. No: 6"_s,
                      u"Yenimahalle"_s, u"Ankara"_s, u"İç Anadolu"_s, u"0312 385 44 66"_s);
        m_cold = warehouse(u"D03"_s, u"Soğuk Hava Deposu"_s, coldType, 800,
                           u"Pınarbaşı Mah. 5. Sok. No: 2"_s, u"Bornova"_s, u"İzmir"_s, u"Ege"_s,
                           u"0232 478 30 30"_s);
        m_returns =
            warehouse(u"D04"_s, u"İade Deposu"_s, returnType, 300, u"Dudullu OSB 2. Cad. No: 14"_s,
                      u"Ümraniye"_s, u"İstanbul"_s, u"Marmara"_s, u"0216 540 10 21"_s);
    }

    // bounded() excludes its upper end, so the groups run 200 to 998 and 10 to 98; for area code
    // 216 this gives something like "0216 345 12 78".
    QString phone(const char16_t* areaCode) {
        return u"0%1 %2 %3 %4"_s.arg(text(areaCode))
            .arg(m_random.bounded(200, 999))
            .arg(m_random.bounded(10, 99))
            .arg(m_random.bounded(10, 99));
    }

    // The tax number has ten digits, and the first is drawn from 1 to 9, so it never starts with
    // 0. Customers get 30 days of VADE and the risk, credit and discount columns; suppliers get 60
    // days and none of those.
    qint64 writeAccount(const Account& account, const QString& code, qint64 group, bool customer) {
        QString taxNumber;
        for (int i = 0; i < 10; ++i)
            taxNumber += QChar(static_cast<char16_t>(u'0' + m_random.bounded(i == 0 ? 1 : 0, 10)));
        QVariantMap values{
            {u"CARI_GRUP_ID"_s, group},
            {u"KODU"_s, code},
            {u"UNVANI"_s, text(account.title)},
            {u"ADRES"_s, text(account.street)},
            {u"ADRES_DEVAMI"_s, u"%1 / %2"_s.arg(text(account.district), text(account.province))},
            {u"TELEFON_1"_s, phone(account.areaCode)},
            {u"VERGI_DAIRESI"_s, text(account.district)},
            {u"VERGI_NO"_s, taxNumber},
            {u"VADE"_s, customer ? 30 : 60},
            {u"I_ISIM"_s, text(account.contact)},
            {u"I_TELEFON_1"_s, u"05%1 %2 %3 %4"_s.arg(m_random.bounded(30, 56))
                                   .arg(m_random.bounded(200, 999))
                                   .arg(m_random.bounded(10, 99))
                                   .arg(m_random.bounded(10, 99))},
            {u"I_EPOSTA"_s, u"info@"_s + text(account.mailDomain)},
            {u"I_WEB"_s, u"www."_s + text(account.mailDomain)}};
        if (customer) {
            values.insert(u"RISK_LIMITI"_s, money(250000));
            values.insert(u"KREDI_LIMITI"_s, money(100000));
            values.insert(u"INDIRIM_ORAN"_s, money(account.group == 3 ? 5 : 0));
        }
        return m_rows.insert(u"CARI"_s, values);
    }

    // Creates two root groups and five sub-groups in the order Account::group counts them.
    // m_suppliers and m_customers keep the keys in the same order as suppliers() and customers(),
    // so an index means the same account in both.
    void writeAccounts() {
        const auto group = [&](const QString& name, qint64 parent) {
            return m_rows.insert(u"CARI_GRUP"_s, {{u"PR_PARENT"_s, parent}, {u"PR_NAME"_s, name}},
                                 u"PR_ID"_s);
        };
        // A PR_PARENT of -1 marks a root group, as for the top stock groups.
        const qint64 supplierRoot = group(u"Tedarikçiler"_s, -1);
        const qint64 customerRoot = group(u"Müşteriler"_s, -1);
        const std::vector<qint64> groups{
            group(u"Üreticiler"_s, supplierRoot), group(u"Toptancılar"_s, supplierRoot),
            group(u"Perakende"_s, customerRoot), group(u"Toptan"_s, customerRoot),
            group(u"Kurumsal"_s, customerRoot)};
        int n = 0;
        for (const Account& account : suppliers())
            m_suppliers.push_back(writeAccount(account, u"320.01.%1"_s.arg(++n, 3, 10, QChar(u'0')),
                                               groups[static_cast<std::size_t>(account.group)],
                                               false));
        n = 0;
        for (const Account& account : customers())
            m_customers.push_back(writeAccount(account, u"120.01.%1"_s.arg(++n, 3, 10, QChar(u'0')),
                                               groups[static_cast<std::size_t>(account.group)],
                                               true));
    }

    // The serial is shared by all three prefixes and grows by one per call: an 8-digit prefix plus
    // the 4-digit serial gives 12 digits, and withEan13CheckDigit adds the thirteenth.
    QString nextBarcode(const QString& prefix) // a valid EAN-13 in the Turkish GS1 range
    {
        return withEan13CheckDigit(
            u"%1%2"_s.arg(prefix).arg(++m_barcodeSerial, 4, 10, QChar(u'0')));
    }

    // Each group takes the next shelf: group 0 gets "A-01", group 6 "B-01" and group 17 "C-06",
    // then the rotation starts again. cardNumber runs across the whole catalogue and equals the
    // card's position in m_stocks; sequence restarts in each group.
    void writeStocks() {
        int shelf = 0;
        int cardNumber = 0;
        for (const TopGroup& top : catalogue()) {
            const qint64 topId = m_rows.insert(
                u"STOK_GRUP"_s, {{u"PR_PARENT"_s, -1}, {u"PR_NAME"_s, text(top.name)}}, u"PR_ID"_s);
            for (const Group& group : top.groups) {
                const qint64 groupId = m_rows.insert(
                    u"STOK_GRUP"_s, {{u"PR_PARENT"_s, topId}, {u"PR_NAME"_s, text(group.name)}},
                    u"PR_ID"_s);
                const QString shelfName =
                    u"%1-%2"_s.arg(QChar(static_cast<char16_t>(u'A' + shelf / 6)))
                        .arg(shelf % 6 + 1, 2, 10, QChar(u'0'));
                shelf = (shelf + 1) % 18;
                int sequence = 0;
                const std::vector<Brand>& brands = brandsOf(group.brands);
                for (const Family& family : group.families) {
                    for (std::size_t v = 0; v < family.variants.size(); ++v) {
                        // Food's four brands give three cards per variant. The three-brand sets
                        // alternate between 2 and 3 by the parity of cardNumber + v: with
                        // cardNumber 5 and v 0 this gives 3, with cardNumber 6 it gives 2.
                        const std::size_t brandCount =
                            brands.size() > 3 ? 3 : 2 + (cardNumber + v) % 2;
                        for (std::size_t b = 0; b < brandCount; ++b) {
                            // The brands rotate with the variant. With Food's four brands, variant
                            // 0 takes brands 0, 1, 2, variant 1 takes 1, 2, 3 and variant 2 takes
                            // 2, 3, 0.
                            const Brand& brand = brands[(v + b) % brands.size()];
                            writeStock(group, groupId, family, v, brand, shelfName, ++sequence,
                                       cardNumber++);
                        }
                    }
                }
            }
        }
    }

    // Prices come from the family price, +80% per variant step and a factor of 0.85 to 1.15 by
    // supplier, rounded to cents. For "Siyah Çay" variant 0 of a brand with supplier 0: 95 × 0.85
    // = 80.75 purchase, 80.75 × 1.35 = 109.0125, so 109.01 sale. The minimum is 10, since 80.75 is
    // under 150, and the maximum is 60.
    void writeStock(const Group& group, qint64 groupId, const Family& family, std::size_t variant,
                    const Brand& brand, const QString& shelf, int sequence, int cardNumber) {
        Stock stock;
        stock.cold = group.cold;
        stock.brands = group.brands;
        stock.supplier = brand.supplier;
        const double brandFactor = 0.85 + 0.1 * static_cast<double>(brand.supplier % 4);
        stock.purchase = std::round(family.price * (1.0 + 0.8 * static_cast<double>(variant)) *
                                    brandFactor * 100.0) /
                         100.0;
        stock.sale = std::round(stock.purchase * 1.35 * 100.0) / 100.0;
        stock.minimum = stock.purchase < 20    ? 40
                        : stock.purchase < 60  ? 20
                        : stock.purchase < 150 ? 10
                                               : 5;
        stock.maximum = stock.minimum * 6;
        // Card numbers 4, 13, 22, ... get only half their minimum in the opening receipt and are
        // never issued, so they stay below it.
        stock.belowMinimum = cardNumber % 9 == 4;
        stock.neverReceived = cardNumber % 31 == 30;

        const QString name =
            u"%1 %2 %3"_s.arg(text(brand.name), text(family.name), text(family.variants[variant]));
        // Codes run per group ("ICK-001", ...), URETICI_KODU is U10000 plus 7 per card, and GOZ
        // cycles 1 to 5 with the sequence.
        QVariantMap values{
            {u"STOK_GRUP_ID"_s, groupId},
            {u"STOK_TIPI"_s, u"Ticari Mal"_s},
            {u"STOK_KODU"_s,
             u"%1-%2"_s.arg(text(group.codePrefix)).arg(sequence, 3, 10, QChar(u'0'))},
            {u"BARKOD"_s, nextBarcode(u"86912345"_s)},
            {u"URETICI_KODU"_s, u"U%1"_s.arg(10000 + cardNumber * 7)},
            {u"STOK_ADI"_s, name},
            {u"MARKA"_s, text(brand.name)},
            {u"URETICI"_s, text(suppliers()[static_cast<std::size_t>(brand.supplier)].title)},
            {u"BIRIM"_s, text(family.unit)},
            {u"KDV"_s, group.kdv},
            {u"ALIS_FIYAT"_s, money(stock.purchase)},
            {u"SATIS_FIYAT"_s, money(stock.sale)},
            {u"RAF"_s, shelf},
            {u"GOZ"_s, QString::number(sequence % 5 + 1)},
            {u"MINIMUM"_s, quantity(stock.minimum)},
            {u"MAKSIMUM"_s, quantity(stock.maximum)},
        };
        // What the cold store keeps spoils: its cards follow lots and expiry dates.
        if (stock.cold) {
            values.insert(u"LOT_TAKIBI"_s, true);
            values.insert(u"SKT_TAKIBI"_s, true);
        }
        if (group.brands == Food)
            values.insert(u"NOTLAR"_s, u"Serin ve kuru yerde, doğrudan güneş ışığı almayacak "
                                       u"şekilde saklayınız."_s);
        // The first three letters of the brand, upper case, and 100 plus ten per sequence: "Usta
        // İş" at sequence 1 gives "UST-110".
        if (group.brands == Hardware)
            values.insert(
                u"MODEL"_s,
                u"%1-%2"_s.arg(text(brand.name).left(3).toUpper()).arg(100 + sequence * 10));
        stock.id = m_rows.insert(u"STOK"_s, values);

        // Extra barcodes give the piece count of a larger unit in KATSAYI. Box 24 gets a "Koli" of
        // 24 and a "Paket" of 6, box 20 only the "Koli", and box 0 no extra barcode.
        if (family.box > 0) {
            m_rows.insert(u"BARKOD"_s, {{u"STOK_ID"_s, stock.id},
                                        {u"BARKOD"_s, nextBarcode(u"86912346"_s)},
                                        {u"BIRIM"_s, u"Koli"_s},
                                        {u"KATSAYI"_s, quantity(family.box)}});
            if (family.box >= 12 && family.box % 6 == 0)
                m_rows.insert(u"BARKOD"_s, {{u"STOK_ID"_s, stock.id},
                                            {u"BARKOD"_s, nextBarcode(u"86912347"_s)},
                                            {u"BIRIM"_s, u"Paket"_s},
                                            {u"KATSAYI"_s, quantity(6)}});
        }
        // Pushed once per call, right after the insert, so positions in m_stocks follow card
        // numbers.
        m_stocks.push_back(stock);
    }

    // --- documents

    qint64 header(int direction, qint64 operation, std::optional<qint64> account, int daysAgo,
                  qint64 warehouse, const QString& number, const QVariantMap& extra = {}) {
        // daysAgo counts back from the builder's day, and one date serves as document, entry and
        // delivery date. SAAT is drawn between 08:00 and 17:59.
        const QDate date = m_today.addDays(-daysAgo);
        QVariantMap values{{u"GIRIS_CIKIS"_s, direction},
                           {u"ISLEM_TIPI_ID"_s, operation},
                           {u"TARIH"_s, date},
                           {u"EVRAK_NO"_s, number},
                           {u"DEPO_ID"_s, warehouse},
                           {u"KAYIT_TARIHI"_s, date},
                           {u"TESLIM_TARIHI"_s, date},
                           {u"SAAT"_s, QTime(m_random.bounded(8, 18), m_random.bounded(0, 60))}};
        if (account)
            values.insert(u"CARI_ID"_s, *account);
        // Keys in extra replace base values of the same name.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            values.insert(it.key(), it.value());
        return m_rows.insert(u"ISLEM"_s, values);
    }

    // A line as the entry screen writes it: direction, warehouse and place of use from the
    // header (no place of use: 0), the price from the stock card.
    void line(qint64 document, int direction, std::size_t stock, qint64 amount, qint64 warehouse,
              qint64 placeOfUse = 0, std::optional<qint64> destination = std::nullopt,
              const Lot* lot = nullptr) {
        // stock is a position in m_stocks, not a card key. A receipt (direction 1) is priced at
        // purchase price and any other line at sale price.
        const Stock& s = m_stocks[stock];
        QVariantMap values{{u"ISLEM_ID"_s, document},
                           {u"STOK_ID"_s, s.id},
                           {u"MIKTAR"_s, quantity(amount)},
                           {u"FIYAT"_s, money(direction == 1 ? s.purchase : s.sale)},
                           {u"GIRIS_CIKIS"_s, direction},
                           {u"DEPO_ID"_s, warehouse},
                           {u"SARF_ID"_s, placeOfUse}};
        if (lot) {
            values.insert(u"LOT_NO"_s, lot->number);
            values.insert(u"SON_KULLANMA"_s, lot->expiry);
        }
        if (destination) {
            values.insert(u"TRANSFER"_s, 1);
            values.insert(u"TRANSFER_DEPO"_s, *destination);
            m_balance[{stock, *destination}] += amount;
        }
        m_rows.insert(u"ISLEM_SATIR"_s, values);
        // Direction 1 adds and anything else subtracts: a transfer of 5 from the main warehouse to
        // the branch gives the branch +5 and the main warehouse −5.
        m_balance[{stock, warehouse}] += direction == 1 ? amount : -amount;
    }

    // A receipt of a card that follows lots: two lots, the older one expiring soon (some
    // already expired, some within the month), the newer one months later.
    void receiveLots(qint64 document, std::size_t stock, qint64 amount, qint64 warehouse,
                     int daysAgo) {
        // The older lot takes the larger half: an amount of 7 gives lots of 4 and 3, and an amount
        // of 1 gives a single line. The older lot expires between 6 days ago and 33 days ahead,
        // the newer one 90 to 269 days ahead.
        const QDate received = m_today.addDays(-daysAgo);
        const qint64 older = (amount + 1) / 2;
        const Lot lots[] = {
            {u"L%1-%2"_s.arg(received.toString(u"yyMMdd"_s)).arg(stock % 100, 2, 10, QChar(u'0')),
             m_today.addDays(-6 + m_random.bounded(40))},
            {u"L%1-%2"_s.arg(received.addDays(3).toString(u"yyMMdd"_s))
                 .arg(stock % 100 + 50, 2, 10, QChar(u'0')),
             m_today.addDays(90 + m_random.bounded(180))}};
        line(document, 1, stock, older, warehouse, 0, std::nullopt, &lots[0]);
        // These entries are what issueLots later draws from in this warehouse.
        m_lots[{stock, warehouse}].push_back({lots[0], older});
        if (amount > older) {
            line(document, 1, stock, amount - older, warehouse, 0, std::nullopt, &lots[1]);
            m_lots[{stock, warehouse}].push_back({lots[1], amount - older});
        }
    }

    // An issue of a card that follows lots, first-expiring-first, a line per lot.
    void issueLots(qint64 document, std::size_t stock, qint64 amount, qint64 warehouse) {
        // Sorting by expiry makes the soonest-expiring lot go first. With lots of 4 (expiring in
        // 10 days) and 3 (in 120 days), an issue of 5 writes 4 from the first and 1 from the
        // second. In the cold store every movement goes through lots, so the balance that someOf
        // caps the amount by equals the lots' total.
        std::vector<LotLeft>& lots = m_lots[{stock, warehouse}];
        std::sort(lots.begin(), lots.end(),
                  [](const LotLeft& a, const LotLeft& b) { return a.lot.expiry < b.lot.expiry; });
        for (LotLeft& left : lots) {
            if (amount == 0)
                break;
            const qint64 taken = std::min(amount, left.amount);
            // Lots already used up are passed over without writing a line.
            if (taken == 0)
                continue;
            line(document, 2, stock, taken, warehouse, 0, std::nullopt, &left.lot);
            left.amount -= taken;
            amount -= taken;
        }
    }

    // The prefix, the current year's four digits, and a nine-digit serial shared by all prefixes:
    // the first document is "GRS", the year, then 000000001.
    QString documentNumber(const QString& prefix) {
        return u"%1%2%3"_s.arg(prefix)
            .arg(m_today.year())
            .arg(++m_documentSerial, 9, 10, QChar(u'0'));
    }

    // A stock and warehouse with no movement yet count as zero.
    qint64 balance(std::size_t stock, qint64 warehouse) const {
        const auto found = m_balance.find({stock, warehouse});
        return found == m_balance.end() ? 0 : found->second;
    }

    // How much of a stock may still leave a warehouse without falling below its minimum.
    qint64 spare(std::size_t stock, qint64 warehouse) const {
        const Stock& s = m_stocks[stock];
        // The −1 keeps at least minimum + 1 in place: balance 35 with minimum 10 leaves 24. Cards
        // kept below their minimum give 0, so pick() never offers them.
        return s.belowMinimum ? 0 : balance(stock, warehouse) - s.minimum - 1;
    }

    // Only cards of the given cold flag with something to spare are candidates. It draws without
    // repeats up to count and returns fewer, possibly none, when candidates run out; sorting
    // writes the lines in card order.
    std::vector<std::size_t> pick(std::size_t count, qint64 warehouse, bool cold) {
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < m_stocks.size(); ++i)
            if (m_stocks[i].cold == cold && spare(i, warehouse) > 0)
                candidates.push_back(i);
        std::vector<std::size_t> picked;
        while (picked.size() < count && !candidates.empty()) {
            const auto at =
                static_cast<std::size_t>(m_random.bounded(static_cast<int>(candidates.size())));
            picked.push_back(candidates[at]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        }
        std::sort(picked.begin(), picked.end());
        return picked;
    }

    // Returns 1 to max(1, spare / limitDivisor): spare 24 with divisor 3 gives 1 to 8. Callers
    // only pass picked cards, so spare is at least 1 and the amount stays within it.
    qint64 someOf(std::size_t stock, qint64 warehouse, qint64 limitDivisor) {
        const qint64 most = std::max<qint64>(1, spare(stock, warehouse) / limitDivisor);
        return 1 + m_random.bounded(static_cast<int>(most));
    }

    void writeDocuments() {
        // Written as deliverer or receiver on the receipts, the sales and the transfer.
        const QString storekeeper = u"Mehmet Kaya (Depo Sorumlusu)"_s;

        // Opening receipts: one document per supplier and warehouse, five to eight weeks ago.
        for (std::size_t supplier = 0; supplier < m_suppliers.size(); ++supplier) {
            // One receipt per supplier and store, skipped when the supplier has no card of that
            // kind to bring in.
            for (const bool cold : {false, true}) {
                std::vector<std::size_t> stocks;
                for (std::size_t i = 0; i < m_stocks.size(); ++i)
                    if (static_cast<std::size_t>(m_stocks[i].supplier) == supplier &&
                        m_stocks[i].cold == cold && !m_stocks[i].neverReceived)
                        stocks.push_back(i);
                if (stocks.empty())
                    continue;
                const qint64 warehouse = cold ? m_cold : m_main;
                // Supplier 0's receipt is dated 56 days ago, supplier 9's 38, so every receipt
                // comes before the first sale 35 days ago.
                const qint64 document =
                    header(1, m_purchase, m_suppliers[supplier],
                           56 - static_cast<int>(supplier) * 2, warehouse, documentNumber(u"GRS"_s),
                           {{u"TESLIM_ALAN"_s, storekeeper},
                            {u"TESLIM_EDEN"_s, text(suppliers()[supplier].contact)},
                            {u"TESLIM_SEKLI"_s, u"Tedarikçi aracıyla"_s}});
                for (const std::size_t stock : stocks) {
                    const Stock& s = m_stocks[stock];
                    // A card kept below its minimum gets half of it (minimum 5 gives 2). Others
                    // get 2 to 5 times the minimum: minimum 10 gives 20 to 49. Minimums are at
                    // least 5, so bounded() always gets a positive bound.
                    const qint64 amount =
                        s.belowMinimum
                            ? std::max<qint64>(1, s.minimum / 2)
                            : s.minimum * 2 + m_random.bounded(static_cast<int>(s.minimum * 3));
                    if (s.cold)
                        receiveLots(document, stock, amount, warehouse,
                                    56 - static_cast<int>(supplier) * 2);
                    else
                        line(document, 1, stock, amount, warehouse);
                }
            }
        }

        // Sales over the last five weeks, from the main warehouse and the cold store.
        for (int n = 0; n < 16; ++n) {
            // Sales n = 4, 9 and 14 come from the cold store. The 16 sales run from 35 to 5 days
            // ago, each with 4 to 12 cards, and customers follow n modulo their count.
            const bool cold = n % 5 == 4;
            const qint64 warehouse = cold ? m_cold : m_main;
            const std::size_t customer = static_cast<std::size_t>(n) % m_customers.size();
            const std::vector<std::size_t> stocks =
                pick(static_cast<std::size_t>(4 + m_random.bounded(9)), warehouse, cold);
            if (stocks.empty())
                continue;
            const qint64 document = header(
                2, m_sale, m_customers[customer], 35 - n * 2, warehouse, documentNumber(u"SAT"_s),
                {{u"TESLIM_EDEN"_s, storekeeper},
                 {u"TESLIM_ALAN"_s, text(customers()[customer].contact)},
                 {u"TESLIM_YERI"_s, u"%1 / %2"_s.arg(text(customers()[customer].district),
                                                     text(customers()[customer].province))},
                 {u"TESLIM_SEKLI"_s, n % 2 ? u"Kargo"_s : u"Müşteri teslim aldı"_s},
                 {u"GONDERIM_TARIHI"_s, m_today.addDays(-(35 - n * 2))}});
            for (const std::size_t stock : stocks) {
                if (m_stocks[stock].cold)
                    issueLots(document, stock, someOf(stock, warehouse, 3), warehouse);
                else
                    line(document, 2, stock, someOf(stock, warehouse, 3), warehouse);
            }
        }

        // A transfer from the main warehouse to the branch, and a sale from the branch.
        const std::vector<std::size_t> moved = pick(14, m_main, false);
        const qint64 transfer =
            header(2, m_transfer, std::nullopt, 10, m_main, documentNumber(u"TRF"_s),
                   {{u"TRANSFER"_s, 1},
                    {u"TRANSFER_DEPO"_s, m_branch},
                    {u"TESLIM_EDEN"_s, storekeeper},
                    {u"TESLIM_ALAN"_s, u"Şube Depo Sorumlusu"_s}});
        // Moves up to half of each card's spare, leaving the main warehouse above its minimums.
        for (const std::size_t stock : moved)
            line(transfer, 2, stock, someOf(stock, m_main, 2), m_main, 0, m_branch);
        const qint64 branchSale =
            header(2, m_sale, m_customers[1], 4, m_branch, documentNumber(u"SAT"_s));
        // Sells half of the branch's stock of at most the first four moved cards; onHand > 1 keeps
        // each line at least 1.
        for (std::size_t i = 0; i < moved.size() && i < 4; ++i) {
            const qint64 onHand = balance(moved[i], m_branch);
            if (onHand > 1)
                line(branchSale, 2, moved[i], onHand / 2, m_branch);
        }

        // Office supplies taken for internal use, a customer return and a stock count.
        const std::vector<std::size_t> office = [&] {
            // The first three Stationery cards with more than 2 to spare, so taking 2 of each
            // leaves them above their minimum.
            std::vector<std::size_t> result;
            for (std::size_t i = 0; i < m_stocks.size() && result.size() < 3; ++i)
                if (m_stocks[i].brands == Stationery && spare(i, m_main) > 2)
                    result.push_back(i);
            return result;
        }();
        // The place of use is set on the header and on each line.
        const qint64 internal = header(2, m_internalUse, std::nullopt, 6, m_main,
                                       documentNumber(u"DHL"_s), {{u"SARF_ID"_s, m_office}});
        for (const std::size_t stock : office)
            line(internal, 2, stock, 2, m_main, m_office);

        // A receipt into the returns warehouse from customer 0, three days ago.
        const qint64 returned =
            header(1, m_saleReturn, m_customers[0], 3, m_returns, documentNumber(u"IAD"_s),
                   {{u"NOTLAR"_s, u"Ambalajı hasarlı ürünler iade alındı."_s}});
        // The cards are chosen from those in stock at the main warehouse, but the line books one
        // piece of each into the returns warehouse.
        const std::vector<std::size_t> returnedStocks = pick(2, m_main, false);
        for (const std::size_t stock : returnedStocks)
            line(returned, 1, stock, 1, m_returns);

        // The last document, a day ago, takes one piece each of two cards that can spare it.
        const qint64 count =
            header(2, m_countShortage, std::nullopt, 1, m_main, documentNumber(u"SYM"_s),
                   {{u"NOTLAR"_s, u"Ay sonu sayımında eksik çıkan ürünler."_s}});
        for (const std::size_t stock : pick(2, m_main, false))
            line(count, 2, stock, 1, m_main);
    }

    // Shares the builder's transaction.
    RowWriter m_rows;
    QRandomGenerator m_random;
    QDate m_today;
    std::vector<Stock> m_stocks;
    std::vector<qint64> m_suppliers;
    std::vector<qint64> m_customers;
    // Balances by (position in m_stocks, warehouse key); they drive spare() and the branch sale.
    std::map<std::pair<std::size_t, qint64>, qint64> m_balance;
    // Remaining lots by the same key, filled by receiveLots and consumed by issueLots.
    std::map<std::pair<std::size_t, qint64>, std::vector<LotLeft>> m_lots;
    // Shared by every barcode the builder makes, so no two of its barcodes repeat.
    int m_barcodeSerial = 0;
    int m_documentSerial = 0;
    // Warehouse keys set by writeWarehouses.
    qint64 m_main = 0, m_branch = 0, m_cold = 0, m_returns = 0;
    qint64 m_office = 0;
    // Operation type keys set by writeDefinitionLists.
    qint64 m_purchase = 0, m_sale = 0, m_saleReturn = 0, m_countShortage = 0, m_transfer = 0,
           m_internalUse = 0;
};

} // namespace

// Fills a company file in one transaction that is committed only after all writes and the label
// templates. It throws db::Error when the file already has stock cards or documents.
void fillDemoData(const QString& companyDatabasePath) {
    db::Connection connection;
    openDatabaseFile(connection, companyDatabasePath);
    db::Transaction transaction(connection);
    // "first 1" returns at most one row, and a valid value means the table holds at least one row.
    if (db::scalar(transaction, u"select first 1 1 from stok"_s).isValid() ||
        db::scalar(transaction, u"select first 1 1 from islem"_s).isValid())
        throw db::Error(u"Firma veri tabanında kayıt var; örnek veri yalnızca boş bir firmaya "
                        u"eklenir."_s);
    // The demo brings its own warehouses and settings in place of those a new company
    // starts with; nothing refers to them yet.
    db::execute(transaction, u"delete from tanimlar"_s);
    // Matched on both code and name, so only the main warehouse a new company starts with is
    // removed.
    db::execute(transaction,
                u"delete from depo where depo_kodu = 'D01' and depo_adi = 'Merkez Depo'"_s);
    // Writes through the same transaction, so its rows are committed together with the deletes
    // above.
    DemoBuilder(transaction).build();
    // A company made before the label templates were shipped gets them with the demo too.
    registerShippedLabelTemplates(transaction, joinPath(reportFolder(), u"Barkod"_s));
    transaction.commit();
}

} // namespace data
