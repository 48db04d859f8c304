// "Yazdır" of the document list, the movement list and the stock status report pressed on
// the real screens: the preview shows the screen's rows through the shipped template, read
// back from the PDF it writes, and "Baslangic"/"Bitis" follow the report-source marks.
#include "movement_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "documents/filter_date_edit.h"
#include "documents/show_movements.h"
#include "documents/tfrm_giris_cikis.h"
#include "documents/tfrm_hareket.h"
#include "master/tfrm_stok_liste.h"
#include "reports/designer/report_designer.h"
#include "reports/print/report_marks.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/output_readers.h"
#include "reports/status/tfrm_envanter.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"

#include "ui/modal_runner.h"
#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using reports::ReportSource;

class ListPrintTest : public movementtest::MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        data::setProgramFolder(program.path());
        data::installShippedReports(data::reportFolder());
        signIn();
        // the signed-in company's row, as sign-in leaves it
        {
            db::Transaction t(master.IBDatabase);
            db::execute(t, u"insert into firma_tanim (id, firma_kodu, unvani) values (900, "
                           u"'DNM', 'Deneme Ticaret A.Ş.')"_s);
            t.commit();
        }
        master.Tbl_Firmalar.open();
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"ID"_s, 900));
        for (ReportSource source :
             {ReportSource::StockStatus, ReportSource::MovementList, ReportSource::DocumentList})
            reports::setMarked(source, false);
        // The program's report module, as start-up makes it.
        reportModule.setVariableResolver(reports::reportVariableValue);
    }

    void TearDown() override {
        data::setProgramFolder({});
        MovementFixture::TearDown();
    }

    // The text of the preview's pages, written to PDF and read back; the preview closes.
    QString printed(QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview) {
            ADD_FAILURE() << "not a preview: " << dialog.metaObject()->className();
            return {};
        }
        preview->show();
        QTest::qWait(50);
        mastertest::saveScreenshot(*preview, screenshotName + QString::number(pdfCount + 1));
        const QString path = program.filePath(u"liste%1.pdf"_s.arg(++pdfCount));
        preview->exportPdf(path);
        preview->close();
        return test::pdfPages(path).join(u'\n').simplified();
    }

    static void clickOn(QWidget& screen, const char* objectName) {
        auto* button = screen.findChild<QPushButton*>(QString::fromLatin1(objectName));
        ASSERT_NE(button, nullptr) << objectName;
        ASSERT_TRUE(button->isEnabled()) << objectName;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void setDates(TFrm_Hareket& movements, const QDate& from, const QDate& to) {
        movements.findChild<documents::FilterDateEdit*>(u"deFTarih"_s)->setValue(from);
        movements.findChild<documents::FilterDateEdit*>(u"deETarih"_s)->setValue(to);
    }

    test::TempFolder program;
    TFrm_DataModule_Rapor reportModule;
    int pdfCount = 0;
    QString screenshotName = u"rapor_onizleme_liste"_s;
};

TEST_F(ListPrintTest, DocumentListPrintsItsRowsAndItsDates) {
    // The main window marks the list before opening it.
    reports::setMarked(ReportSource::DocumentList, true);
    TFrm_Giris_Cikis list(master, company);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));

    QStringList texts;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        texts << printed(dialog);
        return int(QDialog::Accepted);
    });
    // Before the first search the form prints without rows.
    clickOn(list, "btnYazdir");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(u"Belge sayısı: 0"_s)) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(u"Tarih:"_s));
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));

    for (const auto& [editor, date] :
         {std::pair{"edFTarih", u"01012024"_s}, std::pair{"edETarih", u"31032024"_s}}) {
        auto* field = list.findChild<QWidget*>(QString::fromLatin1(editor));
        ASSERT_NE(field, nullptr) << editor;
        field->setFocus(Qt::TabFocusReason);
        mastertest::typeText(date);
    }
    clickOn(list, "btnSorgula");
    ASSERT_EQ(list.dataset().recordCount(), 4);
    clickOn(list, "btnYazdir");
    ASSERT_EQ(texts.size(), 2);
    const QString& text = texts[1];
    EXPECT_TRUE(text.contains(u"Tarih: 01.01.2024 - 31.03.2024"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Deneme Ticaret A.Ş."_s)); // Fr_Firma
    for (const QString& row :
         {u"2012-5 10.01.2024 İPEK TEKSTİL Merkez Alış Ürün Giriş"_s,
          u"A12 15.02.2024 a'b Ticaret Merkez Satış Ürün Çıkış"_s,
          u"T-1 01.03.2024 Merkez Ürün Çıkış"_s,
          u"a'b 31.03.2024 Kalem %' OR 1=1 -- Ltd Şube Ürün Giriş"_s, u"Belge sayısı: 4"_s})
        EXPECT_TRUE(text.contains(row)) << row.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(u"x_y"_s)); // dated after the range
    list.reject();
}

