// "Değişiklik Geçmişi" driven with real keys and clicks: the filters, the details in the
// program's formats with keys shown as names, the export read back with openpyxl, the
// "Geçmiş" buttons of a stock card and a document, and the administrator right.
#include "records/history_fixture.h"

#include "data/installation.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/document_openers.h"
#include "history/show_history.h"
#include "history/tfrm_degisiklik_detay.h"
#include "history/tfrm_degisiklik_gecmisi.h"
#include "master/stock_card_openers.h"
#include "support/screen_driver.h"
#include "support/workbook_rows.h"
#include "ui/data_grid.h"
#include "ui/modal_runner.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace historytest {
namespace {

using test::workbookRows;

// The table of a details screen, one "kind|record|action|column|old|new" text per line.
QStringList detailLines(const TFrm_Degisiklik_Detay& details) {
    // Cells are read in column order, and each row's cells are joined with '|'.
    QStringList lines;
    const QTableWidget& table = *details.table();
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells << table.item(row, column)->text();
        lines << cells.join(u'|');
    }
    return lines;
}

// The display text of the named fields, joined with '|'. Unlike the expiry screen's helper, these
// cells are not trimmed.
QStringList shownRows(const ui::DataGrid& grid, const QStringList& fields) {
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (const QString& field : fields)
            cells << grid.displayText(row, field);
        rows << cells.join(u'|');
    }
    return rows;
}

// A missing child fails the test but still returns null to the caller.
template <typename T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void clickButton(QWidget& window, const char* name) {
    test::clickNamed(window, name);
}

// SetUp writes a known history as two users, in a set order. The screen lists it newest first, so
// the order of the steps below sets the order of the expected rows.
class HistoryScreenTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        // Two decimals make the price change show as "10,00" and "12,50" in the details.
        company.para_ondalik_format.setDecimals(2);
        company.miktar_ondalik_format.setDecimals(2);
        // Ayşe: a stock card, renamed, and a warehouse.
        workAs(u"ayşe"_s);
        cay = addStock(u"ÇAY-1"_s, u"Çay 1 kg"_s);
        kalem = addStock(u"KLM-1"_s, u"Kalem"_s);
        // This rename is ayşe's "Değişiklik" on ÇAY-1.
        executeCommitted(u"update stok set stok_adi = 'Çay 1 kilo' where stok_kodu = 'ÇAY-1'"_s);
        merkez = addDepo(u"Merkez"_s);
        yan = addDepo(u"Yan Depo"_s);
        // Mehmet: a price, a document of three lines, its warehouse changed, a deletion.
        workAs(u"mehmet"_s);
        // The price goes from 10, set by addStock, to 12.5; this is mehmet's change on ÇAY-1.
        executeCommitted(u"update stok set satis_fiyat = 12.5 where stok_kodu = 'ÇAY-1'"_s);
        {
            // The header and its three lines commit in one transaction, so the list shows them as
            // one "Ekleme" holding 4 records.
            db::Transaction transaction(company.IBDatabase);
            belge = db::nextGeneratorValue(transaction, u"GEN_ISLEM_ID"_s);
            db::execute(transaction,
                        u"insert into islem (id, giris_cikis, evrak_no, depo_id, tarih) "
                        "values (:ID, 1, 'F-001', :DEPO, current_date)"_s,
                        {{u"ID"_s, belge}, {u"DEPO"_s, merkez}});
            // ÇAY-1 appears twice, which makes three lines, one of them for KLM-1.
            for (const qint64 stok : {cay, kalem, cay})
                db::execute(transaction,
                            u"insert into islem_satir (islem_id, stok_id, miktar, fiyat, "
                            "giris_cikis, depo_id) values (:ID, :STOK, 2, 5, 1, :DEPO)"_s,
                            {{u"ID"_s, belge}, {u"STOK"_s, stok}, {u"DEPO"_s, merkez}});
            transaction.commit();
        }
        // Moving the document to Yan Depo and then deleting that warehouse makes the new value of
        // its DEPO_ID point to a row that is gone.
        executeCommitted(u"update islem set depo_id = %1 where id = %2"_s.arg(yan).arg(belge));
        executeCommitted(u"delete from depo where depo_adi = 'Yan Depo'"_s);
        // Signing in comes after all the changes, so the screens opened by the tests see the whole
        // history.
        signIn();
    }

    qint64 cay = 0;
    qint64 kalem = 0;
    qint64 merkez = 0;
    qint64 yan = 0;
    qint64 belge = 0;
};

