// The balance column "Mevcut" of the entry screen's lines: what the line's warehouse holds of
// its stock from every saved document, the document's own saved lines as they stand on
// screen, the marking of issues that would take it below zero, and how it follows edits,
// barcode reads, saving, reopening and transfers.
#include "entry_fixture.h"

#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "documents/line_append.h"
#include "documents/mevcut_column.h"
#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;
using mastertest::typeText;

// Adds a second stock, SOMUN-6, next to the fixture's stock, so that balances can be compared per
// stock.
class MevcutColumnTest : public entrytest::EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        somunId = addStock({u"SOMUN-6"_s,
                            u"Somun 6 mm"_s,
                            QVariant::fromValue(dec("1")),
                            QVariant::fromValue(dec("1.5")),
                            {}});
    }

    // A saved document of (stock, quantity) lines on a date; a transfer when `transferDepo`
    // is given, whose receiving lines the database adds.
    void saveDocument(int girisCikis, qint64 depoId, const QDate& tarih,
                      const std::vector<std::pair<qint64, const char*>>& lines,
                      std::optional<qint64> transferDepo = {}) {
        // The header and all its lines go into one transaction and are committed together.
        db::Transaction transaction(company.IBDatabase);
        const qint64 islemId = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
        // For a transfer, TRANSFER is 1 and TRANSFER_DEPO is the destination. Otherwise both are
        // bound as NULL.
        const QVariant transfer = transferDepo ? QVariant(1) : QVariant();
        const QVariant destination = transferDepo ? QVariant(*transferDepo) : QVariant();
        db::execute(transaction,
                    u"insert into islem (id, tarih, giris_cikis, depo_id, transfer, "
                    "transfer_depo) values (:id, :tarih, :gc, :depo, :transfer, :hedef)"_s,
                    {{u"id"_s, islemId},
                     {u"tarih"_s, tarih},
                     {u"gc"_s, girisCikis},
                     {u"depo"_s, depoId},
                     {u"transfer"_s, transfer},
                     {u"hedef"_s, destination}});
        // One line per pair, in the order given. Each line copies the header's direction and
        // warehouse.
        for (const auto& [stok, miktar] : lines)
            db::execute(transaction,
                        u"insert into islem_satir (islem_id, stok_id, miktar, giris_cikis, "
                        "depo_id, transfer, transfer_depo) values (:islem, :stok, :miktar, "
                        ":gc, :depo, :transfer, :hedef)"_s,
                        {{u"islem"_s, islemId},
                         {u"stok"_s, stok},
                         {u"miktar"_s, QVariant::fromValue(dec(miktar))},
                         {u"gc"_s, girisCikis},
                         {u"depo"_s, depoId},
                         {u"transfer"_s, transfer},
                         {u"hedef"_s, destination}});
        transaction.commit();
    }

    // The balance as any report sums it, straight from the committed lines.
    db::Decimal savedSum(qint64 stok, qint64 depo) {
        // The inserts in this file never set GIRIS or CIKIS, so this sum relies on the database
        // filling them in. coalesce turns "no lines" into 0 instead of NULL. committedScalar keeps
        // uncommitted rows out of the result.
        return committedScalar(u"select coalesce(sum(giris), 0) - coalesce(sum(cikis), 0) "
                               "from islem_satir where stok_id = %1 and depo_id = %2"_s.arg(stok)
                                   .arg(depo))
            .value<db::Decimal>();
    }

    void appendStock(qint64 stok, const char* miktar) {
        // Appends the stock with no price given.
        documents::appendLine(company, {stok, {}, {}}, dec(miktar));
    }

    static QModelIndex mevcutCell(TFrm_Islem& screen, int row) {
        ui::DataGrid* lines = grid(screen);
        return lines->rowModel().index(row, lines->columnIndex(u"MEVCUT"_s));
    }
    static std::optional<db::Decimal> mevcut(TFrm_Islem& screen, int row) {
        const QVariant value = mevcutCell(screen, row).data(Qt::EditRole);
        // An invalid cell value becomes nullopt, so an empty cell is not mistaken for a balance of
        // 0.
        if (!value.isValid())
            return std::nullopt;
        return value.value<db::Decimal>();
    }
    static bool marked(TFrm_Islem& screen, int row) {
        // Any background colour counts as marked.
        return mevcutCell(screen, row).data(Qt::BackgroundRole).isValid();
    }
    static QString tip(TFrm_Islem& screen, int row) {
        return mevcutCell(screen, row).data(Qt::ToolTipRole).toString();
    }
    static const documents::MevcutColumn& column(TFrm_Islem& screen) {
        const auto* found = grid(screen)->findChild<documents::MevcutColumn*>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Clicks a cell of the lines grid; the cursor settles and opens its editor.
    static void clickCell(TFrm_Islem& screen, int row, const QString& field) {
        ui::DataGrid* lines = grid(screen);
        const int column = lines->columnIndex(field);
        // Columns can sit in different bands of the grid, so the click goes to the view that holds
        // this column.
        QTableView* view = lines->view(lines->column(column).band);
        const QModelIndex cell = lines->rowModel().index(row, column);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        settle();
    }

    // Types a quantity into a line's cell as a user does.
    static void typeQuantity(TFrm_Islem& screen, int row, const QString& text) {
        clickCell(screen, row, u"MIKTAR"_s);
        ASSERT_EQ(grid(screen)->currentField(), u"MIKTAR"_s);
        // Ctrl+A selects the existing text, so the typed quantity replaces it instead of being
        // added to it.
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(text);
        press(Qt::Key_Return);
        settle();
    }

    qint64 somunId = 0;
};

