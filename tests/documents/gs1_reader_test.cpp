// GS1 codes of cartons scanned into the document's barcode reader with real keys, the
// group separator typed between the fields as a scanner types it: the card found by its
// GTIN, the lot, expiry and serial on the line, package multipliers and counts, notes for
// fields the line does not take, and malformed codes that only beep and say why.
#include "line_fixture.h"

#include "documents/tfrm_barkod_okut.h"
#include "lots/gs1_scan.h"
#include "support/scanner_keys.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;

const QString GS = QString(lots::gs1GroupSeparator);

struct LineLot {
    QVariant lotNo;
    QVariant sonKullanma;
    QVariant aciklama;
};

class Gs1ReaderTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        sut = addStock({u"SUT-1"_s, u"Süt 1 lt"_s, QVariant::fromValue(dec("20")),
                        QVariant::fromValue(dec("25")), u"8690000000005"_s});
        executeCommitted(
            u"update stok set lot_takibi = true, skt_takibi = true where id = %1"_s.arg(sut));
        // The case of 12 is listed by its own GTIN-14, packaging indicator 1.
        addExtraBarcode(sut, u"18690000000002"_s, QVariant::fromValue(dec("12")));
        kalem = addStock({u"KLM-1"_s, u"Kalem"_s, QVariant::fromValue(dec("3")),
                          QVariant::fromValue(dec("5")), u"8690000000012"_s});
        // A card whose barcode was stored as the GTIN-14 itself.
        koli = addStock({u"KOLI-1"_s, u"Koli"_s, QVariant::fromValue(dec("1")),
                         QVariant::fromValue(dec("2")), u"28690000000030"_s});
    }

    void TearDown() override {
        reader.reset();
        LineFixture::TearDown();
    }

    void open(int girisCikis) {
        openDocument(girisCikis, depoA);
        reader = std::make_unique<TFrm_Barkod_Okut>(company);
        reader->show();
        reader->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == reader.get(); }));
    }

    // The code typed key by key into the focused field, group separators included, and
    // the Enter a scanner ends it with.
    void scan(const QString& code) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, reader->codeEditor());
        test::typeScannedCode(focus, code);
        QTest::keyClick(focus, Qt::Key_Return);
    }

    std::vector<LineLot> lineLots() {
        db::Dataset rows(company.Tr_Edit);
        rows.setSelectSql(u"select lot_no, son_kullanma, aciklama from islem_satir "
                          u"where islem_id = :islem order by id"_s);
        rows.setParam(u"islem"_s, documentId());
        rows.open();
        rows.fetchAll();
        std::vector<LineLot> lots;
        for (int row = 0; row < rows.recordCount(); ++row)
            lots.push_back({rows.value(row, 0), rows.value(row, 1), rows.value(row, 2)});
        return lots;
    }

    // A saved receipt of `miktar` of the milk in lot `lot`, expiring on `expiry`.
    void receiveLot(const char* miktar, const QString& lot, const QDate& expiry) {
        addSavedMovement(sut, depoA, 1, miktar);
        executeCommitted(
            u"update islem_satir set lot_no = '%1', son_kullanma = '%2' where id = "
            u"(select max(id) from islem_satir)"_s.arg(lot, expiry.toString(Qt::ISODate)));
    }

    qint64 depoA = 0;
    qint64 sut = 0;
    qint64 kalem = 0;
    qint64 koli = 0;
    std::unique_ptr<TFrm_Barkod_Okut> reader;
};

TEST_F(Gs1ReaderTest, ScanFillsLotExpiryAndSerialOfATrackedCard) {
    open(1);
    scan(u"]C10108690000000005"_s + u"17271231"_s + u"10LOT-A"_s + GS + u"21SN0001"_s);
    const std::vector<linetest::StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, sut);
    EXPECT_EQ(lines[0].miktar, dec("1"));
    EXPECT_EQ(lines[0].fiyat, dec("20"));
    const std::vector<LineLot> lots = lineLots();
    EXPECT_EQ(lots[0].lotNo.toString(), u"LOT-A"_s);
    EXPECT_EQ(lots[0].sonKullanma.toDate(), QDate(2027, 12, 31));
    EXPECT_EQ(lots[0].aciklama.toString(), u"Seri No: SN0001"_s);
    EXPECT_EQ(reader->note()->text(), u""_s);
    EXPECT_EQ(reader->codeEditor()->text(), u""_s);
    EXPECT_TRUE(messages.messages().empty());
}

struct Gs1ReadCase {
    const char* name;
    const char16_t* code;
    const char* quantity; // typed into "Miktar :"
    int card;             // 0 milk, 1 pen, 2 box
    const char* miktar;
    const char16_t* lot; // empty: NULL on the line
};

