// The nine definition lists, driven with real clicks and keys on a real company database:
// rows added empty and named in place, deleted after a question, saved and cancelled
// through the shared Tr_Tanim, the warehouse screen's type look-up and its nested type
// screen, and the rights that guard adding and deleting.
#include "master/tfrm_birim.h"
#include "master/tfrm_depo.h"
#include "master/tfrm_depo_tipi.h"
#include "master/tfrm_islem_tipi.h"
#include "master/tfrm_marka.h"
#include "master/tfrm_raf.h"
#include "master/tfrm_sarfyeri.h"
#include "master/tfrm_uretici.h"
#include "master/tfrm_urun_tipi.h"
#include "master_fixture.h"

#include "db/statement.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

using ScreenFactory = std::function<std::unique_ptr<TFrm_Tanim_Listesi>(
    TFrm_DataModule_Firma&, TFrm_DataModule&, QWidget*)>;

// Wraps one screen's constructor so every member can be built through the same ScreenFactory and
// handed back as the shared TFrm_Tanim_Listesi base, owned by the caller.
template <typename Screen> ScreenFactory factory() {
    return [](TFrm_DataModule_Firma& master, TFrm_DataModule& company, QWidget* parent) {
        return std::make_unique<Screen>(master, company, parent);
    };
}

// One member of the family as the tests know it.
struct Member {
    const char* className;
    ScreenFactory make;
    const char16_t* caption;
    const char16_t* table;
    const char16_t* textField;
    const char16_t* textCaption;
    const char16_t* keyCaption;
    bool keyFilterable;
    // Decides who opens the screen's dataset: when false, open() and the calling screen open it
    // before showing, and OpeningTest expects it to be closed again after the screen leaves.
    bool opensItsDataset; // false: the caller opens it (warehouse types, operation types)
};

// Lets GoogleTest print a Member parameter by its class name in failure output, instead of dumping
// the raw bytes of the struct.
void PrintTo(const Member& m, std::ostream* out) {
    *out << m.className;
}

// Each Member lists, in order: class name, factory, caption, table, name field, name caption, key
// caption, whether the key column is filterable, and whether the screen opens its own dataset.
const Member depoTipi{"TFrm_Depo_Tipi",
                      factory<TFrm_Depo_Tipi>(),
                      u"Depo Tipi Tanımları",
                      u"DEPO_TIPI",
                      u"DEPO_TIPI",
                      u"Depo Tipi",
                      u"Kodu",
                      true,
                      false};
// The warehouse is the only member whose key column has a caption other than "Kodu", and one of
// two whose key column is not filterable; birim is the other.
const Member depo{"TFrm_Depo", factory<TFrm_Depo>(), u"Depo Tanımları", u"DEPO",
                  u"DEPO_ADI", u"Depo Adı",          u"Depo Kodu",      false,
                  true};
const Member islemTipi{"TFrm_Islem_Tipi",
                       factory<TFrm_Islem_Tipi>(),
                       u"İşlem Tipi Tanımları",
                       u"ISLEM_TIPI",
                       u"ISLEM_TIPI",
                       u"İşlem Tipi",
                       u"Kodu",
                       true,
                       false};
const Member uretici{"TFrm_Uretici",
                     factory<TFrm_Uretici>(),
                     u"Üretici Tanımları",
                     u"URETICI",
                     u"URETICI",
                     u"Üretici",
                     u"Kodu",
                     true,
                     true};
const Member urunTipi{"TFrm_Urun_Tipi",
                      factory<TFrm_Urun_Tipi>(),
                      u"Ürün Tipi Tanımları",
                      u"STOK_TIPI",
                      u"STOK_TIPI",
                      u"Ürün Tipi",
                      u"Kodu",
                      true,
                      true};
const Member marka{"TFrm_Marka",
                   factory<TFrm_Marka>(),
                   u"Marka Tanımları",
                   u"MARKA",
                   u"MARKA",
                   u"Marka",
                   u"Kodu",
                   true,
                   true};
const Member birim{"TFrm_Birim",
                   factory<TFrm_Birim>(),
                   u"Birim Tanımları",
                   u"BIRIM",
                   u"BIRIM",
                   u"Birim",
                   u"Kodu",
                   false,
                   true};