TEST_F(ListPrintTest, MovementListOfTheStockListPrintsItsLinesWithoutDates) {
    screenshotName = u"rapor_onizleme_hareket"_s;
    QString text;
    ui::ScopedModalHandler screens([&](QDialog& dialog) {
        if (auto* movements = qobject_cast<TFrm_Hareket*>(&dialog)) {
            movements->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(movements));
            setDates(*movements, QDate(2024, 1, 1), QDate(2024, 12, 31));
            clickOn(*movements, "btnSorgula");
            clickOn(*movements, "btnYazdir");
            movements->reject();
            return int(QDialog::Rejected);
        }
        text = printed(dialog);
        return int(QDialog::Accepted);
    });
    // As the stock list's "Ürün Hareket" opens it: no screen is marked.
    documents::showMovementsOfStock(master, company, u"B2"_s, {}, nullptr);
    EXPECT_TRUE(text.contains(u"ÜRÜN HAREKET LİSTESİ"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Deneme Ticaret A.Ş."_s));
    EXPECT_TRUE(text.contains(u"A12 15.02.2024 B2 Boya 0 1 Merkez"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"x_y 01.04.2024 B2 Boya 4 0 Şube Toplam 4 1"_s));
    EXPECT_FALSE(text.contains(u"2012-5"_s)); // no B2 on it
    EXPECT_FALSE(text.contains(u"Tarih:"_s)) << text.toStdString();
    // Its own filters, as the screen shows them, under the title.
    EXPECT_TRUE(text.contains(
        u"ÜRÜN HAREKET LİSTESİ Evrak Tarihi: 01.01.2024 - 31.12.2024; Ürün Kodu: B2"_s))
        << text.toStdString();
}

TEST_F(ListPrintTest, StatusReportPrintsItsDatesAndSoDoesItsMovementList) {
    screenshotName = u"rapor_onizleme_durum_ekrandan"_s;
    reports::setMarked(ReportSource::StockStatus, true);
    TFrm_Envanter status(
        master, company, [this](const QString& stokKodu, const QString& stokAdi, QWidget* over) {
            documents::showMovementsOfStock(master, company, stokKodu, stokAdi, over);
        });
    status.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
    status.findChild<QDateEdit*>(u"edFTarih"_s)->setDate(QDate(2024, 1, 1));
    status.findChild<QDateEdit*>(u"edETarih"_s)->setDate(QDate(2024, 3, 31));
    clickOn(status, "btnSorgula");
    ASSERT_GT(status.dataset().recordCount(), 0);

    QStringList texts;
    ui::ScopedModalHandler screens([&](QDialog& dialog) {
        if (auto* movements = qobject_cast<TFrm_Hareket*>(&dialog)) {
            movements->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(movements));
            // Its own dates differ; it was not opened from the main window.
            setDates(*movements, QDate(2024, 2, 1), QDate(2024, 2, 29));
            clickOn(*movements, "btnSorgula");
            clickOn(*movements, "btnYazdir");
            movements->reject();
            return int(QDialog::Rejected);
        }
        texts << printed(dialog);
        return int(QDialog::Accepted);
    });
    clickOn(status, "btnYazdir");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(u"ÜRÜN DURUM RAPORU"_s)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(u"Deneme Ticaret A.Ş."_s));
    EXPECT_TRUE(texts[0].contains(u"Tarih: 01.01.2024 - 31.03.2024"_s)) << texts[0].toStdString();
    // A1 up to March: 10 received, 3 issued, 2 transferred out of Merkez and into Şube.
    EXPECT_TRUE(texts[0].contains(u"A1 VİDA Adet 12 5 7"_s)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(u"C'D a'b kutu Adet 7 0 7"_s));
    EXPECT_TRUE(texts[0].contains(u"Toplam (5 ürün) 25 6 19"_s));

    ASSERT_TRUE(status.dataset().locate(u"STOK_KODU"_s, u"A1"_s));
    clickOn(status, "btnUrunHareket");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].contains(u"ÜRÜN HAREKET LİSTESİ"_s)) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(u"Tarih: 01.01.2024 - 31.03.2024"_s)) << texts[1].toStdString();
    EXPECT_FALSE(texts[1].contains(u"Tarih: 01.02.2024"_s));
    // Its own filter line names its own dates.
    EXPECT_TRUE(texts[1].contains(u"Evrak Tarihi: 01.02.2024 - 29.02.2024"_s))
        << texts[1].toStdString();
    // the rows are the movement list's own: A1's lines of February
    EXPECT_TRUE(texts[1].contains(u"A12 15.02.2024 A1 VİDA 0 3 Merkez Toplam 0 3"_s))
        << texts[1].toStdString();
    status.reject();
}

