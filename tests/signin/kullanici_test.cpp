// The users screen, driven with real clicks and keys on a real master database: adding,
// changing and deleting users, the refusals, passwords kept only as hashes, and the
// signed-in user's own rights counting as soon as they are saved.
#include "data/messages.h"
#include "data/password_hash.h"
#include "data/paths.h"
#include "data/recording_message_sink.h"
#include "data/rights.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset_model.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "signin/company_user_list_view.h"
#include "signin/property_grid.h"
#include "signin/tfrm_kullanici.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"
#include "support/text.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using test::q;

using test::press;
using test::typeText;

// Expected form of a refusal or notice: the application title as caption, no icon and only an Ok
// button. It is compared by value, so a change to caption, icon or buttons fails every test that
// uses it.
data::Message plain(const char* text) {
    return {ui::applicationTitle(), q(text), data::MessageIcon::None, data::MessageButtons::Ok};
}

// The Yes/No question "Kapat" asks while a deletion still waits in the master transaction. Title,
// text, icon and buttons must all match.
data::Message closingQuestion() {
    return {q("Onay"), q("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
            data::MessageIcon::Information, data::MessageButtons::YesNo};
}

// The question "Sil" asks before deleting. The space before "?" is part of the expected text.
data::Message deleteQuestion() {
    return {q("Bilgi"), q("Kullanıcı kaydını silmek istiyor musunuz ?"), data::MessageIcon::Warning,
            data::MessageButtons::YesNo};
}

// Each test gets a fresh copy of the master database in a temporary folder, two companies and,
// unless withUsers is false, two users. The sign-in tables are positioned as if "admin" had signed
// in to SUBE. Messages land in a recording sink, so tests read what was asked and queue the
// answers instead of seeing dialogs.
class UsersScreenTest : public ::testing::Test {
protected:
    // The order matters. The folders come before the database copy, the program folder is set
    // before openMaster, and seeding happens before the tables open, so that the locates below
    // find the rows.
    void SetUp() override {
        QDir root(folder.path());
        ASSERT_TRUE(root.mkpath(q("Ayarlar")));
        ASSERT_TRUE(root.mkpath(q("Veri")));
        databaseFolder = root.filePath(q("Veri"));
        test::copyOfMasterDatabase(databaseFolder + q("/FIRMA.FDB"));
        data::setProgramFolder(folder.path());
        master.openMaster(databaseFolder);
        seed();

        // Signed in as "admin" (the second user) to the second company.
        master.Tbl_Firmalar.open();
        // Tbl_Firmalar stands on the active company. The company-choice test checks that the
        // screen leaves it on SUBE.
        ASSERT_TRUE(master.Tbl_Firmalar.locate(q("FIRMA_KODU"), q("SUBE")));
        master.Tbl_Kullanicilar.open();
        // Without seeded users, Tbl_Kullanicilar is opened but there is no "admin" to locate.
        if (withUsers) {
            ASSERT_TRUE(master.Tbl_Kullanicilar.locate(q("KULLANICI_ADI"), q("admin")));
        }
    }

    // The screen is destroyed while master and company still exist. The program folder is reset so
    // that the next test does not inherit this temporary folder.
    void TearDown() override {
        screen.reset();
        data::setProgramFolder({});
    }

    // Seeds in one transaction, committed at the end, so every later transaction sees the rows,
    // including committed(). "ayse" has no delete or administrator right and sirket_sec 2, the id
    // of SUBE. "admin" has every right and no company. Both passwords are stored as hashes, as the
    // screen stores them.
    void seed() {
        db::Transaction transaction(master.IBDatabase);
        const auto run = [&](const char* sql, const QVariantMap& params = {}) {
            db::execute(transaction, q(sql), params);
        };
        run("insert into firma_tanim (id, firma_kodu, unvani, data_yol) values "
            "(1, 'MERKEZ', 'Merkez Ofis', 'd1')");
        run("insert into firma_tanim (id, firma_kodu, unvani, data_yol) values "
            "(2, 'SUBE', 'Şube', 'd2')");
        if (withUsers) {
            run("insert into kullanici (id, kullanici_adi, sifre, ekle, sil, degistir, incele, "
                "yonetici, sirket_sec) values (10, 'ayse', :sifre, 'True', 'False', 'True', "
                "'True', 'False', 2)",
                {{q("SIFRE"), ayseHash}});
            run("insert into kullanici (id, kullanici_adi, sifre, ekle, sil, degistir, incele, "
                "yonetici) values (11, 'admin', :sifre, 'True', 'True', 'True', 'True', "
                "'True')",
                {{q("SIFRE"), data::hashPassword(q("admin"))}});
        }
        transaction.commit();
    }

    // The screen is built over both data modules. The test then waits until it is the active
    // window, because press() and typeText() send keys to the focused widget. Tests call this
    // themselves rather than through SetUp, so they can check rights or queue answers first.
    void openScreen() {
        screen = std::make_unique<TFrm_Kullanici>(master, company);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Finds a button by object name. A missing one is reported with its name.
    QPushButton& button(const char* name) const {
        auto* found = screen->findChild<QPushButton*>(q(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    void click(const char* name) { test::clickEnabled(test::buttonNamed(*screen, name)); }

    // The editors are reached through the grid by database field name, e.g. editor("SIFRE"),
    // instead of by widget names.
    signin::PropertyGrid& grid() const {
        return *screen->findChild<signin::PropertyGrid*>(q("propertyGrid"));
    }

    // The SIFRE editor, used to check its echo mode and that saving empties it.
    QLineEdit& passwordEditor() const {
        return *qobject_cast<QLineEdit*>(grid().editor(q("SIFRE")));
    }

    QTabWidget& pages() const { return *screen->findChild<QTabWidget*>(q("cxPageControl1")); }

    signin::CompanyUserListView& list() const {
        return *screen->findChild<signin::CompanyUserListView*>(q("gridKullaniciListesi"));
    }

    // What another session sees: only committed work.
    QVariant committed(const QString& sql) {
        db::Transaction other(master.IBDatabase);
        return db::scalar(other, sql);
    }
    // What the master transaction sees, saved or not.
    QVariant pending(const QString& sql) { return db::scalar(master.IBTransaction, sql); }

    // Moves the list to a user with the arrow keys, as the user would.
    void pickInList(int row) {
        // Steps with arrow keys until Tbl_Kullanici's current row equals row, so the list's own
        // key handling moves the dataset. Row 1 is "admin", as the tests assert after calling it.
        list().setFocus();
        while (master.Tbl_Kullanici.currentRow() < row)
            press(Qt::Key_Down);
        while (master.Tbl_Kullanici.currentRow() > row)
            press(Qt::Key_Up);
    }

    // Compares the application's focus widget with the grid editor of field. A failing ASSERT here
    // leaves only this helper, so the caller's test goes on.
    void focusMustBeOn(const char* field) {
        ASSERT_EQ(QApplication::focusWidget(), grid().editor(q(field))) << field;
    }

    // A snapshot of which of the six buttons and the grid are enabled. The defaulted == and the
    // stream operator let EXPECT_EQ compare whole snapshots and print both on failure.
    struct Enabled {
        bool ekle, degistir, sil, kaydet, vazgec, kapat, grid;
        friend bool operator==(const Enabled&, const Enabled&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Enabled& e) {
            return out << "ekle " << e.ekle << " degistir " << e.degistir << " sil " << e.sil
                       << " kaydet " << e.kaydet << " vazgec " << e.vazgec << " kapat " << e.kapat
                       << " grid " << e.grid;
        }
    };
    // Browsing: Ekle, Değiştir, Sil and Kapat are on; Kaydet, Vazgeç and the grid are off.
    // Editing, below, is the exact opposite in every field.
    static constexpr Enabled browsing{true, true, true, false, false, true, false};
    static constexpr Enabled editing{false, false, false, true, true, false, true};

    Enabled enabledNow() const {
        return {button("btnKullaniciEkle").isEnabled(),
                button("btnKullaniciDegistir").isEnabled(),
                button("btnKullaniciSil").isEnabled(),
                button("btnKaydet").isEnabled(),
                button("btnVazgec").isEnabled(),
                button("btnKapat").isEnabled(),
                grid().isEnabled()};
    }

    // Read by SetUp and seed. EmptyUsersScreenTest sets it in its constructor, which runs before
    // SetUp.
    bool withUsers = true;
    // Kept so the change tests can tell whether ayse's stored hash was left exactly as seeded.
    const QString ayseHash = data::hashPassword(q("ayse-sifre"));
    test::TempFolder folder;
    QString databaseFolder;
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
    data::RecordingMessageSink messages;
    // Declared after messages, so it is constructed after the sink it takes and destroyed before
    // it.
    data::ScopedMessageSink messageGuard{messages};
    // Declared last, so it is destroyed before the data modules even without TearDown.
    std::unique_ptr<TFrm_Kullanici> screen;
};

constexpr UsersScreenTest::Enabled UsersScreenTest::browsing;
constexpr UsersScreenTest::Enabled UsersScreenTest::editing;

// "Ekle" opens the definitions page and inserts the row at once, but only inside the master
// transaction. Enter then moves focus in grid order: name, password, the four right check boxes,
// company, administrator. Space ticks only EKLE. Down on the company choice moves from the empty
// item to MERKEZ, which is stored as its id 1. Ticked rights read "True", unticked ones stay null,
// and yonetici is written "False".
TEST_F(UsersScreenTest, AddingSavesTheUserWithTheChosenRightsAndAHashedPassword) {
    openScreen();
    click("btnKullaniciEkle");
    EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Adding);
    EXPECT_EQ(pages().currentIndex(), 1);
    EXPECT_EQ(enabledNow(), editing);
    // Written at once inside the master transaction, not yet for anyone else.
    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), 3);
    EXPECT_EQ(committed(q("select count(*) from kullanici")).toInt(), 2);

    focusMustBeOn("KULLANICI_ADI");
    typeText(q("mehmet"));
    press(Qt::Key_Return);
    focusMustBeOn("SIFRE");
    EXPECT_EQ(passwordEditor().echoMode(), QLineEdit::Password);
    typeText(q("Gizli.1ş"));
    press(Qt::Key_Return);
    focusMustBeOn("EKLE");
    press(Qt::Key_Space);
    // Enter on a check box moves on without toggling it, so these four stay untouched.
    for (const char* next : {"DEGISTIR", "SIL", "INCELE", "SIRKET_SEC"}) {
        press(Qt::Key_Return);
        focusMustBeOn(next);
    }
    press(Qt::Key_Down); // the first company after the empty item
    EXPECT_EQ(qobject_cast<QComboBox*>(grid().editor(q("SIRKET_SEC")))->currentText(), q("MERKEZ"));
    press(Qt::Key_Return);
    focusMustBeOn("YONETICI");
    click("btnKaydet");

    // An empty sink means the save passed validation without asking anything.
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Browsing);
    EXPECT_EQ(enabledNow(), browsing);
    EXPECT_EQ(pages().currentIndex(), 0);
    const QString where = q(" from kullanici where kullanici_adi = 'mehmet'");
    // Read through committed(), so these checks also prove that Kaydet committed.
    const QString stored = committed(q("select sifre") + where).toString();
    EXPECT_TRUE(data::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(data::checkPassword(stored, q("Gizli.1ş")).ok);
    EXPECT_EQ(committed(q("select ekle") + where).toString(), q("True"));
    EXPECT_EQ(committed(q("select yonetici") + where).toString(), q("False"));
    EXPECT_EQ(committed(q("select sirket_sec") + where).toInt(), 1);
    // Rights that were never ticked stay null rather than "False", unlike yonetici.
    for (const char* untouched : {"degistir", "sil", "incele"})
        EXPECT_TRUE(committed(q("select %1").arg(q(untouched)) + where).isNull()) << untouched;
}

// The list's SIFRE column must show something for each stored password, yet no '$'. No line edit
// may carry "argon" in its text, placeholder or display text. "Değiştir" leaves the password
// editor empty, and an empty editor keeps the stored password (see the change test).
TEST_F(UsersScreenTest, APasswordOrItsHashIsNeverShown) {
    openScreen();
    const db::DatasetModel& model = list().datasetModel();
    const int passwordColumn = model.columnOfField(q("SIFRE"));
    ASSERT_GE(passwordColumn, 0);
    ASSERT_EQ(model.rowCount(), 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString shown = model.index(row, passwordColumn).data().toString();
        EXPECT_FALSE(shown.isEmpty()) << "a stored password shows as masked";
        EXPECT_FALSE(shown.contains(u'$')) << shown.toStdString();
    }
    click("btnKullaniciDegistir");
    EXPECT_TRUE(passwordEditor().text().isEmpty());
    for (const QLineEdit* edit : screen->findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->text().contains(q("argon")) ||
                     edit->placeholderText().contains(q("argon")) ||
                     edit->displayText().contains(q("argon")))
            << edit->objectName().toStdString();

    // A typed password is gone from the editor once it is saved.
    press(Qt::Key_Tab);
    // Tab from the name editor reaches the password editor.
    focusMustBeOn("SIFRE");
    typeText(q("yeni"));
    click("btnKaydet");
    // After a successful save the typed password is cleared from the editor.
    EXPECT_TRUE(passwordEditor().text().isEmpty());
}

// Only a name and a password are given. Saving writes yonetici as "False" and leaves every other
// right and the company null.
TEST_F(UsersScreenTest, ANewUserSavedWithoutTicksIsNoAdministratorAndHasNoOtherRights) {
    openScreen();
    click("btnKullaniciEkle");
    typeText(q("bos"));
    press(Qt::Key_Return);
    typeText(q("x"));
    click("btnKaydet");

    const QString where = q(" from kullanici where kullanici_adi = 'bos'");
    EXPECT_EQ(committed(q("select yonetici") + where).toString(), q("False"));
    for (const char* right : {"ekle", "sil", "degistir", "incele", "sirket_sec"})
        EXPECT_TRUE(committed(q("select %1").arg(q(right)) + where).isNull()) << right;
}

// One refused save: the name and password typed, and the text of the single expected message.
struct RefusalCase {
    const char* name;
    const char* password;
    const char* message;
};

class UsersRefusalTest : public UsersScreenTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

// A refusal shows exactly one message. It keeps Adding mode and the editing buttons, commits
// nothing (the committed count stays 2), and keeps the typed password for the next try.
TEST_P(UsersRefusalTest, NothingIsWrittenAndTheModeStays) {
    openScreen();
    click("btnKullaniciEkle");
    typeText(q(GetParam().name));
    press(Qt::Key_Return);
    typeText(q(GetParam().password));
    click("btnKaydet");

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], plain(GetParam().message));
    EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Adding);
    EXPECT_EQ(enabledNow(), editing);
    EXPECT_EQ(committed(q("select count(*) from kullanici")).toInt(), 2);
    // The typed password waits for the next try.
    EXPECT_EQ(passwordEditor().text(), q(GetParam().password));
}

