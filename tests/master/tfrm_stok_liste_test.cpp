// The stock list driven with real keys and clicks on a real company database: the cards
// each filter and ordering finds (the statement text is the builder's, in
// stock_list_query_test), Enter in the filters, the rights of the
// card commands, deleting with and without movements, copying a card with its barcodes
// through the real card, the warehouse balances, the column chooser, the grid layout with
// and without Shift, and a search the database refuses.
#include "master/tfrm_depo_durum.h"
#include "master/tfrm_resim_goster.h"
#include "master/tfrm_stok_kart.h"
#include "master/tfrm_stok_liste.h"
#include "master_fixture.h"

#include "data/open_lists.h"
#include "data/paths.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/layout_store.h"
#include "ui/modal_runner.h"
#include "ui/tfrm_kolon_ayarla.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

// Fixture shared by every test below; each test starts from the same three cards, three groups,
// one depot and three movement lines, and builds the screen itself through open().
class StokListeTest : public mastertest::MasterFixture {
protected:
    // Group rows are id, parent, name: Halı has parent 1 and so sits under Tekstil, while Tekstil
    // and Elektrik carry -1 as their parent. The group filter test relies on this tree.
    void SetUp() override {
        MasterFixture::SetUp();
        // Points the program folder at this test's temporary folder. TearDown clears it again.
        data::setProgramFolder(program.path());
        // Each entry is pasted as the whole values list of one insert.
        for (const char16_t* group : {u"1, -1, 'Tekstil'", u"2, 1, 'Halı'", u"3, -1, 'Elektrik'"})
            executeCommitted(u"insert into stok_grup (pr_id, pr_parent, pr_name) values (%1)"_s.arg(
                QString::fromUtf16(group)));
        // The single depot, id 1; line() books every movement into it.
        executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Ana Depo')"_s);
        // Three cards that each filter and ordering tells apart.
        card(1, u"'HL-001', 'İPEK HALI', 2, 'Işık', 'Klasik', 'kırmızı', 'yün', 'el yapımı', "
                u"'A-1', '300'"_s);
        // The lower-case code lets the code filter "hl" show that matching ignores case, since it
        // finds both this card and HL-001.
        card(2, u"'hl-002', 'Kilim', 1, 'Ağaç', 'Modern', 'beyaz', 'pamuk', 'makine', 'b-2', "
                u"'100'"_s);
        // The NULL shelf leaves this card out of every shelf search.
        card(3, u"'EL-003', 'Ampul', 3, 'Zeta', 'LED', 'mavi', 'cam', 'fabrika', NULL, '200'"_s);
        // Restarting both generators at 100 keeps ids made by the screen clear of the fixed ids
        // set here and in the tests (1 to 5, 50, 60). It also makes max(id) pick a copied card.
        executeCommitted(u"alter sequence GEN_STOK_ID restart with 100"_s);
        executeCommitted(u"alter sequence GEN_BARKOD_ID restart with 100"_s);
        // HL-001 has 5 in stock, EL-003 came and went, Kilim never moved.
        line(1, 1, 1, 5);
        line(2, 3, 1, 2);
        line(3, 3, 2, 2);
    }

    // The screen was built on master and company, so it is destroyed before the fixture tears
    // those down.
    void TearDown() override {
        screen.reset();
        data::setProgramFolder({});
        MasterFixture::TearDown();
    }

    // `values` must supply the ten columns after id in the listed order, already quoted as SQL
    // literals. NULL is allowed for any of them.
    void card(int id, const QString& values) {
        executeCommitted(u"insert into stok (id, stok_kodu, stok_adi, stok_grup_id, marka, model, "
                         u"ozelkod1, ozelkod2, ozelkod3, raf, barkod) values (%1, %2)"_s.arg(id)
                             .arg(values));
    }

    // Writes one movement header and one line that share the same id, both in depot 1. For
    // example, line(3, 3, 2, 2) books an outgoing movement 3 of 2 units of card 3.
    void line(int id, int stokId, int girisCikis, int miktar) {
        executeCommitted(
            u"insert into islem (id, giris_cikis, depo_id) values (%1, %2, 1)"_s.arg(id).arg(
                girisCikis));
        executeCommitted(u"insert into islem_satir (id, islem_id, stok_id, giris_cikis, miktar, "
                         u"depo_id) values (%1, %1, %2, %3, %4, 1)"_s.arg(id)
                             .arg(stokId)
                             .arg(girisCikis)
                             .arg(miktar));
    }

