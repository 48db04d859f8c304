// The balances of one stock card per warehouse, shown on a real company database: sums of
// receipts and issues per warehouse name, a card without lines, the footer total, and the
// window's keys, buttons and export.
#include "master/tfrm_depo_durum.h"
#include "master_fixture.h"

#include "db/dataset.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using mastertest::press;

// Warehouses 1 and 3 share the name "Ana Depo" and warehouse 2 is "Şube". Stock cards 1 and 2 are
// K1 and K2. Every test builds its movements on these rows.
class DepoDurumTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        executeCommitted(u"insert into depo (id, depo_adi) values (2, 'Şube')"_s);
        // A second warehouse with the same name as the first.
        executeCommitted(u"insert into depo (id, depo_adi) values (3, 'Ana Depo')"_s);
        executeCommitted(u"insert into stok (id, stok_kodu, stok_adi) values (1, 'K1', 'Kalem')"_s);
        executeCommitted(u"insert into stok (id, stok_kodu, stok_adi) values (2, 'K2', 'Silgi')"_s);
    }

    // A document of one line: a receipt (1) or an issue (2) of `miktar` in the warehouse.
    void document(int stokId, int girisCikis, int depoId, const QString& miktar) {
        // Documents are numbered from 1 by m_documents, and each header and its single line share
        // that id. `miktar` is passed as text, so decimal quantities such as "2.5" reach the SQL
        // as written.
        ++m_documents;
        executeCommitted(
            u"insert into islem (id, giris_cikis, depo_id) values (%1, %2, %3)"_s.arg(m_documents)
                .arg(girisCikis)
                .arg(depoId));
        executeCommitted(u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, miktar, "
                         u"depo_id) values (%1, %1, %2, %3, %4, %5)"_s.arg(m_documents)
                             .arg(stokId)
                             .arg(girisCikis)
                             .arg(miktar)
                             .arg(depoId));
    }

    // The owner is a visible window with fixed geometry, so the centring check has a known
    // reference. The wait for activation makes Esc reach the balances window.
    void open(qint64 stokId) {
        owner = std::make_unique<QWidget>();
        owner->setGeometry(50, 40, 900, 700);
        owner->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
        window = std::make_unique<TFrm_Depo_Durum>(company, stokId, owner.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        grid = window->grid();
    }

    // Holds the three shown numbers of one warehouse. operator== lets maps of rows be compared,
    // and PrintTo makes a mismatch readable.
    struct Row {
        QString mevcut;
        QString giris;
        QString cikis;
        friend bool operator==(const Row&, const Row&) = default;
        friend void PrintTo(const Row& row, std::ostream* out) {
            *out << '{' << row.mevcut.toStdString() << ", " << row.giris.toStdString() << ", "
                 << row.cikis.toStdString() << '}';
        }
    };
    // The rows as shown, by warehouse name.
    QMap<QString, Row> shown() const {
        // Keyed by warehouse name, so the comparison does not depend on row order. Rows with the
        // same name would collapse into one entry, which the query's grouping by name already
        // rules out.
        QMap<QString, Row> rows;
        for (int row = 0; row < grid->rowCount(); ++row)
            rows.insert(grid->displayText(row, u"DEPO_ADI"_s),
                        {grid->displayText(row, u"MEVCUT"_s), grid->displayText(row, u"TGIRIS"_s),
                         grid->displayText(row, u"TCIKIS"_s)});
        return rows;
    }

    QPushButton* button(const QString& caption) const {
        for (auto* found : window->findChildren<QPushButton*>())
            if (found->text() == caption)
                return found;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TFrm_Depo_Durum> window;
    ui::DataGrid* grid = nullptr;

private:
    int m_documents = 0;
};

// The window has a fixed size (its minimum equals its maximum), and its centre lies within 4
// pixels, as a Manhattan distance, of its owner's. The four columns are read-only. The three
// number columns share the company's quantity format, while the name column has none.
TEST_F(DepoDurumTest, LooksAsDesigned) {
    open(1);
    EXPECT_EQ(window->windowTitle(), u"Depo Stok Durum"_s);
    EXPECT_EQ(window->findChild<QLabel*>(u"baslik"_s)->text(), u"DEPO STOK DURUM"_s);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Centred on its owner.
    EXPECT_LE(
        (window->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength(), 4);

    ASSERT_EQ(grid->columnCount(), 4);
    const QStringList fields{u"DEPO_ADI"_s, u"MEVCUT"_s, u"TGIRIS"_s, u"TCIKIS"_s};
    const QStringList captions{u"Depo"_s, u"Mevcut"_s, u"Giriş"_s, u"Çıkış"_s};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(grid->column(column).field, fields[column]);
        EXPECT_EQ(grid->columnCaption(column), captions[column]);
        EXPECT_FALSE(grid->column(column).editable);
        EXPECT_EQ(grid->column(column).numberFormat,
                  column == 0 ? nullptr : &company.miktar_ondalik_format);
    }
    EXPECT_NE(button(u"Excel'e Aktar >>"_s), nullptr);
    EXPECT_NE(button(u"KAPAT"_s), nullptr);
}

// Opened from a list or the picker, the window names the product whose balances it shows.
TEST_F(DepoDurumTest, NamesTheProductUnderItsHeading) {
    for (const auto& [stokId, named] :
         {std::pair{1, u"Ürün : K1 - Kalem"_s}, std::pair{2, u"Ürün : K2 - Silgi"_s}}) {
        open(stokId);
        auto* product = window->findChild<QLabel*>(u"urun"_s);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->text(), named);
        EXPECT_TRUE(product->isVisible());
        // The label is at least as wide as its text, so the product name is not cut off.
        EXPECT_GE(product->contentsRect().width(),
                  product->fontMetrics().horizontalAdvance(product->text()));
        if (stokId == 1)
            mastertest::saveScreenshot(*window, u"depo_durum_urun"_s);
        window.reset();
    }
}

