// Measures the data grid over a large list, on Qt's offscreen platform:
//  1. the time from opening the dataset to the first screen of rows drawn (target < 0.2 s),
//     with the number of rows fetched by then (the grid must not read the whole list);
//  2. the time to export every row to a spreadsheet file (target < 4 s for 100 000 rows);
//  3. the peak memory of the process.
//
// depo-grid-bench [DATA_FILE]   uses (or first generates) a company of 100 000 stock cards
//                               and 200 000 document lines; without an argument it works in
//                               a temporary folder and removes it afterwards.

#include "bench_support.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/grid_row_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int stockCount = 100000;
constexpr int lineCount = 200000;
constexpr int screenRuns = 5;
constexpr int exportRuns = 3;

// The stock list's columns over its cards, in code order (an index serves that order).
const char* const listSql = "select stok.*, stok_grup.pr_name from stok "
                            "left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "
                            "order by stok.stok_kodu collate pxw_turk";

long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::vector<ui::GridColumn> listColumns(const data::NumberFormat& money,
                                        const data::NumberFormat& quantity) {
    const auto column = [](const char* field, const char16_t* caption, ui::GridBand band, int width,
                           const data::NumberFormat* format = nullptr) {
        ui::GridColumn result;
        result.field = QString::fromLatin1(field);
        result.caption = QString::fromUtf16(caption);
        result.band = band;
        result.width = width;
        result.numberFormat = format;
        return result;
    };
    using ui::GridBand;
    return {column("STOK_KODU", u"Ürün Kodu", GridBand::Left, 110),
            column("STOK_ADI", u"Ürün Adı", GridBand::Left, 220),
            column("BARKOD", u"Barkod", GridBand::Middle, 120),
            column("PR_NAME", u"Ürün Grubu", GridBand::Middle, 120),
            column("MARKA", u"Marka", GridBand::Middle, 100),
            column("BIRIM", u"Birim", GridBand::Middle, 60),
            column("ALIS_FIYAT", u"Alış Fiyatı", GridBand::Middle, 95, &money),
            column("SATIS_FIYAT", u"Satış Fiyatı", GridBand::Middle, 95, &money),
            column("MINIMUM", u"Minimum", GridBand::Middle, 85, &quantity),
            column("MAKSIMUM", u"Maksimum", GridBand::Right, 85, &quantity)};
}

struct Screen {
    std::unique_ptr<QWidget> window;
    ui::DataGrid* grid = nullptr;
};

Screen makeScreen(db::Dataset& dataset, const data::NumberFormat& money,
                  const data::NumberFormat& quantity) {
    Screen screen;
    screen.window = std::make_unique<QWidget>();
    screen.window->resize(1280, 800);
    auto* layout = new QVBoxLayout(screen.window.get());
    screen.grid = new ui::DataGrid(screen.window.get());
    layout->addWidget(screen.grid);
    screen.grid->setColumns(listColumns(money, quantity));
    screen.grid->setIncrementalSearch(true);
    screen.grid->setDataset(&dataset);
    return screen;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString path = bench::generatedCompany(argc, argv, scratch, QStringLiteral("GRID.FDB"),
                                                 stockCount, lineCount);

    db::Connection connection;
    connection.setDatabaseName(path);
    connection.open();
    db::Transaction transaction(connection);
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 0);

    // 1. The first screen: open, show, draw.
    std::vector<double> firstScreen;
    int fetchedAtFirstScreen = 0;
    for (int run = 0; run < screenRuns; ++run) {
        db::Dataset dataset(transaction);
        dataset.setSelectSql(QString::fromLatin1(listSql));
        Screen screen = makeScreen(dataset, money, quantity);
        QElapsedTimer timer;
        timer.start();
        dataset.open();
        screen.window->show();
        QApplication::processEvents();
        const QPixmap drawn = screen.window->grab(); // every band painted with its rows
        firstScreen.push_back(bench::seconds(timer));
        fetchedAtFirstScreen = dataset.recordCount();
        if (drawn.isNull() || screen.grid->rowCount() == 0)
            std::fprintf(stderr, "unexpected: nothing drawn\n");
    }
    std::printf("first screen of rows: median %.3f s over %d runs (target 0.200 s), "
                "%d rows fetched by then\n",
                bench::median(firstScreen), screenRuns, fetchedAtFirstScreen);
    std::printf("peak memory after the first screens: %.1f MB\n", peakMemoryKilobytes() / 1024.0);

    // 2. Exporting every row.
    std::vector<double> exports;
    int exported = 0;
    qint64 fileSize = 0;
    for (int run = 0; run < exportRuns; ++run) {
        db::Dataset dataset(transaction);
        dataset.setSelectSql(QString::fromLatin1(listSql));
        Screen screen = makeScreen(dataset, money, quantity);
        dataset.open();
        screen.window->show();
        QApplication::processEvents();
        const QString file = scratch.filePath(QStringLiteral("liste.xlsx"));
        QElapsedTimer timer;
        timer.start();
        ui::exportGrid(*screen.grid, file);
        exports.push_back(bench::seconds(timer));
        exported = dataset.recordCount();
        fileSize = QFileInfo(file).size();
    }
    std::printf("export of %d rows: median %.3f s over %d runs (target 4.000 s), file %.1f MB\n",
                exported, bench::median(exports), exportRuns, fileSize / 1048576.0);

    // Where the export's time goes: fetching the rows the grid has not read yet, and
    // writing them.
    {
        db::Dataset dataset(transaction);
        dataset.setSelectSql(QString::fromLatin1(listSql));
        Screen screen = makeScreen(dataset, money, quantity);
        dataset.open();
        screen.window->show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        screen.grid->rowModel().fetchAll();
        const double fetching = bench::seconds(timer);
        timer.restart();
        ui::exportGrid(*screen.grid, scratch.filePath(QStringLiteral("liste2.xlsx")));
        std::printf("  of which fetching the rows into the grid %.3f s, writing the file %.3f s\n",
                    fetching, bench::seconds(timer));
    }
    std::printf("peak memory: %.1f MB\n", peakMemoryKilobytes() / 1024.0);
    return 0;
}
