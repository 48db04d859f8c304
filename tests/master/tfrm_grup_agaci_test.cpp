// The two group screens, driven with real clicks and keys on a real company database: the
// tree drawn from PR_PARENT, groups added beside and below others, renamed in place,
// deletions refused while a group has sub-groups or cards, saving and cancelling through
// Tr_Tanim, and a group deleted by another copy dropping out.
#include "master/group_tree_widget.h"
#include "master/tfrm_cari_grup.h"
#include "master/tfrm_stok_grup.h"
#include "master_fixture.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using mastertest::information;
using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

// Selects which of the two group screens a test opens and which company dataset groups() returns.
enum class Twin { Stok, Cari };

// What the two screens share in these tests: their table, the table filed in the groups,
// and the words that differ.
struct TwinCase {
    Twin twin;
    const char* name;
    const char16_t* table;
    const char16_t* filedTable;  // the cards filed in a group
    const char16_t* filedColumn; // their group column
    // The information shown when a group that still has cards filed in it is deleted; the two
    // screens use different texts.
    const char16_t* inUseMessage;
};

// Printing only the name keeps parameter output short instead of showing the struct's raw bytes.
void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

// The product screen keeps groups in STOK_GRUP and files STOK cards by STOK_GRUP_ID; the account
// screen does the same with CARI_GRUP, CARI and CARI_GRUP_ID.
const TwinCase stokCase{Twin::Stok, "Stok",          u"STOK_GRUP",
                        u"STOK",    u"STOK_GRUP_ID", u"Bu grup silinemez !"};
const TwinCase cariCase{Twin::Cari, "Cari",          u"CARI_GRUP",
                        u"CARI",    u"CARI_GRUP_ID", u"bu cari grup silinemez !"};

// `twin` starts as stokCase. TEST_F cases set it before adding groups or opening, since table(),
// open() and groups() all read it.
class GroupTreeTest : public mastertest::MasterFixture {
protected:
    QString table() const { return QString::fromUtf16(twin.table); }

    // Groups written and committed before the screen opens: a tree, an orphan whose parent
    // is gone, and groups with 0 and with no parent.
    void addSampleGroups() {
        // Gıda has parent -1, Süt and Sebze sit under Gıda, and Peynir sits under Süt. Yetim's
        // parent 99 does not exist, Sıfırlı has 0 and Boş has NULL. The generator restarts at 100,
        // so new groups never take a sample id.
        for (const char16_t* row :
             {u"1, -1, 'Gıda'", u"2, 1, 'Süt'", u"3, 1, 'Sebze'", u"4, 2, 'Peynir'",
              u"5, 99, 'Yetim'", u"6, 0, 'Sıfırlı'", u"7, NULL, 'Boş'"})
            executeCommitted(u"insert into %1 (pr_id, pr_parent, pr_name) values (%2)"_s.arg(
                table(), QString::fromUtf16(row)));
        executeCommitted(u"alter sequence GEN_%1_ID restart with 100"_s.arg(table()));
    }

    // The screen type follows `twin`. The tree pointer is cached once the window is active.
    void open(const QString& user = everyRight()) {
        signIn(user);
        if (twin.twin == Twin::Stok)
            screen = std::make_unique<TFrm_Stok_Grup>(master, company);
        else
            screen = std::make_unique<TFrm_Cari_Grup>(master, company);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        tree = screen->tree();
    }

    db::Dataset& groups() {
        return twin.twin == Twin::Stok ? company.Tbl_Stok_Grup : company.Tbl_Cari_Grup;
    }

