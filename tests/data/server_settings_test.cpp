#include "data/secret_box.h"
#include "data/server_settings.h"
#include "private_config_fixture.h"
#include "support/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using test::q;

class ServerSettingsTest : public PrivateConfigTest {
protected:
    QString settingsPath() const { return programConfigFolder() + q("/Sunucu.ini"); }

    void writeSettings(const QByteArray& content) const {
        ASSERT_TRUE(QDir().mkpath(programConfigFolder()));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(ServerSettingsTest, WithoutFileTheUserIsSysdbaAndThePasswordComesFromTheEnvironment) {
    const data::ServerCredentials credentials = data::readServerCredentials();
    EXPECT_EQ(credentials.user, q("SYSDBA"));
    EXPECT_TRUE(credentials.password.isEmpty());
    EXPECT_EQ(data::serverSettingsPath(), settingsPath());
}

TEST_F(ServerSettingsTest, ReadsUserAndPasswordFromTheUsersOwnFile) {
    writeSettings("[sunucu]\nKULLANICI=DEPO\nSIFRE=m@sterKey ş\n");
    const data::ServerCredentials credentials = data::readServerCredentials();
    EXPECT_EQ(credentials.user, q("DEPO"));
    EXPECT_EQ(credentials.password, q("m@sterKey ş"));
}

TEST_F(ServerSettingsTest, EmptyUserMeansSysdba) {
    writeSettings("[SUNUCU]\nKULLANICI=\nSIFRE=masterkey\n");
    const data::ServerCredentials credentials = data::readServerCredentials();
    EXPECT_EQ(credentials.user, q("SYSDBA"));
    EXPECT_EQ(credentials.password, q("masterkey"));
}

TEST_F(ServerSettingsTest, WrittenFileIsPrivateAndReadsBack) {
    ASSERT_TRUE(data::writeServerCredentials({q("SYSDBA"), q("gizli")}));
    EXPECT_EQ(QFileInfo(settingsPath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    const data::ServerCredentials credentials = data::readServerCredentials();
    EXPECT_EQ(credentials.user, q("SYSDBA"));
    EXPECT_EQ(credentials.password, q("gizli"));
}

// The server's password opens every company: on disk it is sealed like the remembered
// sign-in password, never in clear, and the file stays the user's own.
TEST_F(ServerSettingsTest, ThePasswordIsSealedOnDisk) {
    ASSERT_TRUE(data::writeServerCredentials({q("DEPO"), q("Gizli Şifre 42")}));
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("Gizli")) << content.toStdString();
    // Not merely encoded either. (A short piece such as "42" may turn up in the sealed text
    // by chance, one run in fifty.)
    EXPECT_FALSE(content.contains(q("Gizli Şifre 42").toUtf8().toBase64()))
        << content.toStdString();
    EXPECT_TRUE(content.contains("SIFRE_MUHURLU=")) << content.toStdString();
    EXPECT_EQ(QFileInfo(settingsPath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(data::readServerCredentials().password, q("Gizli Şifre 42"));
}

// A file an older version wrote, the password in clear and readable by others, is read once
// and rewritten sealed and private; it reads the same afterwards.
TEST_F(ServerSettingsTest, AnOlderClearFileIsSealedOnItsFirstRead) {
    writeSettings("[SUNUCU]\nKULLANICI=DEPO\nSIFRE=m@sterKey ş\n");
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ReadGroup | QFile::ReadOther));
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        const data::ServerCredentials credentials = data::readServerCredentials();
        EXPECT_EQ(credentials.user, q("DEPO"));
        EXPECT_EQ(credentials.password, q("m@sterKey ş"));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_FALSE(content.contains("m@sterKey")) << content.toStdString();
        EXPECT_TRUE(content.contains("KULLANICI=DEPO")) << content.toStdString();
        EXPECT_EQ(QFileInfo(settingsPath()).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
    }
}

// Sealed under another user's key (a file copied from elsewhere), the password reads as
// empty and the server's client falls back to ISC_USER/ISC_PASSWORD; it is not guessed.
TEST_F(ServerSettingsTest, APasswordSealedUnderAnotherKeyReadsEmpty) {
    ASSERT_TRUE(data::writeServerCredentials({q("DEPO"), q("gizli")}));
    ASSERT_TRUE(QFile::remove(data::rememberedPasswordKeyPath()));
    EXPECT_TRUE(data::readServerCredentials().password.isEmpty());
}

} // namespace
