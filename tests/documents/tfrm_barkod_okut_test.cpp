// The barcode reader over an open document, driven with real keys as a hand scanner types:
// package barcodes with their multiplier, main barcodes, letter case, the prices of the
// document's direction, exact matches before contains-matches, ambiguous and unknown codes
// that only beep and say so, and two hundred scans typed as fast as key events go.
#include "line_fixture.h"

#include "documents/barcode_lookup.h"
#include "documents/tfrm_barkod_okut.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;
using linetest::StoredLine;

// Two warehouses and two cards. Su's main barcode and its package barcode at 12 a package; Çay's
// main barcode ABC-CAY. From the cases below, the first price is taken by direction 1 and the
// second by direction 2 and transfers: Su 2 / 3.5, Çay 80 / 95.25.
class ReaderTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        depoB = addDepo(u"Şube"_s);
        su = addStock({u"SU-05"_s, u"Su 0,5 lt"_s, QVariant::fromValue(dec("2")),
                       QVariant::fromValue(dec("3.5")), u"8690000000011"_s});
        cay = addStock({u"CAY-1"_s, u"Çay 1 kg"_s, QVariant::fromValue(dec("80")),
                        QVariant::fromValue(dec("95.25")), u"ABC-CAY"_s});
        addExtraBarcode(su, u"8690000000028"_s, QVariant::fromValue(dec("12")));
    }

    // The reader is destroyed before the fixture's own TearDown runs.
    void TearDown() override {
        reader.reset();
        LineFixture::TearDown();
    }

    // Opens a document in Merkez with the given direction and optional transfer warehouse. It
    // waits until the reader is the active window, because key clicks go to the focused widget.
    void open(int girisCikis = 1, std::optional<qint64> transferDepo = {}) {
        openDocument(girisCikis, depoA, transferDepo);
        reader = std::make_unique<TFrm_Barkod_Okut>(company);
        reader->show();
        reader->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == reader.get(); }));
    }

    // A scan: the code typed into the focused field and Enter, as a scanner sends them.
    void scan(const QString& code) {
        // Fails unless the code field has focus, so every scan also checks that the previous read
        // gave focus back.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, reader->codeEditor());
        QTest::keyClicks(focus, code);
        QTest::keyClick(focus, Qt::Key_Return);
    }

    // The lookup statements the database holds prepared for this connection.
    qint64 preparedLookups() {
        // Counts the statements in Firebird's mon$statements for this connection that begin like
        // either lookup query; zero means the reader has released them.
        return committedScalar(
                   u"select count(*) from mon$statements where mon$attachment_id = "
                   u"current_connection and (mon$sql_text starting with 'SELECT barkod.stok_id' "
                   u"or mon$sql_text starting with 'SELECT stok.id, stok.alis_fiyat')"_s)
            .toLongLong();
    }

    // The text is set directly, then focus goes back to the code field so the next scan passes its
    // focus check.
    void setQuantity(const QString& text) {
        reader->quantityEditor()->setText(text);
        reader->codeEditor()->setFocus();
    }

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 su = 0;
    qint64 cay = 0;
    std::unique_ptr<TFrm_Barkod_Okut> reader;
};

// Checks the window's captions, the button texts in child order (the first button has no text),
// the default quantity 1, and that the code field starts focused.
TEST_F(ReaderTest, ShowsItsFieldsWithTheCodeFocused) {
    open();
    EXPECT_EQ(reader->windowTitle(), u"Barkod Okut");
    auto* group = reader->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), u" Barkod Girişi ");
    QStringList captions;
    for (const QLabel* label : group->findChildren<QLabel*>())
        captions.append(label->text());
    EXPECT_EQ(captions, (QStringList{u"Barkod Kodu :"_s, u"Miktar :"_s}));
    QStringList buttons;
    for (const QPushButton* button : reader->findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{u""_s, u"Kapat"_s}));
    EXPECT_EQ(reader->quantityEditor()->text(), u"1");
    EXPECT_EQ(QApplication::focusWidget(), reader->codeEditor());
    mastertest::saveScreenshot(*reader, u"barkod_okut"_s);
}