    // Signs in only when no user table is open yet, so a test that signed in with fewer rights
    // keeps that user, and `user` is then ignored. It waits until the screen is the active window
    // so that simulated keys reach it, and it caches the grid, which belongs to the screen.
    void open(const QString& user = everyRight()) {
        if (!master.Tbl_Kullanicilar.isOpen())
            signIn(user);
        screen = std::make_unique<TFrm_Stok_Liste>(master, company);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == screen.get(); }));
        grid = screen->grid();
    }

    // Takes a right from the signed-in user, as another administrator would have.
    void withdraw(const QString& right) {
        // Edits the signed-in user's own row and posts it; `right` is the name of a rights field,
        // set to the text "False".
        db::Dataset& user = master.Tbl_Kullanicilar;
        user.edit();
        user.setValue(right, u"False"_s);
        user.post();
    }

    // Searches the screen's whole widget tree by object name. A missing widget is recorded as a
    // non-fatal failure carrying the name, and null is returned.
    template <typename Widget = QWidget> Widget* child(const char* name) const {
        auto* found = screen->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    void click(const char* name) { test::click(button(name)); }
    // Types into a filter and presses Enter there.
    void search(const char* editor, const QString& text) {
        test::typeAndEnter(child(editor), text);
    }
    // Moves a closed drop-down with the arrow keys until it shows `text`.
    void choose(const char* comboName, const QString& text) {
        test::chooseByKeys(child<QComboBox>(comboName), text);
    }

    // Reads the code column row by row in grid order, so a comparison checks both which cards were
    // found and their order.
    QStringList shownCodes() const {
        QStringList codes;
        for (int row = 0; row < grid->rowCount(); ++row)
            codes.append(grid->displayText(row, u"STOK_KODU"_s));
        return codes;
    }

    // Clicks the name cell of a row, which makes it the current card.
    void clickRow(int row) {
        // The name column lies in the middle band, so the click goes to that band's view; scrollTo
        // brings the cell into view before its rectangle is taken.
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(u"STOK_ADI"_s));
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // Runs the nested screens through `handler`, recording which were shown.
    std::unique_ptr<ui::ScopedModalHandler> recordNested(std::function<int(QDialog&)> then = {}) {
        // Each modal dialog is recorded by class name and never shown by the runner itself. It
        // returns the result of `then`, or Rejected when no `then` is given. The handler stays in
        // force only while the returned object lives.
        return std::make_unique<ui::ScopedModalHandler>([this, then](QDialog& dialog) {
            nested.append(QString::fromLatin1(dialog.metaObject()->className()));
            return then ? then(dialog) : int(QDialog::Rejected);
        });
    }

    // An empty result means the layout file is missing, unreadable or empty.
    QByteArray layoutFile() const {
        QFile file(ui::gridLayoutPath(TFrm_Stok_Liste::layoutFileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns the first column with that caption. "Barkod" occurs twice (indices 12 and 20), so
    // the hidden second one is always reached by its index. An unknown caption fails the test and
    // gives -1.
    int column(const QString& caption) const {
        for (int index = 0; index < grid->columnCount(); ++index)
            if (grid->columnCaption(index) == caption)
                return index;
        ADD_FAILURE() << caption.toStdString();
        return -1;
    }

    // Per-test program folder that SetUp installs.
    test::TempFolder program;
    std::unique_ptr<TFrm_Stok_Liste> screen;
    // Owned by the screen; it is invalid after screen.reset() until open() sets it again.
    ui::DataGrid* grid = nullptr;
    // Class names of the dialogs that recordNested intercepted, in order.
    QStringList nested;
};

// Checks the window's flags, size, position, captions, menus and initial state without running a
// search.
TEST_F(StokListeTest, LooksAsDesigned) {
    open();
    EXPECT_EQ(screen->windowTitle(), u"Ürünler"_s);
    EXPECT_EQ(child<QLabel>("baslik")->text(), u"STOK KARTLARI"_s);
    EXPECT_TRUE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Its frame, title bar included, fills the work area: "KAPAT" and the grid's last row
    // stay above the screen's bottom edge under a window manager.
    const QRect workArea = screen->screen()->availableGeometry();
    // Waits, because a window manager may apply the final frame geometry some time after show().
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->frameGeometry() == workArea; }));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_EQ(screen->pos(), workArea.topLeft());
    auto* kapat = screen->findChild<QPushButton*>(u"btnKapat"_s);
    ASSERT_NE(kapat, nullptr);
    // The close button's rectangle, in global coordinates, must lie inside the work area.
    EXPECT_TRUE(workArea.contains(QRect(kapat->mapToGlobal(QPoint(0, 0)), kapat->size())));
    mastertest::saveScreenshot(*screen, u"stok_liste_ekran"_s);

    QStringList labels;
    // Collects all label texts, so the expected captions must match exactly, including the
    // trailing space in "Ürün Adı ".
    for (const QLabel* label : screen->findChildren<QLabel*>())
        labels.append(label->text());
    for (const QString& expected :
         {u"Kod/Barkod"_s, u"Ürün Adı "_s, u"Grup Adı"_s, u"Marka"_s, u"Raf"_s, u"Özel Alan 1"_s,
          u"Özel Alan 2"_s, u"Özel Alan 3"_s, u"Model"_s, u"Sıralama"_s})
        EXPECT_TRUE(labels.contains(expected)) << expected.toStdString();
    EXPECT_EQ(child<QCheckBox>("chkDiger")->text(), u"Stokta bulunan ürünleri göster"_s);
    EXPECT_FALSE(child<QCheckBox>("chkDiger")->isChecked());
    auto* ordering = child<QComboBox>("cbSirala");
    QStringList orderings;
    for (int i = 0; i < ordering->count(); ++i)
        orderings.append(ordering->itemText(i));
    EXPECT_EQ(orderings,
              (QStringList{u"Ürün Kodu"_s, u"Ürün Adı"_s, u"Marka"_s, u"Model"_s, u"Özel Alan 1"_s,
                           u"Özel Alan 2"_s, u"Özel Alan 3"_s, u"Barkod"_s}));
    EXPECT_EQ(ordering->currentText(), u"Ürün Kodu"_s);
    auto* groups = child<QComboBox>("cbGrup");
    QStringList groupNames;
    for (int i = 0; i < groups->count(); ++i)
        groupNames.append(groups->itemText(i));
    // An empty entry comes first, then the group names alphabetically: Elektrik (id 3), Halı (2),
    // Tekstil (1), which is the reverse of their ids.
    EXPECT_EQ(groupNames, (QStringList{QString(), u"Elektrik"_s, u"Halı"_s, u"Tekstil"_s}));

    const std::pair<const char*, const char16_t*> buttons[] = {
        {"btnSorgula", u"Sorgula"},
        {"btnYeni", u"Yeni"},
        {"btnKopyala", u"Kopyala"},
        {"btnDuzenle", u"Düzenle"},
        {"btnIncele", u"İncele"},
        {"btnSil", u"Sil"},
        {"btnDepoStokDurum", u"Depo Stok Durum"},
        {"btnResim", u"Resim"},
        {"btnKolonGosterGizle", u"Kolon Göster/Gizle"},
        {"btnExcelAktar", u"Excel'e Aktar >>"},
        {"btnExceldenAktar", u"Excel'den\nAktar"},
        {"btnUrunHareket", u"Ürün Hareket"},
        {"btnBarkodYazdir", u"Barkod Yazdır"},
        {"btnKapat", u"KAPAT"},
    };
    // Each button is looked up by object name and its caption compared; a missing button is
    // reported under its name.
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(button(name)->text(), QString::fromUtf16(caption)) << name;
    EXPECT_TRUE(button("btnExceldenAktar")->isEnabled());
    EXPECT_TRUE(button("btnBarkodYazdir")->isEnabled());
    EXPECT_TRUE(button("btnUrunHareket")->isEnabled());
    QStringList labelEntries;
    // Lists the entries of the drop-down menu attached to the barcode print button.
    for (const QAction* action : button("btnBarkodYazdir")->menu()->actions())
        labelEntries.append(action->text());
    EXPECT_EQ(labelEntries, (QStringList{u"Barkod Yazdır"_s, u"Barkod Çıktı Tasarla"_s}));

    // Until the first search the list is closed and the grid empty.
    EXPECT_FALSE(screen->dataset().isOpen());
    EXPECT_EQ(grid->rowCount(), 0);
}