// The balances per warehouse come from the stored totals of the card's keys.
TEST_F(DepoDurumTest, ReadsTheBalancesStatementForTheGivenCard) {
    // The derived table sums stok_bakiye per warehouse for the card, keeps warehouses whose summed
    // satir is above zero, and is joined to the card's own stok row on 1 = 1. Since the card row
    // exists, a card with no balances still gives one row: its name is NULL and coalesce turns its
    // sums into 0. The card id is bound as a qint64 parameter.
    open(2);
    EXPECT_EQ(window->dataset().selectSql(),
              u"select depo.depo_adi, coalesce(sum(b.giris), 0) tgiris, "
              u"coalesce(sum(b.cikis), 0) tcikis, coalesce(sum(b.giris - b.cikis), 0) mevcut "
              u"from stok left outer join (select depo_id, sum(giris) giris, sum(cikis) cikis "
              u"from stok_bakiye where stok_id = :p1 group by depo_id having sum(satir) > 0) b "
              u"on (1 = 1) left outer join depo on (b.depo_id = depo.id) where stok.id = :p1 "
              u"group by depo.depo_adi"_s);
    EXPECT_EQ(window->dataset().param(u"p1"_s), QVariant(qint64{2}));
}

// Şube (warehouse 2) has receipts 10 + 4 = 14 and an issue of 3, so its balance is 14 − 3 = 11.
// The K2 receipt of 100 belongs to card 2 and is filtered out. Cells carry a trailing space, and
// the footer total shows two decimals with a comma.
TEST_F(DepoDurumTest, ReceiptsAndAnIssueInOneWarehouse) {
    document(1, 1, 2, u"10"_s);
    document(1, 1, 2, u"4"_s);
    document(1, 2, 2, u"3"_s);
    document(2, 1, 2, u"100"_s); // another card's line counts nowhere here
    open(1);
    EXPECT_EQ(shown(), (QMap<QString, Row>{{u"Şube"_s, {u"11 "_s, u"14 "_s, u"3 "_s}}}));
    EXPECT_EQ(grid->footerText(u"MEVCUT"_s), u"11,00"_s);
    mastertest::saveScreenshot(*window, u"depo_stok_durum"_s);
}

