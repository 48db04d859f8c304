/*
 * Tests the first run: a program folder without settings, the set-up dialog Startup shows for it,
 * and the sign-in that follows. The fixture points the program folder at a temporary folder and
 * XDG_CONFIG_HOME at a fresh temporary directory, restoring both in TearDown, so settings and
 * server credentials written by one test never reach another. Each test installs a
 * ScopedModalHandler whose lambda drives the dialog as a user would (typing into fields, clicking
 * buttons) and returns its result. It then calls ensureInstallation, signIn or run and checks the
 * files, databases and messages left behind. Messages go to a RecordingMessageSink, so a test can
 * require none, or exactly one with a given text.
 */
#include "app/first_installation.h"
#include "app/first_run_setup.h"
#include "app/startup.h"
#include "app/tfrm_ana_form.h"
#include "data/recording_message_sink.h"

#include "data/ini_file.h"
#include "data/installation.h"
#include "data/password_hash.h"
#include "data/paths.h"
#include "data/server_settings.h"
#include "data/settings_files.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "installation_fixture.h"
#include "support/temp_databases.h"
#include "support/test_server.h"
#include "ui/modal_runner.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Returns an empty hash when the file cannot be opened; the tests compare hashes before and after
// a step to prove the step left a file byte for byte unchanged.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A program folder with nothing in it yet, where the program looks for its installation.
class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths are derived from the temporary folder first, then made the program folder, so
        // every lookup in the test lands inside it.
        paths = data::InstallationPaths::of(folder.path());
        data::setProgramFolder(paths.folder);
        // The server credentials go to the user's private folder: a fresh one per test.
        ASSERT_TRUE(configHome.isValid());
        // The previous value is kept only if it was set, so TearDown can tell between restoring it
        // and removing the variable altogether.
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    void TearDown() override {
        data::setProgramFolder({});
        if (previousConfigHome)
            qputenv("XDG_CONFIG_HOME", *previousConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // Null when the dialog has no line edit of that object name.
    static QLineEdit* edit(QDialog& setup, const char* name) {
        return setup.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Whether the set-up shows the row of `name` (its field and its label).
    static bool rowShown(QDialog& setup, const char* name) {
        // A missing field counts as not shown; isVisible is also false while the dialog itself is
        // hidden, so callers check this only after showing it.
        QLineEdit* field = edit(setup, name);
        return field && field->isVisible();
    }

    void writeDatabaseSetting(const QString& databaseFolder) {
        // The settings folder is made first, since the ini file cannot be saved into a folder that
        // does not exist; an empty folder name is written as it is.
        ASSERT_TRUE(QDir().mkpath(paths.settings));
        data::IniFile ini(paths.databaseSettingsFile());
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, databaseFolder);
        ASSERT_TRUE(ini.save());
    }

    // Fills the set-up as a user types and presses `button` ("kur" or "vazgec").
    static void fill(QDialog& setup, const QString& databaseFolder, const QString& password,
                     const QString& passwordAgain) {
        // An ASSERT inside this lambda returns from the lambda only, so the remaining fields are
        // still typed after a missing one.
        const auto typeInto = [&](const char* name, const QString& text) {
            auto* edit = setup.findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(edit, nullptr) << name;
            // Select-all and Backspace clear whatever the dialog proposed, so the typed text
            // replaces it rather than being appended.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            apptest::typeText(edit, text);
        };
        // A null folder leaves the folder the dialog proposes untouched; callers pass {} for that.
        if (!databaseFolder.isNull())
            typeInto("veriTabaniKlasoru", databaseFolder);
        typeInto("firmaKodu", u"DEMO"_s);
        typeInto("firmaUnvani", u"Demo Gıda Ticaret Ltd. Şti."_s);
        typeInto("yoneticiAdi", u"Yönetici"_s);
        typeInto("sifre", password);
        typeInto("sifreTekrar", passwordAgain);
    }

    static void press(QDialog& setup, const char* button) {
        auto* found = setup.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // The set-up, driven through the modal runner as the start-up shows it.
    bool runSetup(const QString& databaseFolder, const char* button,
                  const QString& screenshot = {}) {
        // The handler records the proposed folder and the explanation before typing, so a test can
        // check what the dialog offered on its own; the result is that of ensureInstallation.
        app::Startup startup;
        ui::ScopedModalHandler handler([&](QDialog& setup) {
            setup.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
            seenFolder = setup.findChild<QLineEdit*>(u"veriTabaniKlasoru"_s)->text();
            explanation = setup.findChild<QLabel*>(u"aciklama"_s)->text();
            fill(setup, databaseFolder, u"Gizli.123"_s, u"Gizli.123"_s);
            if (!screenshot.isEmpty())
                apptest::saveScreenshot(setup, screenshot);
            // The password and its repetition are always the same here, so a refusal can only come
            // from the folder or the other fields.
            press(setup, button);
            return setup.result();
        });
        return startup.ensureInstallation();
    }

    struct User {
        QString hash;
        QStringList rights;
        QVariant company;
    };
    // Opens the master database in the given folder directly, without the program's sign-in, to
    // see what the set-up stored.
    User readUser(const QString& databaseFolder, const QString& name) {
        db::Connection connection;
        connection.setDatabaseName(data::masterDatabasePath(databaseFolder));
        connection.open();
        db::Transaction transaction(connection);
        db::Statement select(transaction,
                             u"select sifre, ekle, sil, degistir, incele, yonetici, sirket_sec "
                             "from kullanici where kullanici_adi = :ad"_s);
        select.bind(u"AD"_s, name);
        select.open();
        User user;
        // When no user has that name the returned User stays empty: empty hash, no rights and a
        // null company.
        if (select.fetch()) {
            user.hash = select.value(0).toString();
            // Columns 1 to 5 are the rights ekle, sil, degistir, incele and yonetici, in the order
            // of the select; column 6 is sirket_sec.
            for (int i = 1; i <= 5; ++i)
                user.rights.append(select.value(i).toString());
            user.company = select.value(6);
        }
        return user;
    }

    test::TempFolder folder;
    QTemporaryDir configHome;
    std::optional<QByteArray> previousConfigHome;
    data::InstallationPaths paths;
    // Declared before scopedMessages: members are built in declaration order and destroyed in
    // reverse, so the recorder exists before it is installed and is removed before it is
    // destroyed.
    data::RecordingMessageSink messages;
    data::ScopedMessageSink scopedMessages{messages};
    // Both are filled by runSetup's handler from what the dialog showed when it opened.
    QString seenFolder;
    QString explanation;
};

TEST_F(FirstRunTest, StateOfTheProgramFolder) {
    EXPECT_FALSE(app::installationState(paths.folder).usable);
    // With no settings at all, the reason names the settings file that is missing.
    EXPECT_TRUE(app::installationState(paths.folder).reason.contains(u"Db_Ayar.ini"_s));

    // An empty folder setting is not enough to count as installed.
    writeDatabaseSetting(u""_s);
    EXPECT_FALSE(app::installationState(paths.folder).usable);

    const QString elsewhere = folder.filePath(u"Baska"_s);
    writeDatabaseSetting(elsewhere);
    app::InstallationState state = app::installationState(paths.folder);
    EXPECT_FALSE(state.usable);
    // A named folder without the master database is reported with the folder it names and a reason
    // naming FIRMA.FDB.
    EXPECT_EQ(state.namedFolder, elsewhere);
    EXPECT_TRUE(state.reason.contains(u"FIRMA.FDB"_s));

    // Found whatever the case of its name, as the sign-in opens it.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The copy is named in lower case; the state must still find it.
    test::copyOfMasterDatabase(QDir(elsewhere).filePath(u"firma.fdb"_s));
    EXPECT_TRUE(app::installationState(paths.folder).usable);

    // A folder on a database server cannot be looked at from here.
    writeDatabaseSetting(u"sunucu:/veri"_s);
    // A folder given with a host name is not looked at on this disk, so it counts as usable as
    // soon as the setting names it.
    EXPECT_TRUE(app::installationState(paths.folder).usable);
}

TEST_F(FirstRunTest, ChecksWhatWasTypedBeforeMakingAnything) {
    const app::FirstInstallation good{u"/tmp/x"_s, u"DEMO"_s, u"Demo"_s, u"admin"_s, u"pw"_s};
    // An empty string means every field passed the check.
    EXPECT_EQ(app::checkFirstInstallation(good, u"pw"_s), QString());
    const struct {
        app::FirstInstallation values;
        QString again;
        QString message;
    } cases[] = {
        {{u" "_s, u"DEMO"_s, {}, u"admin"_s, u"pw"_s},
         u"pw"_s,
         u"Veri tabanı klasörü boş bırakılamaz."_s},
        {{u"sunucu:/veri"_s, u"DEMO"_s, {}, u"admin"_s, u"pw"_s},
         u"pw"_s,
         u"Veri tabanı klasörü başka bir bilgisayarda (\"sunucu:/veri\"). İlk kurulumu sunucu "
         "bilgisayarında yapın (klasörü yerel yolu ya da \"localhost:\" ile verin); bu "
         "bilgisayarda yalnızca Db_Ayar.ini o klasörü göstermelidir."_s},
        {{u"/tmp/x"_s, u"  "_s, {}, u"admin"_s, u"pw"_s},
         u"pw"_s,
         u"Firma Kodu boş bırakılamaz."_s},
        {{u"/tmp/x"_s, u"DEMO"_s, {}, u""_s, u"pw"_s},
         u"pw"_s,
         u"Kullanıcı adı boş bırakılamaz."_s},
        {{u"/tmp/x"_s, u"DEMO"_s, {}, u"admin"_s, u""_s}, u""_s, u"Şifre boş bırakılamaz."_s},
        {{u"/tmp/x"_s, u"DEMO"_s, {}, u"admin"_s, u"pw"_s},
         u"Pw"_s,
         u"Şifreler birbirini tutmuyor."_s},
    };
    // Only the first complaint is returned, and it must match the expected message exactly.
    for (const auto& c : cases)
        EXPECT_EQ(app::checkFirstInstallation(c.values, c.again), c.message);

    // A folder behind a server of this machine needs the server's credentials.
    const app::FirstInstallation onServer{
        u"localhost:/srv/depo"_s, u"DEMO"_s, {}, u"admin"_s, u"pw"_s};
    // The third argument is the server user and password, needed only for a folder behind a server
    // on this machine; a blank user is refused before the password is looked at.
    EXPECT_EQ(app::checkFirstInstallation(onServer, u"pw"_s, {u" "_s, u"gizli"_s}),
              u"Sunucu kullanıcısı boş bırakılamaz."_s);
    EXPECT_EQ(app::checkFirstInstallation(onServer, u"pw"_s, {u"SYSDBA"_s, u""_s}),
              u"Sunucu şifresi boş bırakılamaz."_s);
    EXPECT_EQ(app::checkFirstInstallation(onServer, u"pw"_s, {u"SYSDBA"_s, u"gizli"_s}), QString());
}

TEST_F(FirstRunTest, TheServerRowsShowOnlyForAFolderWithAHost) {
    app::Startup startup;
    std::vector<std::pair<QString, bool>> seen;
    // The handler records, for the proposed folder and then for each folder typed, whether the
    // server rows show.
    ui::ScopedModalHandler handler([&](QDialog& setup) {
        setup.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        seen.emplace_back(u"önerilen"_s, rowShown(setup, "sunucuKullanicisi"));
        for (const QString& typed :
             {u"localhost:/srv/depo"_s, u"/srv/depo"_s, u"sunucu:/data"_s, u"C:\\Depo\\Veri"_s}) {
            fill(setup, typed, u"pw"_s, u"pw"_s);
            // The user and password rows always show or hide together.
            EXPECT_EQ(rowShown(setup, "sunucuKullanicisi"), rowShown(setup, "sunucuSifresi"));
            seen.emplace_back(typed, rowShown(setup, "sunucuSifresi"));
            if (typed.startsWith(u"localhost"))
                apptest::saveScreenshot(setup, u"ilk_kurulum_sunucu"_s);
        }
        // The user is offered as stored (none yet: SYSDBA); the password is typed masked.
        EXPECT_EQ(edit(setup, "sunucuKullanicisi")->text(), u"SYSDBA"_s);
        EXPECT_EQ(edit(setup, "sunucuSifresi")->echoMode(), QLineEdit::Password);
        press(setup, "vazgec");
        return setup.result();
    });
    EXPECT_FALSE(startup.ensureInstallation());
    // localhost: and sunucu: prefixes show the server rows, while a plain path and a drive letter
    // such as C: do not.
    EXPECT_EQ(seen, (std::vector<std::pair<QString, bool>>{{u"önerilen"_s, false},
                                                           {u"localhost:/srv/depo"_s, true},
                                                           {u"/srv/depo"_s, false},
                                                           {u"sunucu:/data"_s, true},
                                                           {u"C:\\Depo\\Veri"_s, false}}));
    // Leaving with vazgec stores no server credentials.
    EXPECT_FALSE(QFileInfo::exists(data::serverSettingsPath()));
}

TEST_F(FirstRunTest, AServerFolderWithoutCredentialsOrOnAnotherHostMakesNothing) {
    const QString onThisMachine = u"localhost:"_s + folder.filePath(u"Sunucu/Veri"_s);
    const struct {
        QString folder;
        QString user;
        QString message;
    } cases[] = {
        {onThisMachine, u"SYSDBA"_s, u"Sunucu şifresi boş bırakılamaz."_s},
        {onThisMachine, {}, u"Sunucu kullanıcısı boş bırakılamaz."_s},
        {u"sunucu:/data"_s, u"SYSDBA"_s, u"başka bir bilgisayarda"_s},
    };
    for (const auto& c : cases) {
        // The sink is cleared for each case so that the count of one message applies to that case
        // alone.
        messages.clear();
        app::Startup startup;
        ui::ScopedModalHandler handler([&](QDialog& setup) {
            setup.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
            fill(setup, c.folder, u"pw"_s, u"pw"_s);
            test::typeInto(*edit(setup, "sunucuKullanicisi"), c.user);
            press(setup, "kur");
            // The set-up stays open after a refused kur, so the user can correct what was typed;
            // vazgec then leaves it.
            EXPECT_TRUE(setup.isVisible()) << c.folder.toStdString();
            press(setup, "vazgec");
            return setup.result();
        });
        EXPECT_FALSE(startup.ensureInstallation());
        ASSERT_EQ(messages.messages().size(), 1u) << c.folder.toStdString();
        EXPECT_TRUE(messages.messages().front().text.contains(c.message))
            << messages.messages().front().text.toStdString();
    }
    // None of the cases made the settings folder, the server folder on disk or the credentials
    // file.
    EXPECT_FALSE(QFileInfo::exists(paths.settings));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"Sunucu"_s)));
    EXPECT_FALSE(QFileInfo::exists(data::serverSettingsPath()));
}