// Checks caption, field, number format, read-only state, visibility and band of all 23 columns in
// model order.
TEST_F(StokListeTest, GridColumnsInTheirOrder) {
    open();
    struct Expected {
        const char16_t* caption;
        const char16_t* field;
        const data::NumberFormat* format;
    };
    // Formats are compared by address: a column must point at the company's own format object, and
    // an equal copy would fail.
    const data::NumberFormat* quantity = &company.miktar_ondalik_format;
    const data::NumberFormat* money = &company.para_ondalik_format;
    const Expected expected[] = {
        {u"Ürün kodu", u"STOK_KODU", nullptr},
        {u"Ürün Adı", u"STOK_ADI", nullptr},
        {u"Ürün Grubu", u"PR_NAME", nullptr},
        {u"Marka", u"MARKA", nullptr},
        {u"Model", u"MODEL", nullptr},
        {u"Mevcut", u"MEVCUT", quantity},
        {u"Özel Alan 1", u"OZELKOD1", nullptr},
        {u"Özel Alan 2", u"OZELKOD2", nullptr},
        {u"Özel Alan 3", u"OZELKOD3", nullptr},
        {u"Üretici Kodu", u"URETICI_KODU", nullptr},
        {u"Ağırlık", u"AGIRLIK", nullptr},
        {u"Ürün Tipi", u"STOK_TIPI", nullptr},
        {u"Barkod", u"BARKOD", nullptr},
        {u"Raf", u"RAF", nullptr},
        {u"Göz", u"GOZ", nullptr},
        {u"Birim", u"BIRIM", nullptr},
        {u"Kdv", u"KDV", nullptr},
        {u"Üretici", u"URETICI", nullptr},
        {u"Giriş", u"GIRIS", quantity},
        {u"Çıkış", u"CIKIS", quantity},
        {u"Barkod", u"BARKOD", nullptr},
        {u"Alış Fiyat", u"ALIS_FIYAT", money},
        {u"Satış Fiyat", u"SATIS_FIYAT", money},
    };
    // Asserted first so the loop never reads past the end of `expected`.
    ASSERT_EQ(grid->columnCount(), static_cast<int>(std::size(expected)));
    for (int index = 0; index < grid->columnCount(); ++index) {
        const Expected& e = expected[index];
        EXPECT_EQ(grid->columnCaption(index), QString::fromUtf16(e.caption)) << index;
        EXPECT_EQ(grid->column(index).field, QString::fromUtf16(e.field)) << index;
        EXPECT_EQ(grid->column(index).numberFormat, e.format) << index;
        EXPECT_FALSE(grid->column(index).editable) << index;
        // Only the second "Barkod" is hidden; only "Mevcut" stands in the right band.
        EXPECT_EQ(grid->isColumnVisible(index), index != 20) << index;
        EXPECT_EQ(grid->column(index).band, index == 5 ? ui::GridBand::Right : ui::GridBand::Middle)
            << index;
    }
    EXPECT_FALSE(grid->isGroupByBoxVisible());
    // Clicking a cell selects its whole row.
    EXPECT_EQ(grid->view(ui::GridBand::Middle)->selectionBehavior(), QAbstractItemView::SelectRows);
    // "Mevcut" is the last column the user sees, pinned at the right edge.
    EXPECT_EQ(grid->columnsInViewOrder().back(), 5);
}