// A name of spaces counts as empty. When both fields are empty only the name message appears, so
// the name is checked before the password; "ali" with no password reaches the password check.
INSTANTIATE_TEST_SUITE_P(Cases, UsersRefusalTest,
                         ::testing::Values(RefusalCase{"", "x", "Kullanıcı Adı boş bırakılmaz"},
                                           RefusalCase{"  ", "x", "Kullanıcı Adı boş bırakılmaz"},
                                           RefusalCase{"", "", "Kullanıcı Adı boş bırakılmaz"},
                                           RefusalCase{"ali", "", "Şifre boş bırakılmaz"}));

// A password typed while changing "ayse", and the password the stored hash must verify afterwards.
struct ChangeCase {
    const char* typedPassword;
    const char* passwordAfterwards; // empty: the stored hash unchanged
};

class UsersChangeTest : public UsersScreenTest, public ::testing::WithParamInterface<ChangeCase> {};

// "Değiştir" on "ayse", the first row. The stored name afterwards is exactly "ayşe", so the typing
// replaces the old name rather than adding to it. An empty typed password must leave the hash
// untouched; a non-empty one replaces it.
TEST_P(UsersChangeTest, AnEmptyPasswordEditorKeepsTheStoredPassword) {
    openScreen();
    ASSERT_EQ(master.Tbl_Kullanici.text(q("KULLANICI_ADI")), q("ayse"));
    click("btnKullaniciDegistir");
    EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Changing);
    EXPECT_EQ(enabledNow(), editing);
    focusMustBeOn("KULLANICI_ADI");
    typeText(q("ayşe"));
    press(Qt::Key_Return);
    typeText(q(GetParam().typedPassword));
    click("btnKaydet");

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(committed(q("select kullanici_adi from kullanici where id = 10")).toString(),
              q("ayşe"));
    const QString stored = committed(q("select sifre from kullanici where id = 10")).toString();
    // An empty expectation means the stored value must equal the seeded hash exactly, not a new
    // hash of the same password.
    if (*GetParam().passwordAfterwards == '\0') {
        EXPECT_EQ(stored, ayseHash);
    } else {
        // A new hash that differs from the seeded one and verifies against the new password.
        EXPECT_NE(stored, ayseHash);
        EXPECT_TRUE(data::checkPassword(stored, q(GetParam().passwordAfterwards)).ok);
    }
    EXPECT_EQ(enabledNow(), browsing);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsersChangeTest,
                         ::testing::Values(ChangeCase{"", ""}, ChangeCase{"yeni", "yeni"}));