// Through the real server: the credentials typed are stored privately before the databases
// are made through the server with them, and the sign-in uses them afterwards.
TEST_F(FirstRunTest, AFolderBehindTheServerIsInstalledWithTheTypedCredentials) {
    DEPO_REQUIRE_SERVER();
    const QString user = qEnvironmentVariable("ISC_USER", u"SYSDBA"_s);
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    ASSERT_FALSE(password.isEmpty());
    // Only what is typed may open the server.
    const QByteArray environmentPassword = qgetenv("ISC_PASSWORD");
    qunsetenv("ISC_PASSWORD");
    const auto restore = qScopeGuard([&] { qputenv("ISC_PASSWORD", environmentPassword); });

    const QString diskFolder = folder.filePath(u"Sunucu/Veri"_s);
    // The same folder is known twice: by its disk path for checking files and by its server form
    // for typing into the set-up.
    const QString serverFolder = test::throughServer(diskFolder);
    app::Startup startup;
    ui::ScopedModalHandler handler([&](QDialog& setup) {
        setup.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        fill(setup, serverFolder, u"Gizli.123"_s, u"Gizli.123"_s);
        test::typeInto(*edit(setup, "sunucuKullanicisi"), user);
        test::typeInto(*edit(setup, "sunucuSifresi"), password);
        press(setup, "kur");
        return setup.result();
    });
    ASSERT_TRUE(startup.ensureInstallation());
    EXPECT_TRUE(messages.messages().empty());

    const data::ServerCredentials stored = data::readServerCredentials();
    EXPECT_EQ(stored.user, user);
    EXPECT_EQ(stored.password, password);
    // The credentials file may be read or written by its owner only, never by group or others.
    EXPECT_FALSE(QFile::permissions(data::serverSettingsPath()) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // The settings keep the folder in the server form that was typed, while the databases are on
    // the disk path behind it.
    EXPECT_EQ(data::readDatabaseFolder(paths.settings), serverFolder);
    EXPECT_TRUE(QFileInfo::exists(QDir(diskFolder).filePath(u"FIRMA.FDB"_s)));
    EXPECT_TRUE(QFileInfo::exists(QDir(diskFolder).filePath(u"Bos_Data/DATA.FDB"_s)));
    const std::optional<data::CompanyEntry> company = data::findCompany(serverFolder, u"DEMO"_s);
    ASSERT_TRUE(company);
    EXPECT_TRUE(QFileInfo::exists(data::companyDatabasePath(diskFolder, company->dataYol)));
}

TEST_F(FirstRunTest, MakesAnInstallationTheSignInCanUse) {
    // Passing a null folder accepts the folder the dialog proposes, which must be the
    // installation's default database folder.
    ASSERT_TRUE(runSetup({}, "kur", u"ilk_kurulum"_s));
    EXPECT_EQ(QDir::fromNativeSeparators(seenFolder), paths.database);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(app::installationState(paths.folder).usable);
    EXPECT_EQ(QDir::cleanPath(data::readDatabaseFolder(paths.settings)), paths.database);
    EXPECT_TRUE(QFileInfo::exists(paths.templateDatabase()));
    EXPECT_TRUE(QFileInfo(paths.labelReports).isDir());

    const std::optional<data::CompanyEntry> company = data::findCompany(paths.database, u"DEMO"_s);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->title, u"Demo Gıda Ticaret Ltd. Şti."_s);
    EXPECT_TRUE(QFileInfo::exists(data::companyDatabasePath(paths.database, company->dataYol)));
    {
        // the shipped label templates of this installation are in its template list
        db::Connection connection;
        connection.setDatabaseName(data::companyDatabasePath(paths.database, company->dataYol));
        connection.open();
        db::Transaction read(connection);
        // The template list of the new company must hold the three templates whose file paths
        // start with the installation's label report folder, written with native separators as
        // stored.
        EXPECT_EQ(db::scalar(read,
                             u"select count(*) from sablon where islem_yeri = 3 and dosya_yolu "
                             u"starting with :yol"_s,
                             {{u"YOL"_s, QDir::toNativeSeparators(paths.labelReports)}})
                      .toInt(),
                  3);
    }
    const User user = readUser(paths.database, u"Yönetici"_s);
    // The password is stored hashed, and the hash checks against the password typed twice in the
    // set-up.
    EXPECT_TRUE(data::isPasswordHash(user.hash));
    EXPECT_TRUE(data::checkPassword(user.hash, u"Gizli.123"_s).ok);
    // All five rights are True, and the null sirket_sec leaves the administrator free to choose
    // any company.
    EXPECT_EQ(user.rights, QStringList(5, u"True"_s));
    EXPECT_TRUE(user.company.isNull());

    // The sign-in, driven as a user does, opens the main window on the new company.
    app::Startup startup;
    ui::ScopedModalHandler handler([&](QDialog& signIn) {
        signIn.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&signIn));
        auto* companyChoice = signIn.findChild<QComboBox*>(u"cxComboBox1"_s);
        auto* name = signIn.findChild<QLineEdit*>(u"cxTextEdit1"_s);
        auto* password = signIn.findChild<QLineEdit*>(u"cxTextEdit2"_s);
        auto* ok = signIn.findChild<QPushButton*>(u"cxButton1"_s);
        if (!companyChoice || !name || !password || !ok) {
            ADD_FAILURE() << "the sign-in lacks its controls";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(companyChoice->findText(u"DEMO"_s), 0);
        companyChoice->setCurrentIndex(0);
        apptest::typeText(name, u"Yönetici"_s);
        apptest::typeText(password, u"Gizli.123"_s);
        QTest::mouseClick(ok, Qt::LeftButton);
        return signIn.result();
    });
    // The installation now exists, so this call shows no dialog and the handler's only dialog is
    // the sign-in.
    ASSERT_TRUE(startup.ensureInstallation()); // nothing to offer any more
    TFrm_Ana_Form* window = startup.signIn();
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Status panels 4 and 5 show the active company and the user.
    EXPECT_EQ(window->statusPanel(4)->text(), u"Aktif Firma: DEMO"_s);
    EXPECT_EQ(window->statusPanel(5)->text(), u"Kullanıcı: Yönetici"_s);
}

