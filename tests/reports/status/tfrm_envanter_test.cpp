// The stock status report screen over the small company: the filters as typed and chosen
// become the report, the grouping's column shows only in its grouping, the lookups empty
// with Delete, the dates answer the report variables, and Esc closes.
#include "status_fixture.h"

#include "data/demo_data.h"
#include "data/stock_totals.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/print/report_marks.h"
#include "reports/status/tfrm_envanter.h"
#include "support/date_typing_check.h"
#include "ui/data_grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace statustest {

namespace {

class EnvanterScreen : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        screen = std::make_unique<TFrm_Envanter>(
            master, company, [this](const QString& code, const QString& name, QWidget* parent) {
                openedMovements << code + u" / "_s + name;
                EXPECT_EQ(parent, screen.get());
            });
        screen->setFixedSize(1366, 728);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override {
        screen.reset();
        StatusFixture::TearDown();
    }

    template <typename T> T* child(const char* name) const {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void choose(const char* combo, const QString& text) {
        auto* box = child<QComboBox>(combo);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    void query() { QTest::mouseClick(child<QPushButton>("btnSorgula"), Qt::LeftButton); }
    QStringList shown(const QString& field) const {
        QStringList texts;
        for (int row = 0; row < screen->grid()->rowCount(); ++row)
            texts << screen->grid()->displayText(row, field);
        return texts;
    }
    bool columnShown(const QString& field) const {
        return screen->grid()->isColumnVisible(screen->grid()->columnIndex(field));
    }

    std::unique_ptr<TFrm_Envanter> screen;
    QStringList openedMovements; // "code / name" of each movement list opened
};

TEST_F(EnvanterScreen, ListsEveryProductByCodeWithItsFigures) {
    EXPECT_EQ(screen->windowTitle(), u"Ürün Durum Raporu"_s);
    EXPECT_EQ(child<QComboBox>("cbGrup")->currentText(), u"Ürünlere Göre"_s);
    EXPECT_TRUE(child<QRadioButton>("rbDiger0")->isChecked());
    query();
    EXPECT_EQ(shown(u"STOK_KODU"_s),
              QStringList({u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s, u"K005"_s, u"K006"_s,
                           u"K007"_s, u"K008"_s, u"ab-9"_s}));
    EXPECT_FALSE(columnShown(u"DEPO_ADI"_s));
    EXPECT_FALSE(columnShown(u"SARFYERI"_s));
    expectFiguresMatchLines(resultOf(screen->dataset()), screen->filter());
    mastertest::saveScreenshot(*screen, u"tfrm_envanter"_s);
}

// Grouping by warehouse under a warehouse filter: that warehouse's balance beside the
// overall one.
TEST_F(EnvanterScreen, WarehouseGroupingWithAWarehouseFilter) {
    choose("cbGrup", u"Depolara Göre"_s);
    choose("cbDepo", u"Şube Depo"_s);
    query();
    EXPECT_TRUE(columnShown(u"DEPO_ADI"_s));
    EXPECT_FALSE(columnShown(u"SARFYERI"_s));
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList({u"K001"_s, u"K002"_s, u"K003"_s, u"K004"_s}));
    EXPECT_EQ(shown(u"DEPO_ADI"_s), QStringList(4, u"Şube Depo"_s));
    const QStringList mevcut = shown(u"MEVCUT"_s);
    const QStringList genel = shown(u"GMEVCUT"_s);
    ASSERT_EQ(mevcut.size(), 4);
    EXPECT_NE(mevcut.at(0), genel.at(0)); // 7 in Şube, 13 overall
    mastertest::saveScreenshot(*screen, u"tfrm_envanter_depolara_gore"_s);
}

TEST_F(EnvanterScreen, TypedFiltersAndConditionsNarrowTheReport) {
    QTest::keyClicks(child<QLineEdit>("edUrunAdi"), u"a'b"_s);
    query();
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList{u"K002"_s});
    child<QLineEdit>("edUrunAdi")->clear();
    QTest::mouseClick(child<QRadioButton>("rbDiger5"), Qt::LeftButton);
    query();
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList({u"K005"_s, u"K008"_s}));
    choose("cbGrup", u"Sarf Yerine Göre"_s);
    QTest::mouseClick(child<QRadioButton>("rbDiger4"), Qt::LeftButton);
    query();
    EXPECT_TRUE(columnShown(u"SARFYERI"_s));
    EXPECT_FALSE(columnShown(u"DEPO_ADI"_s));
    // The issues booked to a place of use without receipts there.
    EXPECT_EQ(shown(u"STOK_KODU"_s), QStringList({u"K001"_s, u"K003"_s, u"K004"_s, u"K006"_s}));
    EXPECT_EQ(shown(u"SARFYERI"_s), QStringList({u"Atölye"_s, u"Ofis"_s, u"Ofis"_s, u"Atölye"_s}));
}

