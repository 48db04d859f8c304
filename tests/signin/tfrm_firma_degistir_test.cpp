/*
 * Tests the company-switch screen TFrm_Firma_Degistir against a real installation. SetUp adds two
 * companies, AKME and ZETA, with different decimals and two users: ali may work in every company,
 * veli only in ZETA. It then puts the master lists on AKME and ali and opens AKME's data file with
 * its formats, so each test starts from a signed-in program. Each test drives the screen with
 * typing, clicks or keys over the same two modules. It then reads the outcome from the master
 * rows, the company connection and its formats, the dialog result and the messages captured by the
 * sink that messageSink puts in place.
 */
#include "signin/tfrm_firma_degistir.h"

#include "data/messages.h"
#include "data/password_hash.h"
#include "data/recording_message_sink.h"
#include "data/settings_files.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/decimal.h"
#include "sign_in_installation.h"
#include "support/screen_driver.h"
#include "support/text.h"
#include "ui/message_box_sink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::q;

// Builds the whole Message expected for a refused attempt: title "Uyarı", the given text, an error
// icon and only an Ok button. Comparing whole Messages means a change of icon or buttons fails
// too.
data::Message warning(const char* text) {
    return {q("Uyarı"), q(text), data::MessageIcon::Error, data::MessageButtons::Ok};
}

} // namespace

// The program after ali signed in to AKME: the master lists on AKME and ali, the company
// connection on AKME's data file with its formats applied.
class FirmaDegistirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // AKME gets 2 money and 1 quantity decimals, ZETA 4 and 3. A test can therefore tell which
        // company's settings row was applied last.
        akme = install.addCompany(q("AKME"), q("AKME_VERI"), 2, 1);
        zeta = install.addCompany(q("ZETA"), q("ZETA_VERI"), 4, 3);
        ali = install.addUser(q("ali"), data::hashPassword(q("gizli")));
        // veli is limited to zeta, so veli with "AKME" must be refused with "Şirket Yetkiniz Yok
        // !" while veli with "ZETA" is let through.
        veli = install.addUser(q("veli"), data::hashPassword(q("parola")), zeta);

        // The database folder is read through data::readDatabaseFolder from the installation's
        // settings folder, the same Db_Ayar.ini the screen's modules depend on.
        const QString folder = data::readDatabaseFolder(install.settingsFolder());
        master.openMaster(folder);
        master.Tbl_Firmalar.open();
        master.Tbl_Kullanicilar.open();
        // ASSERT stops SetUp when a row is not found, so no test runs with the lists on some other
        // row.
        ASSERT_TRUE(master.Tbl_Firmalar.locate(q("FIRMA_KODU"), q("AKME")));
        ASSERT_TRUE(master.Tbl_Kullanicilar.locate(q("KULLANICI_ADI"), q("ali")));
        company.openCompany(folder, q("AKME_VERI"));
        // Applies AKME's formats. The check for 2 decimals pins the starting value that later
        // tests expect to see again after a cancel or a reswitch.
        company.openSettingsAndApplyFormats();
        ASSERT_EQ(company.para_ondalik_format.decimals(), 2);
    }

    // Built on the fixture's own master and company modules, so whatever the screen does to them
    // is seen afterwards by activeCompany(), signedInUser() and company. showActive makes it the
    // active window so key presses reach it.
    std::unique_ptr<TFrm_Firma_Degistir> openScreen() {
        auto screen = std::make_unique<TFrm_Firma_Degistir>(master, company);
        test::showActive(*screen);
        return screen;
    }

    // Controls are found by object name and dereferenced at once. A renamed control gives a null
    // dereference here, not a clean test failure.
    static QComboBox& companyChoice(QWidget& w) {
        return *w.findChild<QComboBox*>(q("cxComboBox1"));
    }
    static QLineEdit& userName(QWidget& w) { return *w.findChild<QLineEdit*>(q("cxTextEdit1")); }
    static QLineEdit& password(QWidget& w) { return *w.findChild<QLineEdit*>(q("cxTextEdit2")); }
    static QPushButton& okButton(QWidget& w) { return *w.findChild<QPushButton*>(q("cxButton1")); }
    static QPushButton& cancelButton(QWidget& w) {
        return *w.findChild<QPushButton*>(q("cxButton2"));
    }

    // One attempt as a user makes it: the company code, the user name and the password are typed,
    // then cxButton1 is clicked with the mouse.
    void attempt(TFrm_Firma_Degistir& screen, const QString& code, const QString& user,
                 const QString& typedPassword) {
        test::typeInto(companyChoice(screen), code);
        test::typeInto(userName(screen), user);
        test::typeInto(password(screen), typedPassword);
        QTest::mouseClick(&okButton(screen), Qt::LeftButton);
    }

    // Read from the current master rows, so these report where the screen left the lists, whether
    // or not the switch was accepted.
    qint64 activeCompany() const { return master.Tbl_Firmalar.value(q("ID")).toLongLong(); }
    qint64 signedInUser() const { return master.Tbl_Kullanicilar.value(q("ID")).toLongLong(); }

    // Members are built in declaration order and destroyed in reverse. The installation exists
    // before the modules open its files and outlives them, and the message sink is in place before
    // any screen is opened.
    test::SignInInstallation install;
    data::RecordingMessageSink messages;
    data::ScopedMessageSink messageSink{messages};
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
    qint64 akme = 0;
    qint64 zeta = 0;
    qint64 ali = 0;
    qint64 veli = 0;
};