// One read: direction, whether the document is a transfer to Şube, the quantity typed, the code
// scanned, and the stock, quantity and price the stored line must get.
struct ReadCase {
    const char* name;
    int girisCikis;
    bool transfer;
    const char16_t* quantity;
    const char16_t* code;
    bool toCay; // the line's stock: Çay, else Su
    const char* miktar;
    const char* fiyat;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the ReadCase parameter to the reader fixture.
class ReadTest : public ReaderTest, public ::testing::WithParamInterface<ReadCase> {};

// Every good read stores exactly one line in Merkez, clears the code and the note, leaves the
// typed quantity as it was, and shows no message.
TEST_P(ReadTest, AddsTheLineOfTheCode) {
    const ReadCase& c = GetParam();
    open(c.girisCikis, c.transfer ? std::optional<qint64>(depoB) : std::nullopt);
    setQuantity(QString::fromUtf16(c.quantity));
    scan(QString::fromUtf16(c.code));

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, c.toCay ? cay : su);
    EXPECT_EQ(lines[0].miktar, dec(c.miktar));
    EXPECT_EQ(lines[0].fiyat, dec(c.fiyat));
    EXPECT_EQ(lines[0].depoId, depoA);
    EXPECT_EQ(lines[0].transferDepo,
              c.transfer ? std::optional<qint64>(depoB) : std::optional<qint64>());
    EXPECT_EQ(reader->codeEditor()->text(), u"");
    EXPECT_EQ(reader->note()->text(), u"");
    EXPECT_EQ(reader->quantityEditor()->text(), QString::fromUtf16(c.quantity));
    EXPECT_TRUE(messages.messages().empty());
}

// Quantity is typed quantity times multiplier: package 2×12 = 24; "0,5" with a decimal comma ×12 =
// 6. "-ca" is part of ABC-CAY alone, so it reads Çay at the issue price 95.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTest,
    ::testing::Values(
        ReadCase{"PackageBarcodeTimesItsMultiplier", 1, false, u"2", u"8690000000028", false, "24",
                 "2"},
        ReadCase{"MainBarcode", 1, false, u"1", u"8690000000011", false, "1", "2"},
        ReadCase{"IssueTakesTheSalesPrice", 2, false, u"3", u"8690000000011", false, "3", "3.5"},
        ReadCase{"TransferTakesTheSalesPrice", 2, true, u"1", u"8690000000028", false, "12", "3.5"},
        ReadCase{"LowerCaseMatchesUpperCase", 1, false, u"1", u"abc-cay", true, "1", "80"},
        ReadCase{"PartOfACodeNamingOneStock", 2, false, u"1", u"-ca", true, "1", "95.25"},
        ReadCase{"FractionalQuantity", 1, false, u"0,5", u"8690000000028", false, "6", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A package barcode with no multiplier still adds a line, with quantity 0 whatever is typed.
TEST_F(ReaderTest, EmptyMultiplierGivesALineOfZero) {
    addExtraBarcode(cay, u"KOLI-CAY"_s, QVariant());
    open();
    setQuantity(u"5"_s);
    scan(u"KOLI-CAY"_s);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, cay);
    EXPECT_EQ(lines[0].miktar, dec("0"));
}

// Empty and blank scans store nothing, set no note and show no message.
TEST_F(ReaderTest, EmptyReadAddsNothing) {
    open();
    scan(u""_s);
    scan(u"   "_s);
    EXPECT_TRUE(storedLines().empty());
    EXPECT_EQ(reader->note()->text(), u"");
    EXPECT_TRUE(messages.messages().empty());
}

// The handler records and rejects any dialog that opens; opened must stay empty because an unknown
// code only sets the note.
TEST_F(ReaderTest, UnknownCodeBeepsInTheNoteWithoutAMessageBox) {
    open();
    QStringList opened;
    ui::ScopedModalHandler handler([&opened](QDialog& dialog) {
        opened.append(dialog.windowTitle());
        return int(QDialog::Rejected);
    });
    scan(u"1234567890123"_s);
    EXPECT_TRUE(storedLines().empty());
    EXPECT_EQ(reader->note()->text(), u"Barkod bulunamadı: 1234567890123");
    EXPECT_EQ(reader->codeEditor()->text(), u"");
    EXPECT_EQ(QApplication::focusWidget(), reader->codeEditor());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(opened.isEmpty());

    // The next good scan clears the note.
    scan(u"8690000000011"_s);
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(reader->note()->text(), u"");
}

// The exact main barcode is preferred to a longer card code that contains it.
TEST_F(ReaderTest, ExactCodeWinsOverCodesContainingIt) {
    // "8690000000011" is contained in this card's barcode, yet the exact one is taken.
    addStock({u"UZUN"_s, u"Uzun barkodlu"_s, QVariant::fromValue(dec("1")),
              QVariant::fromValue(dec("1")), u"X8690000000011X"_s});
    open();
    scan(u"8690000000011"_s);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, su);
}

// The first scan contains-matches Su's two barcodes, one card, and reads. Once IKI also contains
// it, two cards match, nothing is added, and the note says so.
TEST_F(ReaderTest, ContainsMatchNamingTwoStocksAddsNothing) {
    open();
    // "86900000000" is in Su's main and package barcodes - one stock - and then in a
    // second card's barcode too.
    scan(u"86900000000"_s);
    ASSERT_EQ(storedLines().size(), 1u);
    addStock({u"IKI"_s, u"İkinci"_s, QVariant::fromValue(dec("1")), QVariant::fromValue(dec("1")),
              u"186900000000"_s});
    scan(u"86900000000"_s);
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(reader->note()->text(), u"Barkod birden fazla ürüne ait: 86900000000");
    EXPECT_TRUE(messages.messages().empty());
}