// A printed list says what it lists: under the title the filters of its screen as the
// screen shows them - dates, warehouse, grouping, condition, typed texts -, and nothing
// when no filter is used.
TEST_F(ListPrintTest, EachPrintedListNamesTheFiltersItWasMadeWith) {
    const auto choose = [](QWidget& screen, const char* objectName, const QString& text) {
        auto* combo = screen.findChild<QComboBox*>(QString::fromLatin1(objectName));
        ASSERT_NE(combo, nullptr) << objectName;
        // Chosen with the keys, as a look-up takes its value from what the user picks.
        test::showActive(*combo->window());
        combo->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Home);
        for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
            test::press(Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), text);
    };
    const auto typeInto = [](QWidget& screen, const char* objectName, const QString& text) {
        auto* field = screen.findChild<QWidget*>(QString::fromLatin1(objectName));
        ASSERT_NE(field, nullptr) << objectName;
        // A closed preview leaves no window active: the screen takes the keys again.
        test::showActive(*field->window());
        field->setFocus(Qt::TabFocusReason);
        mastertest::typeText(text);
    };
    QStringList texts;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        texts << printed(dialog);
        return int(QDialog::Accepted);
    });
    {
        screenshotName = u"rapor_onizleme_filtre_giris_cikis"_s;
        TFrm_Giris_Cikis list(master, company);
        test::showActive(list);
        clickOn(list, "btnYazdir");
        typeInto(list, "edFTarih", u"01.01.2024"_s);
        typeInto(list, "edETarih", u"31.3.24"_s);
        choose(list, "cbDepo", u"Merkez"_s);
        choose(list, "cbGirisCikis", u"Ürün Giriş"_s);
        clickOn(list, "btnSorgula");
        clickOn(list, "btnYazdir");
        list.reject();
    }
    {
        screenshotName = u"rapor_onizleme_filtre_hareket"_s;
        TFrm_Hareket movements(master, company);
        test::showActive(movements);
        typeInto(movements, "deFTarih", u"01012024"_s);
        typeInto(movements, "deETarih", u"31.03.2024"_s);
        choose(movements, "cbDepo", u"Merkez"_s);
        typeInto(movements, "edUrunKodu", u"A1"_s);
        clickOn(movements, "btnSorgula");
        clickOn(movements, "btnYazdir");
        movements.reject();
    }
    {
        screenshotName = u"rapor_onizleme_filtre_durum"_s;
        TFrm_Envanter status(master, company, {});
        test::showActive(status);
        typeInto(status, "edFTarih", u"1.1.2024"_s);
        typeInto(status, "edETarih", u"31032024"_s);
        choose(status, "cbDepo", u"Merkez"_s);
        choose(status, "cbGrup", u"Depolara Göre"_s);
        QTest::mouseClick(status.findChild<QWidget*>(u"rbDiger1"_s), Qt::LeftButton);
        typeInto(status, "edUrunAdi", u"vida"_s);
        clickOn(status, "btnSorgula");
        clickOn(status, "btnYazdir");
        status.reject();
    }
    ASSERT_EQ(texts.size(), 4);
    // Nothing filtered: no line.
    EXPECT_TRUE(texts[0].contains(u"ÜRÜN GİRİŞ / ÇIKIŞ LİSTESİ Evrak No"_s))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(u"ÜRÜN GİRİŞ / ÇIKIŞ LİSTESİ Evrak Tarihi: 01.01.2024 - "
                                  u"31.03.2024; Depo: Merkez; Giriş/Çıkış: Ürün Giriş Evrak No"_s))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[2].contains(u"ÜRÜN HAREKET LİSTESİ Evrak Tarihi: 01.01.2024 - 31.03.2024; "
                                  u"Depo: Merkez; Ürün Kodu: A1"_s))
        << texts[2].toStdString();
    EXPECT_TRUE(texts[3].contains(u"ÜRÜN DURUM RAPORU Tarih: 01.01.2024 - 31.03.2024; Ürün Adı: "
                                  u"vida; Depo: Merkez; Gruplandır: Depolara Göre; Durum: Stokta "
                                  u"Bulunan Ürünler"_s))
        << texts[3].toStdString();
}

