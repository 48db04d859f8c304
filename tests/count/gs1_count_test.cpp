// GS1 codes of cartons scanned into the count screen's reader with real keys, the group
// separator typed as a scanner types it: the card found by its GTIN with the case's
// multiplier and the code's count, notes for fields the count does not take, and malformed
// codes that beep and say why beside the reader.
#include "count_fixture.h"

#include "lots/gs1_scan.h"
#include "support/scanner_keys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString GS = QString(lots::gs1GroupSeparator);

class Gs1CountTest : public counttest::CountFixture {
protected:
    void SetUp() override {
        CountFixture::SetUp();
        // The water as printed on goods, with right check digits: the bottle's EAN-13 and
        // the case of 12 by its GTIN-14 (packaging indicator 1).
        executeCommitted(u"update stok set barkod = '8690000000005' where id = %1"_s.arg(su));
        executeCommitted(
            u"update barkod set barkod = '18690000000002' where stok_id = %1"_s.arg(su));
    }

    // A scan as the scanner types it, group separators included, then Enter.
    void scan(const QString& code) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, screen->codeEditor());
        test::typeScannedCode(focus, code);
        QTest::keyClick(focus, Qt::Key_Return);
    }
};

TEST_F(Gs1CountTest, GtinsCountTheirCards) {
    openScreen();
    newSheet(u"Merkez"_s, today);
    // The case: 12 a read, twice by AI 37.
    scan(u"]C10118690000000002"_s + u"10L1"_s + GS + u"3702"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"24"_s);
    // The bottle's EAN-13 inside a GTIN-14, typed in brackets, with a serial.
    scan(u"(01)08690000000005(21)S1"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"25"_s);
    EXPECT_EQ(screen->note()->text(), u"SU-05 Su 0,5 lt: 25"_s);
    // A plain code reads as ever.
    scan(u"8690000000005"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"26"_s);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Gs1CountTest, UnknownFieldCountsWithANote) {
    openScreen();
    newSheet(u"Merkez"_s, today);
    scan(u"]d20108690000000005"_s + u"10L1"_s + GS + u"7007270101"_s);
    EXPECT_EQ(cell(u"SU-05"_s, u"MIKTAR"_s), u"1"_s);
    EXPECT_TRUE(screen->note()->text().startsWith(u"SU-05 Su 0,5 lt: 1 - "_s));
    EXPECT_TRUE(screen->note()->text().contains(u"(7007)"_s))
        << screen->note()->text().toStdString();
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Gs1CountTest, MalformedCodeCountsNothingAndSaysWhy) {
    openScreen();
    newSheet(u"Merkez"_s, today);
    scan(u"]C10108690000000013"_s);
    EXPECT_EQ(screen->note()->text(), u"GTIN kontrol hanesi hatalı: 08690000000013"_s);
    EXPECT_EQ(screen->note()->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    EXPECT_EQ(screen->lines().recordCount(), 0);
    EXPECT_TRUE(screen->codeEditor()->text().isEmpty());
    EXPECT_TRUE(screen->codeEditor()->hasFocus());
    scan(u"]C10108690000000036"_s);
    EXPECT_EQ(screen->note()->text(), u"Barkod bulunamadı: 08690000000036"_s);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