// Opening the screen must not move the master lists: activeCompany and signedInUser still give
// AKME and ali. A fixed size shows as minimumSize equal to maximumSize.
TEST_F(FirmaDegistirTest, ShowsEmptyFieldsAndTheCompaniesWithoutMovingTheActiveOne) {
    auto screen = openScreen();
    EXPECT_EQ(screen->windowTitle(), q("Firma Değiştir"));
    auto* group = screen->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), q(" Kullanıcı Girişi "));
    QStringList labels;
    for (const QLabel* label : group->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_EQ(labels,
              (QStringList{q("Firma Kodu :"), q("Kullanıcı Adı :"), q("Şifre           :")}));
    EXPECT_EQ(okButton(*screen).text(), q("&Tamam"));
    EXPECT_EQ(cancelButton(*screen).text(), q("İ&ptal"));
    EXPECT_EQ(password(*screen).echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);

    QComboBox& choice = companyChoice(*screen);
    // The two entries come in the order the companies were added. The current text starts empty,
    // so no company is preselected, not even the active one.
    ASSERT_EQ(choice.count(), 2);
    EXPECT_EQ(choice.itemText(0), q("AKME"));
    EXPECT_EQ(choice.itemText(1), q("ZETA"));
    EXPECT_TRUE(choice.currentText().isEmpty());
    EXPECT_TRUE(userName(*screen).text().isEmpty());
    EXPECT_TRUE(password(*screen).text().isEmpty());
    EXPECT_EQ(test::focusedControl(), &choice);
    EXPECT_EQ(activeCompany(), akme);
    EXPECT_EQ(signedInUser(), ali);
    test::saveScreenshot(*screen, q("TFrm_Firma_Degistir"));
}

TEST_F(FirmaDegistirTest, SwitchingToAnotherCompanyAndUserOpensItsFileWithItsFormats) {
    // Read before the screen opens, so the last check shows the switch wrote nothing to the
    // remembered sign-in.
    const QString acilisBefore = data::readAcilis(install.settingsFolder()).animsa;
    auto screen = openScreen();
    attempt(*screen, q("ZETA"), q("veli"), q("parola"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_FALSE(screen->isVisible());

    EXPECT_EQ(activeCompany(), zeta);
    EXPECT_EQ(signedInUser(), veli);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    // The file name is the company's dataYol plus ".FDB", as addCompany writes it.
    EXPECT_TRUE(company.IBDatabase.databaseName().endsWith(q("ZETA_VERI.FDB")));
    EXPECT_TRUE(company.Tbl_Tanimlar.isOpen());
    EXPECT_EQ(company.para_ondalik_format.decimals(), 4);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 3);
    // Decimal(12345, 1) is 1234.5. With ZETA's 4 money decimals it becomes "1.234,5000 ": a dot
    // between thousands, a comma before the decimals and a trailing blank.
    EXPECT_EQ(company.para_ondalik_format.format(QVariant::fromValue(db::Decimal(12345, 1))),
              q("1.234,5000 "));
    // Nothing is remembered by a switch.
    EXPECT_EQ(data::readAcilis(install.settingsFolder()).animsa, acilisBefore);
}

TEST_F(FirmaDegistirTest, SwitchingToTheSameCompanyReopensItAndReappliesItsFormats) {
    // Six decimals are set by hand so the test can see that switching to the same company
    // reapplies AKME's own 2 instead of leaving the formats alone.
    company.para_ondalik_format.setDecimals(6);
    auto screen = openScreen();
    attempt(*screen, q("AKME"), q("ali"), q("gizli"));
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(activeCompany(), akme);
    EXPECT_EQ(signedInUser(), ali);
    EXPECT_EQ(company.para_ondalik_format.decimals(), 2);
    EXPECT_EQ(company.miktar_ondalik_format.decimals(), 1);
}

TEST_F(FirmaDegistirTest, FailedAttemptsThenCancelPutTheActiveCompanyAndUserBack) {
    auto screen = openScreen();
    // Each attempt moves the lists: to ZETA and veli, then to ZETA and ali.
    attempt(*screen, q("ZETA"), q("veli"), q("yanlış"));
    // veli with the right password in AKME, a company veli may not use.
    attempt(*screen, q("AKME"), q("veli"), q("parola"));
    attempt(*screen, q("ZETA"), q("yok"), q("parola"));
    // One message per attempt, in attempt order: wrong password, no right to the company, unknown
    // user name.
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages()[0], warning("Yanlış Şifre"));
    EXPECT_EQ(messages.messages()[1], warning("Şirket Yetkiniz Yok !"));
    EXPECT_EQ(messages.messages()[2], warning("Yanlış Kullanıcı Adı"));
    EXPECT_TRUE(screen->isVisible());
    // After three failures the company list is still on ZETA from the last attempt. Only the
    // cancel below puts it back.
    EXPECT_EQ(activeCompany(), zeta);

    QTest::mouseClick(&cancelButton(*screen), Qt::LeftButton);
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_FALSE(screen->isVisible());
    // Cancel restores both rows as they were when the screen opened. The KULLANICI_ADI check shows
    // the user list really sits on ali's row.
    EXPECT_EQ(activeCompany(), akme);
    EXPECT_EQ(signedInUser(), ali);
    EXPECT_EQ(master.Tbl_Kullanicilar.text(q("KULLANICI_ADI")), q("ali"));
    // The company connection was never touched.
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_TRUE(company.IBDatabase.databaseName().endsWith(q("AKME_VERI.FDB")));
    EXPECT_EQ(company.para_ondalik_format.decimals(), 2);
}