TEST_F(FirstRunTest, TheSignInAfterTheSetUpOffersTheNewCompanyAndAdministrator) {
    app::Startup startup;
    bool signInShown = false;
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        // One handler serves both dialogs: the set-up is told apart by its type, and any other
        // dialog is taken for the sign-in.
        if (qobject_cast<app::FirstRunSetup*>(&screen)) {
            fill(screen, {}, u"Gizli.123"_s, u"Gizli.123"_s);
            press(screen, "kur");
            return screen.result();
        }
        signInShown = true;
        auto* companyChoice = screen.findChild<QComboBox*>(u"cxComboBox1"_s);
        auto* name = screen.findChild<QLineEdit*>(u"cxTextEdit1"_s);
        auto* password = screen.findChild<QLineEdit*>(u"cxTextEdit2"_s);
        if (!companyChoice || !name || !password) {
            ADD_FAILURE() << "the sign-in lacks its controls";
            return int(QDialog::Rejected);
        }
        // The window is activated first so that the focus check below means something.
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(companyChoice->currentText(), u"DEMO"_s);
        EXPECT_EQ(name->text(), u"Yönetici"_s);
        EXPECT_EQ(password->text(), QString());
        // Company and user are already filled in from the set-up and the password field has the
        // focus, so Return alone signs in.
        EXPECT_TRUE(password->hasFocus());
        // Typing the password and Enter is all that is left to do.
        apptest::typeText(password, u"Gizli.123"_s);
        QTest::keyClick(password, Qt::Key_Return);
        return screen.result();
    });
    ASSERT_TRUE(startup.ensureInstallation());
    TFrm_Ana_Form* window = startup.signIn();
    EXPECT_TRUE(signInShown);
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->statusPanel(4)->text(), u"Aktif Firma: DEMO"_s);
    EXPECT_EQ(window->statusPanel(5)->text(), u"Kullanıcı: Yönetici"_s);
    // The company made by the set-up is ready for work: two decimals, a default warehouse.
    db::Dataset& settings = startup.company().Tbl_Tanimlar;
    ASSERT_TRUE(settings.isOpen());
    ASSERT_FALSE(settings.isEmpty());
    EXPECT_EQ(settings.value(u"PARA_ONDALIK"_s).toInt(), 2);
    EXPECT_EQ(settings.value(u"MIKTAR_ONDALIK"_s).toInt(), 2);
    EXPECT_FALSE(settings.value(u"DEPO_ID"_s).isNull());
}

