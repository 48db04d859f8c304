#pragma once

#include "data/installation.h"
#include "data/messages.h"
#include "data/recording_message_sink.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"

#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace apptest {

// An installation in a temporary program folder, made from copies of the empty
// databases: Db_Ayar.ini naming its "Veri" folder, two companies (DEMO and IKINCI) and
// users with different rights. Every message is recorded and answered by `messages`.
class InstallationFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Users of the installation; their password is "x", stored as a plain (legacy) text.
    static QString administrator() { return QStringLiteral("yonetici"); } // every right
    static QString adder() { return QStringLiteral("ekleyen"); }          // EKLE only
    static QString limited() { return QStringLiteral("sinirli"); }        // no right

    // What a successful sign-in leaves: the master database open with the company and
    // the user current, and the company's data file open.
    void signIn(const QString& user, const QString& companyCode = QStringLiteral("DEMO"));

    // A statement on the company database in a transaction of its own, committed.
    void executeOnCompany(const QString& sql);
    QVariant scalarOnCompany(const QString& sql);

    data::InstallationPaths paths;
    QString demoDataYol;
    data::RecordingMessageSink messages;

    TFrm_DataModule_Firma master;
    TFrm_DataModule company;

private:
    test::TempFolder m_folder;
    std::unique_ptr<data::ScopedMessageSink> m_scopedMessages;
};

// The shared screen driver: typing key by key (Turkish letters included) and pictures of
// windows into $DEPO_SCREENSHOT_DIR.
using test::saveScreenshot;
using test::typeText;

// The message as the rights checks and the exit question show it.
data::Message warning(const QString& text);

} // namespace apptest