// Typing into the password editor alone must put Tbl_Kullanici into Edit, so that Kaydet has a
// change to post and store as a new hash.
TEST_F(UsersScreenTest, TypingOnlyAPasswordIsAChange) {
    openScreen();
    click("btnKullaniciDegistir");
    press(Qt::Key_Tab);
    typeText(q("sadece-sifre"));
    EXPECT_EQ(master.Tbl_Kullanici.state(), db::Dataset::State::Edit);
    click("btnKaydet");
    EXPECT_TRUE(
        data::checkPassword(committed(q("select sifre from kullanici where id = 10")).toString(),
                            q("sadece-sifre"))
            .ok);
}

// With no answer queued, the question counts as declined here: the list and the pending count both
// stay at 2.
TEST_F(UsersScreenTest, DeletingAskedAndAnsweredNoKeepsTheUser) {
    openScreen();
    click("btnKullaniciSil");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], deleteQuestion());
    EXPECT_EQ(list().datasetModel().rowCount(), 2);
    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), 2);
}

// A deletion stays open in the master transaction; leaving the screen settles it.
class UsersDeletionClosingTest : public UsersScreenTest,
                                 public ::testing::WithParamInterface<bool> {};

// Yes to the deletion removes "ayse" from the list and from the pending count, but not from the
// committed one. "Kapat" then asks the closing question. Yes commits, giving 1 everywhere; No
// rolls back, giving 2 everywhere. The screen hides in both cases.
TEST_P(UsersDeletionClosingTest, ClosingAsksWhetherToSaveTheDeletion) {
    const bool save = GetParam();
    openScreen();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnKullaniciSil");
    EXPECT_EQ(list().datasetModel().rowCount(), 1);
    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), 1);
    EXPECT_EQ(committed(q("select count(*) from kullanici")).toInt(), 2);

    messages.queueAnswer(save ? data::MessageAnswer::Yes : data::MessageAnswer::No);
    click("btnKapat");
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0], deleteQuestion());
    EXPECT_EQ(messages.messages()[1], closingQuestion());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(committed(q("select count(*) from kullanici")).toInt(), save ? 1 : 2);
    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), save ? 1 : 2);
    // The signed-in user is where sign-in put it, whatever became of the other one.
    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("admin"));
}