TEST_F(FirstRunTest, DecliningMakesNothing) {
    EXPECT_FALSE(runSetup({}, "vazgec"));
    EXPECT_TRUE(messages.messages().empty());
    // Declining leaves neither the settings folder nor the database folder behind.
    EXPECT_FALSE(QFileInfo::exists(paths.settings));
    EXPECT_FALSE(QFileInfo::exists(paths.database));
}

TEST_F(FirstRunTest, DifferentPasswordsAreRefusedAndTheSetUpStaysOpen) {
    app::Startup startup;
    bool stillOpen = false;
    ui::ScopedModalHandler handler([&](QDialog& setup) {
        setup.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        fill(setup, {}, u"bir"_s, u"iki"_s);
        press(setup, "kur");
        // Recorded after kur and before vazgec, to show the refusal kept the dialog open.
        stillOpen = setup.isVisible();
        press(setup, "vazgec");
        return setup.result();
    });
    EXPECT_FALSE(startup.ensureInstallation());
    EXPECT_TRUE(stillOpen);
    // Exactly one warning is shown, with the text checkFirstInstallation gives for different
    // passwords.
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{apptest::warning(u"Şifreler birbirini tutmuyor."_s)}));
    EXPECT_FALSE(QFileInfo::exists(paths.masterDatabase()));
}

