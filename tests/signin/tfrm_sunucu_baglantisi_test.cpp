// The server credentials screen of the sign-in: what is typed is stored in the user's
// private file, and a stored password is never shown back.
#include "data/server_settings.h"
#include "sign_in_installation.h"
#include "signin/tfrm_sunucu_baglantisi.h"
#include "support/screen_driver.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// gtest builds a new fixture object for each test, so install is made afresh and neither test sees
// what the other stored.
class SunucuBaglantisiTest : public ::testing::Test {
protected:
    // The object name must exist on the screen as a QLineEdit, because the found pointer is
    // dereferenced as it is.
    static QLineEdit& field(QWidget& screen, const char* name) {
        return *screen.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static void click(QWidget& screen, const char* name) { test::clickNamed(screen, name); }

    test::SignInInstallation install; // a private configuration folder of its own
};

TEST_F(SunucuBaglantisiTest, StoresWhatIsTypedPrivatelyAndNeverShowsThePasswordBack) {
    {
        TFrm_Sunucu_Baglantisi screen;
        test::showActive(screen);
        EXPECT_EQ(screen.windowTitle(), u"Sunucu Bağlantısı"_s);
        EXPECT_EQ(field(screen, "edKullanici").text(), u"SYSDBA"_s);
        EXPECT_EQ(field(screen, "edSifre").echoMode(), QLineEdit::Password);
        field(screen, "edKullanici").clear();
        test::typeInto(field(screen, "edKullanici"), u"depo"_s);
        test::typeInto(field(screen, "edSifre"), u"Gizli-Şifre"_s);
        // saveScreenshot returns at once unless DEPO_SCREENSHOT_DIR is set, so this line only
        // matters for screenshot runs.
        test::saveScreenshot(screen, u"TFrm_Sunucu_Baglantisi"_s);
        click(screen, "btKaydet");
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    const data::ServerCredentials stored = data::readServerCredentials();
    EXPECT_EQ(stored.user, u"depo"_s);
    EXPECT_EQ(stored.password, u"Gizli-Şifre"_s);
    // Masking with the group and other read and write bits must leave no permission at all, so
    // only the owner may read or write the stored file.
    EXPECT_EQ(QFile::permissions(data::serverSettingsPath()) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // Opened again: the password stays out of sight, and saving keeps it.
    TFrm_Sunucu_Baglantisi again;
    test::showActive(again);
    // The password field comes up empty, yet saving with it empty must keep the stored password:
    // an empty field means keep, not erase.
    EXPECT_TRUE(field(again, "edSifre").text().isEmpty());
    EXPECT_EQ(field(again, "edKullanici").text(), u"depo"_s);
    click(again, "btKaydet");
    EXPECT_EQ(data::readServerCredentials().password, u"Gizli-Şifre"_s);
}

TEST_F(SunucuBaglantisiTest, CancelStoresNothing) {
    TFrm_Sunucu_Baglantisi screen;
    test::showActive(screen);
    test::typeInto(field(screen, "edSifre"), u"yeni"_s);
    // Rejecting through btIptal must write nothing, so the password read back stays empty.
    click(screen, "btIptal");
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_TRUE(data::readServerCredentials().password.isEmpty());
}

} // namespace