    // The tree as text: "Gıda(Süt(Peynir),Sebze),Yetim" - children in parentheses.
    QString shape() const {
        // The lambda receives itself as `self` so it can recurse, since a lambda cannot name
        // itself. For Gıda holding Süt(Peynir) and Sebze it yields "Gıda(Süt(Peynir),Sebze)".
        // Top-level items are joined with commas in tree order.
        const auto describe = [](const auto& self, QTreeWidgetItem* item) -> QString {
            QString text = item->text(0);
            QStringList children;
            for (int i = 0; i < item->childCount(); ++i)
                children.append(self(self, item->child(i)));
            if (!children.isEmpty())
                text += u'(' + children.join(u',') + u')';
            return text;
        };
        QStringList top;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            top.append(describe(describe, tree->topLevelItem(i)));
        return top.join(u',');
    }

    // Walks every item in tree order, collapsed or not, and returns the first with this text. If
    // none matches, a failure is recorded.
    QTreeWidgetItem* item(const QString& name) const {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == name)
                return *it;
        ADD_FAILURE() << "no group " << name.toStdString();
        return nullptr;
    }

    // Clicking the item's centre makes it current. Tests use this to leave a group, which is when
    // the screens post pending edits.
    void clickGroup(const QString& name) {
        QTreeWidgetItem* group = item(name);
        ASSERT_NE(group, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(group).center());
        ASSERT_EQ(tree->currentItem(), group);
    }

    // Right-clicks the group (or the empty tree) and chooses the command from its menu.
    void choose(const char* command, const QString& onGroup = {}) {
        // Without a group, the click lands 10 pixels in from the left and 5 above the viewport's
        // bottom, on empty space below the items. A simulated right click produces no context menu
        // event, so one is sent to the viewport explicitly. The screen's group menu must then be
        // open, and the command's action is picked by object name.
        QPoint where(10, tree->viewport()->height() - 5);
        if (!onGroup.isEmpty()) {
            QTreeWidgetItem* group = item(onGroup);
            ASSERT_NE(group, nullptr);
            where = tree->visualItemRect(group).center();
        }
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, where);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where,
                                tree->viewport()->mapToGlobal(where));
        QApplication::sendEvent(tree->viewport(), &event);
        QMenu* menu = screen->groupMenu();
        ASSERT_TRUE(menu->isVisible());
        mastertest::clickInMenu(*menu, menu->findChild<QAction*>(QString::fromLatin1(command)));
    }

    // Enter ends the name being typed; the editor hands it over once the key is handled.
    void finishName() {
        press(Qt::Key_Return);
        QApplication::processEvents();
    }

    // Buttons are found by object name, such as "kaydet" and "vazgec".
    void click(const char* button) { test::clickNamed(*screen, button); }

    // Committed names, in key order.
    QStringList committedNames() {
        // Ordered by pr_id, so the sample groups come in their insert order.
        return committedColumn(u"select pr_name from %1 order by pr_id"_s.arg(table()));
    }
    // What the screen's own transaction sees.
    QVariant pendingScalar(const QString& sql) { return db::scalar(company.Tr_Tanim, sql); }

    TwinCase twin = stokCase;
    std::unique_ptr<TFrm_Grup_Agaci> screen;
    master::GroupTreeWidget* tree = nullptr;
};

class BothGroupTreesTest : public GroupTreeTest, public ::testing::WithParamInterface<TwinCase> {
protected:
    // The parameter replaces the default twin after the base SetUp and before any test body adds
    // groups.
    void SetUp() override {
        GroupTreeTest::SetUp();
        twin = GetParam();
    }
};

// The test names end in Stok or Cari.
INSTANTIATE_TEST_SUITE_P(Twins, BothGroupTreesTest, ::testing::Values(stokCase, cariCase),
                         [](const auto& info) { return std::string(info.param.name); });

// Children are drawn under their parents in id order. Groups whose parent is missing (99), 0 or
// NULL are drawn at the top level after Gıda. The tree shows one column without a header, and
// Peynir's parent Süt starts expanded.
TEST_P(BothGroupTreesTest, DrawsTheTreeFromParentsWithOrphansAtTheTop) {
    addSampleGroups();
    open();
    EXPECT_EQ(shape(), u"Gıda(Süt(Peynir),Sebze),Yetim,Sıfırlı,Boş"_s);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_EQ(tree->columnCount(), 1);
    EXPECT_TRUE(item(u"Peynir"_s)->parent()->isExpanded());
    mastertest::saveScreenshot(*screen, twin.twin == Twin::Stok ? u"stok_grup"_s : u"cari_grup"_s);
}

