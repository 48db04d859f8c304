// The statement of the history screen and its details, on a company two users changed: a
// document's save is one event, the filters narrow the events, and the details show the
// changed columns in the program's formats with keys as names.
#include "history_fixture.h"

#include "data/change_history.h"
#include "data/number_format.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

// Fixture that builds one company two users changed, so the list, filter and detail tests all run
// against the same nine events and the same record keys.
class HistoryListTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        // Signing in as ayşe first means the first five events carry her name: two stock inserts,
        // one rename and two warehouse inserts, which is the count the user filter expects.
        workAs(u"ayşe"_s);
        cay = addStock(u"ÇAY-1"_s, u"Çay 1 kg"_s);
        kalem = addStock(u"KLM-1"_s, u"Kalem"_s);
        executeCommitted(u"update stok set stok_adi = 'Çay 1 kilo' where id = %1"_s.arg(cay));
        merkez = addDepo(u"Merkez"_s);
        yan = addDepo(u"Yan Depo"_s);
        // From here every event carries mehmet's name: the price change, the document save, the
        // document's warehouse change and the warehouse deletion.
        workAs(u"mehmet"_s);
        executeCommitted(u"update stok set satis_fiyat = 12.5 where id = %1"_s.arg(cay));
        // A document of three lines written as the entry screen writes them: the header,
        // then each line posted twice, all saved at once.
        db::Dataset& header = company.Tbl_Islem;
        header.open();
        header.append();
        header.setValue(u"GIRIS_CIKIS"_s, 1);
        header.setValue(u"EVRAK_NO"_s, u"F-001"_s);
        header.setValue(u"DEPO_ID"_s, merkez);
        // The header is posted first so that its generated ID exists before the lines point at it
        // through ISLEM_ID.
        header.post();
        belge = header.value(u"ID"_s).toLongLong();
        db::Dataset& lines = company.Tbl_Islem_Satir;
        lines.open();
        // The tea card appears on two of the three lines, so a document can name the same stock
        // more than once.
        for (const qint64 stok : {cay, kalem, cay}) {
            lines.append();
            lines.setValue(u"ISLEM_ID"_s, belge);
            lines.setValue(u"DEPO_ID"_s, merkez);
            lines.setValue(u"GIRIS_CIKIS"_s, 1);
            lines.post();
            lines.edit();
            lines.setValue(u"STOK_ID"_s, stok);
            lines.setValue(u"MIKTAR"_s, 2);
            lines.post();
        }
        // One commitRetaining saves the header and all three lines together; the list shows this
        // as a single Ekleme event of 4 records, and the second post of each line adds no event of
        // its own.
        company.Tr_Edit.commitRetaining();
        // Moves the document to the warehouse that is deleted next, so its details must show a key
        // whose record no longer exists.
        executeCommitted(u"update islem set depo_id = %1 where id = %2"_s.arg(yan).arg(belge));
        executeCommitted(u"delete from depo where id = %1"_s.arg(yan));
    }

    // "user|kind|action|label|records" of each listed event.
    QStringList listed(const data::HistoryFilter& filter) {
        // A separate transaction reads only committed rows; the dataset is declared after it, so
        // it is destroyed before the transaction.
        db::Transaction transaction(company.IBDatabase);
        db::Dataset list(transaction);
        data::applySelect(list, data::historyListSelect(filter));
        list.open();
        // Every row is fetched before the loop so that recordCount covers the whole list.
        list.fetchAll();
        QStringList rows;
        for (int row = 0; row < list.recordCount(); ++row) {
            QStringList cells;
            // The columns are read in the same order as the "user|kind|action|label|records"
            // strings the tests compare.
            for (const char* field :
                 {"KULLANICI", "KAYIT_TURU", "ISLEM", "ANAHTAR", "KAYIT_SAYISI"})
                cells << list.value(row, list.fieldIndex(QString::fromLatin1(field))).toString();
            rows << cells.join(u'|');
        }
        list.close();
        return rows;
    }

    // The highest ID of a table is its latest event: the price change for STOK, the warehouse
    // change for ISLEM and the deletion for DEPO.
    qint64 newestId(const QString& table) {
        return committedScalar(
                   u"select max(ID) from DEGISIKLIK_GECMISI where TABLO = '%1'"_s.arg(table))
            .toLongLong();
    }

    // "kind|record|action|column|old|new" of each detail.
    QStringList details(qint64 historyId) {
        // Both formats use two decimals, so a stored price of 12.5 is shown as 12,50 in the
        // details.
        data::NumberFormat money(data::NumberFormat::moneyMaxDecimals, 2);
        data::NumberFormat quantity(data::NumberFormat::quantityMaxDecimals, 2);
        db::Transaction transaction(company.IBDatabase);
        QStringList rows;
        for (const data::HistoryDetail& detail :
             data::historyDetails(transaction, historyId, money, quantity))
            rows << QStringList{detail.kind,   detail.record,   detail.action,
                                detail.column, detail.oldValue, detail.newValue}
                        .join(u'|');
        return rows;
    }

    // Keys of the records SetUp created, used to build the expected labels and detail strings.
    qint64 cay = 0;
    qint64 kalem = 0;
    qint64 merkez = 0;
    qint64 yan = 0;
    qint64 belge = 0;
};