TEST_F(FirmaDegistirTest, ADataFileThatCannotBeOpenedShowsTheErrorAndKeepsTheScreenOpen) {
    // withDataFile false: KAYIP is listed but has no data file, so opening it fails.
    install.addCompany(q("KAYIP"), q("KAYIP_VERI"), std::nullopt, std::nullopt, false);
    auto screen = openScreen();
    // The missing file does not keep KAYIP out of the choice: three entries.
    ASSERT_EQ(companyChoice(*screen).count(), 3);
    attempt(*screen, q("KAYIP"), q("ali"), q("gizli"));
    ASSERT_EQ(messages.messages().size(), 1u);
    // An open failure carries the application's title, not "Uyarı", which tells it apart from a
    // refused sign-in.
    EXPECT_EQ(messages.messages().front().title, ui::applicationTitle());
    EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_NE(screen->result(), QDialog::Accepted);
    // AKME's connection is already closed when KAYIP's file fails to open, so no company is left
    // open.
    EXPECT_FALSE(company.IBDatabase.isOpen());

    // "İptal" puts the rows back but leaves the connection closed.
    QTest::mouseClick(&cancelButton(*screen), Qt::LeftButton);
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(activeCompany(), akme);
    EXPECT_EQ(signedInUser(), ali);
    EXPECT_FALSE(company.IBDatabase.isOpen());
}

TEST_F(FirmaDegistirTest, AfterAFailedOpenAnotherCompanyCanStillBeChosen) {
    install.addCompany(q("KAYIP"), q("KAYIP_VERI"), std::nullopt, std::nullopt, false);
    auto screen = openScreen();
    attempt(*screen, q("KAYIP"), q("ali"), q("gizli"));
    ASSERT_FALSE(company.IBDatabase.isOpen());
    // ali may work in every company, so this attempt is allowed. It must open ZETA with its 4
    // decimals even after the failed open.
    attempt(*screen, q("ZETA"), q("ali"), q("gizli"));
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(activeCompany(), zeta);
    EXPECT_TRUE(company.IBDatabase.isOpen());
    EXPECT_EQ(company.para_ondalik_format.decimals(), 4);
}

// Return on the company or user field moves to the next field. Up moves back and Down moves on.
// Return on the password field tries the switch.
TEST_F(FirmaDegistirTest, EnterAndArrowsMoveBetweenTheFieldsAndEnterSwitches) {
    auto screen = openScreen();
    test::typeText(QApplication::focusWidget(), q("ZETA"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(test::focusedControl(), &userName(*screen));
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focusedControl(), &companyChoice(*screen));
    test::press(Qt::Key_Return);
    test::typeText(QApplication::focusWidget(), q("veli"));
    test::press(Qt::Key_Down);
    EXPECT_EQ(test::focusedControl(), &password(*screen));
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focusedControl(), &userName(*screen));
    test::press(Qt::Key_Return);
    EXPECT_EQ(test::focusedControl(), &password(*screen));
    test::typeText(QApplication::focusWidget(), q("yanlış"));
    test::press(Qt::Key_Return);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front(), warning("Yanlış Şifre"));
    // After a wrong password, focus stays on the password field so it can be typed again.
    EXPECT_EQ(test::focusedControl(), &password(*screen));

    // Enter on the focused "Tamam" acts as "Tamam".
    test::typeInto(password(*screen), q("parola"));
    // Focus is put on cxButton1 directly, so the Return below acts on the focused button.
    okButton(*screen).setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_Return);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(signedInUser(), veli);
}

// Esc does not close the screen, and close() returns false because the close request is refused.
// The lists stay on AKME.
TEST_F(FirmaDegistirTest, EscAndTheCloseRequestDoNotCloseTheScreen) {
    auto screen = openScreen();
    test::press(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(activeCompany(), akme);
}