// "Grup Ekle" adds a sibling at the end of the focused group's level. Meyve, beside Gıda, goes
// last at the top; Yoğurt, beside Süt, goes after Sebze under Gıda. "Kaydet" commits and accepts
// the dialog. Meyve takes Gıda's parent -1 and Yoğurt takes Süt's parent 1.
TEST_P(BothGroupTreesTest, GrupEkleAddsBesideTheFocusedGroup) {
    addSampleGroups();
    open();
    choose("grupEkle", u"Gıda"_s);
    typeText(u"Meyve"_s);
    finishName();
    choose("grupEkle", u"Süt"_s);
    typeText(u"Yoğurt"_s);
    finishName();
    EXPECT_EQ(shape(), u"Gıda(Süt(Peynir),Sebze,Yoğurt),Yetim,Sıfırlı,Boş,Meyve"_s);
    click("kaydet");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    // A top-level group's sibling gets its root value, a sub-group's its parent.
    EXPECT_EQ(committedColumn(u"select pr_parent from %1 where pr_name = 'Meyve'"_s.arg(table())),
              QStringList{u"-1"_s});
    EXPECT_EQ(committedColumn(u"select pr_parent from %1 where pr_name = 'Yoğurt'"_s.arg(table())),
              QStringList{u"1"_s});
    EXPECT_TRUE(messages.messages().empty());
}

// Boş has a NULL parent, yet its new sibling is stored with 0.
TEST_P(BothGroupTreesTest, GrupEkleBesideAGroupWithoutParentUsesZero) {
    addSampleGroups();
    open();
    choose("grupEkle", u"Boş"_s);
    typeText(u"Yeni"_s);
    finishName();
    click("kaydet");
    EXPECT_EQ(committedColumn(u"select pr_parent from %1 where pr_name = 'Yeni'"_s.arg(table())),
              QStringList{u"0"_s});
}

TEST_P(BothGroupTreesTest, AltGrupEkleAddsUnderTheFocusedGroupAndOpensItsName) {
    addSampleGroups();
    open();
    // Peynir has id 4, so the new group's parent is 4. The group is placed, focused and opened for
    // its name in one step.
    choose("altGrupEkle", u"Peynir"_s);
    // The new group is focused with its name editor open.
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->parent(), item(u"Peynir"_s));
    EXPECT_TRUE(tree->isEditing());
    typeText(u"Beyaz Peynir"_s);
    finishName();
    EXPECT_EQ(shape(), u"Gıda(Süt(Peynir(Beyaz Peynir)),Sebze),Yetim,Sıfırlı,Boş"_s);
    // Posted at once inside Tr_Tanim, permanent only after "Kaydet".
    EXPECT_EQ(pendingScalar(u"select count(*) from %1 where pr_parent = 4"_s.arg(table())), 1);
    EXPECT_EQ(committedScalar(u"select count(*) from %1 where pr_parent = 4"_s.arg(table())), 0);
    click("kaydet");
    EXPECT_EQ(committedColumn(u"select pr_name from %1 where pr_parent = 4"_s.arg(table())),
              QStringList{u"Beyaz Peynir"_s});
}

// With no group at all, "Alt Grup Ekle" stores parent 0.
TEST_P(BothGroupTreesTest, OnAnEmptyTreeAltGrupEkleUsesZero) {
    open();
    choose("altGrupEkle");
    typeText(u"Birinci"_s);
    finishName();
    EXPECT_EQ(shape(), u"Birinci"_s);
    click("kaydet");
    EXPECT_EQ(committedColumn(u"select pr_parent from %1"_s.arg(table())), QStringList{u"0"_s});
}