// The third argument names the two cases "Saved" and "Undone" in test output instead of index
// numbers.
INSTANTIATE_TEST_SUITE_P(Cases, UsersDeletionClosingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Saved") : std::string("Undone");
                         });

// "admin" is the row that Tbl_Kullanicilar stands on. Deleting it gives an Ok-only warning, so no
// answer is queued and nothing changes.
TEST_F(UsersScreenTest, TheSignedInUserCannotBeDeleted) {
    openScreen();
    pickInList(1);
    ASSERT_EQ(master.Tbl_Kullanici.text(q("KULLANICI_ADI")), q("admin"));
    click("btnKullaniciSil");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              (data::Message{q("Uyarı"), q("Oturum açmış olan kullanıcı silinemez !"),
                             data::MessageIcon::Warning, data::MessageButtons::Ok}));
    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), 2);
}

// A deletion answered Yes, then a user added and "Vazgeç" pressed: both the new row and the
// earlier deletion are rolled back. With nothing pending, "Kapat" closes without a question, and
// only the first delete question stays recorded.
TEST_F(UsersScreenTest, CancellingTakesBackTheAddedUserAndUnsavedDeletions) {
    openScreen();
    messages.queueAnswer(data::MessageAnswer::Yes);
    click("btnKullaniciSil");
    ASSERT_EQ(pending(q("select count(*) from kullanici")).toInt(), 1);

    click("btnKullaniciEkle");
    typeText(q("gecici"));
    click("btnVazgec");

    EXPECT_EQ(pending(q("select count(*) from kullanici")).toInt(), 2);
    EXPECT_EQ(pending(q("select count(*) from kullanici where kullanici_adi = 'gecici'")).toInt(),
              0);
    EXPECT_EQ(list().datasetModel().rowCount(), 2);
    EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Browsing);
    EXPECT_EQ(enabledNow(), browsing);
    EXPECT_EQ(pages().currentIndex(), 0);

    // Nothing left to settle: "Kapat" closes without asking.
    click("btnKapat");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(messages.messages().size(), 1u);
}