// The list columns compared in every test of this file.
const QStringList listFields{u"KULLANICI"_s, u"KAYIT_TURU"_s, u"ISLEM"_s, u"ANAHTAR"_s,
                             u"KAYIT_SAYISI"_s};

TEST_F(HistoryScreenTest, FiltersDetailsAndExport) {
    TFrm_Degisiklik_Gecmisi screen(company);
    test::showActive(screen);
    ui::DataGrid& grid = *screen.grid();

    // Enter in a filter searches: every event, newest first, a document's save as one.
    auto* metin = child<QLineEdit>(screen, "edMetin");
    ASSERT_NE(metin, nullptr);
    metin->setFocus();
    // With every filter empty, Enter lists all nine events.
    test::press(Qt::Key_Return);
    EXPECT_EQ(shownRows(grid, listFields), (QStringList{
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
    test::saveScreenshot(screen, u"degisiklik_gecmisi"_s);

    // One user, typed.
    auto* kullanici = child<QComboBox>(screen, "cbKullanici");
    // Typing "AYŞE" in capitals still finds ayşe's five events.
    test::typeInto(*kullanici->lineEdit(), u"AYŞE"_s);
    test::press(Qt::Key_Return);
    EXPECT_EQ(grid.rowCount(), 5);
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.displayText(row, u"KULLANICI"_s), u"ayşe"_s);

    // A stock code and one action.
    test::typeInto(*kullanici->lineEdit(), QString());
    test::typeInto(*metin, u"çay"_s);
    auto* islem = child<QComboBox>(screen, "cbIslem");
    islem->setFocus();
    test::typeText(u"D"_s);
    EXPECT_EQ(islem->currentText(), u"Değişiklik"_s);
    test::press(Qt::Key_Return);
    EXPECT_EQ(shownRows(grid, listFields), (QStringList{u"mehmet|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                                        u"ayşe|Stok Kartı|Değişiklik|ÇAY-1|1"_s}));

    // Details: the price in the money format.
    QStringList details;
    {
        // The handler takes the details dialog, which is modal, keeps its lines and closes it; any
        // other dialog is rejected.
        const ui::ScopedModalHandler handler([&](QDialog& dialog) {
            auto* shown = qobject_cast<TFrm_Degisiklik_Detay*>(&dialog);
            EXPECT_NE(shown, nullptr);
            if (!shown)
                return int(QDialog::Rejected);
            details = detailLines(*shown);
            return int(QDialog::Accepted);
        });
        // The details open for the current row, mehmet's price change, the first row of the list.
        clickButton(screen, "btnAyrinti");
    }
    EXPECT_EQ(details,
              (QStringList{u"Stok Kartı|#%1 ÇAY-1|Değişiklik|SATIS_FIYAT|10,00|12,50"_s.arg(cay)}));

    // The document's change, its warehouse keys shown as names (one of them deleted since).
    test::typeInto(*metin, u"F-001"_s);
    test::press(Qt::Key_Return);
    ASSERT_EQ(grid.rowCount(), 1);
    {
        const ui::ScopedModalHandler handler([&](QDialog& dialog) {
            auto* shown = qobject_cast<TFrm_Degisiklik_Detay*>(&dialog);
            EXPECT_NE(shown, nullptr);
            if (!shown)
                return int(QDialog::Rejected);
            details = detailLines(*shown);
            shown->show();
            test::saveScreenshot(*shown, u"degisiklik_ayrintisi"_s);
            return int(QDialog::Accepted);
        });
        // Enter on the list opens the details as well.
        grid.setFocus();
        test::press(Qt::Key_Return);
    }
    // Both warehouse keys are shown as names. Merkez still exists; the deleted Yan Depo appears as
    // its id with "(silinmiş kayıt)".
    EXPECT_EQ(details,
              (QStringList{
                  u"Belge|#%1 F-001|Değişiklik|DEPO_ID|Merkez|%2 (silinmiş kayıt)"_s.arg(belge).arg(
                      yan)}));

    // Export: what the list shows, read back.
    // The closed details leave no window active: the screen takes the keys again.
    test::showActive(screen);
    test::typeInto(*metin, QString());
    islem->setFocus();
    // Home picks "Tümü", the first entry (a typed letter would join the "D" above while
    // the keyboard search still runs).
    test::press(Qt::Key_Home);
    ASSERT_EQ(islem->currentText(), u"Tümü"_s);
    metin->setFocus();
    test::press(Qt::Key_Return);
    const QString path = QDir(databaseFolder()).filePath(u"gecmis.xlsx"_s);
    {
        // The handler picks the target file in the save dialog; any other dialog is simply
        // accepted.
        const ui::ScopedModalHandler save([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return int(QDialog::Accepted);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        clickButton(screen, "btnExcelAktar");
    }
    const QStringList rows = workbookRows(path);
    // Header plus nine events. Row 3 is the third newest, the document's insertion, after the
    // deletion and the change.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows[0].startsWith(u"Zaman|Kullanıcı|Bilgisayar|Kayıt Türü|İşlem|"_s))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[3].contains(u"|mehmet|"_s) && rows[3].contains(u"|Belge|Ekleme|F-001|"_s))
        << rows[3].toStdString();
}

// "Geçmiş" on a stock card lists that card's history alone.
TEST_F(HistoryScreenTest, StockCardShowsItsOwnHistory) {
    QStringList listed;
    QString title;
    QWidget owner;
    bool cardShown = false;
    // Two modals come one inside the other. First the stock card: the handler clicks "gecmis" on
    // it, which opens the history, and then rejects the card. The history dialog is read when it
    // comes.
    const ui::ScopedModalHandler handler([&](QDialog& dialog) {
        if (auto* history = qobject_cast<TFrm_Degisiklik_Gecmisi*>(&dialog)) {
            test::showActive(*history);
            title = history->windowTitle();
            listed = shownRows(*history->grid(), listFields);
            return int(QDialog::Accepted);
        }
        cardShown = true;
        test::showActive(dialog);
        clickButton(dialog, "gecmis");
        return int(QDialog::Rejected);
    });
    master::changeStockCard(master, company, cay, &owner);
    // The card itself must have been shown, so the history was reached through its button.
    EXPECT_TRUE(cardShown);
    EXPECT_EQ(title, u"Değişiklik Geçmişi - Stok Kartı: ÇAY-1"_s);
    // Only ÇAY-1's three events are listed; KLM-1 and the warehouses are left out.
    EXPECT_EQ(listed, (QStringList{u"mehmet|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                   u"ayşe|Stok Kartı|Değişiklik|ÇAY-1|1"_s,
                                   u"ayşe|Stok Kartı|Ekleme|ÇAY-1|1"_s}));
}

// "Geçmiş" on the document entry screen lists the document's saves, lines included.
TEST_F(HistoryScreenTest, DocumentShowsItsSavesWithTheirLines) {
    QStringList listed;
    QWidget owner;
    // As with the stock card, the document screen's "bt_gecmis" opens the history inside the
    // handler.
    const ui::ScopedModalHandler handler([&](QDialog& dialog) {
        if (auto* history = qobject_cast<TFrm_Degisiklik_Gecmisi*>(&dialog)) {
            test::showActive(*history);
            listed = shownRows(*history->grid(), listFields);
            return int(QDialog::Accepted);
        }
        test::showActive(dialog);
        clickButton(dialog, "bt_gecmis");
        return int(QDialog::Rejected);
    });
    documents::openDocumentForChange(master, company, belge, &owner);
    // The two saves of F-001 are listed, newest first; the insertion still counts its header and
    // three lines as 4.
    EXPECT_EQ(listed, (QStringList{u"mehmet|Belge|Değişiklik|F-001|1"_s,
                                   u"mehmet|Belge|Ekleme|F-001|4"_s}));
}

// Without the administrator right nothing opens: the program's refusal is shown.
TEST_F(HistoryScreenTest, OnlyAdministratorsOpenIt) {
    // The clerk can add, delete, change and view, but has no administrator right.
    data::UserRights clerk;
    clerk.ekle = clerk.sil = clerk.degistir = clerk.incele = true;
    data::addUser(databaseFolder(), u"kasiyer"_s, u"x"_s, clerk);
    signIn(u"kasiyer"_s);
    bool opened = false;
    // Any dialog that opens sets the flag, whatever kind it is.
    const ui::ScopedModalHandler handler([&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    // Earlier messages are cleared, so only the two refusals are counted.
    messages.clear();
    history::showChangeHistory(master, company, nullptr);
    history::showRecordHistory(master, company, u"STOK"_s, cay, u"ÇAY-1"_s, nullptr);
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0], mastertest::warning(u"Giriş Yetkiniz Yok !"_s));
}

} // namespace
} // namespace historytest