TEST_F(HistoryListTest, EveryEventNewestFirstWithADocumentsSaveOnce) {
    // The document's header and lines share one save, so they make a single Ekleme row with 4
    // records rather than four rows.
    EXPECT_EQ(listed({}), (QStringList{
                              u"mehmet|Depo|Silme|Yan Depo|1"_s,
                              u"mehmet|Belge|Değişiklik|F-001|1"_s,
                              u"mehmet|Belge|Ekleme|F-001|4"_s,
                              u"mehmet|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                              u"ayşe|Depo|Ekleme|Yan Depo|1"_s,
                              u"ayşe|Depo|Ekleme|Merkez|1"_s,
                              u"ayşe|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                              u"ayşe|Stok Kartı|Ekleme|KLM-1|1"_s,
                              u"ayşe|Stok Kartı|Ekleme|ÇAY-1|1"_s,
                          }));
}

TEST_F(HistoryListTest, FiltersNarrowTheEvents) {
    data::HistoryFilter byUser;
    // An upper-case name still finds ayşe's five events, so the user filter ignores letter case.
    byUser.user = u"AYŞE"_s;
    EXPECT_EQ(listed(byUser).size(), 5);

    data::HistoryFilter changesOfTea;
    // The text "çay" matches the label ÇAY-1 regardless of case, and action D keeps only the two
    // changes and drops the insertion.
    changesOfTea.text = u"çay"_s;
    changesOfTea.action = u"D"_s;
    EXPECT_EQ(listed(changesOfTea), (QStringList{u"mehmet|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                                 u"ayşe|Stok Kartı|Değişiklik|ÇAY-1|1"_s}));

    data::HistoryFilter documents;
    documents.table = u"ISLEM"_s;
    EXPECT_EQ(listed(documents), (QStringList{u"mehmet|Belge|Değişiklik|F-001|1"_s,
                                              u"mehmet|Belge|Ekleme|F-001|4"_s}));

    data::HistoryFilter deletedWarehouses;
    deletedWarehouses.table = u"DEPO"_s;
    deletedWarehouses.action = u"S"_s;
    EXPECT_EQ(listed(deletedWarehouses), QStringList{u"mehmet|Depo|Silme|Yan Depo|1"_s});

    data::HistoryFilter today;
    // A range of today on both ends keeps all nine events; a start of tomorrow with no end keeps
    // none.
    today.from = QDate::currentDate();
    today.to = QDate::currentDate();
    EXPECT_EQ(listed(today).size(), 9);
    data::HistoryFilter tomorrow;
    tomorrow.from = QDate::currentDate().addDays(1);
    EXPECT_TRUE(listed(tomorrow).isEmpty());

    // One record's history: the stock card alone, the document with its lines.
    data::HistoryFilter card;
    // The owner tables for STOK together with the tea card's key keep only that card's three
    // events; the second card's insertion is left out.
    card.ownerTables = data::historyOwnerTables(u"STOK"_s);
    card.ownerId = cay;
    EXPECT_EQ(listed(card), (QStringList{u"mehmet|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                         u"ayşe|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                         u"ayşe|Stok Kartı|Ekleme|ÇAY-1|1"_s}));
    data::HistoryFilter document;
    // For a document the owner tables cover its lines too, so the 4-record save is listed under
    // the document.
    document.ownerTables = data::historyOwnerTables(u"ISLEM"_s);
    document.ownerId = belge;
    EXPECT_EQ(listed(document), (QStringList{u"mehmet|Belge|Değişiklik|F-001|1"_s,
                                             u"mehmet|Belge|Ekleme|F-001|4"_s}));
}

TEST_F(HistoryListTest, DetailsInTheProgramsFormatsWithKeysAsNames) {
    // Old 10,00 and new 12,50 show the money format with two decimals and a decimal comma; the
    // record reads "#key code".
    EXPECT_EQ(details(newestId(u"STOK"_s)),
              QStringList{u"Stok Kartı|#%1 ÇAY-1|Değişiklik|SATIS_FIYAT|10,00|12,50"_s.arg(cay)});
    // The warehouse keys by name, the one deleted since by its number.
    EXPECT_EQ(details(newestId(u"ISLEM"_s)),
              QStringList{
                  u"Belge|#%1 F-001|Değişiklik|DEPO_ID|Merkez|%2 (silinmiş kayıt)"_s.arg(belge).arg(
                      yan)});
    // A deletion: every column's last value.
    const QStringList deleted = details(newestId(u"DEPO"_s));
    // A deleted column's new value is empty, so the line ends right after the old value.
    EXPECT_TRUE(deleted.contains(u"Depo|#%1 Yan Depo|Silme|DEPO_ADI|Yan Depo|"_s.arg(yan)))
        << deleted.join(u'\n').toStdString();
    // An insertion has no columns: one line names it.
    const qint64 insertion =
        committedScalar(u"select min(ID) from DEGISIKLIK_GECMISI where TABLO = 'ISLEM'"_s)
            .toLongLong();
    const QStringList saved = details(insertion);
    ASSERT_EQ(saved.size(), 4); // the header and its three lines, one save
    // An insertion line has its column, old and new fields empty.
    EXPECT_EQ(saved.first(), u"Belge|#%1 F-001|Ekleme|||"_s.arg(belge));
    // The header comes first and the lines follow it, so the last entry is a document line.
    EXPECT_TRUE(saved.last().startsWith(u"Belge Satırı|#"_s)) << saved.last().toStdString();
}

} // namespace
} // namespace historytest