// Starts at the code filter and presses Tab 13 times, giving 14 focus owners in order.
TEST_F(StokListeTest, KeyboardOrderOfTheFilters) {
    open();
    child("edStokKodu")->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 13; ++i) {
        press(Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    // "Barkod Yazdır" is disabled for now and takes no focus.
    EXPECT_EQ(order, (QStringList{u"edStokKodu"_s, u"edBarkod"_s, u"edStokAdi"_s, u"cbGrup"_s,
                                  u"edMarka"_s, u"edRaf"_s, u"edOzelAlan1"_s, u"edOzelAlan2"_s,
                                  u"edOzelAlan3"_s, u"edModel"_s, u"btnSorgula"_s,
                                  u"btnExceldenAktar"_s, u"cbSirala"_s, u"chkDiger"_s}));
}

// What each filter finds; the statement text and the bound values are the statement
// builder's (stock_list_query_test).
struct FilterCase {
    // `editor` is a widget's object name, and `typed` is what the user types there. `found` is the
    // codes expected in the default code ordering.
    const char* editor;
    const char16_t* typed;
    QStringList found;
};

// Makes gtest print the editor name for a case instead of the struct's raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.editor;
}

class StokListeFilterTest : public StokListeTest,
                            public ::testing::WithParamInterface<FilterCase> {};

// Worked examples: "hl" finds HL-001 and hl-002 regardless of case. "20" in the barcode filter
// finds only '200'. "ışık" finds 'Işık' and "MAVİ" finds 'mavi'. "el y" finds 'el yapımı' but not
// 'fabrika'.
const FilterCase filterCases[] = {
    {"edStokKodu", u"hl", {u"HL-001"_s, u"hl-002"_s}},
    {"edBarkod", u"20", {u"EL-003"_s}},
    {"edStokAdi", u"ipek", {u"HL-001"_s}},
    {"edMarka", u"ışık", {u"HL-001"_s}},
    {"edRaf", u"b-", {u"hl-002"_s}},
    {"edOzelAlan1", u"MAVİ", {u"EL-003"_s}},
    {"edOzelAlan2", u"YÜN", {u"HL-001"_s}},
    {"edOzelAlan3", u"el y", {u"HL-001"_s}},
    {"edModel", u"led", {u"EL-003"_s}},
};

// Each test is named after its editor, since object names are valid identifiers.
INSTANTIATE_TEST_SUITE_P(Filters, StokListeFilterTest, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.editor); });

// Enter alone triggers the search, so no button is clicked here.
TEST_P(StokListeFilterTest, EnterInTheFilterSearchesWithItsCondition) {
    const FilterCase& c = GetParam();
    open();
    search(c.editor, QString::fromUtf16(c.typed));
    // Fatal, because comparing rows of a closed list would say nothing.
    ASSERT_TRUE(screen->dataset().isOpen());
    EXPECT_EQ(shownCodes(), c.found);
    // The search leaves the focus where the user typed.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.editor));
}