TEST_F(MevcutColumnTest, TheFigureIsTheSavedBalanceOfTheStockInTheLinesWarehouse) {
    const QDate today = QDate::currentDate();
    saveDocument(1, depoA, today.addDays(-1), {{stokId, "10"}, {somunId, "4"}});
    saveDocument(2, depoA, today, {{stokId, "3"}});
    // Expected figures: stock in Merkez is 10 − 3 − 2 (the transfer out) = 5. Somun in Merkez is 4
    // + 6 = 10. Stock in Şube is 7 + 2 (the transfer's receiving line) = 9.
    saveDocument(1, depoB, today, {{stokId, "7"}});
    // Dated next month: a balance counts every saved document, whatever its date.
    saveDocument(1, depoA, today.addDays(30), {{somunId, "6"}});
    saveDocument(2, depoA, today, {{stokId, "2"}}, depoB);
    // Another copy of the program is writing an issue it has not saved.
    db::Transaction other(company.IBDatabase);
    db::execute(other, u"insert into islem_satir (stok_id, miktar, giris_cikis, depo_id) "
                       "values (%1, 100, 2, %2)"_s.arg(stokId)
                           .arg(depoA));

    setDefaultWarehouse(depoA);
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendStock(stokId, "1");
        appendStock(somunId, "1");
        appendStock(stokId, "1");
        // The third line goes out of Şube, chosen in its own warehouse cell.
        clickCell(screen, 2, u"DEPO_ID"_s);
        // Clicking the warehouse cell opens a combo box editor that takes the focus.
        auto* cellEditor = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(cellEditor, nullptr);
        choose(cellEditor, u"Şube"_s);
        press(Qt::Key_Return);
        settle();
        ASSERT_EQ(grid(screen)->displayText(2, u"DEPO_ID"_s), u"Şube"_s);

        const struct {
            qint64 stok;
            qint64 depo;
            const char* shown;
        } expected[] = {{stokId, depoA, "5"}, {somunId, depoA, "10"}, {stokId, depoB, "9"}};
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const auto& line = expected[row];
            EXPECT_EQ(mevcut(screen, row), savedSum(line.stok, line.depo));
            EXPECT_EQ(mevcut(screen, row), dec(line.shown));
            EXPECT_EQ(grid(screen)->displayText(row, u"MEVCUT"_s).trimmed(),
                      QString::fromLatin1(line.shown));
            // No row is marked, because each issue of 1 stays within its balance (5, 10 and 9).
            EXPECT_FALSE(marked(screen, row));
        }
        click(screen, "bt_iptal");
    });
    other.rollback();
}