// Two Enters from the name reach EKLE, and Space clears admin's own add right. checkRight reads
// Tbl_Kullanicilar, which still grants the right until Kaydet. After saving, both tables stay on
// "admin", EKLE reads "False", and checkRight refuses with one message. The sink is cleared first
// so only that refusal is counted. The delete right is untouched.
TEST_F(UsersScreenTest, TheSignedInUsersOwnRightsCountAtOnce) {
    ASSERT_TRUE(data::checkRight(master.Tbl_Kullanicilar, data::rightColumn::ekle));
    openScreen();
    pickInList(1);
    click("btnKullaniciDegistir");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    focusMustBeOn("EKLE");
    press(Qt::Key_Space); // takes the right away
    // Not before it is saved.
    ASSERT_TRUE(data::checkRight(master.Tbl_Kullanicilar, data::rightColumn::ekle));
    click("btnKaydet");

    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("admin"));
    EXPECT_EQ(master.Tbl_Kullanici.text(q("KULLANICI_ADI")), q("admin"));
    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("EKLE")), q("False"));
    messages.clear();
    EXPECT_FALSE(data::checkRight(master.Tbl_Kullanicilar, data::rightColumn::ekle));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, q("Yetkiniz Yok !"));
    EXPECT_TRUE(data::checkRight(master.Tbl_Kullanicilar, data::rightColumn::sil));
}