const Member raf{
    "TFrm_Raf", factory<TFrm_Raf>(), u"Raf Tanımları", u"RAF", u"RAF", u"Raf", u"Kodu", true, true};
// The table and the name field differ only here: SARF_YERI against SARFYERI. table() and
// textField() must therefore not be used in place of each other.
const Member sarfyeri{"TFrm_Sarfyeri",
                      factory<TFrm_Sarfyeri>(),
                      u"Sarf Yeri Tanımları",
                      u"SARF_YERI",
                      u"SARFYERI",
                      u"Sarf Yeri",
                      u"Kodu",
                      true,
                      true};

const auto allMembers =
    ::testing::Values(depoTipi, depo, islemTipi, uretici, urunTipi, marka, birim, raf, sarfyeri);
// Names each parameterised test after the member's class name, so one member's failing run can be
// told apart from the others.
const auto memberName = [](const auto& info) { return std::string(info.param.className); };

class DefinitionListTest : public mastertest::MasterFixture {
protected:
    // Converts the member's UTF-16 literal into a QString for use in SQL and column look-ups.
    QString table() const { return QString::fromUtf16(member.table); }
    QString textField() const { return QString::fromUtf16(member.textField); }

    // Names written and committed before the screen opens, with keys out of order.
    void addCommittedRows(const QStringList& names, int firstKey = 1) {
        // Gives name j the key firstKey + j but inserts the rows in reverse key order. With {A, B,
        // C}, the inserts run C as 3, B as 2, A as 1. A grid that simply shows rows in insertion
        // order would therefore list them backwards.
        QList<int> keys;
        for (int i = 0; i < names.size(); ++i)
            keys.append(firstKey + i);
        std::reverse(keys.begin(), keys.end());
        for (int i = 0; i < names.size(); ++i)
            executeCommitted(u"insert into %1 (id, %2) values (%3, '%4')"_s.arg(
                table(), textField(), QString::number(keys[i]), names[names.size() - 1 - i]));
        // Moves the key generator past the keys written by hand. The first row added through the
        // screen then gets 101, which KayitEkleThenKaydetLeavesAnEmptyNamedRow checks.
        executeCommitted(u"alter sequence GEN_%1_ID restart with 100"_s.arg(table()));
    }

    // Shows the screen over a stand-in for the main window, as its show routine does.
    void open(const QString& user = everyRight()) {
        // Signs in before any screen exists, so the rights given by `user` are in force when Kayıt
        // Ekle, Kayıt Sil and Depo Tipi Ekle are clicked.
        signIn(user);
        if (!mainWindow) {
            mainWindow = std::make_unique<QWidget>();
            mainWindow->setGeometry(100, 60, 600, 500);
            mainWindow->show();
            mainWindow->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        }
        // Opens the dataset the way the calling screen does; without this, members that do not
        // open their own dataset would show nothing.
        if (!member.opensItsDataset)
            dataset().open(); // what the calling screen does
        screen = member.make(master, company, mainWindow.get());
        screen->show();
        activate(*screen);
        // Keeps the grid pointer for the helpers, and it stays valid only while `screen` lives.
        grid = screen->grid();
    }