// With no group at all, "Grup Ekle" leaves the parent NULL, which committedColumn returns as
// "<null>".
TEST_P(BothGroupTreesTest, OnAnEmptyTreeGrupEkleLeavesTheParentEmpty) {
    open();
    choose("grupEkle");
    typeText(u"İkinci"_s);
    finishName();
    click("kaydet");
    EXPECT_EQ(committedColumn(u"select pr_parent from %1"_s.arg(table())),
              QStringList{u"<null>"_s});
}

// On the product screen the new group is posted as soon as it is added. The dataset is back in
// Browse, and Tr_Tanim counts 8 rows, the 7 samples plus the new one, before any name is typed.
TEST_F(GroupTreeTest, ProductGroupsPostANewGroupAtOnce) {
    twin = stokCase;
    addSampleGroups();
    open();
    choose("grupEkle", u"Yetim"_s);
    EXPECT_EQ(groups().state(), db::Dataset::State::Browse);
    EXPECT_EQ(pendingScalar(u"select count(*) from stok_grup"_s), 8);
}

// The account screen keeps the new group in Insert while its name is typed and after Enter. Only
// clicking another group posts it, with Yetim's parent 99 as its own.
TEST_F(GroupTreeTest, AccountGroupsPostANewGroupWhenItIsLeft) {
    twin = cariCase;
    addSampleGroups();
    open();
    choose("grupEkle", u"Yetim"_s);
    EXPECT_EQ(groups().state(), db::Dataset::State::Insert);
    EXPECT_EQ(pendingScalar(u"select count(*) from cari_grup"_s), 7);
    typeText(u"Bayiler"_s);
    finishName();
    EXPECT_EQ(groups().state(), db::Dataset::State::Insert);
    clickGroup(u"Gıda"_s);
    EXPECT_EQ(groups().state(), db::Dataset::State::Browse);
    EXPECT_EQ(pendingScalar(u"select pr_parent from cari_grup where pr_name = 'Bayiler'"_s), 99);
}

// An account group still in Insert is discarded by "Vazgeç": both the dataset and the committed
// table keep 7 rows.
TEST_F(GroupTreeTest, AnAccountGroupNotYetPostedIsDroppedByVazgec) {
    twin = cariCase;
    addSampleGroups();
    open();
    choose("grupEkle", u"Gıda"_s);
    typeText(u"Yarım"_s);
    click("vazgec");
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(groups().recordCount(), 7);
    EXPECT_EQ(committedScalar(u"select count(*) from cari_grup"_s), 7);
}

// F2 opens the editor and Ctrl+A selects the old name, so typing replaces it. After Enter the row
// is still in Edit. Leaving the group posts it into Tr_Tanim, and "Kaydet" commits it.
TEST_P(BothGroupTreesTest, RenamingInPlacePostsWhenTheGroupIsLeft) {
    addSampleGroups();
    open();
    clickGroup(u"Sebze"_s);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(u"Meyve ve Sebze"_s);
    finishName();
    EXPECT_EQ(groups().state(), db::Dataset::State::Edit);
    clickGroup(u"Yetim"_s);
    EXPECT_EQ(groups().state(), db::Dataset::State::Browse);
    EXPECT_EQ(pendingScalar(u"select pr_name from %1 where pr_id = 3"_s.arg(table())),
              u"Meyve ve Sebze"_s);
    click("kaydet");
    EXPECT_EQ(committedScalar(u"select pr_name from %1 where pr_id = 3"_s.arg(table())),
              u"Meyve ve Sebze"_s);
}