// The choice lists an empty item, then each company code. ayse's stored 2 shows as SUBE. Two Ups
// from index 2 reach the empty item, which saves as null and frees her for every company.
// Tbl_Firmalar stays on SUBE throughout.
TEST_F(UsersScreenTest, CompanyChoiceListsTheCompaniesAndLeavesTheActiveOneAlone) {
    openScreen();
    auto& choice = *qobject_cast<QComboBox*>(grid().editor(q("SIRKET_SEC")));
    QStringList texts;
    for (int i = 0; i < choice.count(); ++i)
        texts.append(choice.itemText(i));
    EXPECT_EQ(texts, (QStringList{QString(), q("MERKEZ"), q("SUBE")}));
    EXPECT_EQ(master.Tbl_Firmalar.text(q("FIRMA_KODU")), q("SUBE"));

    // "ayse" may work only in SUBE; the empty item frees her for every company.
    EXPECT_EQ(choice.currentText(), q("SUBE"));
    click("btnKullaniciDegistir");
    choice.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(choice.currentIndex(), 0);
    click("btnKaydet");
    EXPECT_EQ(
        committed(q("select count(*) from kullanici where id = 10 and sirket_sec is null")).toInt(),
        1);
    EXPECT_EQ(master.Tbl_Firmalar.text(q("FIRMA_KODU")), q("SUBE"));
}

// There is no close button, close() is refused and Escape is ignored. While adding, "Kapat" and
// the list are disabled. Once browsing again, "Kapat" closes without a message and closes
// Tbl_Kullanici.
TEST_F(UsersScreenTest, HasNoWayOutButKapat) {
    openScreen();
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->close());
    press(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());

    click("btnKullaniciEkle");
    EXPECT_FALSE(button("btnKapat").isEnabled());
    EXPECT_FALSE(list().isEnabled());
    click("btnVazgec");

    click("btnKapat");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(master.Tbl_Kullanici.isOpen());
    EXPECT_TRUE(messages.messages().empty());
}