TEST_F(EnvanterScreen, AQueryTheDatabaseRefusesShowsTheErrorAndLeavesTheGridEmpty) {
    query();
    ASSERT_GT(screen->grid()->rowCount(), 0);
    // A character the data's Turkish character set cannot hold.
    child<QLineEdit>("edUrunAdi")->setFocus();
    mastertest::typeText(u"✓"_s);
    query();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_FALSE(screen->dataset().isOpen());
    EXPECT_EQ(screen->grid()->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>("edUrunAdi")->text(), u"✓"_s);
}

// Enough lines in one month for summing them to take seconds: a document of card K001
// on 10.06.2024 with `count` lines of one unit each. They go in without the trigger that
// keeps the running totals, which are then rebuilt from the lines at once.
void addManyLines(TFrm_DataModule& company, int count) {
    const auto committed = [&company](const QString& sql) {
        db::Transaction transaction(company.IBDatabase);
        db::execute(transaction, sql);
        transaction.commit();
    };
    committed(u"alter trigger islem_satir_bakiye inactive"_s);
    committed(u"insert into islem (id, giris_cikis, tarih, evrak_no, depo_id) values "
              u"(100, 1, '2024-06-10', 'E100', 1)"_s);
    committed(u"execute block as declare n integer = 0; begin "
              u"while (n < %1) do begin "
              u"insert into islem_satir (islem_id, stok_id, miktar, fiyat, giris_cikis, "
              u"depo_id) values (100, 1, 1, 1, 1, 1); "
              u"n = n + 1; end end"_s.arg(count));
    committed(u"alter trigger islem_satir_bakiye active"_s);
    data::rebuildStockTotals(company.IBDatabase);
}

TEST_F(EnvanterScreen, VazgecStopsALongQueryAndLeavesTheScreenUsable) {
    addManyLines(company, 600000);
    child<QDateEdit>("edFTarih")->setDate(QDate(2024, 6, 1));
    child<QDateEdit>("edETarih")->setDate(QDate(2024, 6, 30));
    // Watches for the progress box while the query runs; with `clickVazgec`, clicks its
    // "Vazgeç" as soon as it shows.
    QElapsedTimer clock;
    qint64 clickedAt = -1;
    bool progressSeen = false;
    bool clickVazgec = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = screen->findChild<QProgressDialog*>(u"sunucuBekleme"_s);
        if (!progress || !progress->isVisible())
            return;
        poll.stop();
        progressSeen = true;
        EXPECT_EQ(progress->labelText(), u"Stok durumu hesaplanıyor..."_s);
        EXPECT_FALSE(child<QPushButton>("btnSorgula")->isEnabled());
        if (!clickVazgec)
            return;
        auto* vazgec = progress->findChild<QPushButton*>();
        ASSERT_NE(vazgec, nullptr);
        EXPECT_EQ(vazgec->text(), u"Vazgeç"_s);
        clickedAt = clock.elapsed();
        QTest::mouseClick(vazgec, Qt::LeftButton);
    });

    // Left to end, the query shows its progress and then the month's figures.
    poll.start();
    clock.start();
    query();
    const qint64 whole = clock.elapsed();
    ASSERT_TRUE(progressSeen) << "the query ended before its progress showed, after " << whole
                              << " ms";
    ASSERT_EQ(shown(u"STOK_KODU"_s), QStringList({u"K001"_s}));
    expectFiguresMatchLines(resultOf(screen->dataset()), screen->filter());

    // Stopped, it ends well before it would have and leaves no rows and no box.
    progressSeen = false;
    clickVazgec = true;
    poll.start();
    clock.restart();
    query();
    const qint64 stopped = clock.elapsed() - clickedAt;
    ASSERT_TRUE(progressSeen);
    ASSERT_GE(clickedAt, 0);
    EXPECT_LT(stopped, whole / 2) << "stopped after " << stopped << " ms of " << whole;
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(screen->dataset().isOpen());
    EXPECT_EQ(screen->grid()->rowCount(), 0);
    EXPECT_TRUE(child<QPushButton>("btnSorgula")->isEnabled());

    // The screen goes on: the next query runs whole, unharmed by the stopped one.
    poll.stop();
    child<QDateEdit>("edFTarih")->setDate(QDate(2024, 1, 1));
    child<QDateEdit>("edETarih")->setDate(QDate(2024, 1, 31));
    query();
    EXPECT_TRUE(messages.messages().empty());
    const Result january = resultOf(screen->dataset());
    ASSERT_FALSE(january.rows.empty());
    expectFiguresMatchLines(january, screen->filter());
}