// Choosing by keys leaves the focus on the group box, so Return is pressed there.
TEST_F(StokListeTest, EnterInTheGroupFilterFindsOnlyThatGroup) {
    open();
    choose("cbGrup", u"Tekstil"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(screen->dataset().isOpen());
    // HL-001 lies in "Halı", a sub-group of "Tekstil": not included.
    EXPECT_EQ(shownCodes(), QStringList{u"hl-002"_s});
    // The empty entry filters nothing again.
    choose("cbGrup", QString());
    press(Qt::Key_Return);
    // Back to all three cards.
    EXPECT_EQ(shownCodes().size(), 3);
}

// Enter on the ordering box and on the check box must not open the list.
TEST_F(StokListeTest, EnterOutsideTheFiltersDoesNotSearch) {
    open();
    child("cbSirala")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    child("chkDiger")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_FALSE(screen->dataset().isOpen());
    EXPECT_TRUE(nested.isEmpty());
}

// Tab twice moves from the code filter past the barcode filter to the name filter. "l" alone
// matches all three codes, but "kilim" narrows the result to hl-002.
TEST_F(StokListeTest, SeveralFiltersAreJoinedWithAnd) {
    open();
    child("edStokKodu")->setFocus(Qt::TabFocusReason);
    typeText(u"l"_s);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    typeText(u"kilim"_s);
    click("btnSorgula");
    EXPECT_EQ(shownCodes(), QStringList{u"hl-002"_s});
}

// The ordering box entry and the codes it gives, in order.
struct OrderingCase {
    const char16_t* entry;
    QStringList codes;
};

// Prints the entry text for gtest.
void PrintTo(const OrderingCase& c, std::ostream* out) {
    *out << QString::fromUtf16(c.entry).toStdString();
}

class StokListeOrderingTest : public StokListeTest,
                              public ::testing::WithParamInterface<OrderingCase> {};

// Each row follows its field's values. Marka: Ağaç, Işık, Zeta. Özel Alan 2: cam, pamuk, yün.
// Barkod: '100', '200', '300'.
const OrderingCase orderingCases[] = {
    {u"Ürün Kodu", {u"EL-003"_s, u"HL-001"_s, u"hl-002"_s}},
    {u"Ürün Adı", {u"EL-003"_s, u"HL-001"_s, u"hl-002"_s}},
    {u"Marka", {u"hl-002"_s, u"HL-001"_s, u"EL-003"_s}},
    {u"Model", {u"HL-001"_s, u"EL-003"_s, u"hl-002"_s}},
    {u"Özel Alan 1", {u"hl-002"_s, u"HL-001"_s, u"EL-003"_s}},
    {u"Özel Alan 2", {u"EL-003"_s, u"hl-002"_s, u"HL-001"_s}},
    {u"Özel Alan 3", {u"HL-001"_s, u"EL-003"_s, u"hl-002"_s}},
    {u"Barkod", {u"hl-002"_s, u"EL-003"_s, u"HL-001"_s}},
};

// Entries contain spaces and non-ASCII letters, so tests are named entry1 to entry8 by position.
INSTANTIATE_TEST_SUITE_P(Orderings, StokListeOrderingTest, ::testing::ValuesIn(orderingCases),
                         [](const auto& info) { return "entry" + std::to_string(info.index + 1); });

// The search button is used here; the ordering applies to it just as to Enter.
TEST_P(StokListeOrderingTest, TheChosenOrderingEndsTheStatement) {
    const OrderingCase& c = GetParam();
    open();
    choose("cbSirala", QString::fromUtf16(c.entry));
    click("btnSorgula");
    EXPECT_EQ(shownCodes(), c.codes);
}

// The click lands on the check box's indicator area. HL-001 has 5 in; EL-003 went in 2 and out 2,
// giving 0; Kilim never moved. So only HL-001 stays.
TEST_F(StokListeTest, StockOnHandShowsOnlyPositiveBalances) {
    open();
    QTest::mouseClick(child("chkDiger"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(child<QCheckBox>("chkDiger")->isChecked());
    click("btnSorgula");
    EXPECT_EQ(shownCodes(), QStringList{u"HL-001"_s});
    EXPECT_EQ(grid->displayText(0, u"MEVCUT"_s), u"5 "_s);
    EXPECT_EQ(grid->displayText(0, u"GIRIS"_s), u"5 "_s);
    // The group column shows the card's own group name.
    EXPECT_EQ(grid->displayText(0, u"PR_NAME"_s), u"Halı"_s);
}

// The doubled quotes give the names "Kutu a'b" and "x' OR 1=1 --y". Each search must find exactly
// its own card, and no message may appear.
TEST_F(StokListeTest, QuotesAndSqlTypedIntoAFilterFindOnlyThatText) {
    card(4, u"'Q-1', 'Kutu a''b', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"_s);
    card(5, u"'Q-2', 'x'' OR 1=1 --y', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"_s);
    open();
    search("edStokAdi", u"a'b"_s);
    EXPECT_EQ(shownCodes(), QStringList{u"Q-1"_s});
    // Cleared so the second search does not append to the first text.
    child<QLineEdit>("edStokAdi")->clear();
    search("edStokAdi", u"%' OR 1=1 --"_s);
    EXPECT_EQ(shownCodes(), QStringList{u"Q-2"_s});
    EXPECT_TRUE(messages.messages().empty());
}

// A full list is loaded first, so the later check shows the failure also empties rows that were
// already shown.
TEST_F(StokListeTest, ASearchTheDatabaseRefusesShowsTheErrorAndLeavesTheListClosed) {
    open();
    click("btnSorgula");
    ASSERT_EQ(grid->rowCount(), 3);
    // A character the data's Turkish character set cannot hold.
    search("edStokAdi", u"✓"_s);
    // Exactly one message, an error.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_FALSE(screen->dataset().isOpen());
    EXPECT_EQ(grid->rowCount(), 0);
    // The next search works as before.
    child<QLineEdit>("edStokAdi")->clear();
    search("edStokAdi", u"kilim"_s);
    EXPECT_EQ(shownCodes(), QStringList{u"hl-002"_s});
}

// The user from withoutEkle() additionally loses DEGISTIR and INCELE. Each of the four commands
// must warn and do nothing else.
TEST_F(StokListeTest, WithoutRightsTheCardCommandsDoNothing) {
    signIn(withoutEkle());
    withdraw(u"DEGISTIR"_s);
    withdraw(u"INCELE"_s);
    open();
    click("btnSorgula");
    // Any card dialog would be recorded here, so an empty `nested` proves none opened.
    const auto guard = recordNested();
    for (const char* command : {"btnYeni", "btnKopyala", "btnDuzenle", "btnIncele"}) {
        // Cleared per command, so each gets exactly one warning.
        messages.clear();
        click(command);
        EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)})
            << command;
    }
    EXPECT_TRUE(nested.isEmpty());
    // No card was added.
    EXPECT_EQ(committedScalar(u"select count(*) from stok"_s), 3);
}

// The search makes Kilim (id 2) the current card before Sil is clicked.
TEST_F(StokListeTest, WithoutSilNothingIsDeleted) {
    signIn(withoutSil());
    open();
    search("edStokAdi", u"kilim"_s);
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 1);
}

// Card commands first on a never-opened list, then on an open but empty one.
TEST_F(StokListeTest, CardCommandsOnAnEmptyListSaySo) {
    open();
    // Before the first search the list is closed: the commands do nothing at all.
    const auto guard = recordNested();
    for (const char* command :
         {"btnKopyala", "btnDuzenle", "btnIncele", "btnSil", "btnDepoStokDurum", "btnResim"})
        click(command);
    EXPECT_TRUE(messages.messages().empty());

    // No code contains "yok", so the list opens with no rows.
    search("edStokKodu", u"yok"_s);
    ASSERT_TRUE(screen->dataset().isOpen());
    ASSERT_EQ(grid->rowCount(), 0);
    // Expected texts per command, kept exactly as each command shows them.
    const std::pair<const char*, const char16_t*> expected[] = {
        {"btnKopyala", u"Kayıt bulunamadı !"},
        {"btnDuzenle", u"Kayıt bulunumadı !"},
        {"btnIncele", u"Kayıt bulunumadı !"},
        {"btnSil", u"Kayıt bulunumadı !"},
    };
    for (const auto& [command, text] : expected) {
        messages.clear();
        click(command);
        EXPECT_EQ(messages.messages(),
                  std::vector<data::Message>{information(u"Bilgi"_s, QString::fromUtf16(text))})
            << command;
    }
    // Balances and picture say nothing.
    messages.clear();
    click("btnDepoStokDurum");
    click("btnResim");
    EXPECT_TRUE(messages.messages().empty());
    // No dialog opened for any command.
    EXPECT_TRUE(nested.isEmpty());
}