TEST_F(FirstRunTest, ADatabaseFolderOfTheUsersChoiceIsNamedInTheSettings) {
    const QString chosen = folder.filePath(u"Veriler/Depo"_s);
    // The chosen folder is typed with native separators, as a user would type it.
    ASSERT_TRUE(runSetup(QDir::toNativeSeparators(chosen), "kur"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(data::readDatabaseFolder(paths.settings))),
              chosen);
    EXPECT_TRUE(QFileInfo::exists(QDir(chosen).filePath(u"FIRMA.FDB"_s)));
    EXPECT_TRUE(QFileInfo::exists(QDir(chosen).filePath(u"Bos_Data/DATA.FDB"_s)));
    // The default database folder is not made when another one is chosen.
    EXPECT_FALSE(QFileInfo::exists(paths.database));
    EXPECT_TRUE(data::findCompany(chosen, u"DEMO"_s));
    EXPECT_TRUE(app::installationState(paths.folder).usable);
}

TEST_F(FirstRunTest, AFolderNamedWithoutItsDatabasesIsCompletedKeepingWhatIsThere) {
    // The settings name a folder that holds the empty company database but no FIRMA.FDB.
    const QString named = folder.filePath(u"Ortak"_s);
    writeDatabaseSetting(named);
    ASSERT_TRUE(QDir().mkpath(QDir(named).filePath(u"Bos_Data"_s)));
    const QString templatePath = QDir(named).filePath(u"Bos_Data/DATA.FDB"_s);
    test::copyOfCompanyDatabase(templatePath);
    // Hashes of the empty company database and of the settings file are taken before the set-up,
    // to prove afterwards that both are kept as they were.
    const QByteArray templateBefore = fileHash(templatePath);
    const QByteArray settingsBefore = fileHash(paths.databaseSettingsFile());

    ASSERT_TRUE(runSetup({}, "kur"));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(seenFolder)), named);
    // The set-up's explanation names FIRMA.FDB, the file the named folder lacks.
    EXPECT_TRUE(explanation.contains(u"FIRMA.FDB"_s));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(fileHash(templatePath), templateBefore);
    EXPECT_EQ(fileHash(paths.databaseSettingsFile()), settingsBefore);
    EXPECT_TRUE(QFileInfo::exists(QDir(named).filePath(u"FIRMA.FDB"_s)));
    EXPECT_TRUE(data::findCompany(named, u"DEMO"_s));
}