// fields() gives the editor order, so the captions must come in this exact order. The list has
// three columns; only the headers of the last two are checked.
TEST_F(UsersScreenTest, CaptionsPagesAndRows) {
    openScreen();
    EXPECT_EQ(screen->windowTitle(), q("Kullanıcı Bilgisi"));
    EXPECT_EQ(pages().tabText(0), q("Kullanıcı Listesi"));
    EXPECT_EQ(pages().tabText(1), q("Kullanıcı Tanımları"));
    QStringList captions;
    for (const QString& field : grid().fields())
        captions.append(grid().captionLabel(field)->text());
    EXPECT_EQ(captions,
              (QStringList{q("Kullanıcı Adı"), q("Şifre"), q("Ekle"), q("Değiştir"), q("Sil"),
                           q("İncele"), q("Çalışılacak Şirket"), q("Yönetici")}));
    EXPECT_TRUE(screen->findChild<QLabel*>(q("lblUyari"))
                    ->text()
                    .startsWith(q("Uyarı : Tam erişim için ")));
    const db::DatasetModel& model = list().datasetModel();
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), q("Kullanıcı Adı"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), q("Şifre"));
    EXPECT_TRUE(list().alternatingRowColors());

    // Only the exact text "True" shows a right as granted.
    EXPECT_TRUE(qobject_cast<QCheckBox*>(grid().editor(q("EKLE")))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(grid().editor(q("SIL")))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(grid().editor(q("YONETICI")))->isChecked());
}

// Skipped unless the folder variable is set. processEvents lets pending paints finish before each
// grab.
TEST_F(UsersScreenTest, Screenshots) {
    openScreen();
    const QString folderName = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    if (folderName.isEmpty())
        GTEST_SKIP() << "DEPO_SCREENSHOT_DIR is not set";
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/kullanici_liste.png")));
    // The definitions while browsing: shown, but not open for typing.
    pages().setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/kullanici_tanim_kapali.png")));
    pages().setCurrentIndex(0);
    click("btnKullaniciDegistir");
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/kullanici_tanim.png")));
}

class EmptyUsersScreenTest : public UsersScreenTest {
protected:
    // Runs before SetUp, so nothing is seeded into kullanici.
    EmptyUsersScreenTest() { withUsers = false; }
};

// On an empty table, "Değiştir" and "Sil" each answer with a notice, and "Kapat" refuses with
// "Kullanıcı Ekleyeniz". The screen stays open in Browsing mode. After the first user is saved,
// "Kapat" closes silently and that user is committed.
TEST_F(EmptyUsersScreenTest, CommandsOnAnEmptyTableAreAnsweredAndKapatStaysOpen) {
    openScreen();
    const std::vector<std::pair<const char*, data::Message>> cases{
        {"btnKullaniciDegistir",
         {q("Bilgi"), q("Değiştirilecek kullanici kaydı bulunamadı !"),
          data::MessageIcon::Information, data::MessageButtons::Ok}},
        {"btnKullaniciSil",
         {q("Bilgi"), q("Silinecek kullanıcı kaydı bulunamadı !"), data::MessageIcon::Information,
          data::MessageButtons::Ok}},
        {"btnKapat", plain("Kullanıcı Ekleyeniz")}};
    for (const auto& [buttonName, expected] : cases) {
        messages.clear();
        click(buttonName);
        ASSERT_EQ(messages.messages().size(), 1u) << buttonName;
        EXPECT_EQ(messages.messages()[0], expected) << buttonName;
        EXPECT_TRUE(screen->isVisible()) << buttonName;
        EXPECT_EQ(screen->mode(), TFrm_Kullanici::Mode::Browsing) << buttonName;
    }

    // The first user makes the screen closable.
    click("btnKullaniciEkle");
    typeText(q("ilk"));
    press(Qt::Key_Return);
    typeText(q("ilk-sifre"));
    click("btnKaydet");
    messages.clear();
    click("btnKapat");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(committed(q("select count(*) from kullanici")).toInt(), 1);
}

} // namespace