TEST_F(StokListeTest, ACardWithMovementsIsNotDeleted) {
    executeCommitted(u"insert into barkod (id, stok_id, barkod) values (1, 1, 'EK-1')"_s);
    open();
    search("edStokAdi", u"ipek"_s);
    click("btnSil");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{information(
                                       u"Bilgi"_s, u"Hareket gören kayıt silinemez !"_s)});
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 1"_s), 1);
    EXPECT_EQ(committedScalar(u"select count(*) from barkod"_s), 1);
    EXPECT_EQ(shownCodes(), QStringList{u"HL-001"_s});
}

// Barcodes 1 and 2 belong to Kilim (id 2), 3 to HL-001 and 4 to EL-003.
TEST_F(StokListeTest, ACardWithoutMovementsIsDeletedWithItsBarcodesAfterTheQuestion) {
    for (const char16_t* row :
         {u"1, 2, 'K-1'", u"2, 2, 'K-2'", u"3, 1, 'HALI-EK'", u"4, 3, 'AMPUL-EK'"})
        executeCommitted(
            u"insert into barkod (id, stok_id, barkod) values (%1)"_s.arg(QString::fromUtf16(row)));
    open();
    click("btnSorgula");
    ASSERT_EQ(shownCodes(), (QStringList{u"EL-003"_s, u"HL-001"_s, u"hl-002"_s}));
    // Row 2 in code order is hl-002, which is id 2.
    clickRow(2);
    ASSERT_EQ(screen->dataset().value(u"ID"_s).toInt(), 2);

    // "No" keeps it.
    messages.queueAnswer(data::MessageAnswer::No);
    click("btnSil");
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{question(u"Seçili kaydı silmek istiyor musunuz ?"_s)});
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 1);

    messages.clear();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{question(u"Seçili kaydı silmek istiyor musunuz ?"_s)});
    // Gone for good, with its barcodes; the other cards keep theirs.
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 0);
    // Only Kilim's two barcodes are gone; the rest remain in id order.
    EXPECT_EQ(committedColumn(u"select barkod from barkod order by id"_s),
              (QStringList{u"HALI-EK"_s, u"AMPUL-EK"_s}));
    // Nothing of the delete waits in Tr_Edit either.
    EXPECT_EQ(db::scalar(company.Tr_Edit, u"select count(*) from barkod where stok_id = 2"_s), 0);
    // The list was read again without the deleted card.
    EXPECT_EQ(shownCodes(), (QStringList{u"EL-003"_s, u"HL-001"_s}));
}

// A barcode locked by another copy of the program stops the delete: the card stays, and no
// half of the delete is left pending for the next commit of Tr_Edit.
TEST_F(StokListeTest, AFailedDeleteLeavesTheCardWhole) {
    // Kilim gets a single barcode.
    executeCommitted(u"insert into barkod (id, stok_id, barkod) values (1, 2, 'K-1')"_s);
    open();
    search("edStokAdi", u"kilim"_s);
    // A separate transaction updates that barcode row and holds it until rollback, so the delete
    // meets a conflict.
    db::Transaction other(company.IBDatabase);
    db::execute(other, u"update barkod set barkod = 'K-9' where id = 1"_s);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnSil");
    // First the delete question, then the error.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].icon, data::MessageIcon::Error);
    // Releases the other transaction's hold before the checks.
    other.rollback();
    // The card is still there inside Tr_Edit. Committing Tr_Edit next proves that no partial
    // delete was waiting in it.
    EXPECT_EQ(db::scalar(company.Tr_Edit, u"select count(*) from stok where id = 2"_s), 1);
    company.Tr_Edit.commitRetaining();
    EXPECT_EQ(committedScalar(u"select count(*) from stok where id = 2"_s), 1);
    EXPECT_EQ(committedScalar(u"select count(*) from barkod where stok_id = 2"_s), 1);
    EXPECT_EQ(shownCodes(), QStringList{u"hl-002"_s});
}

// The card is rejected, yet the added ZZ-050 shows afterwards, so the list is read again whatever
// the card's result.
TEST_F(StokListeTest, YeniShowsANewCardAndReadsTheListAgain) {
    open();
    click("btnSorgula");
    const auto guard = recordNested([this](QDialog& dialog) {
        auto* card = qobject_cast<TFrm_Stok_Kart*>(&dialog);
        EXPECT_NE(card, nullptr);
        if (card) {
            EXPECT_EQ(card->mode(), master::CardMode::Editable);
        }
        // Meanwhile another copy of the program adds a card.
        executeCommitted(u"insert into stok (id, stok_kodu) values (50, 'ZZ-050')"_s);
        return int(QDialog::Rejected);
    });
    click("btnYeni");
    EXPECT_EQ(nested, QStringList{u"TFrm_Stok_Kart"_s});
    EXPECT_TRUE(shownCodes().contains(u"ZZ-050"_s));
}

// Row 1 in code order is HL-001, id 1.
TEST_F(StokListeTest, DuzenleShowsTheCurrentCardAndReadsTheListAgain) {
    open();
    click("btnSorgula");
    clickRow(1);
    qint64 shownId = 0;
    const auto guard = recordNested([&](QDialog& dialog) {
        auto* card = qobject_cast<TFrm_Stok_Kart*>(&dialog);
        EXPECT_NE(card, nullptr);
        if (card) {
            EXPECT_EQ(card->mode(), master::CardMode::Editable);
        }
        // Reads which card the card screen's table stands on while the dialog runs.
        shownId = company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong();
        executeCommitted(u"update stok set stok_adi = 'Yeni Ad' where id = 1"_s);
        return int(QDialog::Rejected);
    });
    click("btnDuzenle");
    EXPECT_EQ(shownId, 1);
    // The renamed card stays at row 1 because the ordering is by code, and the list shows the new
    // name.
    EXPECT_EQ(grid->displayText(1, u"STOK_ADI"_s), u"Yeni Ad"_s);
    // Back on the same card.
    EXPECT_EQ(screen->dataset().value(u"ID"_s).toInt(), 1);
}

