/*
 * Tests the column chooser dialog that hides and shows grid columns. `choose` installs a modal
 * handler that shows the dialog, waits until it is exposed, lets a lambda work it and returns its
 * result, then opens it through ui::showColumnChooser for the fixture's grid. The tests cover the
 * list's order and ticks, ticking that changes the grid at once, three ways of closing, a hidden
 * column surviving saveGridLayout and restoreGridLayout, and the caller code kept between calls.
 */
#include "ui/tfrm_kolon_ayarla.h"

#include "data/paths.h"
#include "grid_test_fixture.h"
#include "support/temp_databases.h"
#include "ui/layout_store.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class KolonAyarlaTest : public gridtest::GridFixture {
protected:
    // Opens the chooser as a screen does and lets `drive` work it while it shows.
    void choose(const std::function<void(TFrm_Kolon_Ayarla&)>& drive) {
        // The handler applies only while `handler` lives, that is, for this one showColumnChooser
        // call.
        ui::ScopedModalHandler handler([&](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            drive(static_cast<TFrm_Kolon_Ayarla&>(dialog));
            return dialog.result();
        });
        // The caller code given here is checked afterwards by the first test through
        // columnChooserCaller.
        ui::showColumnChooser(ui::column_chooser_caller::stokListesi, *grid, window.get());
    }

    // Renders each item as its tick plus its text, e.g. a checked "Kod" gives "[x] Kod".
    static QStringList entries(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts.append((list.item(i)->checkState() == Qt::Checked ? u"[x] "_s : u"[ ] "_s) +
                         list.item(i)->text());
        return texts;
    }
};

TEST_F(KolonAyarlaTest, ListsTheColumnsAsTheUserSeesThemWithTheirVisibility) {
    showGrid();
    // With FIYAT hidden and TARIH moved left, the expected list shows the left band first (Kod,
    // then TARIH, captioned by its field name), then the middle band, then the right band.
    grid->setColumnVisible(grid->columnIndex(u"FIYAT"_s), false);
    grid->setColumnBand(grid->columnIndex(u"TARIH"_s), ui::GridBand::Left);
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        EXPECT_EQ(chooser.windowTitle(), u"Kolon Gizle/Göster"_s);
        EXPECT_EQ(chooser.findChild<QLabel*>(u"ipucu"_s)->text(),
                  u"Göstermek istediğiniz kolonu seçiniz. \nGizlemek için seçimi kaldırınız."_s);
        EXPECT_EQ(entries(*chooser.checkList()),
                  (QStringList{u"[x] Kod"_s, u"[x] TARIH"_s, u"[x] Ürün Adı"_s, u"[ ] Fiyat"_s,
                               u"[x] Depo"_s, u"[x] Miktar"_s}));
        // The list has the focus on opening, so arrow keys and Space work at once.
        EXPECT_EQ(QApplication::focusWidget(), chooser.checkList());
        gridtest::saveScreenshot(chooser, u"kolon_ayarla"_s);
    });
    EXPECT_EQ(ui::columnChooserCaller(), ui::column_chooser_caller::stokListesi);
}

TEST_F(KolonAyarlaTest, TickingShowsAndHidesTheColumnAtOnce) {
    showGrid();
    const int fiyat = grid->columnIndex(u"FIYAT"_s);
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        QListWidget* list = chooser.checkList();
        // The third entry, "Fiyat": Space clears its tick.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_FALSE(grid->isColumnVisible(fiyat));
        // Hiding also reaches the middle band's view, at the grid's column index.
        EXPECT_TRUE(grid->view(ui::GridBand::Middle)->isColumnHidden(fiyat));
        // A click on the tick box of "Kod" hides the left band's only column.
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(list->item(0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(u"KOD"_s)));
        // A second click on the same box brings the column back.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        EXPECT_TRUE(grid->isColumnVisible(grid->columnIndex(u"KOD"_s)));
        QTest::mouseClick(chooser.findChild<QPushButton*>(u"btnKapat"_s), Qt::LeftButton);
        EXPECT_FALSE(chooser.isVisible());
        // Closing by the button counts as accepted.
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    });
    EXPECT_FALSE(grid->isColumnVisible(fiyat));
}

TEST_F(KolonAyarlaTest, EscapeAndTheCloseBoxCloseItToo) {
    showGrid();
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        QTest::keyClick(chooser.checkList(), Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible());
    });
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        // close() returning true means the dialog let itself be closed.
        EXPECT_TRUE(chooser.close());
        EXPECT_FALSE(chooser.isVisible());
    });
}

TEST_F(KolonAyarlaTest, AColumnHiddenHereStaysHiddenAcrossOpenings) {
    // Layout files go into this temporary folder; it is cleared again at the end.
    test::TempFolder program;
    data::setProgramFolder(program.path());
    showGrid();
    ui::restoreGridLayout(*grid, u"\\Ayarlar\\Stok"_s);
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        // Row 3 in the standard order: Kod, Ürün Adı, Fiyat, Depo.
        chooser.checkList()->setCurrentRow(3); // "Depo"
        QTest::keyClick(chooser.checkList(), Qt::Key_Space);
        chooser.accept();
    });
    ui::saveGridLayout(*grid, u"\\Ayarlar\\Stok"_s);
    // Closing the window and the dataset lets showGrid build a fresh grid, as a reopened screen
    // would.
    window.reset();
    products.close();

    showGrid();
    // A new grid shows its design layout until the saved one is restored.
    EXPECT_TRUE(grid->isColumnVisible(grid->columnIndex(u"DEPO_ID"_s)));
    ui::restoreGridLayout(*grid, u"\\Ayarlar\\Stok"_s);
    EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(u"DEPO_ID"_s)));
    choose([&](TFrm_Kolon_Ayarla& chooser) {
        // The chooser reflects the restored state, not the design.
        EXPECT_EQ(chooser.checkList()->item(3)->checkState(), Qt::Unchecked);
        chooser.accept();
    });
    data::setProgramFolder({});
}

// The caller code is a single value that each set overwrites; the constants' numbers are part of
// what is checked.
TEST(ColumnChooserCaller, KeepsTheCodeUntilTheNextCallerSetsOne) {
    ui::setColumnChooserCaller(ui::column_chooser_caller::anaFormIhtiyac);
    EXPECT_EQ(ui::columnChooserCaller(), 4);
    ui::setColumnChooserCaller(ui::column_chooser_caller::stokHareket);
    EXPECT_EQ(ui::columnChooserCaller(), 2);
    EXPECT_EQ(ui::column_chooser_caller::stokDurumRaporu, 1);
    EXPECT_EQ(ui::column_chooser_caller::stokListesi, 3);
}

} // namespace
