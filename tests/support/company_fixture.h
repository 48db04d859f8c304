#pragma once

// The company fixture of the database and screen tests: a prepared installation with a
// master and a company database, users of chosen rights and a recorder of every message.
#include "data/messages.h"
#include "data/recording_message_sink.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "support/temp_databases.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace mastertest {

// A database folder with a master database holding users of chosen rights and one company
// data file, both copies of the empty databases. The company's connection is open from the
// start; signIn() makes the user current in Tbl_Kullanicilar, as a sign-in leaves it. Every
// message is recorded and answered by `messages`.
class MasterFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static QString everyRight() { return QStringLiteral("yonetici"); }
    static QString withoutEkle() { return QStringLiteral("eklemez"); } // every right but EKLE
    static QString withoutSil() { return QStringLiteral("silmez"); }   // every right but SIL

    void signIn(const QString& user = everyRight());

    // Statements in a transaction of their own, committed: what another copy of the
    // program writes, and what is permanent in the database.
    void executeCommitted(const QString& sql);
    QVariant committedScalar(const QString& sql);
    // The first column of every row of a select, as committed; NULL reads "<null>".
    QStringList committedColumn(const QString& sql);

    QString databaseFolder() const { return m_folder.filePath(QStringLiteral("Veri")); }
    QString companyDatabase() const;

    data::RecordingMessageSink messages;
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;

private:
    test::TempFolder m_folder;
    std::unique_ptr<data::ScopedMessageSink> m_scopedMessages;
};

data::Message warning(const QString& text);
data::Message information(const QString& title, const QString& text);
data::Message question(const QString& text);

} // namespace mastertest