// "Çıktı Tasarla" of each list and "Barkod Çıktı Tasarla" of the stock list open the
// designer on the template their print command uses, the searched rows' columns in its tree.
TEST_F(ListPrintTest, DesignCommandsOpenTheirTemplatesWithTheListsColumns) {
    QStringList opened;
    ui::ScopedModalHandler designers([&](QDialog& dialog) {
        auto* designer = qobject_cast<reports::designer::ReportDesigner*>(&dialog);
        EXPECT_NE(designer, nullptr) << dialog.metaObject()->className();
        if (designer) {
            QString entry = QFileInfo(designer->document().fileName()).fileName();
            for (const QString& dataset : {u"Fr_Rapor_Ust"_s, u"Fr_FU"_s}) {
                if (designer->dataTree().itemOf(dataset, u"STOK_KODU"_s) ||
                    designer->dataTree().itemOf(dataset, u"EVRAK_NO"_s))
                    entry += u' ' + dataset;
            }
            opened << entry;
        }
        return int(QDialog::Rejected);
    });
    TFrm_Giris_Cikis documentList(master, company);
    clickOn(documentList, "btnSorgula");
    clickOn(documentList, "btnCiktiTasarla");
    TFrm_Hareket movements(master, company);
    clickOn(movements, "btnSorgula");
    clickOn(movements, "btnCiktiTasarla");
    TFrm_Envanter status(master, company, {});
    clickOn(status, "btnSorgula");
    clickOn(status, "btnCiktiTasarla");
    TFrm_Stok_Liste stockList(master, company);
    clickOn(stockList, "btnSorgula");
    stockList.findChild<QAction*>(u"barkodCiktiTasarla"_s)->trigger();
    EXPECT_EQ(opened,
              (QStringList{u"StokFis.dsr Fr_Rapor_Ust"_s, u"StokHareket.dsr Fr_Rapor_Ust"_s,
                           u"Stok.dsr Fr_Rapor_Ust"_s, u"Barkod1.dsr Fr_Rapor_Ust Fr_FU"_s}));
    // (a binding stays until a command changes it: the labels see the last list too)
}

} // namespace

// "Barkod Yazdır" of the stock list prints a label for each card the list shows, with its
// name, its sales price and its barcode, which reads back as the card's code.
TEST_F(ListPrintTest, StockListLabelsAreTheListedCards) {
    screenshotName = u"rapor_onizleme_stok_etiket"_s;
    executeCommitted(
        u"update stok set barkod = '8690000000012', satis_fiyat = 12.5 where id = 1"_s);
    executeCommitted(u"update stok set barkod = '8690000000029', satis_fiyat = 3 where id = 2"_s);
    TFrm_Stok_Liste list(master, company);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.findChild<QLineEdit*>(u"edStokKodu"_s)->setText(u"A1"_s);
    clickOn(list, "btnSorgula");
    ASSERT_EQ(list.dataset().recordCount(), 2); // A1 and A10

    QString text;
    QStringList barcodes;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<reports::ReportPreview*>(&dialog)) {
            const QString png = program.filePath(u"etiket.png"_s);
            preview->exportPng(png);
            barcodes = test::decodeBarcodes(QImage(png));
        }
        text = printed(dialog);
        return int(QDialog::Accepted);
    });
    auto* menuButton = list.findChild<QPushButton*>(u"btnBarkodYazdir"_s);
    ASSERT_TRUE(menuButton->isEnabled());
    QAction* design = menuButton->menu()->findChild<QAction*>(u"barkodCiktiTasarla"_s);
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isEnabled());
    menuButton->menu()->findChild<QAction*>(u"barkodYazdir"_s)->trigger();

    EXPECT_TRUE(text.contains(u"VİDA"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"vida uzun"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Boya"_s)); // not in the list
    barcodes.sort();
    EXPECT_EQ(barcodes, (QStringList{u"EAN-13:8690000000012"_s, u"EAN-13:8690000000029"_s}));
    list.reject();
}
