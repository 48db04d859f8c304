// Labels for the goods of a document: "Belgeden Aktar" on the label screen with its chooser
// of saved receipts, and "Etiket" on the document entry screen, both queuing each line with
// its quantity rounded up as the copies.
#include "label_fixture.h"

#include "data/paths.h"
#include "db/decimal.h"
#include "documents/document_openers.h"
#include "documents/tfrm_islem.h"
#include "reports/labels/document_labels.h"
#include "reports/labels/receipt_chooser.h"
#include "support/date_typing_check.h"
#include "support/temp_databases.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;

// Fixture for the document-label tests: a temporary program folder with an "Ayarlar" subfolder,
// one depot, and four documents whose lines cover whole, fractional, zero and negative quantities.
class DocumentLabelsTest : public labeltest::LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        // The program folder is pointed at the temporary folder before the folder is created, so
        // settings the screens write land inside it.
        data::setProgramFolder(m_program.path());
        ASSERT_TRUE(QDir(m_program.path()).mkpath(u"Ayarlar"_s));
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        // 40 pieces, two and a half metres, nothing and a return on the newest receipt.
        document(10, 1, u"GR-2026-7"_s, u"2026-12-10"_s,
                 {{1, u"40"_s}, {2, u"2.5"_s}, {3, u"0"_s}, {6, u"-1"_s}, {3, u"0.0001"_s}});
        // Document 10 is dated after document 11, so the chooser's newest-first order puts
        // GR-2026-7 before GR-2026-3.
        document(11, 1, u"GR-2026-3"_s, u"2026-11-02"_s, {{2, u"1"_s}});
        // Documents 12 and 13 are dated later than both receipts, yet the chooser must not list
        // them; this checks that it filters by kind and not just by date.
        document(12, 2, u"CK-2026-9"_s, u"2026-12-11"_s, {{1, u"5"_s}});    // an issue
        document(13, 2, u"TR-2026-1"_s, u"2026-12-12"_s, {{1, u"5"_s}}, 1); // a transfer
    }
    // The program folder is cleared before the base teardown, so nothing after this test keeps
    // using the temporary folder owned by this fixture.
    void TearDown() override {
        data::setProgramFolder({});
        LabelFixture::TearDown();
    }

    // The chooser's rows as "EVRAK_NO" in the order shown.
    static QStringList numbersShown(const reports::ReceiptChooser& chooser) {
        // Reads the grid's display text, so the list reflects the chooser's current sort and
        // filter rather than the underlying query.
        QStringList numbers;
        for (int row = 0; row < chooser.grid()->rowCount(); ++row)
            numbers.append(chooser.grid()->displayText(row, u"EVRAK_NO"_s));
        return numbers;
    }

private:
    test::TempFolder m_program;
};

TEST(RoundedUpTest, QuantitiesBecomeTheWholeNumberOfLabelsThatCoversThem) {
    const struct {
        const char* quantity;
        qint64 copies;
    } cases[] = {{"40", 40}, {"40.0000", 40}, {"2.5", 3},   {"0.0001", 1},
                 {"0", 0},   {"-1", -1},      {"-1.5", -1}, {"999999.9999", 1000000}};
    for (const auto& each : cases) {
        const auto quantity = db::Decimal::parse(QString::fromLatin1(each.quantity));
        // A string that fails to parse stops this case here, so roundedUp is never called on an
        // empty optional.
        ASSERT_TRUE(quantity.has_value()) << each.quantity;
        EXPECT_EQ(reports::roundedUp(*quantity), each.copies) << each.quantity;
    }
}