// The name is still in the open editor when "Kaydet" is pressed, and it is committed all the same
// under Sebze (id 3).
TEST_P(BothGroupTreesTest, KaydetKeepsANameStillBeingTyped) {
    addSampleGroups();
    open();
    choose("altGrupEkle", u"Sebze"_s);
    typeText(u"Kök Sebzeler"_s);
    ASSERT_TRUE(tree->isEditing());
    click("kaydet");
    EXPECT_EQ(committedColumn(u"select pr_name from %1 where pr_parent = 3"_s.arg(table())),
              QStringList{u"Kök Sebzeler"_s});
}

// Süt still has Peynir under it. The refusal comes without any question, nothing is removed, and
// Tbl_Tmp is not left open.
TEST_P(BothGroupTreesTest, AGroupWithASubGroupIsRefusedEvenWithoutCards) {
    addSampleGroups();
    open();
    choose("grupSil", u"Süt"_s);
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{information(u"Uyarı"_s, u"Önce Alt grup silinmeli !"_s)});
    EXPECT_EQ(shape(), u"Gıda(Süt(Peynir),Sebze),Yetim,Sıfırlı,Boş"_s);
    EXPECT_EQ(pendingScalar(u"select count(*) from %1"_s.arg(table())), 7);
    EXPECT_FALSE(company.Tbl_Tmp.isOpen());
}

TEST_P(BothGroupTreesTest, AGroupInUseIsRefused) {
    addSampleGroups();
    // A card row filed under Sebze (group id 3) makes the delete be refused with the twin's own
    // message, and Sebze stays in the tree.
    executeCommitted(u"insert into %1 (id, %2) values (1, 3)"_s.arg(
        QString::fromUtf16(twin.filedTable), QString::fromUtf16(twin.filedColumn)));
    open();
    choose("grupSil", u"Sebze"_s);
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{information(
                                       u"Bilgi"_s, QString::fromUtf16(twin.inUseMessage))});
    EXPECT_NE(item(u"Sebze"_s), nullptr);
    EXPECT_FALSE(company.Tbl_Tmp.isOpen());
}

// Peynir is a leaf. The question comes on each try. After No the tree is unchanged; after Yes only
// Peynir goes, and "Kaydet" commits the six groups that remain.
TEST_P(BothGroupTreesTest, DeletingALeafAsksEveryTimeAndRemovesOnlyIt) {
    addSampleGroups();
    open();
    messages.queueAnswer(data::MessageAnswer::No);
    choose("grupSil", u"Peynir"_s);
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{question(u"Bu kaydı silmek istiyor musunuz?"_s)});
    EXPECT_EQ(shape(), u"Gıda(Süt(Peynir),Sebze),Yetim,Sıfırlı,Boş"_s);

    messages.clear();
    messages.queueAnswer(data::MessageAnswer::Yes);
    choose("grupSil", u"Peynir"_s);
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>{question(u"Bu kaydı silmek istiyor musunuz?"_s)});
    EXPECT_EQ(shape(), u"Gıda(Süt,Sebze),Yetim,Sıfırlı,Boş"_s);
    click("kaydet");
    EXPECT_EQ(committedNames(),
              (QStringList{u"Gıda"_s, u"Süt"_s, u"Sebze"_s, u"Yetim"_s, u"Sıfırlı"_s, u"Boş"_s}));
}

