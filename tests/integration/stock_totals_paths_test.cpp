// The running stock totals (STOK_BAKIYE) against the document lines, written by the
// program's own code rather than by plain statements: documents entered and saved through
// the entry screen's datasets (transfers too), their lines changed and deleted there, whole
// documents deleted from the list, documents copied with "Kopyala", lines imported from a
// spreadsheet file, count sheets applied, and the company backed up and restored, with the
// totals folded at random points. After each step the totals equal the lines for every key.
#include "entry_fixture.h"
#include "workbook_files.h"

#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "count/count_sheet.h"
#include "data/stock_totals.h"
#include "db/dataset.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "documents/header_to_lines.h"
#include "documents/line_append.h"
#include "documents/line_query.h"
#include "documents/tfrm_islem.h"
#include "import/line_import.h"
#include "import/workbook.h"
#include "support/stock_totals_check.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The company code the master database knows the company by, for the backup.
const QString companyCode = u"DEPO"_s;

class StockTotalsPathsTest : public entrytest::EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        stocks.push_back({stokId, u"VIDA-6"_s, dec("2.5"), dec("4")});
        const std::vector<std::tuple<QString, const char*, const char*>> more{
            {u"SOMUN-8"_s, "1.25", "2"}, {u"PUL-10"_s, "0.5", "0.75"}, {u"KABLO-3"_s, "12", "15"}};
        for (const auto& [code, alis, satis] : more)
            stocks.push_back({addStock({code,
                                        code,
                                        QVariant::fromValue(dec(alis)),
                                        QVariant::fromValue(dec(satis)),
                                        {}}),
                              code, dec(alis), dec(satis)});
        warehouses = {depoA, depoB, depoC};
        // The backup finds the company's file through the master database.
        db::Transaction transaction(master.IBDatabase);
        db::execute(transaction,
                    u"insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) values "
                    u"(gen_id(GEN_FIRMA_TANIM_ID, 1), :KOD, 'Depo A.Ş.', 'DEMO')"_s,
                    {{u"KOD"_s, companyCode}});
        transaction.commit();
    }

    static db::Decimal dec(const char* text) { return linetest::dec(text); }

    struct Stock {
        qint64 id = 0;
        QString code;
        db::Decimal alis;
        db::Decimal satis;
    };

    int pick(int below) { return static_cast<int>(random.bounded(below)); }
    const Stock& anyStock() { return stocks[static_cast<std::size_t>(pick(int(stocks.size())))]; }
    qint64 anyWarehouse() { return warehouses[static_cast<std::size_t>(pick(3))]; }
    db::Decimal anyQuantity() { return db::Decimal(1 + pick(400), 1); }

    // IDs of a committed select's first column.
    std::vector<qint64> committedIds(const QString& sql) {
        std::vector<qint64> ids;
        db::Transaction look(company.IBDatabase);
        db::Statement rows(look, sql);
        rows.open();
        while (rows.fetch())
            ids.push_back(rows.value(0).toLongLong());
        return ids;
    }
    std::optional<qint64> anyOf(const std::vector<qint64>& ids) {
        if (ids.empty())
            return std::nullopt;
        return ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
    }

    // The header of the entry screen on one document (a new one with `islemId` null), in
    // edit state, its lines open as its detail: as the openers of the entry screen leave it.
    void openHeader(const QVariant& islemId) {
        db::Dataset& header = company.Tbl_Islem;
        header.close();
        header.setSelectSql(documents::oneDocumentSelectSql());
        header.setParam(u"ID"_s, islemId);
        header.open();
        if (!islemId.isNull()) {
            ASSERT_TRUE(header.locate(u"ID"_s, islemId));
            header.edit();
            openLines();
        }
    }

    // A new document as "Yeni" of the entry screen writes it: a receipt, an issue or a
    // transfer out of one warehouse into another, sometimes for a place of use.
    void startDocument() {
        openHeader(QVariant());
        db::Dataset& header = company.Tbl_Islem;
        header.append();
        const int kind = pick(3);
        const qint64 depo = anyWarehouse();
        header.setValue(u"GIRIS_CIKIS"_s, kind == 0 ? 1 : 2);
        header.setValue(u"TARIH"_s, QDate::currentDate());
        header.setValue(u"DEPO_ID"_s, depo);
        if (pick(4) == 0)
            header.setValue(u"SARF_ID"_s, sarfId);
        if (kind == 2) {
            qint64 destination = anyWarehouse();
            while (destination == depo)
                destination = anyWarehouse();
            header.setValue(u"TRANSFER"_s, 1);
            header.setValue(u"TRANSFER_DEPO"_s, destination);
        }
        header.post();
        header.edit();
        openLines();
    }

    // The lines with the entry screen's own statement: a transfer's issuing lines only.
    void openLines() {
        db::Dataset& lines = company.Tbl_Islem_Satir;
        lines.close();
        documents::setUpLineQuery(lines, company.Tbl_Islem.value(u"TRANSFER"_s).toInt() == 1);
        lines.open();
    }

    // "Kaydet" of the entry screen: header and lines posted, everything written in Tr_Edit
    // made permanent.
    void saveDocument() {
        company.Tbl_Islem.post();
        company.Tbl_Islem_Satir.post();
        company.Tr_Edit.commitRetaining();
        company.Tbl_Islem_Satir.close();
        company.Tbl_Islem.close();
    }

    void enterDocument() {
        startDocument();
        const int lines = 1 + pick(3);
        for (int n = 0; n < lines; ++n) {
            const Stock& stock = anyStock();
            const std::optional<db::Decimal> amount =
                pick(3) == 0 ? std::optional<db::Decimal>(db::Decimal(1 + pick(9999), 2))
                             : std::nullopt;
            documents::appendLine(
                company,
                {stock.id, QVariant::fromValue(stock.alis), QVariant::fromValue(stock.satis)},
                anyQuantity(), amount);
        }
        saveDocument();
    }

    // A saved line (not the receiving side of a transfer, which follows its issuing line)
    // changed or deleted in the entry screen opened on its document.
    void changeLine() {
        const auto lineId = anyOf(committedIds(u"select id from islem_satir where transfer is "
                                               u"distinct from 2 order by id"_s));
        if (!lineId)
            return enterDocument();
        openHeader(
            committedIds(u"select islem_id from islem_satir where id = %1"_s.arg(*lineId)).front());
        db::Dataset& lines = company.Tbl_Islem_Satir;
        ASSERT_TRUE(lines.locate(u"ID"_s, *lineId));
        const int what = pick(4);
        if (what == 3) {
            lines.remove();
        } else {
            lines.edit();
            if (what == 0)
                lines.setValue(u"MIKTAR"_s, QVariant::fromValue(anyQuantity()));
            else if (what == 1)
                lines.setValue(u"STOK_ID"_s, anyStock().id);
            else
                lines.setValue(u"DEPO_ID"_s, anyWarehouse());
            lines.post();
        }
        saveDocument();
    }

    // A header value the lines carry changed on the entry screen and copied into every line
    // of the document: the warehouse, the place of use, the direction, or a transfer's
    // destination.
    void changeHeader() {
        const auto islemId = anyOf(committedIds(u"select id from islem order by id"_s));
        if (!islemId)
            return enterDocument();
        openHeader(*islemId);
        db::Dataset& header = company.Tbl_Islem;
        const bool transfer = header.value(u"TRANSFER"_s).toInt() == 1;
        QString field;
        QVariant value;
        switch (pick(3)) {
        case 0:
            field = u"DEPO_ID"_s;
            value = anyWarehouse();
            break;
        case 1:
            field = u"SARF_ID"_s;
            value = pick(2) == 0 ? QVariant(sarfId) : QVariant();
            break;
        default:
            if (transfer) {
                field = u"TRANSFER_DEPO"_s;
                value = anyWarehouse();
            } else {
                field = u"GIRIS_CIKIS"_s;
                value = 1 + pick(2);
            }
        }
        // A transfer goes between two warehouses: the screen refuses one into itself.
        if (transfer && (field == u"DEPO_ID"_s || field == u"TRANSFER_DEPO"_s) &&
            value == header.value(field == u"DEPO_ID"_s ? u"TRANSFER_DEPO"_s : u"DEPO_ID"_s))
            return saveDocument();
        header.setValue(field, value);
        documents::copyHeaderValueToLines(header, company.Tbl_Islem_Satir, field);
        saveDocument();
    }

    // "Sil" of the document list: the header alone, permanent at once; the database removes
    // the lines.
    void deleteDocument() {
        const auto islemId = anyOf(committedIds(u"select id from islem order by id"_s));
        if (!islemId)
            return enterDocument();
        db::Dataset list(company.Tr_List);
        list.setSelectSql(u"select id from islem where id = :ID"_s);
        list.setDeleteSql(u"DELETE FROM\nISLEM\nWHERE\nID = :OLD_ID"_s);
        list.setParam(u"ID"_s, *islemId);
        list.open();
        list.remove();
        company.Tr_List.commitRetaining();
    }

    // "Kopyala": the entry screen on a copy of a document that is no transfer, saved.
    void copyDocument() {
        const auto islemId =
            anyOf(committedIds(u"select i.id from islem i where i.transfer is distinct from 1 "
                               u"and exists (select 1 from islem_satir s where s.islem_id = "
                               u"i.id) order by i.id"_s));
        if (!islemId)
            return enterDocument();
        drive([&] { documents::openDocumentCopy(master, company, *islemId, mainWindow.get()); },
              [&](TFrm_Islem& screen) {
                  const std::size_t before = messages.messages().size();
                  click(screen, "bt_kaydet");
                  settle();
                  // The copy keeps the original's number: the user says it is to be saved.
                  if (screen.isVisible() && messages.messages().size() > before &&
                      messages.messages().back().buttons == data::MessageButtons::YesNo) {
                      messages.queueAnswer(data::MessageAnswer::Yes);
                      click(screen, "bt_kaydet");
                      settle();
                  }
                  if (screen.isVisible()) {
                      ADD_FAILURE() << "the copy was not saved: "
                                    << messages.messages().back().text.toStdString();
                      click(screen, "bt_iptal");
                  }
              });
        company.Tbl_Islem_Satir.close();
        company.Tbl_Islem.close();
    }

    // Lines read from an .xlsx or a .csv written here into a new document, a row of an unknown code
    // among them.
    void importDocument() {
        startDocument();
        const int rows = 1 + pick(4);
        std::vector<QStringList> cells{{u"Kod"_s, u"Miktar"_s, u"Fiyat"_s}};
        for (int row = 0; row < rows; ++row)
            cells.push_back({pick(6) == 0 ? u"YOK-1"_s : anyStock().code,
                             QString::number(1 + pick(90)), u"%1,5"_s.arg(pick(50))});
        const bool xlsx = pick(2) == 0;
        const QString file =
            files.filePath(u"satirlar%1.%2"_s.arg(++sheets).arg(xlsx ? u"xlsx"_s : u"csv"_s));
        if (xlsx)
            importtest::writeXlsx(file, cells);
        else
            importtest::writeCsv(file, cells);
        if (HasFatalFailure())
            return;
        const auto book = import::Workbook::open(file);
        import::LineImportSettings settings;
        settings.firstRow = 2;
        settings.lastRow = 1 + rows;
        import::importLines(company, book->firstWorksheet(), settings);
        saveDocument();
    }

    // A count sheet of one warehouse counted and its differences applied: some cards
    // counted by the scanner's way, the cards not counted sometimes counted as nothing.
    void applyCountSheet() {
        db::Transaction transaction(company.IBDatabase);
        const qint64 sheet =
            count::createSheet(transaction, anyWarehouse(), QDate::currentDate(), u"Sayım"_s);
        const bool uncounted = pick(2) == 0;
        if (uncounted)
            count::addUncountedLines(transaction, sheet);
        const int counts = 1 + pick(3);
        {
            count::LineCounter counter(transaction, sheet);
            db::Dataset lines(transaction);
            count::defineLinesDataset(lines, sheet);
            lines.open();
            for (int n = 0; n < counts; ++n) {
                const Stock& stock = anyStock();
                const db::Decimal quantity = db::Decimal::fromInteger(pick(60));
                if (!counter.add(stock.id, quantity)) {
                    lines.append();
                    lines.setValue(u"SAYIM_ID"_s, sheet);
                    lines.setValue(u"STOK_ID"_s, stock.id);
                    lines.setValue(u"MIKTAR"_s, QVariant::fromValue(quantity));
                    lines.post();
                }
            }
        }
        if (uncounted)
            count::countUncountedAsZero(transaction, sheet);
        count::applyDifferences(transaction, sheet);
        transaction.commit();
    }

    // The company backed up and restored into a new file, which the company is opened on.
    void backUpAndRestore() {
        company.Tbl_Islem_Satir.close();
        company.Tbl_Islem.close();
        company.IBDatabase.close();
        const QDateTime now = QDateTime::currentDateTime();
        const backup::CompanyBackup taken =
            backup::backupCompany(databaseFolder(), companyCode, backups.path(), now);
        const backup::CompanyRestore restored = backup::restoreCompany(
            databaseFolder(), companyCode, taken.company.file, now.addSecs(1));
        EXPECT_EQ(restored.contents.totalsMended, 0);
        company.openCompany(databaseFolder(), restored.newDataYol);
        ASSERT_TRUE(company.IBDatabase.isOpen());
    }

    QRandomGenerator random;
    std::vector<Stock> stocks;
    std::vector<qint64> warehouses;
    test::TempFolder files;
    test::TempFolder backups;
    int sheets = 0;
};