// Document 10's lines trace as follows. 40 gives 40, 2.5 gives 3 and 0.0001 gives 1. The 0 and -1
// lines are skipped and reported as "2 satır". The footer sum is 40 + 3 + 1 = 44.
TEST_F(DocumentLabelsTest, BelgedenAktarQueuesTheChosenReceiptsLinesRoundedUp) {
    open();
    QStringList offered;
    QStringList searched;
    // The handler runs when the screen opens its modal chooser. It fills the captured lists while
    // click() is still running, so they are only checked after click() returns.
    const ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        auto* chooser = qobject_cast<reports::ReceiptChooser*>(&dialog);
        EXPECT_NE(chooser, nullptr);
        // Rejecting lets the modal loop end, so a wrong dialog type shows up as a failed
        // expectation instead of a stuck test.
        if (!chooser)
            return QDialog::Rejected;
        activate(*chooser);
        // Receipts only, newest first.
        offered = numbersShown(*chooser);
        QWidget* number = chooser->findChild<QWidget*>(u"edEvrakNo"_s);
        // The number is typed in lower case, so finding GR-2026-7 shows the search ignores letter
        // case.
        test::typeInto(*number, u"gr-2026-7"_s);
        press(Qt::Key_Return);
        settle();
        searched = numbersShown(*chooser);
        // Return takes the focused row, so focus is moved onto the first row before the key is
        // pressed.
        chooser->grid()->focusCell(0, u"EVRAK_NO"_s);
        settle();
        press(Qt::Key_Return); // takes the row
        settle();
        return chooser->result();
    });
    click("btnBelgedenAktar");
    EXPECT_EQ(offered, (QStringList{u"GR-2026-7"_s, u"GR-2026-3"_s}));
    EXPECT_EQ(searched, (QStringList{u"GR-2026-7"_s}));
    EXPECT_EQ(committedQueue(), (QStringList{u"1:40"_s, u"2:3"_s, u"3:1"_s}));
    EXPECT_EQ(
        messages.messages(),
        (std::vector<data::Message>{information(
            u"Bilgi"_s, u"Aktarım Tamamlandı.\nMiktarı 0 veya eksi olan 2 satır aktarılmadı."_s)}));
    // After a successful transfer the screen switches to the print page.
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::BarkodYazdir);
    EXPECT_EQ(screen->queueGrid()->footerText(u"BASIM_ADEDI"_s), u"44"_s);
}

// Every line of document 14 has a zero or negative quantity. Nothing is queued, and the message
// states the reason together with the count of skipped lines.
TEST_F(DocumentLabelsTest, AReceiptWithNothingToLabelQueuesNothingAndSaysWhy) {
    document(14, 1, u"GR-2026-8"_s, u"2026-12-12"_s, {{1, u"0"_s}, {2, u"-3"_s}});
    open();
    // Calls the queuing step directly, without the chooser.
    screen->queueDocument(14);
    EXPECT_TRUE(committedQueue().isEmpty());
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{information(
                  u"Bilgi"_s, u"Belgede etiket basılacak satır yok.\nMiktarı 0 veya eksi olan 2 "
                              u"satır aktarılmadı."_s)}));
    // The grid, as well as the committed table, stays empty.
    EXPECT_EQ(screen->queueGrid()->rowCount(), 0);
}

// Ticking chkTarih enables the date filter. Only GR-2026-3 is dated 2026-11-02. Escape cancels the
// chooser, so nothing is queued, no message appears, and the page stays on the product list.
TEST_F(DocumentLabelsTest, TheChooserSearchesByDateAndGivingUpQueuesNothing) {
    open();
    QStringList byDate;
    const ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        auto* chooser = qobject_cast<reports::ReceiptChooser*>(&dialog);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return QDialog::Rejected;
        activate(*chooser);
        QTest::mouseClick(chooser->findChild<QCheckBox*>(u"chkTarih"_s), Qt::LeftButton);
        chooser->findChild<QDateEdit*>(u"edTarih"_s)->setDate(QDate(2026, 11, 2));
        QTest::mouseClick(chooser->findChild<QPushButton*>(u"btnSorgula"_s), Qt::LeftButton);
        settle();
        byDate = numbersShown(*chooser);
        press(Qt::Key_Escape);
        settle();
        return chooser->result();
    });
    click("btnBelgedenAktar");
    EXPECT_EQ(byDate, (QStringList{u"GR-2026-3"_s}));
    EXPECT_TRUE(committedQueue().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->pages()->currentIndex(), TFrm_Barkod_Yazdir::UrunListesi);
}