TEST_F(MevcutColumnTest, AnIssueBeyondTheBalanceIsMarkedFollowsEditsAndStillSaves) {
    setDefaultWarehouse(depoA);
    receive(depoA, "1");
    executeCommitted(u"update stok set barkod = '8690001' where id = %1"_s.arg(stokId));
    driveNew(
        DocumentKind::Issue,
        [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            // F10 opens the barcode reader driven by the second callback. Reading 8690001 twice
            // adds two lines of 1 for the stock.
            press(Qt::Key_F10);
            settle();
            // The reader had the focus, so the screen is activated again before keys are sent to
            // it.
            screen.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }));
            ASSERT_EQ(grid(screen)->rowCount(), 2);
            // Both rows show 1, the saved balance, because lines not yet saved do not change the
            // figure. Row 1 is marked: 1 − 1 − 1 = −1, which is the "kalan" in the tip.
            EXPECT_EQ(mevcut(screen, 0), dec("1"));
            EXPECT_EQ(mevcut(screen, 1), dec("1"));
            EXPECT_FALSE(marked(screen, 0));
            EXPECT_TRUE(marked(screen, 1));
            EXPECT_EQ(tip(screen, 1),
                      documents::MevcutColumn::meaningText() +
                          u"\nBu satırla depodaki miktar eksiye düşüyor (kalan: -1)"_s);
            EXPECT_EQ(tip(screen, 0), documents::MevcutColumn::meaningText());

            // Taking the first line to 0 leaves room for the second; 3 takes it away again.
            typeQuantity(screen, 0, u"0"_s);
            EXPECT_FALSE(marked(screen, 1));
            typeQuantity(screen, 0, u"3"_s);
            EXPECT_TRUE(marked(screen, 0));
            EXPECT_TRUE(marked(screen, 1));
            EXPECT_TRUE(tip(screen, 1).endsWith(
                u"Bu satırla depodaki miktar eksiye düşüyor (kalan: -3)"_s));
            // Back at 1: row 0 reaches 0 and is unmarked, while row 1 reaches −1 and stays marked.
            typeQuantity(screen, 0, u"1"_s);
            EXPECT_FALSE(marked(screen, 0));
            EXPECT_TRUE(marked(screen, 1));
            clickCell(screen, 0, u"FIYAT"_s);
            mastertest::saveScreenshot(screen, u"islem_mevcut_eksi"_s);

            click(screen, "bt_kaydet");
            // The mark does not block saving, so the saved result is 1 − 1 − 1 = −1.
            EXPECT_TRUE(messages.messages().empty());
        },
        [&](QDialog& reader) {
            reader.show();
            reader.activateWindow();
            EXPECT_TRUE(
                QTest::qWaitFor([&reader] { return QApplication::activeWindow() == &reader; }));
            for (int i = 0; i < 2; ++i) {
                typeText(u"8690001"_s);
                press(Qt::Key_Return);
            }
            reader.reject();
            return reader.result();
        });
    EXPECT_EQ(balance(depoA), dec("-1"));
}

TEST_F(MevcutColumnTest, AReopenedDocumentCountsItsSavedLinesOnceAndTheNextOneCountsIt) {
    setDefaultWarehouse(depoA);
    receive(depoA, "10");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("4");
        // Receipt of 10, nothing saved yet, so the figure is 10. After the save the warehouse
        // holds 6.
        EXPECT_EQ(mevcut(screen, 0), dec("10"));
        click(screen, "bt_kaydet");
    });
    const qint64 saved = committedScalar(u"select max(id) from islem"_s).toLongLong();
    drive([&] { documents::openDocumentForChange(master, company, saved, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              // What the warehouse holds: its own saved line counts, once.
              EXPECT_EQ(mevcut(screen, 0), dec("6"));
              EXPECT_EQ(mevcut(screen, 0), savedSum(stokId, depoA));
              EXPECT_FALSE(marked(screen, 0));
              // A line not saved yet does not count in the figure; the mark tells what it does.
              appendLine("7");
              // An unsaved issue of 7 leaves the figure at 6 but is marked, since 6 − 7 = −1.
              EXPECT_EQ(mevcut(screen, 1), dec("6"));
              EXPECT_TRUE(marked(screen, 1));
              click(screen, "bt_iptal");
          });
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        appendLine("1");
        // After the cancel above, the next new document sees the same 6.
        EXPECT_EQ(mevcut(screen, 0), dec("6"));
        EXPECT_EQ(mevcut(screen, 0), savedSum(stokId, depoA));
        click(screen, "bt_iptal");
    });
}