// Row 0 is EL-003, id 3.
TEST_F(StokListeTest, InceleShowsTheCardForInspectionWithoutReadingTheListAgain) {
    open();
    click("btnSorgula");
    clickRow(0);
    qint64 shownId = 0;
    const auto guard = recordNested([&](QDialog& dialog) {
        auto* card = qobject_cast<TFrm_Stok_Kart*>(&dialog);
        EXPECT_NE(card, nullptr);
        if (card) {
            EXPECT_EQ(card->mode(), master::CardMode::Inspect);
        }
        shownId = company.Tbl_Stok_Kart.value(u"ID"_s).toLongLong();
        executeCommitted(u"update stok set stok_adi = 'Yeni Ad' where id = 3"_s);
        return int(QDialog::Rejected);
    });
    click("btnIncele");
    EXPECT_EQ(shownId, 3);
    // The rename is not shown: the list keeps its old rows after inspection.
    EXPECT_EQ(grid->displayText(0, u"STOK_ADI"_s), u"Ampul"_s);
}

// Gives HL-001 three barcodes with units and factors and Kilim one. Then HL-001 is searched so it
// is the single, current row.
class StokListeKopyalaTest : public StokListeTest {
protected:
    void SetUp() override {
        StokListeTest::SetUp();
        for (const char16_t* row : {u"1, 1, 'EK-1', 'Adet', 1", u"2, 1, 'EK-2', 'Koli', 12",
                                    u"3, 1, 'EK-3', 'Paket', 2.5", u"4, 2, 'KILIM-EK', 'Adet', 1"})
            executeCommitted(
                u"insert into barkod (id, stok_id, barkod, birim, katsayi) values (%1)"_s.arg(
                    QString::fromUtf16(row)));
        open();
        search("edStokKodu", u"HL-001"_s);
        ASSERT_EQ(shownCodes(), QStringList{u"HL-001"_s});
    }