// A long receipt number shows whole in the chooser; its date takes a date typed in any of
// the usual ways.
TEST_F(DocumentLabelsTest, TheChooserShowsLongNumbersWholeAndTakesTypedDates) {
    // A 19-character receipt number checks that the column is wide enough.
    document(14, 1, u"GRS2026000000000123"_s, u"2026-12-12"_s, {{1, u"2"_s}});
    open();
    bool checked = false;
    const ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        auto* chooser = qobject_cast<reports::ReceiptChooser*>(&dialog);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return QDialog::Rejected;
        activate(*chooser);
        EXPECT_EQ(numbersShown(*chooser).value(0), u"GRS2026000000000123"_s);
        ui::DataGrid& grid = *chooser->grid();
        const QTableView* view = grid.view(ui::GridBand::Middle);
        const int column = grid.columnIndex(u"EVRAK_NO"_s);
        const QFontMetrics metrics(view->font());
        for (const QString& number : numbersShown(*chooser))
            EXPECT_GE(view->columnWidth(column) - 8, metrics.horizontalAdvance(number))
                << number.toStdString();
        mastertest::saveScreenshot(*chooser, u"belgeden_aktar"_s);

        QTest::mouseClick(chooser->findChild<QCheckBox*>(u"chkTarih"_s), Qt::LeftButton);
        auto* date = chooser->findChild<QDateEdit*>(u"edTarih"_s);
        test::checkDateTyping({date, [date] { return date->date(); }, false}, messages);
        checked = true;
        // The chooser is closed here directly. The checked flag then proves the handler ran all
        // the way through.
        chooser->reject();
        return chooser->result();
    });
    click("btnBelgedenAktar");
    EXPECT_TRUE(checked);
}

// A new, unsaved receipt: pressing Etiket shows the message and opens no label screen. Only the
// entry dialog appears, and bt_iptal closes it.
TEST_F(DocumentLabelsTest, EtiketOnTheEntryScreenRefusesAnUnsavedDocument) {
    signIn();
    auto window = std::make_unique<QWidget>();
    window->show();
    QStringList shown;
    const ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        // Class names are recorded in the order the modals open, which shows whether a nested
        // dialog appeared.
        shown.append(QString::fromLatin1(dialog.metaObject()->className()));
        if (auto* entry = qobject_cast<TFrm_Islem*>(&dialog)) {
            activate(*entry);
            auto* etiket = entry->findChild<QPushButton*>(u"bt_etiket"_s);
            EXPECT_NE(etiket, nullptr);
            if (etiket)
                QTest::mouseClick(etiket, Qt::LeftButton);
            settle();
            entry->findChild<QPushButton*>(u"bt_iptal"_s)->click();
            settle();
            return entry->result();
        }
        return QDialog::Rejected;
    });
    documents::openNewDocument(master, company, documents::DocumentKind::Receipt, window.get());
    EXPECT_EQ(shown, (QStringList{u"TFrm_Islem"_s}));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().front(),
              information(u"Bilgi"_s, u"Etiket basmak için önce belgeyi kaydediniz."_s));
    EXPECT_TRUE(committedQueue().isEmpty());
}

// Document 11 is saved with one line (card 2, quantity 1). Etiket opens the label screen as a
// nested modal while the entry dialog's handler is still running, so the handler must accept both
// dialog types.
TEST_F(DocumentLabelsTest, EtiketOnASavedDocumentOpensTheQueueWithItsLines) {
    signIn();
    auto window = std::make_unique<QWidget>();
    window->show();
    QStringList shown;
    // The -1 starting values stay in place if the label screen never opens, which makes the
    // expectations below fail.
    int queuedRows = -1;
    int page = -1;
    const ui::ScopedModalHandler handler([&](QDialog& dialog) -> int {
        shown.append(QString::fromLatin1(dialog.metaObject()->className()));
        if (auto* labels = qobject_cast<TFrm_Barkod_Yazdir*>(&dialog)) {
            activate(*labels);
            queuedRows = labels->queueGrid()->rowCount();
            page = labels->pages()->currentIndex();
            mastertest::saveScreenshot(*labels, u"barkod_yazdir_belgeden"_s);
            press(Qt::Key_Escape);
            return labels->result();
        }
        auto* entry = qobject_cast<TFrm_Islem*>(&dialog);
        if (!entry)
            return QDialog::Rejected;
        activate(*entry);
        QTest::mouseClick(entry->findChild<QPushButton*>(u"bt_etiket"_s), Qt::LeftButton);
        settle();
        entry->findChild<QPushButton*>(u"bt_iptal"_s)->click();
        settle();
        return entry->result();
    });
    documents::openDocumentForChange(master, company, 11, window.get());
    EXPECT_EQ(shown, (QStringList{u"TFrm_Islem"_s, u"TFrm_Barkod_Yazdir"_s}));
    EXPECT_EQ(queuedRows, 1);
    EXPECT_EQ(page, TFrm_Barkod_Yazdir::BarkodYazdir);
    // Quantity 1 rounds to exactly one copy of card 2.
    EXPECT_EQ(committedQueue(), (QStringList{u"2:1"_s}));
}

} // namespace
