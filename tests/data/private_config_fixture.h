#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

// Points the user's configuration folder (XDG_CONFIG_HOME, which QStandardPaths follows) at
// a fresh temporary folder, so tests never touch the real key or server settings and each
// starts without them.
class PrivateConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(configHome.isValid());
        hadPrevious = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }

    void TearDown() override {
        if (hadPrevious)
            qputenv("XDG_CONFIG_HOME", previous);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QString programConfigFolder() const { return configHome.filePath(QStringLiteral("depo-stok")); }

    QTemporaryDir configHome;
    QByteArray previous;
    bool hadPrevious = false;
};