TEST_F(StockTotalsPathsTest, RandomWorkThroughTheProgramKeepsTheTotalsEqualToTheLines) {
    const quint32 seed = test::randomRunSeed();
    std::cout << "DEPO_TEST_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    random.seed(seed);

    constexpr int steps = 60;
    const int restoreAt = steps / 3 + pick(steps / 3);
    std::map<std::string, int> ran;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        const int what = pick(100);
        const char* name = "";
        try {
            if (step == restoreAt) {
                name = "yedekle ve geri yükle";
                backUpAndRestore();
            } else if (what < 30) {
                name = "belge";
                enterDocument();
            } else if (what < 42) {
                name = "satır değiştir/sil";
                changeLine();
            } else if (what < 50) {
                name = "başlık değiştir";
                changeHeader();
            } else if (what < 57) {
                name = "belge sil";
                deleteDocument();
            } else if (what < 67) {
                name = "kopyala";
                copyDocument();
            } else if (what < 77) {
                name = "satır aktar";
                importDocument();
            } else if (what < 87) {
                name = "sayım";
                applyCountSheet();
            } else {
                name = "birleştir";
                data::consolidateStockTotals(company.IBDatabase);
            }
        } catch (const db::Error& error) {
            FAIL() << "seed " << seed << ", step " << step << " (" << name
                   << "): " << error.message().toStdString();
        }
        ++ran[name];
        if (HasFatalFailure())
            FAIL() << "seed " << seed << ", step " << step << " (" << name << ")";
        test::expectTotalsEqualLines(company.IBDatabase);
        if (HasFailure())
            FAIL() << "seed " << seed << ", step " << step << " (" << name << ")";
    }
    for (const auto& [name, times] : ran)
        std::cout << name << ": " << times << std::endl;
    data::consolidateStockTotals(company.IBDatabase);
    test::expectTotalsEqualLines(company.IBDatabase);
    // The run did write lines: the comparison had something to compare.
    EXPECT_FALSE(committedIds(u"select first 1 id from islem_satir"_s).empty());
}

} // namespace