void PrintTo(const Gs1ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class Gs1ReadTest : public Gs1ReaderTest, public ::testing::WithParamInterface<Gs1ReadCase> {};

TEST_P(Gs1ReadTest, AddsTheLineOfTheGtin) {
    const Gs1ReadCase& c = GetParam();
    open(1);
    reader->quantityEditor()->setText(QString::fromLatin1(c.quantity));
    reader->codeEditor()->setFocus();
    scan(QString::fromUtf16(c.code).replace(u'|', GS));
    const std::vector<linetest::StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u) << reader->note()->text().toStdString();
    const qint64 cards[] = {sut, kalem, koli};
    EXPECT_EQ(lines[0].stokId, cards[c.card]);
    EXPECT_EQ(lines[0].miktar, dec(c.miktar));
    const QString lot = QString::fromUtf16(c.lot);
    EXPECT_EQ(lineLots()[0].lotNo, lot.isEmpty() ? QVariant() : QVariant(lot));
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Gs1ReadTest,
    ::testing::Values(
        // The case's GTIN-14 is an extra barcode: its multiplier counts, times AI 37.
        Gs1ReadCase{"CaseWithCount", u"]C10118690000000002|3702|10L7", "1", 0, "24", u"L7"},
        Gs1ReadCase{"CaseTypedInBrackets", u"(01)18690000000002(17)270131(10)L8", "2", 0, "24",
                    u"L8"},
        // AI 02 with a count of contained units.
        Gs1ReadCase{"ContainedItemsCount", u"]d20208690000000005|3006|10L9", "1", 0, "6", u"L9"},
        // The EAN-13 inside a GTIN-14 with packaging indicator 0.
        Gs1ReadCase{"Ean13InsideQrCode", u"]Q30108690000000005|10L1", "1", 0, "1", u"L1"},
        // A card that follows nothing: the line is as any line of it.
        Gs1ReadCase{"UntrackedCard", u"]C1010869000000001217271231|10X1", "3", 1, "3", u""},
        Gs1ReadCase{"GtinStoredAsIs", u"]e00128690000000030", "1", 2, "1", u""},
        // A scanner that sends no symbology identifier: the separator marks the code.
        Gs1ReadCase{"NoSymbologyId", u"0108690000000005|10L2", "1", 0, "1", u"L2"},
        // Nor a separator, the lot last: read as GS1 since nothing is stored as it is.
        Gs1ReadCase{"Unmarked", u"01086900000000051727123110L3", "1", 0, "1", u"L3"}),
    [](const ::testing::TestParamInfo<Gs1ReadCase>& info) { return std::string(info.param.name); });

TEST_F(Gs1ReaderTest, IssueShipsTheLotTheCartonNames) {
    receiveLot("10", u"ERKEN"_s, QDate(2027, 1, 31));
    receiveLot("10", u"GEC"_s, QDate(2027, 6, 30));
    open(2);
    scan(u"]C1010869000000000517270630"_s + u"10GEC"_s);
    const std::vector<linetest::StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].miktar, dec("1"));
    EXPECT_EQ(lines[0].fiyat, dec("25"));
    const std::vector<LineLot> lots = lineLots();
    EXPECT_EQ(lots[0].lotNo.toString(), u"GEC"_s);
    EXPECT_EQ(lots[0].sonKullanma.toDate(), QDate(2027, 6, 30));
}

TEST_F(Gs1ReaderTest, UnknownFieldAddsTheLineWithANote) {
    open(1);
    scan(u"]C10108690000000005"_s + u"10L5"_s + GS + u"7007270101"_s);
    ASSERT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(lineLots()[0].lotNo.toString(), u"L5"_s);
    EXPECT_TRUE(reader->note()->text().contains(u"(7007)"_s))
        << reader->note()->text().toStdString();
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Gs1ReaderTest, MalformedCodeOnlyBeepsAndSaysWhy) {
    open(1);
    struct Bad {
        QString code;
        QString note;
    };
    const Bad bad[] = {
        {u"]C10108690000000006"_s, u"GTIN kontrol hanesi hatalı: 08690000000006"_s},
        {u"(01)08690000000005(17)271301"_s, u"GS1 (17) tarihi geçersiz: 271301"_s},
        {u"]C1010869000000000510L123456789012345678921S1"_s,
         u"GS1 (10) alanı çok uzun (en fazla 20 karakter): ayırıcı eksik olabilir."_s},
        {u"]C110L1"_s, u"GS1 barkodunda ürün numarası (01) yok."_s},
        {u"]C1XYZ"_s, u"GS1 barkodunda uygulama tanımlayıcısı bulunamadı: XYZ"_s},
        // A right GTIN no card has.
        {u"]C10108690000000043"_s, u"Barkod bulunamadı: 08690000000043"_s},
    };
    for (const Bad& b : bad) {
        scan(b.code);
        EXPECT_EQ(reader->note()->text(), b.note) << b.code.toStdString();
        EXPECT_EQ(reader->codeEditor()->text(), u""_s);
        EXPECT_EQ(QApplication::focusWidget(), reader->codeEditor());
    }
    EXPECT_TRUE(storedLines().empty());
    EXPECT_TRUE(messages.messages().empty());
    // The next good scan reads on at once.
    scan(u"]C10108690000000005"_s);
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(reader->note()->text(), u""_s);
}

TEST_F(Gs1ReaderTest, PlainCodesReadAsBefore) {
    // A plain EAN-13 and a code stored with a leading 01 that an unmarked reading could take
    // for GS1: each is found as stored.
    const qint64 kod = addStock({u"KOD-01"_s, u"Kod"_s, QVariant::fromValue(dec("1")),
                                 QVariant::fromValue(dec("1")), u"010869000000000517"_s});
    // A code stored with brackets, as a GS1 code typed by hand begins.
    const qint64 parantez = addStock({u"KOD-P"_s, u"Parantez"_s, QVariant::fromValue(dec("1")),
                                      QVariant::fromValue(dec("1")), u"(10)ABC"_s});
    open(1);
    scan(u"8690000000005"_s);
    scan(u"010869000000000517"_s);
    scan(u"(10)ABC"_s);
    const std::vector<linetest::StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].stokId, sut);
    EXPECT_EQ(lines[1].stokId, kod);
    EXPECT_EQ(lines[2].stokId, parantez);
    for (const LineLot& lot : lineLots())
        EXPECT_TRUE(lot.lotNo.isNull());
}

} // namespace
