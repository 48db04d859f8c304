/*
 * Tests the sign-in screen TFrm_Giris against a real installation. SetUp adds ZETA and then AKME
 * with different decimals; ali may use every company and ayşe only ZETA. openScreen builds the
 * screen on fresh master and company modules with a callback for the main window, which counts its
 * calls and can throw. Tests type, click or press keys, then check the captured messages, the
 * dialog result, the master rows, the company connection and the Acilis.ini the screen writes.
 * Restart tests build a second screen on new modules to read back what was remembered, and
 * UrlCatcher captures the contact links.
 */
#include "signin/tfrm_giris.h"

#include "data/messages.h"
#include "data/password_hash.h"
#include "data/recording_message_sink.h"
#include "data/secret_box.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "sign_in_installation.h"
#include "support/screen_driver.h"
#include "support/text.h"
#include "ui/contact_info.h"
#include "ui/message_box_sink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::q;

// The whole Message expected for a refused attempt: title "Uyarı", the given text, an error icon
// and an Ok button.
data::Message warning(const char* text) {
    return {q("Uyarı"), q(text), data::MessageIcon::Error, data::MessageButtons::Ok};
}

// Receives what QDesktopServices::openUrl() would hand to the browser or the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Makes this object the handler for https, http and mailto, so QDesktopServices::openUrl calls
    // open() with the URL instead of starting a program. It must exist before a link is clicked.
    // The destructor removes all three handlers so later tests get the system handlers back.
    UrlCatcher() {
        for (const QString& scheme : {q("https"), q("http"), q("mailto")})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override {
        for (const QString& scheme : {q("https"), q("http"), q("mailto")})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    // Named by the string "open" in setUrlHandler, so it must stay a slot taking a QUrl or it will
    // not be found.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class GirisTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ZETA is added before AKME so the list test can show that companies come in database
        // order, not sorted.
        zeta = install.addCompany(q("ZETA"), q("ZETA_VERI"), 4, 3);
        akme = install.addCompany(q("AKME"), q("AKME_VERI"), 2, 0);
        install.addUser(q("ali"), data::hashPassword(q("gizli")));
        // May work in ZETA only.
        install.addUser(q("ayşe"), data::hashPassword(q("şifre")), zeta);
    }

    std::unique_ptr<TFrm_Giris> openScreen() {
        // Stands for opening the main window. Each call adds to mainWindowsOpened, and when
        // failMainWindow is set it throws db::Error, which the screen must show as a message.
        auto screen = std::make_unique<TFrm_Giris>(master, company, [this] {
            ++mainWindowsOpened;
            if (failMainWindow)
                throw db::Error(q("Ana pencere açılamadı."));
        });
        test::showActive(*screen);
        return screen;
    }

    static QComboBox& companyChoice(QWidget& w) {
        return *w.findChild<QComboBox*>(q("cxComboBox1"));
    }
    static QLineEdit& userName(QWidget& w) { return *w.findChild<QLineEdit*>(q("cxTextEdit1")); }
    static QLineEdit& password(QWidget& w) { return *w.findChild<QLineEdit*>(q("cxTextEdit2")); }
    static QCheckBox& remember(QWidget& w) { return *w.findChild<QCheckBox*>(q("cb1")); }
    static QPushButton& okButton(QWidget& w) { return *w.findChild<QPushButton*>(q("cxButton1")); }
    static QPushButton& cancelButton(QWidget& w) {
        return *w.findChild<QPushButton*>(q("cxButton2"));
    }

    // Types the three fields and presses "Tamam" with the mouse.
    void attempt(TFrm_Giris& screen, const QString& code, const QString& user,
                 const QString& typedPassword) {
        test::typeInto(companyChoice(screen), code);
        test::typeInto(userName(screen), user);
        test::typeInto(password(screen), typedPassword);
        QTest::mouseClick(&okButton(screen), Qt::LeftButton);
    }

    // A screen that has decided nothing: still visible, result still the QDialog default Rejected,
    // the company connection closed and the main-window callback never called.
    void expectStillSigningIn(const TFrm_Giris& screen) const {
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.result(), QDialog::Rejected); // nothing decided yet
        EXPECT_FALSE(company.IBDatabase.isOpen());
        EXPECT_EQ(mainWindowsOpened, 0);
    }

    test::SignInInstallation install;
    data::RecordingMessageSink messages;
    data::ScopedMessageSink messageSink{messages};
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
    qint64 zeta = 0;
    qint64 akme = 0;
    // Stays 0 until a sign-in succeeds and is then expected to be exactly 1.
    int mainWindowsOpened = 0;
    bool failMainWindow = false;
};

