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

} // namespace