// Çay's own barcode is listed again as an extra barcode of 6. The extra one is read: 2×6 = 12, in
// one line.
TEST_F(ReaderTest, CodeBothExtraAndMainAddsOneLineWithTheMultiplier) {
    // The card's own barcode listed again as a box of 6.
    addExtraBarcode(cay, u"ABC-CAY"_s, QVariant::fromValue(dec("6")));
    open();
    setQuantity(u"2"_s);
    scan(u"ABC-CAY"_s);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stokId, cay);
    EXPECT_EQ(lines[0].miktar, dec("12"));
}

// A typed % is no exact code; as a contains pattern it matches only Su's barcodes. A lone quote
// matches nothing and is reported as not found.
TEST_F(ReaderTest, WildcardsInACodeMatchOnlyAsContainsPatterns) {
    open();
    // No stored code is "8690000000%": taken as a pattern it names the one Su card.
    scan(u"8690000000%"_s);
    ASSERT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(storedLines()[0].stokId, su);
    scan(u"'"_s);
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(reader->note()->text(), u"Barkod bulunamadı: '");
}

// Enter in the quantity field reads the code already there with quantity 3, then puts focus back
// on the code field.
TEST_F(ReaderTest, EnterInTheQuantityReadsToo) {
    open();
    reader->codeEditor()->setText(u"8690000000011"_s);
    reader->quantityEditor()->setFocus();
    reader->quantityEditor()->selectAll();
    QTest::keyClicks(reader->quantityEditor(), u"3"_s);
    QTest::keyClick(reader->quantityEditor(), Qt::Key_Return);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].miktar, dec("3"));
    EXPECT_EQ(QApplication::focusWidget(), reader->codeEditor());
}

// bt_oku reads the code in the field and leaves the lookup statements prepared. Both bt_kapat and
// Escape hide the reader and release them. Showing it again reads anew.
TEST_F(ReaderTest, SmallButtonReadsAndKapatAndEscClose) {
    open();
    reader->codeEditor()->setText(u"8690000000011"_s);
    auto* button = reader->findChild<QPushButton*>(u"bt_oku"_s);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_GT(preparedLookups(), 0);

    // Closing lets go of the lookup, whichever way the reader is left.
    QTest::mouseClick(reader->findChild<QPushButton*>(u"bt_kapat"_s), Qt::LeftButton);
    EXPECT_FALSE(reader->isVisible());
    EXPECT_EQ(preparedLookups(), 0);
    reader->show();
    reader->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == reader.get(); }));
    scan(u"8690000000011"_s);
    EXPECT_EQ(storedLines().size(), 2u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(reader->isVisible());
    EXPECT_EQ(preparedLookups(), 0);
}

// "iki" is no number: one error message and no line. The code stays, selected, so once the
// quantity is corrected, Enter reads it.
TEST_F(ReaderTest, WrongQuantityStopsTheReadAndKeepsTheCode) {
    open();
    setQuantity(u"iki"_s);
    scan(u"8690000000011"_s);
    EXPECT_TRUE(storedLines().empty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    // The code waits, selected, in the focused field: mended, Enter reads it.
    EXPECT_EQ(reader->codeEditor()->text(), u"8690000000011");
    EXPECT_EQ(reader->codeEditor()->selectedText(), u"8690000000011");
    EXPECT_EQ(QApplication::focusWidget(), reader->codeEditor());
    reader->quantityEditor()->setText(u"2"_s);
    QTest::keyClick(reader->codeEditor(), Qt::Key_Return);
    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].miktar, dec("2"));
    EXPECT_EQ(reader->codeEditor()->text(), u"");
}

// The scan is one character longer than the 50-character stored code. It is not cut to 50, which
// would match, so it is not found.
TEST_F(ReaderTest, ScanLongerThanAnyStoredCodeIsNotCutToFit) {
    const QString stored = QString(50, u'7');
    addStock({u"GENIS"_s, u"Geniş"_s, QVariant(), QVariant(), stored});
    open();
    scan(stored + u'1');
    EXPECT_TRUE(storedLines().empty());
    EXPECT_EQ(reader->note()->text(), u"Barkod bulunamadı: "_s + stored + u'1');
}