    // Copies the card and leaves the copy through the card's button `leaveWith`.
    void copyAndLeaveWith(const QString& leaveWith) {
        const auto guard = recordNested([&](QDialog& dialog) {
            if (!qobject_cast<TFrm_Stok_Kart*>(&dialog)) {
                ADD_FAILURE() << "not the card";
                return int(QDialog::Rejected);
            }
            // The runner does not show the dialog, so it is shown here to make its buttons
            // clickable.
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // The copy is written already, inside the card's transaction.
            EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from barkod"_s).toInt(), 7);
            QPushButton* leave = nullptr;
            // When several buttons share the caption, the last one found wins.
            for (auto* candidate : dialog.findChildren<QPushButton*>())
                if (candidate->text() == leaveWith)
                    leave = candidate;
            EXPECT_NE(leave, nullptr) << leaveWith.toStdString();
            if (leave)
                QTest::mouseClick(leave, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
            // Hands the dialog's own result back, as the button set it.
            return dialog.result();
        });
        click("btnKopyala");
        EXPECT_EQ(nested, QStringList{u"TFrm_Stok_Kart"_s});
    }

    // Formats each barcode as "barcode|unit|factor" for the card chosen by `stokIdSql`, sorted by
    // barcode, for example "EK-2|Koli|12.0000".
    QStringList copiedBarcodes(const QString& stokIdSql) {
        return committedColumn(u"select barkod || '|' || birim || '|' || katsayi from barkod "
                               u"where stok_id = (%1) order by barkod"_s.arg(stokIdSql));
    }
};

// Kaydet commits the copy: four cards, two of them HL-001 with equal name, brand and barcode.
TEST_F(StokListeKopyalaTest, KaydetKeepsACopyWithTheSameThreeBarcodes) {
    copyAndLeaveWith(u"Kaydet"_s);
    EXPECT_EQ(committedScalar(u"select count(*) from stok"_s), 4);
    EXPECT_EQ(committedColumn(u"select stok_adi || '|' || marka || '|' || barkod from stok "
                              u"where stok_kodu = 'HL-001' order by id"_s),
              (QStringList{u"İPEK HALI|Işık|300"_s, u"İPEK HALI|Işık|300"_s}));
    const QStringList expected{u"EK-1|Adet|1.0000"_s, u"EK-2|Koli|12.0000"_s,
                               u"EK-3|Paket|2.5000"_s};
    // max(id) is the copy, since new ids start at 100. The original keeps its own three barcodes.
    EXPECT_EQ(copiedBarcodes(u"select max(id) from stok"_s), expected);
    EXPECT_EQ(copiedBarcodes(u"1"_s), expected);
    // The list was read again: both cards of that code show.
    EXPECT_EQ(shownCodes(), (QStringList{u"HL-001"_s, u"HL-001"_s}));
}

// After İptal nothing is committed, and Tr_Edit1 itself is back to 3 cards and 4 barcodes, so the
// copy was undone rather than left pending.
TEST_F(StokListeKopyalaTest, IptalLeavesNoTrace) {
    copyAndLeaveWith(u"İptal"_s);
    EXPECT_EQ(committedScalar(u"select count(*) from stok"_s), 3);
    EXPECT_EQ(committedScalar(u"select count(*) from barkod"_s), 4);
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from stok"_s).toInt(), 3);
    EXPECT_EQ(db::scalar(company.Tr_Edit1, u"select count(*) from barkod"_s).toInt(), 4);
    EXPECT_EQ(shownCodes(), QStringList{u"HL-001"_s});
}

// Row 1 is HL-001, whose 5 units in depot 1 the balances screen must show in its first row.
TEST_F(StokListeTest, DepoStokDurumShowsTheCurrentCardsBalances) {
    open();
    click("btnSorgula");
    clickRow(1); // HL-001
    QString balance;
    const auto guard = recordNested([&](QDialog& dialog) {
        auto* balances = qobject_cast<TFrm_Depo_Durum*>(&dialog);
        EXPECT_NE(balances, nullptr);
        if (!balances)
            return int(QDialog::Rejected);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        balance = balances->grid()->displayText(0, u"MEVCUT"_s);
        return int(QDialog::Rejected);
    });
    click("btnDepoStokDurum");
    EXPECT_EQ(balance, u"5 "_s);
}

// Only the picture viewer class is recorded; the default handler rejects it unseen.
TEST_F(StokListeTest, ResimShowsThePictureViewer) {
    open();
    click("btnSorgula");
    const auto guard = recordNested();
    click("btnResim");
    EXPECT_EQ(nested, QStringList{u"TFrm_Resim_Goster"_s});
}

TEST_F(StokListeTest, KolonGosterGizleOpensTheChooserForThisList) {
    open();
    // Reset to 0 first, so the value read inside the handler can only come from the click.
    ui::setColumnChooserCaller(0);
    int caller = 0;
    const auto guard = recordNested([&](QDialog&) {
        caller = ui::columnChooserCaller();
        return int(QDialog::Rejected);
    });
    click("btnKolonGosterGizle");
    EXPECT_EQ(nested, QStringList{u"TFrm_Kolon_Ayarla"_s});
    EXPECT_EQ(caller, ui::column_chooser_caller::stokListesi);
}

// AA-060 sorts before EL-003 by code, so it appearing first proves the open list was read again.
TEST_F(StokListeTest, ACardSavedElsewhereReadsTheOpenListAgain) {
    open();
    click("btnSorgula");
    executeCommitted(u"insert into stok (id, stok_kodu) values (60, 'AA-060')"_s);
    data::rereadOpenList(data::OpenList::StockList);
    EXPECT_EQ(shownCodes().first(), u"AA-060"_s);
    screen.reset();
    // Gone with the screen: nothing is left to read again.
    data::rereadOpenList(data::OpenList::StockList);
}

// Runs twice, once with focus in a filter and once in the grid. Each pass opens a fresh screen.
TEST_F(StokListeTest, EscClosesFromTheFiltersAndFromTheGrid) {
    for (const bool fromGrid : {false, true}) {
        open();
        click("btnSorgula");
        if (fromGrid) {
            clickRow(0);
            // Clicking a row must have put the focus inside the grid.
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        } else {
            child("edMarka")->setFocus(Qt::TabFocusReason);
        }
        press(Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible()) << fromGrid;
        EXPECT_FALSE(screen->dataset().isOpen());
        screen.reset();
    }
}

// KAPAT stores the layout with Marka hidden, and the next screen restores it.
TEST_F(StokListeTest, LayoutIsSavedOnCloseAndRestoredOnShow) {
    open();
    grid->setColumnVisible(column(u"Marka"_s), false);
    click("btnKapat");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(layoutFile().isEmpty());
    screen.reset();

    open();
    EXPECT_FALSE(grid->isColumnVisible(column(u"Marka"_s)));
    EXPECT_TRUE(grid->isColumnVisible(column(u"Model"_s)));
    // The second "Barkod" stays hidden.
    EXPECT_FALSE(grid->isColumnVisible(20));
}

// The first close, without Shift, stores a layout with Model hidden. The second close, with Shift
// held, must leave those bytes unchanged.
TEST_F(StokListeTest, ShiftOnCloseKeepsTheStoredLayout) {
    open();
    grid->setColumnVisible(column(u"Model"_s), false);
    screen->close();
    // Read after the close, so it holds what that close stored.
    const QByteArray stored = layoutFile();
    screen.reset();

    open();
    grid->setColumnVisible(column(u"Model"_s), true);
    grid->setColumnVisible(column(u"Raf"_s), false);
    {
        ui::ScopedShiftHeld shift(true);
        screen->close(); // the close box
    }
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(layoutFile(), stored);
}

// The first close stores Model hidden. Opening with Shift shows Model again, and the normal close
// that follows stores that layout, so a plain third open shows Model.
TEST_F(StokListeTest, ShiftOnOpenShowsTheBuiltInLayoutWhichANormalCloseThenStores) {
    open();
    grid->setColumnVisible(column(u"Model"_s), false);
    click("btnKapat");
    screen.reset();

    {
        ui::ScopedShiftHeld shift(true);
        open();
    }
    EXPECT_TRUE(grid->isColumnVisible(column(u"Model"_s)));
    click("btnKapat");
    screen.reset();

    open();
    EXPECT_TRUE(grid->isColumnVisible(column(u"Model"_s)));
}

// Saves a picture of the filled list and checks that all three cards are in it.
TEST_F(StokListeTest, Screenshot) {
    open();
    click("btnSorgula");
    mastertest::saveScreenshot(*screen, u"stok_liste"_s);
    EXPECT_EQ(grid->rowCount(), 3);
}

} // namespace