// An added sub-group, a rename, a deletion and a new sibling are all pending in Tr_Tanim when
// "Vazgeç" is pressed. The dialog rejects, the committed names are the seven samples, and the
// dataset is re-read to the same seven rows.
TEST_P(BothGroupTreesTest, VazgecRestoresTheLastCommit) {
    addSampleGroups();
    open();
    choose("altGrupEkle", u"Sebze"_s);
    typeText(u"Yeşillik"_s);
    finishName();
    clickGroup(u"Yetim"_s);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(u"Artık"_s);
    finishName();
    clickGroup(u"Gıda"_s);
    messages.queueAnswer(data::MessageAnswer::Yes);
    choose("grupSil", u"Peynir"_s);
    choose("grupEkle", u"Gıda"_s);
    typeText(u"Temizlik"_s);
    finishName();
    EXPECT_EQ(shape(), u"Gıda(Süt,Sebze(Yeşillik)),Artık,Sıfırlı,Boş,Temizlik"_s);

    click("vazgec");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    const QStringList original{u"Gıda"_s,  u"Süt"_s,     u"Sebze"_s, u"Peynir"_s,
                               u"Yetim"_s, u"Sıfırlı"_s, u"Boş"_s};
    EXPECT_EQ(committedNames(), original);
    // The shared dataset was re-read: it shows what is in the database.
    EXPECT_EQ(pendingScalar(u"select count(*) from %1"_s.arg(table())), 7);
    EXPECT_EQ(groups().recordCount(), 7);
    EXPECT_TRUE(groups().isOpen());
}

// Without the add right, both add commands give a warning and nothing is added, yet a rename still
// commits. The screen is then reopened as a user without the delete right, and "Grup Sil" only
// warns.
TEST_P(BothGroupTreesTest, WithoutEkleNoGroupIsAddedAndWithoutSilNoneDeleted) {
    addSampleGroups();
    open(withoutEkle());
    choose("grupEkle", u"Gıda"_s);
    choose("altGrupEkle", u"Gıda"_s);
    EXPECT_EQ(messages.messages(), (std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s),
                                                               warning(u"Yetkiniz Yok !"_s)}));
    EXPECT_EQ(groups().recordCount(), 7);
    EXPECT_EQ(pendingScalar(u"select count(*) from %1"_s.arg(table())), 7);
    // Renaming needs no right.
    clickGroup(u"Yetim"_s);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(u"Eski"_s);
    finishName();
    click("kaydet");
    EXPECT_EQ(committedScalar(u"select pr_name from %1 where pr_id = 5"_s.arg(table())), u"Eski"_s);

    screen.reset();
    messages.clear();
    open(withoutSil());
    choose("grupSil", u"Peynir"_s);
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{warning(u"Yetkiniz Yok !"_s)});
    EXPECT_NE(item(u"Peynir"_s), nullptr);
    EXPECT_EQ(pendingScalar(u"select count(*) from %1"_s.arg(table())), 7);
}

// A second connection deletes Peynir (id 4) and commits before the screen touches it. The rename
// is posted when Sebze is clicked. The tree is then redrawn without Peynir, Sebze stays current,
// and "Kaydet" leaves six committed groups.
TEST_P(BothGroupTreesTest, AGroupDeletedByAnotherCopyDropsOutAtTheNextRefresh) {
    addSampleGroups();
    open();
    ASSERT_NE(item(u"Peynir"_s), nullptr);
    {
        db::Connection other;
        other.setDatabaseName(companyDatabase());
        other.open();
        db::Transaction transaction(other);
        db::execute(transaction, u"delete from %1 where pr_id = 4"_s.arg(table()));
        transaction.commit();
    }
    // Renaming it writes to no row; re-reading it finds it gone.
    clickGroup(u"Peynir"_s);
    press(Qt::Key_F2);
    typeText(u" Tabağı"_s);
    finishName();
    clickGroup(u"Sebze"_s);
    QApplication::processEvents();
    EXPECT_EQ(shape(), u"Gıda(Süt,Sebze),Yetim,Sıfırlı,Boş"_s);
    EXPECT_FALSE(groups().locate(u"PR_ID"_s, 4));
    EXPECT_EQ(tree->currentItem(), item(u"Sebze"_s));
    click("kaydet");
    EXPECT_EQ(committedScalar(u"select count(*) from %1"_s.arg(table())), 6);
}

