// The label queue where several copies of the program share the company's data through a
// Firebird server: what one copy queues, the other sees, and an emptied queue is empty for
// both.
#include "reports/labels/tfrm_barkod_yazdir.h"

#include "data/recording_message_sink.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"
#include "support/test_server.h"
#include "ui/data_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Finds a button by object name, clicks it, then processes events once so the screen's answer is
// in place.
void clickIn(QWidget& screen, const QString& button) {
    auto* found = screen.findChild<QAbstractButton*>(button);
    ASSERT_NE(found, nullptr) << button.toStdString();
    QTest::mouseClick(found, Qt::LeftButton);
    QApplication::processEvents();
}

TEST(LabelQueueServerTest, TwoCopiesSharingTheServerSeeOneQueue) {
    DEPO_REQUIRE_SERVER();
    test::TempFolder folder;
    test::copyOfCompanyDatabase(folder.filePath(u"DEMO.FDB"_s));
    data::RecordingMessageSink messages;
    const data::ScopedMessageSink scopedMessages(messages);
    const QString serverFolder = test::throughServer(folder.path());
    // Two data modules stand for two running copies of the program, each with its own connection
    // to the same database.
    TFrm_DataModule first;
    TFrm_DataModule second;
    first.openCompany(serverFolder, u"DEMO"_s);
    second.openCompany(serverFolder, u"DEMO"_s);
    {
        db::Transaction cards(first.IBDatabase);
        // Three cards are committed through the first connection; for example, id 3 becomes K3
        // with barcode 869000000003 and name Ürün 3.
        for (int id = 1; id <= 3; ++id)
            db::execute(cards, u"insert into stok (id, stok_kodu, barkod, stok_adi) values "
                               u"(%1, 'K%1', '86900000000%1', 'Ürün %1')"_s.arg(id));
        cards.commit();
    }

    TFrm_Barkod_Yazdir queuing(first);
    test::showActive(queuing);
    // An unfilled search lists every card, and moving all of them queues three rows.
    clickIn(queuing, u"btnSorgula"_s);
    clickIn(queuing, u"btnTumUrunleriAktar"_s);
    EXPECT_EQ(queuing.queueGrid()->rowCount(), 3);

    {
        // Opened after the first copy queued, the second copy reads the same three rows in the
        // order they were queued, so row 2 is Ürün 3.
        TFrm_Barkod_Yazdir other(second);
        test::showActive(other);
        ASSERT_EQ(other.queueGrid()->rowCount(), 3);
        EXPECT_EQ(other.queueGrid()->displayText(2, u"STOK_ADI"_s), u"Ürün 3"_s);
        // Emptying the queue here must remove the stored rows, not only the grid's rows.
        clickIn(other, u"btnTumUrunleriSil"_s);
        EXPECT_EQ(other.queueGrid()->rowCount(), 0);
        other.reject();
    }
    queuing.reject();
    // A fresh screen on the first connection and a direct count both show the emptied queue.
    TFrm_Barkod_Yazdir reopened(first);
    EXPECT_EQ(reopened.queueGrid()->rowCount(), 0);
    EXPECT_EQ(db::scalar(first.Tr_List, u"select count(*) from barkod2"_s).toInt(), 0);
    // Both connections are closed before the temporary folder is destroyed at the end of the
    // scope.
    first.IBDatabase.close();
    second.IBDatabase.close();
}

} // namespace