TEST_F(GirisTest, ShowsTheScreenAsItIsKnown) {
    auto screen = openScreen();
    EXPECT_EQ(screen->windowTitle(), q("Depo Stok - Vizo Ruva Zaziviz 1.0.4"));
    EXPECT_EQ(okButton(*screen).text(), q("&Tamam"));
    EXPECT_EQ(cancelButton(*screen).text(), q("İ&ptal"));
    EXPECT_EQ(remember(*screen).text(), q("Kullanıcı Bilgilerini Anımsa "));
    EXPECT_EQ(password(*screen).echoMode(), QLineEdit::Password);
    QStringList labels;
    for (const QLabel* label : screen->findChildren<QLabel*>())
        labels.append(label->text());
    // Checked with contains, so label order does not matter. The contact lines come from ui, so
    // the test follows them when they change.
    for (const QString& expected :
         {q("Firma Kodu :"), q("Kullanıcı Adı:"), q("Şifre           :"), q("DEPO STOK"),
          ui::contactWebAddress(), ui::contactMailAddress()})
        EXPECT_TRUE(labels.contains(expected)) << expected.toStdString();
    for (const QString& phone : ui::contactPhoneLines())
        EXPECT_TRUE(labels.contains(phone)) << phone.toStdString();

    // Fixed size, no close box.
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    // Both the close-button and system-menu hints must be off.
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowSystemMenuHint);
    test::saveScreenshot(*screen, q("TFrm_Giris"));
}

TEST_F(GirisTest, ListsTheCompaniesInDatabaseOrderWithEmptyFieldsAndFocusOnTheCompany) {
    auto screen = openScreen();
    QComboBox& choice = companyChoice(*screen);
    ASSERT_EQ(choice.count(), 2);
    EXPECT_EQ(choice.itemText(0), q("ZETA"));
    EXPECT_EQ(choice.itemText(1), q("AKME"));
    // No Acilis.ini exists yet, so nothing is filled in and no company is preselected.
    EXPECT_EQ(choice.currentText(), QString());
    EXPECT_TRUE(userName(*screen).text().isEmpty());
    EXPECT_TRUE(password(*screen).text().isEmpty());
    EXPECT_FALSE(remember(*screen).isChecked());
    EXPECT_EQ(test::focusedControl(), &choice);
    // The master database is already open when the screen shows, before any attempt.
    EXPECT_TRUE(master.IBDatabase.isOpen());
    EXPECT_TRUE(messages.messages().empty());
}

// Checks run in this order: company code, then user name, then the right to the company, then the
// password. Each step's refusal is tested while the later fields are wrong or right as needed.
TEST_F(GirisTest, FailedAttemptsTellWhatWasWrongInTheOrderTheyAreChecked) {
    auto screen = openScreen();

    // A code in the wrong letter case names no company: nothing at all happens.
    attempt(*screen, q("akme"), q("ali"), q("gizli"));
    EXPECT_TRUE(messages.messages().empty());
    expectStillSigningIn(*screen);

    // "Ali" does not match "ali", so user names are compared with letter case. Focus returns to
    // the user name field.
    attempt(*screen, q("AKME"), q("Ali"), q("gizli"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().back(), warning("Yanlış Kullanıcı Adı"));
    EXPECT_EQ(test::focusedControl(), &userName(*screen));

    // The company is refused before the password is looked at, wrong as it is.
    attempt(*screen, q("AKME"), q("ayşe"), q("yanlış"));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().back(), warning("Şirket Yetkiniz Yok !"));

    // "Gizli" is refused: the password check keeps letter case. Focus goes to the password field.
    attempt(*screen, q("AKME"), q("ali"), q("Gizli"));
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages().back(), warning("Yanlış Şifre"));
    EXPECT_EQ(test::focusedControl(), &password(*screen));
    expectStillSigningIn(*screen);

    // The right input adds no message, hides the screen, calls the main window once and leaves the
    // lists and the company connection on AKME.
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    EXPECT_EQ(messages.messages().size(), 3u);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(mainWindowsOpened, 1);
    EXPECT_EQ(master.Tbl_Firmalar.value(q("ID")).toLongLong(), akme);
    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("ali"));
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_TRUE(company.IBDatabase.databaseName().endsWith(q("AKME_VERI.FDB")));
}