TEST_F(ReaderTest, KeepsUpWithAHandScanner) {
    // Ten cards, each with a main barcode and a package of 2..11.
    std::vector<qint64> stocks;
    for (int i = 0; i < 10; ++i) {
        const qint64 id =
            addStock({u"S%1"_s.arg(i), u"Ürün %1"_s.arg(i), QVariant::fromValue(dec("1")),
                      QVariant::fromValue(dec("1")), u"7700000000%1"_s.arg(i, 3, 10, QChar(u'0'))});
        addExtraBarcode(id, u"7711111111%1"_s.arg(i, 3, 10, QChar(u'0')), i + 2);
        stocks.push_back(id);
    }
    open(2);
    setQuantity(u"3"_s);
    for (int read = 0; read < 200; ++read) {
        const int card = read % 10;
        const bool package = (read / 10) % 2 == 1;
        QTest::keyClicks(
            reader->codeEditor(),
            (package ? u"7711111111%1"_s : u"7700000000%1"_s).arg(card, 3, 10, QChar(u'0')));
        QTest::keyClick(reader->codeEditor(), Qt::Key_Return);
    }

    const std::vector<StoredLine> lines = storedLines();
    ASSERT_EQ(lines.size(), 200u);
    for (int read = 0; read < 200; ++read) {
        const int card = read % 10;
        const bool package = (read / 10) % 2 == 1;
        EXPECT_EQ(lines[read].stokId, stocks[card]) << read;
        EXPECT_EQ(lines[read].miktar, db::Decimal::fromInteger(package ? 3 * (card + 2) : 3))
            << read;
    }
    EXPECT_EQ(reader->codeEditor()->text(), u"");
    EXPECT_EQ(reader->note()->text(), u"");
    EXPECT_TRUE(messages.messages().empty());
}

// The read rule alone, without the reader.
class BarcodeRuleTest : public ReaderTest {};

// BarcodeLookup is used directly over Tr_List. Su's package barcode repeated on KOPYA is
// ambiguous, yet Su's main barcode, found once, still reads. ABC-CAY as KOPYA's package barcode
// beats Çay's main one, matched from lowercase input with multiplier 6.
TEST_F(BarcodeRuleTest, ExactDuplicatesOnTwoCardsAreAmbiguous) {
    const qint64 other = addStock({u"KOPYA"_s, u"Kopya"_s, QVariant(), QVariant(), {}});
    addExtraBarcode(other, u"8690000000028"_s, 1);
    documents::BarcodeLookup lookup(company.Tr_List);
    EXPECT_EQ(lookup.find(u"8690000000028"_s).outcome, documents::BarcodeOutcome::Ambiguous);
    // The main barcode, found exactly once, is still read.
    const documents::BarcodeLookupResult main = lookup.find(u"8690000000011"_s);
    ASSERT_EQ(main.outcome, documents::BarcodeOutcome::Found);
    EXPECT_EQ(main.match->stock.id, su);
    EXPECT_FALSE(main.match->extraBarcode);

    // One card's package barcode that is another card's own barcode: the extra barcode,
    // with its multiplier, is the read.
    addExtraBarcode(other, u"ABC-CAY"_s, 6);
    const documents::BarcodeLookupResult package = lookup.find(u"abc-cay"_s);
    ASSERT_EQ(package.outcome, documents::BarcodeOutcome::Found);
    EXPECT_EQ(package.match->stock.id, other);
    EXPECT_TRUE(package.match->extraBarcode);
    EXPECT_EQ(package.match->multiplier, db::Decimal::fromInteger(6));
    EXPECT_EQ(lookup.find(u"8690000000011"_s).outcome, documents::BarcodeOutcome::Found);
}

// The barcode row points at stok_id 999, which has no card, so it names nothing.
TEST_F(BarcodeRuleTest, ExtraBarcodeOfARemovedCardNamesNothing) {
    executeCommitted(u"insert into barkod (id, stok_id, barkod, katsayi) values (900, 999, "
                     u"'YETIM', 1)"_s);
    documents::BarcodeLookup lookup(company.Tr_List);
    EXPECT_EQ(lookup.find(u"YETIM"_s).outcome, documents::BarcodeOutcome::NotFound);
}

// A 51-character code cannot match any stored one. A full 50-character stored code is found from
// lowercase input and from its last 49 characters as a contains-match.
TEST_F(BarcodeRuleTest, CodesLongerThanAnyStoredOneAreNotFound) {
    documents::BarcodeLookup lookup(company.Tr_List);
    EXPECT_EQ(lookup.find(QString(51, u'8')).outcome, documents::BarcodeOutcome::NotFound);
    // A stored code of the full width is found, also as part of it.
    const QString full = QString(49, u'9') + u'Z';
    addStock({u"GENIS"_s, u"Geniş"_s, QVariant(), QVariant(), full});
    EXPECT_EQ(lookup.find(full.toLower()).outcome, documents::BarcodeOutcome::Found);
    EXPECT_EQ(lookup.find(full.mid(1)).outcome, documents::BarcodeOutcome::Found);
}

} // namespace