// A 200-character name exceeds the column, so posting it on leaving the group fails with one error
// message and focus returns to that group. "Kaydet" tries again, gets a second error and keeps the
// screen open. "Vazgeç" then closes it with the committed names unchanged.
TEST_P(BothGroupTreesTest, ANameTheDatabaseRefusesIsReportedAndTheScreenStays) {
    addSampleGroups();
    open();
    clickGroup(u"Sebze"_s);
    press(Qt::Key_F2);
    typeText(QString(200, u'x')); // longer than the column
    finishName();
    clickGroup(u"Yetim"_s);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Error);
    QApplication::processEvents();
    // Back on the group that could not be written; "Kaydet" refuses it again.
    EXPECT_EQ(tree->currentItem(), item(QString(200, u'x')));
    click("kaydet");
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(screen->isVisible());
    click("vazgec");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(committedNames(), (QStringList{u"Gıda"_s, u"Süt"_s, u"Sebze"_s, u"Peynir"_s,
                                             u"Yetim"_s, u"Sıfırlı"_s, u"Boş"_s}));
}

// The product screen is built with the main window as its parent and is centred on it within 2
// pixels.
TEST_F(GroupTreeTest, IsCentredOnTheWindowItIsOpenedFrom) {
    signIn();
    QWidget mainWindow;
    mainWindow.setGeometry(120, 40, 640, 520);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    TFrm_Stok_Grup groups(master, company, &mainWindow);
    groups.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&groups));
    const QPoint offset = groups.frameGeometry().center() - mainWindow.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    // Sizeable, unlike the definition lists.
    EXPECT_NE(groups.minimumSize(), groups.maximumSize());
}

// The screen has no close button or system menu. Esc does nothing, and close() returns false with
// the screen still shown.
TEST_P(BothGroupTreesTest, NeitherEscNorACloseRequestLeavesTheScreen) {
    open();
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowSystemMenuHint);
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
}

// Holds the captions that differ between the two screens and whether the menu button's font is
// bold.
struct LookCase {
    TwinCase twin;
    const char16_t* caption;
    const char16_t* buttonCaption;
    bool bold;
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.twin.name;
}

class GroupTreeLookTest : public GroupTreeTest, public ::testing::WithParamInterface<LookCase> {};

// The menu button opens the same menu as a right click: the two add commands, a separator and the
// delete command. The object names of the menu, tree and buttons are checked as well.
TEST_P(GroupTreeLookTest, HasItsCaptionMenuAndMenuButton) {
    twin = GetParam().twin;
    open();
    EXPECT_EQ(screen->windowTitle(), QString::fromUtf16(GetParam().caption));
    auto* button = screen->findChild<QPushButton*>(u"grupIslemler"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf16(GetParam().buttonCaption));
    EXPECT_EQ(button->font().bold(), GetParam().bold);
    EXPECT_EQ(button->menu(), screen->groupMenu());
    EXPECT_EQ(screen->groupMenu()->objectName(), u"PopupMenu1"_s);
    QStringList entries;
    for (const QAction* action : screen->groupMenu()->actions())
        entries.append(action->isSeparator() ? u"-"_s : action->text());
    EXPECT_EQ(entries, (QStringList{u"Grup Ekle"_s, u"Alt Grup Ekle"_s, u"-"_s, u"Grup Sil"_s}));
    EXPECT_EQ(tree->objectName(), u"cxDBTreeList1"_s);
    EXPECT_EQ(screen->findChild<QPushButton*>(u"kaydet"_s)->text(), u"Kaydet"_s);
    EXPECT_EQ(screen->findChild<QPushButton*>(u"vazgec"_s)->text(), u"Vazgeç"_s);
}

// Only the account screen's menu button is bold, and its caption is the shorter one.
INSTANTIATE_TEST_SUITE_P(
    Twins, GroupTreeLookTest,
    ::testing::Values(LookCase{stokCase, u"Ürün Grupları - İşlemler", u"Grup İşlemler", false},
                      LookCase{cariCase, u"Cari Grup - İşlemler", u"İşlemler", true}),
    [](const auto& info) { return std::string(info.param.twin.name); });

} // namespace