// One input that must be ignored without a message. name is used both in failure output and as the
// test's suffix.
struct SilentCase {
    const char* name;
    const char* code;
    const char* user;
    const char* password;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class GirisSilentTest : public GirisTest, public ::testing::WithParamInterface<SilentCase> {};

// Each case must show no message, decide nothing and write no Acilis.ini.
TEST_P(GirisSilentTest, NothingHappens) {
    const SilentCase& c = GetParam();
    auto screen = openScreen();
    attempt(*screen, q(c.code), q(c.user), q(c.password));
    EXPECT_TRUE(messages.messages().empty());
    expectStillSigningIn(*screen);
    EXPECT_TRUE(install.acilisText().isEmpty());
}

// The empty first argument leaves the instantiation without a prefix. The lambda names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    , GirisSilentTest,
    ::testing::Values(SilentCase{"LowerCaseCode", "akme", "ali", "gizli"},
                      SilentCase{"CodeWithABlank", "AKME ", "ali", "gizli"},
                      SilentCase{"UnknownCode", "YOK", "ali", "gizli"},
                      SilentCase{"EmptyCode", "", "ali", "gizli"},
                      // An unknown user with an empty password is not even looked up.
                      SilentCase{"EmptyPassword", "AKME", "kimse", ""},
                      SilentCase{"EmptyUser", "AKME", "", "gizli"}),
    [](const auto& info) { return std::string(info.param.name); });

