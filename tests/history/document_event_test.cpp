// A document saved through the document entry's own line append: its header and lines
// are one event in the history, and deleting it shows the header and every line.
#include "records/history_fixture.h"

#include "data/change_history.h"
#include "data/number_format.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/line_append.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

using DocumentEventTest = HistoryFixture;

// A line appended to a document is posted twice; its history is the one insertion, and a
// document saved with its lines reads as one event of the header and every line.
TEST_F(DocumentEventTest, ADocumentSavedWithItsLinesIsOneEvent) {
    workAs(u"ayşe"_s);
    const qint64 depo = addDepo(u"Merkez"_s);
    std::vector<qint64> stocks;
    for (int i = 1; i <= 5; ++i)
        stocks.push_back(addStock(u"S%1"_s.arg(i), u"Stok %1"_s.arg(i)));
    db::Dataset& header = company.Tbl_Islem;
    header.open();
    header.append();
    header.setValue(u"GIRIS_CIKIS"_s, 1);
    header.setValue(u"EVRAK_NO"_s, u"F-050"_s);
    header.setValue(u"DEPO_ID"_s, depo);
    header.post();
    header.edit();
    company.Tbl_Islem_Satir.open();
    for (int i = 0; i < 50; ++i)
        documents::appendLine(company, {stocks[static_cast<std::size_t>(i % 5)], 10, 12},
                              db::Decimal::fromInteger(1 + i % 3));
    company.Tbl_Islem_Satir.post();
    header.post();
    company.Tr_Edit.commitRetaining();
    const qint64 belge = header.value(u"ID"_s).toLongLong();

    const std::vector<HistoryRow> lines = historyRows(u"ISLEM_SATIR"_s);
    ASSERT_EQ(lines.size(), 50u);
    const std::vector<HistoryRow> headers = historyRows(u"ISLEM"_s);
    ASSERT_EQ(headers.size(), 1u);
    for (const HistoryRow& line : lines) {
        EXPECT_EQ(line.action, u"E"_s);
        EXPECT_EQ(line.owner, belge);
        EXPECT_EQ(line.event, headers[0].event);
        EXPECT_EQ(line.label, u"F-050"_s);
        EXPECT_EQ(line.user, u"ayşe"_s);
    }
    // The list shows the save once, with the 51 records it wrote.
    db::Dataset list(company.Tr_List);
    data::applySelect(list, data::historyListSelect({}));
    list.open();
    list.fetchAll();
    ASSERT_GE(list.recordCount(), 1);
    EXPECT_EQ(list.value(0, list.fieldIndex(u"KAYIT_TURU"_s)).toString(), u"Belge"_s);
    EXPECT_EQ(list.value(0, list.fieldIndex(u"ISLEM"_s)).toString(), u"Ekleme"_s);
    EXPECT_EQ(list.value(0, list.fieldIndex(u"KAYIT_SAYISI"_s)).toInt(), 51);
    int documentRows = 0;
    for (int row = 0; row < list.recordCount(); ++row)
        documentRows += list.value(row, list.fieldIndex(u"KAYIT_TURU"_s)).toString() == u"Belge"_s;
    EXPECT_EQ(documentRows, 1);
    list.close();

    // Deleting the document shows its header and every line with their last values.
    workAs(u"mehmet"_s);
    executeCommitted(u"delete from islem where id = %1"_s.arg(belge));
    db::Transaction read(company.IBDatabase);
    const qint64 deletion =
        db::scalar(read, u"select max(id) from DEGISIKLIK_GECMISI where TABLO = 'ISLEM'"_s)
            .toLongLong();
    data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
    data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 2);
    const QList<data::HistoryDetail> details =
        data::historyDetails(read, deletion, money, quantity);
    QSet<qint64> deletedRows;
    int evrakNo = 0;
    int stockNames = 0;
    for (const data::HistoryDetail& detail : details) {
        EXPECT_EQ(detail.action, u"Silme"_s);
        deletedRows.insert(detail.historyId);
        evrakNo += detail.column == u"EVRAK_NO"_s && detail.oldValue == u"F-050"_s;
        stockNames += detail.column == u"STOK_ID"_s && detail.oldValue.startsWith(u"S"_s) &&
                      detail.oldValue.contains(u" - Stok "_s);
    }
    EXPECT_EQ(deletedRows.size(), 51);
    EXPECT_EQ(evrakNo, 1);
    EXPECT_EQ(stockNames, 50);
}

} // namespace
} // namespace historytest