// A saved receipt of 81 reopened, after 15 were issued: the warehouse holds 66, and that is
// the figure, not 66 without the receipt (-15). A saved line changed on screen counts as it
// now stands; a removed one no longer counts.
TEST_F(MevcutColumnTest, AReopenedReceiptShowsWhatTheWarehouseHolds) {
    const QDate today = QDate::currentDate();
    saveDocument(1, depoA, today.addDays(-2), {{stokId, "81"}, {somunId, "4"}});
    const qint64 receipt = committedScalar(u"select max(id) from islem"_s).toLongLong();
    saveDocument(2, depoA, today.addDays(-1), {{stokId, "15"}});
    ASSERT_EQ(savedSum(stokId, depoA), dec("66"));
    drive([&] { documents::openDocumentForChange(master, company, receipt, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              ASSERT_EQ(grid(screen)->rowCount(), 2);
              EXPECT_EQ(mevcut(screen, 0), dec("66"));
              EXPECT_EQ(grid(screen)->displayText(0, u"MEVCUT"_s).trimmed(), u"66"_s);
              EXPECT_EQ(mevcut(screen, 1), dec("4"));
              EXPECT_FALSE(marked(screen, 0));
              EXPECT_EQ(tip(screen, 0), documents::MevcutColumn::meaningText());
              // The saved line counts as it now stands: 66 − 81 + 80 = 65.
              typeQuantity(screen, 0, u"80"_s);
              EXPECT_EQ(mevcut(screen, 0), dec("65"));
              // A second receipt line of the same stock, not saved: the figure stays.
              appendStock(stokId, "5");
              // The unsaved second line of the same stock leaves the figure at 65.
              EXPECT_EQ(mevcut(screen, 2), dec("65"));
              click(screen, "bt_iptal");
          });
    // The cancel leaves the committed balance at 66.
    EXPECT_EQ(savedSum(stokId, depoA), dec("66"));
}

TEST_F(MevcutColumnTest, ATransferShowsAndChecksItsIssuingWarehouse) {
    setDefaultWarehouse(depoA);
    receive(depoA, "3");
    receive(depoB, "50");
    driveNew(DocumentKind::Transfer, [&](TFrm_Islem& screen) {
        choose(combo(screen, "lk_giris_depo"), u"Şube"_s);
        // In a transfer the figure is the issuing warehouse's balance. 3 is less than 5, so the
        // line is marked.
        appendLine("5");
        EXPECT_EQ(mevcut(screen, 0), savedSum(stokId, depoA));
        EXPECT_EQ(mevcut(screen, 0), dec("3"));
        EXPECT_TRUE(marked(screen, 0));
        // Another issuing warehouse in the header: the line follows it.
        choose(combo(screen, "lk_depo"), u"Atölye"_s);
        // Atölye has received nothing, so the figure falls to 0 and the issue of 5 is still
        // marked.
        EXPECT_EQ(mevcut(screen, 0), dec("0"));
        EXPECT_TRUE(marked(screen, 0));
        click(screen, "bt_iptal");
    });
}

TEST_F(MevcutColumnTest, EachStockAndWarehouseIsReadOnceForTheScreen) {
    setDefaultWarehouse(depoA);
    receive(depoA, "100");
    driveNew(DocumentKind::Issue, [&](TFrm_Islem& screen) {
        for (int i = 0; i < 20; ++i)
            appendStock(i % 4 == 0 ? somunId : stokId, "1");
        settle();
        EXPECT_EQ(mevcut(screen, 19), dec("100"));
        // Two reads, one per stock and warehouse pair, however many lines share them.
        EXPECT_EQ(column(screen).lookup().reads(), 2);
        typeQuantity(screen, 1, u"5"_s);
        EXPECT_EQ(mevcut(screen, 1), dec("100"));
        // Editing a quantity reuses the figure already read and causes no new read.
        EXPECT_EQ(column(screen).lookup().reads(), 2);
        click(screen, "bt_iptal");
    });
}

TEST_F(MevcutColumnTest, ALayoutSavedBeforeTheColumnExistedLeavesItShownAndHidingItIsKept) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        ui::DataGrid* lines = grid(screen);
        const int mevcutColumn = lines->columnIndex(u"MEVCUT"_s);
        ASSERT_GE(mevcutColumn, 0);
        // The same grid as it was before, with the price hidden by its user.
        std::vector<ui::GridColumn> before;
        for (int i = 0; i < lines->columnCount(); ++i)
            if (i != mevcutColumn)
                before.push_back(lines->column(i));
        ui::DataGrid old;
        old.setColumns(before);
        old.setColumnVisible(old.columnIndex(u"FIYAT"_s), false);
        // Builds a layout saved by a grid without MEVCUT, in which the user had hidden the price.
        const QByteArray oldLayout = old.saveLayout();

        ASSERT_TRUE(lines->restoreLayout(oldLayout));
        EXPECT_FALSE(lines->isColumnVisible(lines->columnIndex(u"FIYAT"_s)));
        // Restoring that layout keeps the hidden price hidden and leaves the new column visible.
        EXPECT_TRUE(lines->isColumnVisible(mevcutColumn));

        lines->setColumnVisible(mevcutColumn, false);
        const QByteArray hidden = lines->saveLayout();
        lines->setColumnVisible(mevcutColumn, true);
        ASSERT_TRUE(lines->restoreLayout(hidden));
        // Once the column is hidden and that state is saved, restoring keeps it hidden.
        EXPECT_FALSE(lines->isColumnVisible(mevcutColumn));
        click(screen, "bt_iptal");
    });
}

} // namespace
