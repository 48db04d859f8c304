// Two desks - two processes of their own - saving new documents through the server at the
// same moment never give two documents the same number: each save draws from the kind's
// counter in its own transaction and commits, interleaved with the other desk's.
#include "data/document_settings.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_save_rules.h"
#include "support/temp_databases.h"
#include "support/test_server.h"

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int documentsPerDesk = 40;
const char* deskFolderVariable = "DEPO_NUMBERING_DESK_FOLDER";

data::DocumentSettings numberedReceipts() {
    data::DocumentSettings settings;
    settings.automaticNumbers = true;
    settings.series[0] = {u"GR-"_s, true, 6};
    return settings;
}

// One desk: run by NumberingTwoDesks as a process of its own, never on its own. Once told
// to start, it saves new receipts one after another, each numbered and committed as
// "Kaydet" does.
TEST(NumberingDesk, DeskProcess) {
    const QString folder = qEnvironmentVariable(deskFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "yalnızca NumberingTwoDesks'in başlattığı süreçte çalışır";
    TFrm_DataModule desk;
    desk.openCompany(folder, u"DEMO"_s);
    std::puts("HAZIR");
    std::fflush(stdout);
    std::string start;
    std::getline(std::cin, start);
    db::Transaction& edit = desk.Tr_Edit;
    for (int i = 0; i < documentsPerDesk; ++i) {
        const qint64 id = db::nextGeneratorValue(edit, u"GEN_ISLEM_ID"_s);
        db::execute(edit, u"insert into islem (id, giris_cikis, tarih) values (:ID, 1, :T)"_s,
                    {{u"ID"_s, id}, {u"T"_s, QDate(2026, 4, 1)}});
        documents::numberCreatedDocuments(desk, {id}, numberedReceipts());
        edit.commitRetaining();
    }
    std::puts("TAMAM");
    std::fflush(stdout);
}

TEST(NumberingTwoDesks, NeverGiveTheSameNumberTwice) {
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(u"DEMO.FDB"_s));
    const QString shared = test::throughServer(folder.path());

    std::unique_ptr<QProcess> desks[2];
    for (auto& desk : desks) {
        desk = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(deskFolderVariable), shared);
        desk->setProcessEnvironment(environment);
        desk->start(u"/proc/self/exe"_s, {u"--gtest_filter=NumberingDesk.DeskProcess"_s});
        ASSERT_TRUE(desk->waitForStarted());
    }
    for (auto& desk : desks) {
        QByteArray said;
        while (!said.contains("HAZIR") && desk->waitForReadyRead(60000))
            said += desk->readAllStandardOutput();
        ASSERT_TRUE(said.contains("HAZIR")) << said.constData();
    }
    // Both start at once.
    for (auto& desk : desks)
        desk->write("BASLA\n");
    for (auto& desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(120000));
        const QByteArray said = desk->readAllStandardOutput();
        EXPECT_EQ(desk->exitCode(), 0) << said.constData();
        EXPECT_TRUE(said.contains("TAMAM")) << said.constData();
    }

    TFrm_DataModule check;
    check.openCompany(shared, u"DEMO"_s);
    db::Transaction read(check.IBDatabase);
    db::Statement numbers(read, u"select evrak_no from islem"_s);
    numbers.open();
    QSet<QString> distinct;
    int count = 0;
    while (numbers.fetch()) {
        distinct.insert(numbers.value(0).toString());
        ++count;
    }
    EXPECT_EQ(count, 2 * documentsPerDesk);
    // Every number once, and with no save cancelled, none left out.
    QSet<QString> expected;
    for (int i = 1; i <= 2 * documentsPerDesk; ++i)
        expected.insert(u"GR-2026-%1"_s.arg(i, 6, 10, QChar(u'0')));
    EXPECT_EQ(distinct, expected);
    read.commit();
    check.IBDatabase.close();
}

} // namespace
