#pragma once

#include "data/messages.h"
#include "data/number_format.h"
#include "data/recording_message_sink.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "support/scratch_database.h"
#include "ui/data_grid.h"

#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace gridtest {

// A small stock list on a scratch database for the grid's tests: products with a code, a
// Turkish name, a price, a quantity, a warehouse key and a date, and a warehouse look-up
// list. The grid sits in a shown window; every message is recorded.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds `count` further products named "Ürün 0001"... (codes "U0001"...).
    void addProducts(int count);
    // The columns most tests use: KOD fixed left, MIKTAR fixed right, the rest in the middle.
    std::vector<ui::GridColumn> standardColumns();
    // Makes the grid over `products`, shows it and opens the dataset.
    void showGrid(std::vector<ui::GridColumn> columns);
    void showGrid() { showGrid(standardColumns()); }

    QTableView* view(ui::GridBand band) const { return grid->view(band); }
    QTableView* viewOf(const QString& field) const;
    // The cell's centre in its band's viewport.
    QPoint cellCentre(int row, const QString& field) const;
    void clickCell(int row, const QString& field);
    void doubleClickCell(int row, const QString& field);
    // A key to whatever has the focus, as a user types it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    QWidget* focused() const;
    // A column's value of the current row, read in the dataset's own transaction.
    QVariant stored(const QString& sql);

    test::ScratchDatabase scratch;
    db::Transaction transaction{scratch.connection()};
    db::Dataset products{transaction};
    db::Dataset depots{transaction};
    data::NumberFormat money{data::NumberFormat::moneyMaxDecimals, 2};
    data::NumberFormat quantity{data::NumberFormat::quantityMaxDecimals, 0};
    data::RecordingMessageSink messages;
    std::unique_ptr<data::ScopedMessageSink> scopedMessages;
    std::unique_ptr<QWidget> window;
    ui::DataGrid* grid = nullptr;
};

// Saves a picture of the widget into $DEPO_SCREENSHOT_DIR when that is set.
void saveScreenshot(QWidget& widget, const QString& name);

} // namespace gridtest