TEST_F(FirstRunTest, AnExistingMasterDatabaseIsNeverOverwritten) {
    // Db_Ayar.ini is gone but the databases are still in "Veri".
    ASSERT_TRUE(QDir().mkpath(paths.database));
    test::copyOfMasterDatabase(paths.masterDatabase());
    // The master database's hash is kept to prove it was left untouched after the refusal.
    const QByteArray before = fileHash(paths.masterDatabase());
    app::Startup startup;
    bool stillOpen = false;
    ui::ScopedModalHandler handler([&](QDialog& setup) {
        setup.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        fill(setup, {}, u"pw"_s, u"pw"_s);
        press(setup, "kur");
        stillOpen = setup.isVisible();
        press(setup, "vazgec");
        return setup.result();
    });
    EXPECT_FALSE(startup.ensureInstallation());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(messages.messages().size(), 1u);
    // The refusal is one error message naming FIRMA.FDB, and the set-up stays open.
    EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
    EXPECT_TRUE(messages.messages().front().text.contains(u"FIRMA.FDB"_s));
    EXPECT_EQ(fileHash(paths.masterDatabase()), before);
}

TEST_F(FirstRunTest, LeavingTheSignInEndsTheRunQuietly) {
    // The installation is made directly, so run goes straight to the sign-in without any set-up
    // dialog.
    app::createFirstInstallation(paths.folder,
                                 {paths.database, u"DEMO"_s, {}, u"admin"_s, u"pw"_s});
    app::Startup startup;
    QStringList shown;
    ui::ScopedModalHandler handler([&](QDialog& screen) {
        shown.append(QString::fromLatin1(screen.metaObject()->className()));
        return int(QDialog::Rejected);
    });
    // Rejecting the sign-in ends run with code 0, with no main window and no message, and the
    // sign-in TFrm_Giris is the only dialog shown.
    EXPECT_EQ(startup.run(*qApp), 0);
    EXPECT_EQ(shown, QStringList{u"TFrm_Giris"_s});
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