// Letters outside ASCII in the user name and password check that Acilis.ini keeps them. The user
// and company are stored in clear text, the password is not, and openRememberedPassword gives
// "şifre" back.
TEST_F(GirisTest, RememberOnKeepsTheSignInSealed) {
    auto screen = openScreen();
    QTest::mouseClick(&remember(*screen), Qt::LeftButton);
    ASSERT_TRUE(remember(*screen).isChecked());
    attempt(*screen, q("ZETA"), q("ayşe"), q("şifre"));
    ASSERT_EQ(screen->result(), QDialog::Accepted);

    const QString text = QString::fromUtf8(install.acilisText());
    EXPECT_TRUE(text.startsWith(q("[ACILIS]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(q("ANIMSA=True\n")));
    EXPECT_TRUE(text.contains(q("FIRMA=ZETA\n")));
    EXPECT_TRUE(text.contains(q("KULLANICI=ayşe\n")));
    EXPECT_FALSE(text.contains(q("şifre")));
    const data::RememberedSignIn stored = data::readAcilis(install.settingsFolder());
    EXPECT_FALSE(stored.sifre.isEmpty());
    EXPECT_EQ(data::openRememberedPassword(stored.sifre), q("şifre"));
}

TEST_F(GirisTest, RememberOffKeepsTheKeysButEmpty) {
    // What an earlier sign-in remembered is wiped.
    ASSERT_TRUE(
        data::rememberSignIn(install.settingsFolder(), true, q("ZETA"), q("ayşe"), q("şifre")));
    auto screen = openScreen();
    ASSERT_TRUE(remember(*screen).isChecked());
    QTest::mouseClick(&remember(*screen), Qt::LeftButton);
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    ASSERT_EQ(screen->result(), QDialog::Accepted);
    // The exact text: all four keys stay, with ANIMSA=False and the other three emptied.
    EXPECT_EQ(QString::fromUtf8(install.acilisText()),
              q("[ACILIS]\nANIMSA=False\nFIRMA=\nKULLANICI=\nSIFRE=\n"));
}

TEST_F(GirisTest, AfterARememberedSignInARestartSignsInWithOneEnter) {
    {
        // The first screen lives only in this block and is destroyed before the next one is built.
        auto first = openScreen();
        QTest::mouseClick(&remember(*first), Qt::LeftButton);
        attempt(*first, q("AKME"), q("ali"), q("gizli"));
        ASSERT_EQ(first->result(), QDialog::Accepted);
    }
    // The next start: modules of its own, as a new run of the program has.
    TFrm_DataModule_Firma nextMaster;
    TFrm_DataModule nextCompany;
    int opened = 0;
    // The callback counts into the local opened, since this screen is not made by openScreen.
    TFrm_Giris next(nextMaster, nextCompany, [&] { ++opened; });
    test::showActive(next);
    EXPECT_EQ(companyChoice(next).currentText(), q("AKME"));
    EXPECT_EQ(userName(next).text(), q("ali"));
    EXPECT_EQ(password(next).text(), q("gizli"));
    EXPECT_TRUE(remember(next).isChecked());
    // With all three fields filled from Acilis.ini, focus starts on cxButton1, so a single Return
    // signs in.
    EXPECT_EQ(test::focusedControl(), &okButton(next));

    test::press(Qt::Key_Return);
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(nextMaster.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("ali"));
}

TEST_F(GirisTest, AfterASignInWithoutRememberingTheNextStartIsEmpty) {
    {
        auto first = openScreen();
        attempt(*first, q("AKME"), q("ali"), q("gizli"));
        ASSERT_EQ(first->result(), QDialog::Accepted);
    }
    TFrm_DataModule_Firma nextMaster;
    TFrm_DataModule nextCompany;
    TFrm_Giris next(nextMaster, nextCompany, [] {});
    test::showActive(next);
    // Without remembering, the next start fills nothing and focus goes to the company choice.
    EXPECT_TRUE(companyChoice(next).currentText().isEmpty());
    EXPECT_TRUE(userName(next).text().isEmpty());
    EXPECT_TRUE(password(next).text().isEmpty());
    EXPECT_FALSE(remember(next).isChecked());
    EXPECT_EQ(test::focusedControl(), &companyChoice(next));
}

TEST_F(GirisTest, ARememberedPasswordThatDoesNotOpenLeavesThePasswordEmpty) {
    // SIFRE holds a value that openRememberedPassword does not accept. The user name is still
    // filled, but the password is left empty.
    data::RememberedSignIn edited{q("True"), q("AKME"), q("ali"), q("elle-yazılmış!")};
    ASSERT_TRUE(data::writeAcilis(install.settingsFolder(), edited));
    auto screen = openScreen();
    EXPECT_EQ(userName(*screen).text(), q("ali"));
    EXPECT_TRUE(password(*screen).text().isEmpty());
    // Enter on "Tamam" with an empty password does nothing.
    test::press(Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty());
    expectStillSigningIn(*screen);
}

// Return and keypad Enter on the company or user field move on. Up and Down move between fields.
// Return on the password field signs in.
TEST_F(GirisTest, EnterAndArrowsMoveBetweenTheFieldsAndEnterSignsIn) {
    auto screen = openScreen();
    ASSERT_EQ(test::focusedControl(), &companyChoice(*screen));
    test::typeText(QApplication::focusWidget(), q("AKME"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(test::focusedControl(), &userName(*screen));
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focusedControl(), &companyChoice(*screen));
    test::press(Qt::Key_Enter); // the keypad's Enter does the same
    EXPECT_EQ(test::focusedControl(), &userName(*screen));
    test::typeText(QApplication::focusWidget(), q("ali"));
    test::press(Qt::Key_Down);
    EXPECT_EQ(test::focusedControl(), &password(*screen));
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focusedControl(), &userName(*screen));
    test::press(Qt::Key_Return);
    EXPECT_EQ(test::focusedControl(), &password(*screen));
    test::typeText(QApplication::focusWidget(), q("gizli"));
    // Nothing was ever added to the company list by Enter.
    EXPECT_EQ(companyChoice(*screen).count(), 2);
    EXPECT_EQ(mainWindowsOpened, 0);
    test::press(Qt::Key_Return);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(mainWindowsOpened, 1);
}

// Return on the remember box neither signs in nor closes the screen, though all three fields are
// right.
TEST_F(GirisTest, EscTheCloseRequestAndEnterOnTheRememberBoxDoNotCloseTheScreen) {
    auto screen = openScreen();
    test::typeInto(companyChoice(*screen), q("AKME"));
    test::typeInto(userName(*screen), q("ali"));
    test::typeInto(password(*screen), q("gizli"));
    test::press(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
    remember(*screen).setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_Return);
    expectStillSigningIn(*screen);
}

// Cancel after typing only a code: Rejected, no main window, no company connection and no
// Acilis.ini.
TEST_F(GirisTest, CancelClosesWithoutSigningIn) {
    auto screen = openScreen();
    test::typeInto(companyChoice(*screen), q("AKME"));
    QTest::mouseClick(&cancelButton(*screen), Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(mainWindowsOpened, 0);
    EXPECT_FALSE(company.IBDatabase.isOpen());
    EXPECT_TRUE(install.acilisText().isEmpty());
}

// eski's SIFRE holds plain text. A wrong-case try is refused and leaves it as it was. The right
// one signs in and replaces it with a hash that checks out and needs no further upgrade. The
// master row shows the same value.
TEST_F(GirisTest, APlainPasswordFromBeforeHashingSignsInOnceAndIsThenStoredHashed) {
    install.addUser(q("eski"), q("düz-metin"));
    auto screen = openScreen();
    attempt(*screen, q("AKME"), q("eski"), q("Düz-metin"));
    EXPECT_EQ(messages.messages().back(), warning("Yanlış Şifre"));
    EXPECT_EQ(install.storedPassword(q("eski")), q("düz-metin"));

    attempt(*screen, q("AKME"), q("eski"), q("düz-metin"));
    ASSERT_EQ(screen->result(), QDialog::Accepted);
    const QString stored = install.storedPassword(q("eski")); // committed: seen from outside
    EXPECT_TRUE(data::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(data::checkPassword(stored, q("düz-metin")).ok);
    EXPECT_FALSE(data::checkPassword(stored, q("düz-metin")).needsUpgrade);
    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("SIFRE")), stored);
}

// A second connection updates eski's row in a transaction left open, so that row cannot be
// rewritten now. The sign-in must still succeed with no message and leave the user list in Browse.
// After the rollback the plain value is still stored.
TEST_F(GirisTest, APlainPasswordThatCannotBeReplacedNowStillSignsIn) {
    install.addUser(q("eski"), q("düz-metin"));
    // Another copy of the program holds the user's row, changed but not yet saved.
    db::Connection other;
    // FIRMA.FDB in the database folder is the master database that addUser writes to.
    other.setDatabaseName(install.databaseFolder() + q("/FIRMA.FDB"));
    other.open();
    db::Transaction pending(other);
    db::execute(pending, q("update KULLANICI set EKLE = 'False' where KULLANICI_ADI = 'eski'"));

    auto screen = openScreen();
    attempt(*screen, q("AKME"), q("eski"), q("düz-metin"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(master.Tbl_Kullanicilar.state(), db::Dataset::State::Browse);
    pending.rollback();
    // Replaced at a later sign-in instead.
    EXPECT_EQ(install.storedPassword(q("eski")), q("düz-metin"));
}

TEST_F(GirisTest, AMasterDatabaseThatCannotBeOpenedLeavesTheCompanyChoiceEmpty) {
    // Db_Ayar.ini is pointed at a folder that does not exist, so opening the master database fails
    // as the screen opens.
    install.pointDatabaseFolderTo(install.folder() + q("/YokKlasor"));
    auto screen = openScreen();
    ASSERT_EQ(messages.messages().size(), 1u);
    const data::Message& shown = messages.messages().front();
    EXPECT_EQ(shown.title, ui::applicationTitle());
    EXPECT_EQ(shown.icon, data::MessageIcon::Error);
    EXPECT_FALSE(shown.text.isEmpty());
    EXPECT_EQ(companyChoice(*screen).count(), 0);
    EXPECT_FALSE(master.IBDatabase.isOpen());
    EXPECT_TRUE(screen->isVisible());

    // With no company listed, an attempt does nothing and the screen stays open.
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(mainWindowsOpened, 0);
}

TEST_F(GirisTest, AfterTheDatabaseInUseMessageTamamTriesTheConnectionAgain) {
    // Another copy holds the master database through its own embedded engine.
    QProcess other;
    // The loop reads output until the marker from the select appears or a 10-second wait for more
    // output fails. The screen then opens while the other process still holds FIRMA.FDB.
    other.start(q("isql-fb"), {q("-q")});
    ASSERT_TRUE(other.waitForStarted());
    other.write(q("connect '%1/FIRMA.FDB' user 'SYSDBA';\nselect 'hazir' from rdb$database;\n")
                    .arg(install.databaseFolder())
                    .toUtf8());
    while (!other.readAllStandardOutput().contains("hazir") && other.waitForReadyRead(10000)) {
    }
    auto screen = openScreen();
    ASSERT_EQ(messages.messages().size(), 1u);
    // The in-use message names another copy of the program, and the company list stays empty.
    EXPECT_TRUE(messages.messages().front().text.contains(q("başka bir kopyası")));
    EXPECT_EQ(companyChoice(*screen).count(), 0);

    // Closing the write channel ends the other process's session. The next "Tamam" reconnects,
    // fills both companies and signs in with no new message.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(companyChoice(*screen).count(), 2);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(mainWindowsOpened, 1);
}

TEST_F(GirisTest, ACompanyDataFileThatCannotBeOpenedShowsTheErrorAndOpensNothing) {
    // withDataFile false: KAYIP is listed but has no data file.
    install.addCompany(q("KAYIP"), q("KAYIP_VERI"), std::nullopt, std::nullopt, false);
    auto screen = openScreen();
    attempt(*screen, q("KAYIP"), q("ali"), q("gizli"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().title, ui::applicationTitle());
    EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
    expectStillSigningIn(*screen);
    EXPECT_TRUE(install.acilisText().isEmpty());

    // Another company still works from the same screen.
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    EXPECT_EQ(screen->result(), QDialog::Accepted);
}

// The main window's failure is shown with its own text and an error icon. The screen stays open
// and nothing is remembered, so Acilis.ini is written only after the main window opens.
TEST_F(GirisTest, AMainWindowThatFailsToOpenKeepsTheScreenOpen) {
    failMainWindow = true;
    auto screen = openScreen();
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().text, q("Ana pencere açılamadı."));
    EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_NE(screen->result(), QDialog::Accepted);
    EXPECT_TRUE(install.acilisText().isEmpty());
}

// The subject is compared fully decoded. The body key must be present even though empty. The
// encoded comparison pins the exact bytes handed to the mail program.
TEST(GirisContactLinks, TheMailLinkAddressesTheContactWithTheProgramsSubjectAndNoBody) {
    const QUrl url = TFrm_Giris::contactMailUrl();
    EXPECT_EQ(url.scheme(), q("mailto"));
    EXPECT_EQ(url.path(), ui::contactMailAddress());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(q("subject"), QUrl::FullyDecoded),
              q("Vizo Ruva Zaziviz Programı 1.0.4"));
    EXPECT_TRUE(query.hasQueryItem(q("body")));
    EXPECT_TRUE(query.queryItemValue(q("body")).isEmpty());
    // What the mail program receives: blanks and the Turkish letter percent-encoded.
    EXPECT_EQ(url.toEncoded().toStdString(),
              "mailto:destek@depostok.example"
              "?subject=Vizo%20Ruva%20Zaziviz%20Program%C4%B1%201.0.4&body=");
    EXPECT_EQ(TFrm_Giris::webAddressUrl(), QUrl(ui::contactWebAddress()));
}

TEST_F(GirisTest, ClickingTheContactLinksOpensTheWebAddressAndANewMail) {
    // Created before the screen so both clicks reach open(). The URLs must arrive in click order
    // and the screen must stay open.
    UrlCatcher catcher;
    auto screen = openScreen();
    auto* web = screen->findChild<QLabel*>(q("webAddressLabel"));
    auto* mail = screen->findChild<QLabel*>(q("mailAddressLabel"));
    ASSERT_TRUE(web && mail);
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], TFrm_Giris::webAddressUrl());
    EXPECT_EQ(catcher.opened[1], TFrm_Giris::contactMailUrl());
    EXPECT_TRUE(screen->isVisible());
}

#include "tfrm_giris_test.moc"