    // A window over another counts as active as soon as its owner is: this waits until the
    // keys really go to it.
    static void activate(QWidget& window) {
        window.activateWindow();
        // Polls until the application reports this window as active; qWaitForWindowActive alone
        // can return early for a window owned by one that is already active.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    }

    // Reaches the member's own dataset in the company data module through a pointer to member, so
    // one helper serves all nine screens.
    db::Dataset& dataset() { return company.*(screenDataset()); }
    db::Dataset TFrm_DataModule::*screenDataset() const {
        const QString name = QString::fromLatin1(member.className);
        if (name == u"TFrm_Depo_Tipi"_s)
            return &TFrm_DataModule::Tbl_Depo_Tipi;
        if (name == u"TFrm_Depo"_s)
            return &TFrm_DataModule::Tbl_Depo;
        if (name == u"TFrm_Islem_Tipi"_s)
            return &TFrm_DataModule::Tbl_Islem_Tipi;
        if (name == u"TFrm_Uretici"_s)
            return &TFrm_DataModule::Tbl_Uretici;
        if (name == u"TFrm_Urun_Tipi"_s)
            return &TFrm_DataModule::Tbl_Stok_Tipi;
        if (name == u"TFrm_Marka"_s)
            return &TFrm_DataModule::Tbl_Marka;
        if (name == u"TFrm_Birim"_s)
            return &TFrm_DataModule::Tbl_Birim;
        if (name == u"TFrm_Raf"_s)
            return &TFrm_DataModule::Tbl_Raf;
        // The fall-through covers TFrm_Sarfyeri and also any class name not listed above, so a new
        // member must be added to this chain.
        return &TFrm_DataModule::Tbl_SarfYeri;
    }

    QPushButton* button(const char* name, QWidget* in = nullptr) {
        // Looks the button up inside the given widget, or inside the screen when none is given;
        // the nested warehouse-type screen passes its own dialog here.
        return test::buttonNamed(in ? *in : *screen, name);
    }
    void click(const char* name, QWidget* in = nullptr) { test::click(button(name, in)); }

    // The names the grid shows, top to bottom; an empty name reads "".
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row)
            names.append(grid->displayText(row, QString::fromUtf16(member.textField)));
        return names;
    }
    QStringList committedNames() {
        // Reads through committedColumn and ordered by key, so rows that are pending only inside
        // Tr_Tanim do not appear. That makes it the check for what Kaydet or İptal left behind.
        return committedColumn(u"select %1 from %2 order by id"_s.arg(textField(), table()));
    }

    // Clicks the name cell of a row.
    void clickName(int row) {
        QTableView* view = grid->view(ui::GridBand::Middle);
        // Maps the name field to its model column, so the click lands on the name even when the
        // hidden key column comes first.
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(textField()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // Opens the name cell of a row with a double click and types over it.
    void retype(int row, const QString& text) {
        QTableView* view = grid->view(ui::GridBand::Middle);
        const QModelIndex cell = grid->rowModel().index(row, grid->columnIndex(textField()));
        const QPoint where = view->visualRect(cell).center();
        // A double click as the mouse delivers it: press, release, double click, release.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, where);
        // Stops the helper if the double click did not open the editor, since the keys below would
        // otherwise go elsewhere.
        ASSERT_NE(cellEditor(), nullptr);
        // Ctrl+A selects the old text so that the typed text replaces it. Return then commits the
        // cell, and as EnterMovesOnToTheNextRow shows, it also moves on to the next row.
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(text);
        press(Qt::Key_Return);
    }

    // The editor of the cell being edited, if any.
    QWidget* cellEditor() const {
        QWidget* focus = QApplication::focusWidget();
        // The grid's cell editor is recognised only by its object name, and only while it holds
        // the focus.
        return focus && focus->objectName() == u"hucreEditoru"_s ? focus : nullptr;
    }

    // TEST_F tests run against the brand list, which is why some of them name the marka table and
    // the MARKA field directly.
    Member member = marka;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<TFrm_Tanim_Listesi> screen;
    ui::DataGrid* grid = nullptr;
};

class EveryDefinitionListTest : public DefinitionListTest,
                                public ::testing::WithParamInterface<Member> {
protected:
    void SetUp() override {
        DefinitionListTest::SetUp();
        // The parameter is applied after the base SetUp, so it replaces the default marka before
        // any test body runs.
        member = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(Members, EveryDefinitionListTest, allMembers, memberName);

TEST_P(EveryDefinitionListTest, LooksAsTheFamilyDoes) {
    addCommittedRows({u"Birinci"_s, u"İkinci"_s, u"Üçüncü"_s});
    open();
    EXPECT_EQ(screen->objectName(), QString::fromLatin1(member.className));
    EXPECT_EQ(screen->windowTitle(), QString::fromUtf16(member.caption));
    // The screen can only be left through its own buttons: it has no close button and no system
    // menu, and equal minimum and maximum sizes fix its size.
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_EQ(button("cxButton3")->text(), u"Kayıt Ekle"_s);
    EXPECT_EQ(button("cxButton4")->text(), u"Kayıt Sil"_s);
    EXPECT_EQ(button("cxButton1")->text(), u"Kaydet"_s);
    EXPECT_EQ(button("cxButton2")->text(), u"İptal"_s);
    const bool warehouse = screen->objectName() == u"TFrm_Depo"_s;
    // Only the warehouse screen carries cxButton5, the button that opens the nested type screen.
    EXPECT_EQ(screen->findChild<QPushButton*>(u"cxButton5"_s) != nullptr, warehouse);

    // A hidden key column, the name column filling the width and, for warehouses, the type.
    ASSERT_EQ(grid->columnCount(), warehouse ? 3 : 2);
    EXPECT_EQ(grid->column(0).field, u"ID"_s);
    EXPECT_EQ(grid->columnCaption(0), QString::fromUtf16(member.keyCaption));
    EXPECT_FALSE(grid->isColumnVisible(0));
    // Whether the hidden key column is filterable varies by member, hence the per-member flag.
    EXPECT_EQ(grid->column(0).filterable, member.keyFilterable);
    EXPECT_EQ(grid->column(1).field, textField());
    EXPECT_EQ(grid->columnCaption(1), QString::fromUtf16(member.textCaption));
    EXPECT_TRUE(grid->isColumnVisible(1));
    // The name column carries a width of 0; the check just below measures its effect on the view,
    // which is that it fills the width.
    EXPECT_EQ(grid->column(1).width, 0);
    EXPECT_TRUE(grid->column(1).editable);
    EXPECT_FALSE(grid->column(1).filterable);
    if (warehouse) {
        EXPECT_EQ(grid->columnCaption(2), u"Depo Tipi"_s);
        EXPECT_TRUE(grid->column(2).lookup.has_value());
        EXPECT_FALSE(grid->column(2).filterable);
    }
    // The view fills its width with the name (and the type) column.
    QTableView* view = grid->view(ui::GridBand::Middle);
    int shownWidth = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        if (!view->isColumnHidden(column))
            shownWidth += view->columnWidth(column);
    // The visible columns together must span the viewport, with two pixels of tolerance for
    // borders and rounding.
    EXPECT_GE(shownWidth, view->viewport()->width() - 2);
    EXPECT_TRUE(view->alternatingRowColors());
    EXPECT_EQ(view->palette().color(QPalette::AlternateBase),
              view->palette().color(QPalette::ToolTipBase));

    // In order of creation, counted in the footer.
    EXPECT_EQ(shownNames(), (QStringList{u"Birinci"_s, u"İkinci"_s, u"Üçüncü"_s}));
    // The footer of the name column shows the row count: 3 rows give "3".
    EXPECT_EQ(grid->footerText(textField()), u"3"_s);
}

TEST_P(EveryDefinitionListTest, KayitEkleThenIptalLeavesNothing) {
    addCommittedRows({u"Var olan"_s});
    open();
    click("cxButton3");
    // The empty row is already written inside the uncommitted Tr_Tanim transaction. The dataset
    // and a count run through Tr_Tanim both see 2 rows, while committed reads still see 1.
    EXPECT_EQ(dataset().recordCount(), 2);
    EXPECT_EQ(db::scalar(company.Tr_Tanim, u"select count(*) from %1"_s.arg(table())), 2);
    click("cxButton2");
    EXPECT_FALSE(screen->isVisible());
    // İptal closes the dialog with Rejected, rolls back the inserted row, and leaves the dataset
    // re-read with only the committed row.
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(committedNames(), QStringList{u"Var olan"_s});
    EXPECT_EQ(dataset().recordCount(), 1);
}

TEST_P(EveryDefinitionListTest, KayitEkleThenKaydetLeavesAnEmptyNamedRow) {
    addCommittedRows({});
    open();
    click("cxButton3");
    // The new row is focused in its name cell with the editor open.
    EXPECT_EQ(grid->currentField(), textField());
    EXPECT_NE(cellEditor(), nullptr);
    click("cxButton1");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    // Kaydet commits the added row even though nothing was typed; the test expects the null name
    // to read back as "<null>".
    EXPECT_EQ(committedNames(), QStringList{u"<null>"_s});
    // The generator was restarted at 100, so the new row's key is 101.
    EXPECT_EQ(committedScalar(u"select id from %1"_s.arg(table())), 101);
}

TEST_P(EveryDefinitionListTest, ANameTypedInPlaceIsSaved) {
    addCommittedRows({u"Eski"_s});
    open();
    click("cxButton3");
    // Because Kayıt Ekle leaves the name editor open, typing goes straight into the new row
    // without a click.
    typeText(u"Şeker ve Çay"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(shownNames(), (QStringList{u"Eski"_s, u"Şeker ve Çay"_s}));
    EXPECT_EQ(grid->footerText(textField()), u"2"_s);
    click("cxButton1");
    EXPECT_EQ(committedNames(), (QStringList{u"Eski"_s, u"Şeker ve Çay"_s}));
}

TEST_F(DefinitionListTest, SeveralChangesThenIptalRestoreTheLastCommit) {
    addCommittedRows({u"Adidas"_s, u"Bosch"_s, u"Casio"_s});
    open();
    click("cxButton3");
    typeText(u"Dyson"_s);
    press(Qt::Key_Return);
    // Retypes the second row (Bosch). Return then opens the next row's editor, which the Escape
    // below closes before row 2 is picked for deletion.
    retype(1, u"Braun"_s);
    // Delete "Casio".
    press(Qt::Key_Escape);
    clickName(2);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("cxButton4");
    click("cxButton3");
    // Rows at this point: Casio deleted, Bosch renamed, Dyson added, plus an empty row from the
    // second Kayıt Ekle.
    EXPECT_EQ(shownNames(), (QStringList{u"Adidas"_s, u"Braun"_s, u"Dyson"_s, u""_s}));

    // One İptal has to undo every kind of change at once: an insert, an update, a delete and a
    // pending empty row.
    click("cxButton2");
    const QStringList committed{u"Adidas"_s, u"Bosch"_s, u"Casio"_s};
    EXPECT_EQ(committedNames(), committed);
    // The shared dataset was read again: it holds exactly what is in the database.
    QStringList held;
    for (int row = 0; row < dataset().recordCount(); ++row)
        held.append(dataset().value(row, dataset().fieldIndex(u"MARKA"_s)).toString());
    // Sorting makes the check independent of the order in which the re-read dataset returns its
    // rows.
    held.sort();
    EXPECT_EQ(held, committed);
}

TEST_F(DefinitionListTest, KaydetWhileACellIsBeingEditedKeepsTheTypedValue) {
    addCommittedRows({u"Adidas"_s});
    open();
    click("cxButton3");
    typeText(u"Yarım Kalan"_s);
    ASSERT_NE(cellEditor(), nullptr);
    // Kaydet is clicked while the editor still holds uncommitted text; the test expects the typed
    // value to be posted before the commit.
    click("cxButton1");
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(committedNames(), (QStringList{u"Adidas"_s, u"Yarım Kalan"_s}));
}

TEST_F(DefinitionListTest, KayitSilAsksEveryTimeAndNoLeavesTheRow) {
    addCommittedRows({u"Adidas"_s, u"Bosch"_s});
    open();
    // Each No answer is queued before its click, and each click must ask again; after two No
    // answers the row is still there.
    messages.queueAnswer(data::MessageAnswer::No);
    click("cxButton4");
    messages.queueAnswer(data::MessageAnswer::No);
    click("cxButton4");
    const data::Message asked = question(u"Seçili kaydı silmek istiyor musunuz?"_s);
    EXPECT_EQ(messages.messages(), (std::vector<data::Message>{asked, asked}));
    EXPECT_EQ(shownNames(), (QStringList{u"Adidas"_s, u"Bosch"_s}));

    // Messages are cleared so that the next check counts only the question asked for the Yes
    // answer.
    messages.clear();
    // Selects Adidas so that it is the row deleted.
    clickName(0);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("cxButton4");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{asked});
    EXPECT_EQ(shownNames(), QStringList{u"Bosch"_s});
    EXPECT_EQ(grid->footerText(u"MARKA"_s), u"1"_s);
    // After a delete, focus goes back to some widget inside the grid.
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
    // Deleted inside Tr_Tanim: permanent only with "Kaydet".
    EXPECT_EQ(committedNames(), (QStringList{u"Adidas"_s, u"Bosch"_s}));
    click("cxButton1");
    EXPECT_EQ(committedNames(), QStringList{u"Bosch"_s});
}

TEST_F(DefinitionListTest, KayitSilOnAnEmptyListSaysSo) {
    open();
    // With no row to delete, a warning is shown instead of the question, and the screen stays
    // open.
    click("cxButton4");
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{warning(u"Silinecek kayıt bulunamadı !"_s)});
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(DefinitionListTest, InsertAndDeleteKeysDoNothing) {
    addCommittedRows({u"Adidas"_s});
    open();
    clickName(0);
    // Insert and Delete keys on the grid must neither add nor delete a row nor ask anything, so
    // the dataset stays in Browse.
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(shownNames(), QStringList{u"Adidas"_s});
    EXPECT_EQ(dataset().state(), db::Dataset::State::Browse);
}

TEST_F(DefinitionListTest, EnterMovesOnToTheNextRow) {
    addCommittedRows({u"Adidas"_s, u"Bosch"_s});
    open();
    retype(0, u"Asics"_s);
    // The name was written and the next row's name cell is open.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_NE(cellEditor(), nullptr);
    EXPECT_EQ(shownNames(), (QStringList{u"Asics"_s, u"Bosch"_s}));
}

TEST_F(DefinitionListTest, WithoutEkleNothingIsAddedButEditingNeedsNoRight) {
    addCommittedRows({u"Adidas"_s});
    // The Ekle right alone is withheld: adding is refused with a warning, while renaming an
    // existing row and saving still work.
    open(withoutEkle());
    click("cxButton3");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_EQ(dataset().recordCount(), 1);
    EXPECT_EQ(db::scalar(company.Tr_Tanim, u"select count(*) from marka"_s), 1);
    retype(0, u"Puma"_s);
    click("cxButton1");
    EXPECT_EQ(committedNames(), QStringList{u"Puma"_s});
}

TEST_F(DefinitionListTest, WithoutSilNothingIsDeleted) {
    addCommittedRows({u"Adidas"_s});
    // Without the Sil right, the warning replaces the delete question and the row stays in
    // Tr_Tanim.
    open(withoutSil());
    click("cxButton4");
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_EQ(shownNames(), QStringList{u"Adidas"_s});
    EXPECT_EQ(db::scalar(company.Tr_Tanim, u"select count(*) from marka"_s), 1);
}

TEST_F(DefinitionListTest, NeitherEscNorACloseRequestLeavesTheScreen) {
    open();
    press(Qt::Key_Escape);
    // The second Escape is sent to the screen itself rather than to the focused widget, so both
    // routes are covered.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    // close() returning false means the screen ignores a close request made from outside its
    // buttons.
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(DefinitionListTest, IsCentredOnTheMainWindow) {
    open();
    const QPoint offset = screen->frameGeometry().center() - mainWindow->frameGeometry().center();
    // Up to two pixels of combined offset allow for rounding when the screen is centred.
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(DefinitionListTest, ADatabaseErrorKeepsTheScreenOpen) {
    // Too long a name can no longer be typed; the database refuses this one instead.
    executeCommitted(u"create exception e_reddedildi 'reddedildi'"_s);
    executeCommitted(
        u"create trigger t_reddet for %1 before insert or update as begin "
        "if (new.%2 = 'Hata') then exception e_reddedildi; end"_s.arg(table(), textField()));
    open();
    click("cxButton3");
    typeText(u"Hata"_s);
    click("cxButton1");
    ASSERT_EQ(messages.messages().size(), 1u);
    // The database error reaches the user as one message with the error icon, and the screen stays
    // open with its rows.
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    EXPECT_TRUE(screen->isVisible());
    // The row can still be corrected and saved.
    retype(0, u"Kısa"_s);
    click("cxButton1");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(committedNames(), QStringList{u"Kısa"_s});
}

TEST_F(DefinitionListTest, ANameLongerThanTheColumnIsCutToItsLength) {
    open();
    click("cxButton3");
    typeText(QString(200, u'x'));
    click("cxButton1");
    // Typing 200 characters into the name gives no message; what is committed holds only the first
    // 150.
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(committedNames().size(), 1);
    EXPECT_EQ(committedNames().front(), QString(150, u'x')); // VARCHAR(150)
}

struct OpeningCase {
    Member member;
    // These three flags hold what OpeningTest expects of the warehouse-type dataset while the
    // screen is shown, and of the screen's own dataset and the type dataset after İptal.
    bool typesOpenWhileShown;
    bool ownOpenAfterClose;
    bool typesOpenAfterClose;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.member.className;
}

class OpeningTest : public DefinitionListTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, OpensAndClosesTheSharedDatasetsItShould) {
    member = GetParam().member;
    signIn();
    // Checks the starting point: the type dataset must be closed before any screen exists, so that
    // its later state is due to the screen.
    EXPECT_FALSE(company.Tbl_Depo_Tipi.isOpen());
    mainWindow = std::make_unique<QWidget>();
    // The screen is built but not shown: the check below requires that merely constructing it
    // opens nothing.
    screen = member.make(master, company, mainWindow.get());
    EXPECT_FALSE(dataset().isOpen()) << "opened before it is shown";
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // Only screens that open their own dataset do so at show time; only the warehouse screen also
    // opens the type dataset for its look-up.
    EXPECT_EQ(dataset().isOpen(), member.opensItsDataset);
    EXPECT_EQ(company.Tbl_Depo_Tipi.isOpen(), GetParam().typesOpenWhileShown);
    click("cxButton2");
    // After İptal, a screen's own dataset stays open only when the screen opened it itself, and
    // the type dataset is closed again in every case.
    EXPECT_EQ(dataset().isOpen(), GetParam().ownOpenAfterClose);
    EXPECT_EQ(company.Tbl_Depo_Tipi.isOpen(), GetParam().typesOpenAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Members, OpeningTest,
                         ::testing::Values(OpeningCase{depo, true, true, false},
                                           OpeningCase{marka, false, true, false},
                                           OpeningCase{birim, false, true, false},
                                           OpeningCase{depoTipi, false, false, false},
                                           OpeningCase{islemTipi, false, false, false}),
                         [](const auto& info) { return std::string(info.param.member.className); });

TEST_F(DefinitionListTest, AnOpenDatasetKeepsItsPendingRows) {
    signIn();
    // A row is appended and posted in the already-open dataset before the screen opens; opening
    // the screen must show that row rather than read the table again.
    company.Tbl_Marka.open();
    company.Tbl_Marka.append();
    company.Tbl_Marka.setValue(u"MARKA"_s, u"Bekleyen"_s);
    company.Tbl_Marka.post();
    open();
    EXPECT_EQ(shownNames(), QStringList{u"Bekleyen"_s});
}

// --- the warehouse screen ------------------------------------------------------------------

class WarehouseTest : public DefinitionListTest {
protected:
    void SetUp() override {
        DefinitionListTest::SetUp();
        // Every warehouse test drives TFrm_Depo, set after the base SetUp just as the
        // parameterised fixture sets its member.
        member = depo;
    }

    // Drives the nested warehouse-type screen: adds a type named `name` and leaves through
    // `leaveButton`.
    ui::ScopedModalHandler typesScreen(const QString& name, const char* leaveButton) {
        // The handler takes the place of the modal run of the nested screen. It records the
        // dialog's name and checks its parent, then adds one type and leaves through the given
        // button. It returns the dialog's result as the modal result.
        return ui::ScopedModalHandler([this, name, leaveButton](QDialog& types) {
            nestedShown.append(types.objectName());
            EXPECT_EQ(types.parentWidget(), screen.get());
            types.show();
            // The nested dialog has to be the active window before its keys are sent, as with the
            // main screen.
            activate(types);
            click("cxButton3", &types);
            typeText(name);
            press(Qt::Key_Return);
            click(leaveButton, &types);
            return types.result();
        });
    }

    QStringList nestedShown;
};

TEST_F(WarehouseTest, ATypeAddedThroughDepoTipiEkleIsOfferedAtOnce) {
    executeCommitted(u"insert into depo_tipi (id, depo_tipi) values (1, 'Açık Alan')"_s);
    executeCommitted(u"alter sequence GEN_DEPO_TIPI_ID restart with 10"_s);
    open();
    {
        // The handler lives only for this block, so it intercepts the one modal screen opened by
        // the click inside it.
        const auto handler = typesScreen(u"Soğuk Hava"_s, "cxButton1");
        click("cxButton5");
    }
    EXPECT_EQ(nestedShown, QStringList{u"TFrm_Depo_Tipi"_s});
    // Activates the warehouse screen again after the nested screen closes, as the window manager
    // would.
    activate(*screen); // the window manager's part once the nested screen has gone
    EXPECT_EQ(committedColumn(u"select depo_tipi from depo_tipi order by id"_s),
              (QStringList{u"Açık Alan"_s, u"Soğuk Hava"_s}));

    click("cxButton3");
    typeText(u"Merkez Depo"_s);
    press(Qt::Key_Return);
    // On to the type cell, whose drop-down offers the new type.
    auto* combo = qobject_cast<QComboBox*>(cellEditor());
    ASSERT_NE(combo, nullptr);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered.append(combo->itemText(i));
    // The combo starts with an empty entry followed by the types, so the type added a moment ago
    // is offered without reopening the warehouse screen.
    EXPECT_EQ(offered, (QStringList{u""_s, u"Açık Alan"_s, u"Soğuk Hava"_s}));
    // Two Down presses move past the empty entry and Açık Alan to Soğuk Hava.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->displayText(0, u"DEPO_TIPI"_s), u"Soğuk Hava"_s);
    mastertest::saveScreenshot(*screen, u"depo_tanimlari"_s);
    click("cxButton1");
    // The cell stores the type's key and shows its name.
    EXPECT_EQ(committedScalar(u"select depo_tipi from depo where depo_adi = 'Merkez Depo'"_s), 11);
    // Once the warehouse screen has saved and closed, the type dataset it opened is closed again.
    EXPECT_FALSE(company.Tbl_Depo_Tipi.isOpen());
}

TEST_F(WarehouseTest, SavingTheTypesAlsoSavesTheWarehousesTyped) {
    open();
    click("cxButton3");
    // The warehouse name is left typed but not saved when the nested type screen opens.
    typeText(u"Şube"_s);
    {
        const auto handler = typesScreen(u"Raf Sistemi"_s, "cxButton1");
        click("cxButton5");
    }
    // Tr_Tanim is shared: the type screen's "Kaydet" made the warehouse permanent too.
    EXPECT_EQ(committedColumn(u"select depo_adi from depo"_s), QStringList{u"Şube"_s});
    EXPECT_EQ(shownNames(), QStringList{u"Şube"_s});
}

TEST_F(WarehouseTest, CancellingTheTypesUndoesAndRereadsTheWarehouses) {
    executeCommitted(u"insert into depo (id, depo_adi) values (1, 'Merkez')"_s);
    executeCommitted(u"alter sequence GEN_DEPO_ID restart with 10"_s);
    open();
    click("cxButton3");
    typeText(u"Şube"_s);
    {
        const auto handler = typesScreen(u"Vazgeçilen"_s, "cxButton2");
        click("cxButton5");
    }
    // İptal in the nested screen rolls back the shared transaction: the new type and the pending
    // warehouse Şube both disappear.
    EXPECT_EQ(committedColumn(u"select depo_adi from depo"_s), QStringList{u"Merkez"_s});
    EXPECT_EQ(committedScalar(u"select count(*) from depo_tipi"_s), 0);
    // The warehouse rows undone there are not shown here any more.
    EXPECT_EQ(shownNames(), QStringList{u"Merkez"_s});
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(WarehouseTest, WithoutEkleDepoTipiEkleDoesNotOpen) {
    open(withoutEkle());
    // The handler stays installed until the end of the test, so if the nested screen had opened it
    // would have been recorded in nestedShown.
    const auto handler = typesScreen(u"Hiç"_s, "cxButton1");
    click("cxButton5");
    EXPECT_TRUE(nestedShown.isEmpty());
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
}

} // namespace