// With no lines for the card, the outer join still yields one row, with an empty name and zeros,
// and the footer shows 0,00.
TEST_F(DepoDurumTest, ACardWithoutLinesShowsOneEmptyRowOfZeros) {
    open(1);
    EXPECT_EQ(shown(), (QMap<QString, Row>{{QString(), {u"0 "_s, u"0 "_s, u"0 "_s}}}));
    EXPECT_EQ(grid->footerText(u"MEVCUT"_s), u"0,00"_s);
}

// Two decimals are set before the window opens, so the cells show them. Ana Depo joins warehouses
// 1 and 3: receipts 10 + 1 = 11, issues 2.5, balance 8.5. Şube has 5.25 in and 6 out, a balance of
// −0.75. The footer adds the balances: 8.5 − 0.75 = 7.75.
TEST_F(DepoDurumTest, WarehousesAddUpToTheFooter) {
    company.miktar_ondalik_format.setDecimals(2);
    document(1, 1, 1, u"10"_s);
    document(1, 2, 1, u"2.5"_s);
    document(1, 1, 2, u"5.25"_s);
    document(1, 2, 2, u"6"_s);
    // The same name is one row: both "Ana Depo" warehouses add together.
    document(1, 1, 3, u"1"_s);
    open(1);
    EXPECT_EQ(shown(), (QMap<QString, Row>{{u"Ana Depo"_s, {u"8,50 "_s, u"11,00 "_s, u"2,50 "_s}},
                                           {u"Şube"_s, {u"-0,75 "_s, u"5,25 "_s, u"6,00 "_s}}}));
    EXPECT_EQ(grid->footerText(u"MEVCUT"_s), u"7,75"_s);
}

// isOpen() stays true after Esc or "KAPAT" hides the window and closes its dataset. It turns false
// only once the window is destroyed.
TEST_F(DepoDurumTest, EscAndKapatClose) {
    for (const bool esc : {true, false}) {
        open(1);
        EXPECT_TRUE(TFrm_Depo_Durum::isOpen());
        EXPECT_TRUE(window->dataset().isOpen());
        if (esc)
            press(Qt::Key_Escape);
        else
            QTest::mouseClick(button(u"KAPAT"_s), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->dataset().isOpen());
        window.reset();
        EXPECT_FALSE(TFrm_Depo_Durum::isOpen());
    }
}

// showDepoDurum runs the window modally, so the handler receives it as the dialog. The handler
// checks the static flag, shows the window, reads the first row's balance of 7 and rejects. After
// the call returns the flag is false, so the function has freed the window itself. The inner block
// removes the handler before the final checks.
TEST_F(DepoDurumTest, ShowDepoDurumShowsTheCardModallyAndFreesTheWindow) {
    document(1, 1, 1, u"7"_s);
    bool shownModally = false;
    {
        ui::ScopedModalHandler handler([&](QDialog& dialog) {
            auto* balances = qobject_cast<TFrm_Depo_Durum*>(&dialog);
            EXPECT_NE(balances, nullptr);
            if (!balances)
                return int(QDialog::Rejected);
            shownModally = true;
            EXPECT_TRUE(TFrm_Depo_Durum::isOpen());
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            EXPECT_EQ(balances->grid()->displayText(0, u"MEVCUT"_s), u"7 "_s);
            dialog.reject();
            return dialog.result();
        });
        master::showDepoDurum(company, 1, nullptr);
    }
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(TFrm_Depo_Durum::isOpen());
}

// The file dialog is handled as in the account list test. Only the file's existence and the
// absence of any message are checked.
TEST_F(DepoDurumTest, ExportWritesTheChosenFile) {
    document(1, 1, 1, u"7"_s);
    open(1);
    test::TempFolder folder;
    const QString target = folder.filePath(u"bakiye.xlsx"_s);
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(u"Excel'e Aktar >>"_s), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