TEST_F(EnvanterScreen, DeleteEmptiesALookupAndDatesAnswerTheReportVariables) {
    auto* depo = child<QComboBox>("cbDepo");
    choose("cbDepo", u"Merkez Depo"_s);
    depo->setFocus();
    QTest::keyClick(depo, Qt::Key_Delete);
    EXPECT_FALSE(screen->filter().depoId.has_value());

    reports::setMarked(reports::ReportSource::StockStatus, true);
    EXPECT_EQ(reports::reportVariable(u"Baslangic"_s), std::nullopt); // empty date
    child<QDateEdit>("edFTarih")->setDate(QDate(2024, 2, 1));
    child<QDateEdit>("edETarih")->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(reports::reportVariable(u"BASLANGIC"_s), std::optional(u"01.02.2024"_s));
    EXPECT_EQ(reports::reportVariable(u"bitis"_s), std::optional(u"31.03.2024"_s));
    auto* first = child<QDateEdit>("edFTarih");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Delete);
    EXPECT_FALSE(screen->filter().ftarih.isValid());

    QTest::keyClick(child<QLineEdit>("edUrunKodu"), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(reports::isMarked(reports::ReportSource::StockStatus));
}

TEST_F(EnvanterScreen, ConditionCaptionsAreSpelledRight) {
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << child<QRadioButton>(u"rbDiger%1"_s.arg(i).toLatin1().constData())->text();
    EXPECT_EQ(captions,
              QStringList({u"Tüm Ürünler"_s, u"Stokta Bulunan Ürünler"_s,
                           u"Minimum Seviyede Olan Ürünler"_s, u"Maksimum Seviyede Olan Ürünler"_s,
                           u"Ekside Olan Ürünler"_s, u"Mevcut Sıfır Olan Ürünler"_s}));
}

// Both dates of the report, typed as users type dates.
TEST_F(EnvanterScreen, DatesTakeEveryUsualWayOfTypingThem) {
    {
        SCOPED_TRACE("first date");
        test::checkDateTyping(
            {child<QDateEdit>("edFTarih"), [this] { return screen->filter().ftarih; }}, messages);
    }
    {
        SCOPED_TRACE("last date");
        test::checkDateTyping(
            {child<QDateEdit>("edETarih"), [this] { return screen->filter().etarih; }}, messages);
    }
    EXPECT_TRUE(screen->isVisible());
}

// The movement button opens the movement list for the current row's product, and does
// nothing before a query or over an empty result.
TEST_F(EnvanterScreen, MovementButtonOpensTheCurrentProductsMovements) {
    auto* hareket = child<QPushButton>("btnUrunHareket");
    QTest::mouseClick(hareket, Qt::LeftButton);
    EXPECT_TRUE(openedMovements.isEmpty());
    QTest::keyClicks(child<QLineEdit>("edUrunKodu"), u"yok"_s);
    query();
    QTest::mouseClick(hareket, Qt::LeftButton);
    EXPECT_TRUE(openedMovements.isEmpty());

    child<QLineEdit>("edUrunKodu")->clear();
    query();
    screen->dataset().setCurrentRow(1);
    QTest::mouseClick(hareket, Qt::LeftButton);
    EXPECT_EQ(openedMovements, QStringList{u"K002 / Kahve a'b Özel"_s});
}

TEST_F(EnvanterScreen, PrintAndDesignAreOffered) {
    EXPECT_TRUE(child<QPushButton>("btnYazdir")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnCiktiTasarla")->isEnabled());
    TFrm_Envanter withoutMovements(master, company);
    EXPECT_FALSE(withoutMovements.findChild<QPushButton*>(u"btnUrunHareket"_s)->isEnabled());
}

} // namespace

} // namespace statustest

namespace statustest {

namespace {

// The demo company: what a new user sees in the report, each figure from the lines.
class EnvanterDemo : public StatusFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        data::fillDemoData(companyDatabase());
    }
};

TEST_F(EnvanterDemo, ShowsTheDemoCompanyByWarehouse) {
    TFrm_Envanter screen(master, company);
    screen.setFixedSize(1366, 728);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* grouping = screen.findChild<QComboBox*>(u"cbGrup"_s);
    ASSERT_NE(grouping, nullptr);
    grouping->setCurrentIndex(grouping->findText(u"Depolara Göre"_s));
    QTest::mouseClick(screen.findChild<QPushButton*>(u"btnSorgula"_s), Qt::LeftButton);
    const Result result = resultOf(screen.dataset());
    ASSERT_GT(result.rows.size(), 0U);
    expectFiguresMatchLines(result, screen.filter());
    mastertest::saveScreenshot(screen, u"tfrm_envanter_demo"_s);
}

} // namespace

} // namespace statustest
