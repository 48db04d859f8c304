#pragma once

#include "line_fixture.h"

#include "count/tfrm_sayim.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "support/temp_databases.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace counttest {

using linetest::dec;

// A company with two warehouses and three cards of known balances, and the count screen
// driven as a user and a hand scanner drive it:
// - "Su 0,5 lt" (main barcode 8690000000011, package barcode 8690000000028 for 12),
// - "Çay 1 kg" (main barcode ABC-CAY),
// - "Un 5 kg" (no barcode).
class CountFixture : public linetest::LineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved document of one line dated `tarih`: a receipt (1) or an issue (2).
    void move(qint64 stokId, qint64 depoId, int girisCikis, const char* miktar, const QDate& tarih);
    // The committed balance of a card in a warehouse over every line, as every balance.
    db::Decimal balance(qint64 stokId, qint64 depoId);

    // The count screen over a stand-in main window, shown and active.
    TFrm_Sayim& openScreen();
    void closeScreen();
    // "Yeni Sayım" for a warehouse and a date, chosen in the screen's editors.
    void newSheet(const QString& depoAdi, const QDate& tarih, const QString& aciklama = {});
    // A scan: the code typed key by key into the focused code field, then Enter.
    void scan(const QString& code);
    // Types a counted quantity into the grid row of a card, with real keys.
    void typeCount(const QString& stokKodu, const QString& quantity);
    // The grid's text of a card's row in a column.
    QString cell(const QString& stokKodu, const QString& field);
    void click(const char* objectName);

    // Committed rows, one text per row.
    QStringList committedDocuments();

    static void settle();

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 su = 0;
    qint64 cay = 0;
    qint64 un = 0;
    QDate today = QDate::currentDate();

    test::TempFolder program;
    TFrm_DataModule_Rapor reportModule;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<TFrm_Sayim> screen;
};

} // namespace counttest
