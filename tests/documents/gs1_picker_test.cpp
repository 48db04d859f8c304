// A carton's GS1 code scanned into the stock picker's "Barkod" search, with real keys and the
// group separator a scanner types: the card whose barcode is the GTIN (or the EAN-13 inside
// it) is listed.
#include "line_fixture.h"

#include "documents/tfrm_stok_sec.h"
#include "lots/gs1_scan.h"
#include "support/scanner_keys.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using linetest::dec;

class Gs1PickerTest : public linetest::LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        depoA = addDepo(u"Merkez"_s);
        addStock({u"SUT-1"_s, u"Süt"_s, QVariant::fromValue(dec("1")),
                  QVariant::fromValue(dec("1")), u"8690000000005"_s});
        addStock({u"KLM-1"_s, u"Kalem"_s, QVariant::fromValue(dec("1")),
                  QVariant::fromValue(dec("1")), u"8690000000012"_s});
        addStock({u"KOLI-1"_s, u"Koli"_s, QVariant::fromValue(dec("1")),
                  QVariant::fromValue(dec("1")), u"18690000000002"_s});
    }

    void TearDown() override {
        picker.reset();
        LineFixture::TearDown();
    }

    void open() {
        signIn(everyRight());
        openDocument(1, depoA);
        picker = std::make_unique<TFrm_Stok_Sec>(master, company);
        picker->show();
        picker->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == picker.get(); }));
    }

    // The code typed key by key into "Barkod", then Enter.
    void scanIntoSearch(const QString& code) {
        auto* field = picker->findChild<QLineEdit*>(u"BARKOD"_s);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->clear();
        test::typeScannedCode(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QStringList shown() const {
        QStringList codes;
        for (int row = 0; row < picker->grid()->rowCount(); ++row)
            codes.append(picker->grid()->displayText(row, u"STOK_KODU"_s).trimmed());
        return codes;
    }

    qint64 depoA = 0;
    std::unique_ptr<TFrm_Stok_Sec> picker;
};

TEST_F(Gs1PickerTest, ScannedGs1CodeListsItsCard) {
    open();
    const QString gs = QString(lots::gs1GroupSeparator);
    scanIntoSearch(u"]C10108690000000012"_s + u"10LOT-7"_s + gs + u"17271231"_s);
    EXPECT_EQ(shown(), QStringList{u"KLM-1"_s});
    scanIntoSearch(u"(01)18690000000002(37)4"_s);
    EXPECT_EQ(shown(), QStringList{u"KOLI-1"_s});
    // A plain code searches as ever.
    scanIntoSearch(u"00000000"_s);
    EXPECT_EQ(shown(), (QStringList{u"KLM-1"_s, u"KOLI-1"_s, u"SUT-1"_s}));
}

} // namespace
