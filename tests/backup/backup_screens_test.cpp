/*
 * Drives TFrm_Yedekle, TFrm_Geri_Yukle, the close-time backup and the main window's restore action
 * with real mouse and key events. The tests check the files written, the settings saved, the
 * company left open and the messages shown. The fixture's messages object records each message and
 * answers questions from answers queued with queueAnswer, in order, so tests queue one answer per
 * expected question before clicking. The last part opens the program's file dialogs and checks
 * that every visible caption, type and date is Turkish, with no English word.
 */
#include "backup_fixture.h"

#include "app/close_time_backup.h"
#include "app/tfrm_ana_form.h"
#include "backup/automatic_backup.h"
#include "backup/backup_names.h"
#include "backup/backup_progress_panel.h"
#include "backup/company_backup.h"
#include "backup/company_restore.h"
#include "backup/tfrm_geri_yukle.h"
#include "backup/tfrm_yedekle.h"
#include "data/ini_file.h"
#include "data/open_database_file.h"
#include "data/paths.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"
#include "ui/data_grid.h"
#include "ui/grid_export.h"
#include "ui/modal_runner.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace backuptest {

namespace {

// The two dialogs over a signed-in company, with an installation whose Db_Ayar.ini names
// the database folder, driven by real key and mouse events.
class BackupScreensTest : public BackupFixture {
protected:
    // The program folder is the parent of the database folder. Its Ayarlar/Db_Ayar.ini names the
    // database folder the way an installation does, and setProgramFolder makes the program read
    // from there.
    void SetUp() override {
        BackupFixture::SetUp();
        const QString programFolder = QFileInfo(databaseFolder()).path();
        ASSERT_TRUE(QDir().mkpath(programFolder + u"/Ayarlar"_s));
        data::IniFile ini(programFolder + u"/Ayarlar/Db_Ayar.ini"_s);
        ini.writeString(u"DB_YOL"_s, u"Veri Tabani Yol"_s, databaseFolder());
        ASSERT_TRUE(ini.save());
        data::setProgramFolder(programFolder);
        // Signing in and then locating this company in Tbl_Firmalar leaves master on its row,
        // which the screens are given.
        signIn();
        master.Tbl_Firmalar.open();
        ASSERT_TRUE(master.Tbl_Firmalar.locate(u"FIRMA_KODU"_s, code()));
    }

    void TearDown() override {
        // Cleared so the next test does not read this one's program folder or settings.
        data::setProgramFolder(QString());
        BackupFixture::TearDown();
    }

    static void type(QLineEdit& edit, const QString& text) {
        // Selecting everything first makes the typed text replace the field's content instead of
        // being inserted into it.
        edit.selectAll();
        test::typeText(&edit, text);
    }
};

TEST_F(BackupScreensTest, YedekleWritesBothFilesAndSaysSo) {
    TFrm_Yedekle screen(master);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), u"Yedekle"_s);
    // The folder proposed is the automatic backups' one, beside the program.
    EXPECT_EQ(QDir::fromNativeSeparators(screen.folderEdit().text()),
              QFileInfo(databaseFolder()).path() + u"/Yedek"_s);
    // The backups go to the fixture's temporary folder instead of the proposed one.
    type(screen.folderEdit(), backupFolder());
    test::saveScreenshot(screen, u"yedekle"_s);
    QTest::mouseClick(&screen.backUpButton(), Qt::LeftButton);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().title, u"Bilgi"_s);
    EXPECT_TRUE(messages.messages().front().text.startsWith(u"Yedek alındı:"_s));
    // One company backup, but two files in the folder: the company backup and the master database
    // backup.
    EXPECT_EQ(backup::companyBackupsIn(backupFolder(), code()).size(), 1);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(screen.progress().label().text(), u"Yedek alındı."_s);
    test::saveScreenshot(screen, u"yedekle_bitti"_s);
}

TEST_F(BackupScreensTest, YedekleSavesTheAutomaticSetting) {
    TFrm_Yedekle screen(master);
    screen.show();
    EXPECT_TRUE(screen.automaticBox().isChecked()); // on in a new installation
    EXPECT_EQ(screen.keepBox().value(), 7);
    // Clicking turns the automatic backup off, so the saved setting must read false.
    QTest::mouseClick(&screen.automaticBox(), Qt::LeftButton);
    type(screen.automaticFolderEdit(), backupFolder());
    screen.keepBox().selectAll();
    // The spin box text is selected first, so typing 3 replaces the 7.
    test::typeText(&screen.keepBox(), u"3"_s);
    QTest::mouseClick(&screen.saveSettingsButton(), Qt::LeftButton);

    // Read back from the settings folder, which shows the button wrote the settings rather than
    // only changing the screen.
    const backup::AutomaticBackupSettings saved =
        backup::readAutomaticBackupSettings(data::settingsFolder());
    EXPECT_FALSE(saved.on);
    EXPECT_EQ(saved.folder, backupFolder());
    EXPECT_EQ(saved.keep, 3);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().text, u"Otomatik yedek ayarları kaydedildi."_s);
}

TEST_F(BackupScreensTest, GeriYukleSwitchesTheOpenCompanyToTheRestoredFile) {
    // Taken before the extra document is committed, so the backup does not contain it.
    const backup::CompanyBackup taken = backup::backupCompany(
        databaseFolder(), code(), backupFolder(), QDateTime::currentDateTime());
    executeCommitted(u"insert into ISLEM (ID, GIRIS_CIKIS, EVRAK_NO) values "
                     u"(gen_id(GEN_ISLEM_ID, 1), 1, 'YEDEKTEN-SONRA')"_s);

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), u"Geri Yükle"_s);
    type(screen.fileEdit(), taken.company.file);
    // After Return the screen shows the backup header, which names the source file.
    QTest::keyClick(&screen.fileEdit(), Qt::Key_Return);
    EXPECT_TRUE(screen.headerLabel().text().contains(u"DEMO.Fdb"_s));
    // The moment of the backup reads as every date and time of the program, not in the
    // engine's English ("Sun Dec 13 10:00:58 2026").
    static const QRegularExpression takenAt(
        u"^Yedek tarihi: (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d)$"_s,
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch shown = takenAt.match(screen.headerLabel().text());
    ASSERT_TRUE(shown.hasMatch()) << screen.headerLabel().text().toStdString();
    const QDateTime when = QDateTime::fromString(shown.captured(1), u"dd.MM.yyyy HH:mm:ss"_s);
    // The backup was taken moments ago with the current time, so the shown moment must lie within
    // 600 seconds of now.
    EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTime())), 600);
    test::saveScreenshot(screen, u"geri_yukle"_s);
    // The answer to the confirmation the screen asks before restoring.
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);

    // Two messages: the confirmation, then the completion notice.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(0).title, u"Dikkat"_s);
    EXPECT_EQ(messages.messages().at(1).title, u"Bilgi"_s);
    EXPECT_TRUE(messages.messages().at(1).text.startsWith(u"Geri yükleme tamamlandı."_s));
    // The company row now carries a new DATA_YOL, and the open database is the file named after it
    // with .FDB.
    const QString newDataYol = master.Tbl_Firmalar.text(u"DATA_YOL"_s);
    EXPECT_NE(newDataYol, u"DEMO"_s);
    EXPECT_EQ(dataYol(), newDataYol);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_TRUE(company.IBDatabase.databaseName().endsWith(newDataYol + u".FDB"_s));
    // The program now works on the restored data: the later document is not in it.
    EXPECT_EQ(
        committedScalar(u"select count(*) from ISLEM where EVRAK_NO = 'YEDEKTEN-SONRA'"_s).toInt(),
        0);
    test::saveScreenshot(screen, u"geri_yukle_bitti"_s);
}

TEST_F(BackupScreensTest, GeriYukleOfAForeignFileKeepsTheCompanyOpenAsItWas) {
    // A text file with a .fbk name, which the restore must refuse as not a Firebird backup.
    const QString foreign = backupFolder() + u"/liste.fbk"_s;
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("STOK_KODU;ADI\n1;Çay\n");
    file.close();

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), foreign);
    // Yes to the confirmation, so the refusal arrives as the second message, a warning.
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);

    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(1).title, u"Uyarı"_s);
    EXPECT_TRUE(messages.messages().at(1).text.contains(u"bir Firebird yedek dosyası değil"_s));
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    // The company stays open on its original file, under the same name.
    EXPECT_EQ(company.IBDatabase.databaseName(), companyDatabase());
    EXPECT_EQ(screen.progress().label().text(),
              u"Geri yükleme yapılamadı; firma değiştirilmedi."_s);
}

// A backup whose header names another company's data file is asked about, No by default:
// answered No nothing changes; answered Yes it is restored.
TEST_F(BackupScreensTest, GeriYukleOfAnotherCompanysBackupAsksFirst) {
    // A second company database, BUYUK.FDB, copied from this one and registered in FIRMA.FDB under
    // code BUYUK, so it can be backed up like any company.
    test::copyOfCompanyDatabase(QDir(databaseFolder()).filePath(u"BUYUK.FDB"_s));
    {
        db::Connection connection;
        data::openDatabaseFile(connection, QDir(databaseFolder()).filePath(u"FIRMA.FDB"_s));
        db::Transaction transaction(connection);
        db::execute(transaction, u"insert into FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) "
                                 u"values (gen_id(GEN_FIRMA_TANIM_ID, 1), 'BUYUK', 'Büyük A.Ş.', "
                                 u"'BUYUK')"_s);
        transaction.commit();
    }
    const backup::CompanyBackup other = backup::backupCompany(
        databaseFolder(), u"BUYUK"_s, backupFolder(), QDateTime::currentDateTime());
    // The question built from a description of the other company and its data file. The screen
    // must show exactly this text.
    const QString question = backup::otherDatabaseQuestion(
        u"\"BUYUK\" firmasının veri dosyası %1"_s.arg(other.company.header.databaseFile));
    EXPECT_TRUE(question.startsWith(
        u"Bu yedek başka bir firmanın veri tabanından alınmış: \"BUYUK\" firmasının"_s));
    EXPECT_TRUE(question.endsWith(u"Yine de geri yüklensin mi?"_s));

    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), other.company.file);
    // First click: Yes to the restore confirmation, then No to the question about another
    // company's file.
    messages.queueAnswer(data::MessageAnswer::Yes);
    messages.queueAnswer(data::MessageAnswer::No);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages().at(1).title, u"Dikkat"_s);
    EXPECT_EQ(messages.messages().at(1).text, question);
    // The question offers Yes and No, with No as the default answer.
    EXPECT_EQ(messages.messages().at(1).buttons, data::MessageButtons::YesNo);
    EXPECT_EQ(messages.messages().at(1).defaultAnswer, data::MessageAnswer::No);
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    ASSERT_TRUE(company.IBDatabase.isOpen());
    EXPECT_EQ(company.IBDatabase.databaseName(), companyDatabase());

    // Second click: Yes twice, so the restore goes through. Messages 2 to 4 are the confirmation,
    // the question and the completion, five in all.
    messages.queueAnswer(data::MessageAnswer::Yes);
    messages.queueAnswer(data::MessageAnswer::Yes);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    ASSERT_EQ(messages.messages().size(), 5u);
    EXPECT_EQ(messages.messages().at(3).text, question);
    EXPECT_TRUE(messages.messages().at(4).text.startsWith(u"Geri yükleme tamamlandı."_s))
        << messages.messages().at(4).text.toStdString();
    EXPECT_NE(dataYol(), u"DEMO"_s);
}

TEST_F(BackupScreensTest, GeriYukleAnsweredNoChangesNothing) {
    const backup::CompanyBackup taken = backup::backupCompany(
        databaseFolder(), code(), backupFolder(), QDateTime::currentDateTime());
    TFrm_Geri_Yukle screen(master, company);
    screen.show();
    type(screen.fileEdit(), taken.company.file);
    // No to the confirmation: nothing further is asked and no file is written.
    messages.queueAnswer(data::MessageAnswer::No);
    QTest::mouseClick(&screen.restoreButton(), Qt::LeftButton);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(dataYol(), u"DEMO"_s);
    EXPECT_EQ(QDir(databaseFolder()).entryList(QDir::Files).size(), 2); // FIRMA.FDB, DEMO.Fdb
}

TEST_F(BackupScreensTest, ClosingBacksUpOnceAndAFailureIsShownAfterTheNextSignIn) {
    // The default automatic folder, Yedek beside the program folder, as TFrm_Yedekle proposes it.
    const QString yedek = QFileInfo(databaseFolder()).path() + u"/Yedek"_s;
    EXPECT_TRUE(app::takeCloseTimeBackup(master));
    EXPECT_EQ(backup::companyBackupsIn(yedek, code()).size(), 1);

    // The next close of the same day takes none; a folder that cannot be made fails.
    EXPECT_FALSE(app::takeCloseTimeBackup(master));
    EXPECT_EQ(backup::companyBackupsIn(yedek, code()).size(), 1);
    // With no failed automatic backup to report, no message appears.
    app::reportFailedAutomaticBackup();
    EXPECT_TRUE(messages.messages().empty());

    // A plain file named dosya, so a folder path beneath it cannot be created.
    QFile blocker(backupFolder() + u"/dosya"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(backup::writeAutomaticBackupSettings(data::settingsFolder(),
                                                     {true, blocker.fileName() + u"/Yedek"_s, 7}));
    // Returns true here even though the folder cannot be made. The failure only shows through
    // reportFailedAutomaticBackup.
    EXPECT_TRUE(app::takeCloseTimeBackup(master));
    app::reportFailedAutomaticBackup();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages().front().title, u"Uyarı"_s);
    EXPECT_TRUE(messages.messages().front().text.contains(u"otomatik yedeği alınamadı"_s));
}

// "Geri Yükle" chosen in the main window's menu: afterwards the status bar shows the whole
// company code, as after signing in.
TEST_F(BackupScreensTest, GeriYukleFromTheMainWindowLeavesTheWholeCompanyInTheStatusBar) {
    const backup::CompanyBackup taken = backup::backupCompany(
        databaseFolder(), code(), backupFolder(), QDateTime::currentDateTime());
    TFrm_Ana_Form window(master, company);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool restored = false;
    // Receives each dialog the window runs modally and returns its result in place of a user. For
    // TFrm_Geri_Yukle it drives a full restore and records whether the completion notice came as
    // the second message.
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        auto* screen = qobject_cast<TFrm_Geri_Yukle*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        screen->show();
        type(screen->fileEdit(), taken.company.file);
        messages.queueAnswer(data::MessageAnswer::Yes);
        QTest::mouseClick(&screen->restoreButton(), Qt::LeftButton);
        restored = messages.messages().size() == 2 &&
                   messages.messages().at(1).text.startsWith(u"Geri yükleme tamamlandı."_s);
        return int(QDialog::Rejected);
    });
    QAction* geriYukle = window.findChild<QAction*>(u"actGeriYukle"_s);
    ASSERT_NE(geriYukle, nullptr);
    // Triggering the menu action opens TFrm_Geri_Yukle, which reaches the handler above.
    geriYukle->trigger();
    ASSERT_TRUE(restored);
    // Panel 4 shows the active company and panel 5 the user; each must be wide enough for its
    // whole text.
    QLabel& panel = *window.statusPanel(4);
    EXPECT_EQ(panel.text(), u"Aktif Firma: DEPO"_s);
    // 10 x 4 + 50 pixels showed "Aktif Firma: D".
    EXPECT_GE(panel.contentsRect().width(), panel.fontMetrics().horizontalAdvance(panel.text()));
    QLabel& user = *window.statusPanel(5);
    EXPECT_GE(user.contentsRect().width(), user.fontMetrics().horizontalAdvance(user.text()));
    test::saveScreenshot(window, u"ana_form_geri_yukle_sonrasi"_s);
}

// --- The file dialogs the program opens: Turkish only ----------------------------------

// Every text a file dialog shows: its caption, labels, buttons, tool tips, the choices of
// its combo boxes, and the headers and rows of its views.
QStringList shownTexts(QFileDialog& dialog) {
    // Starts from the caption. Every visible child adds its tool tip, and labels, buttons and
    // combo boxes add their texts as well.
    QStringList texts{dialog.windowTitle()};
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Children hidden within the dialog are skipped.
        if (!widget->isVisibleTo(&dialog))
            continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        // Views add their header texts and, for each row under the root index, the display text
        // and tool tip of every cell.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            const QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                    texts << model->index(row, column, view->rootIndex()).data().toString()
                          << model->index(row, column, view->rootIndex())
                                 .data(Qt::ToolTipRole)
                                 .toString();
        }
    }
    // Empty strings, such as unset tool tips, are dropped.
    texts.removeAll(QString());
    return texts;
}

// The row of `name` in the dialog's detail view, with its type and time; empty until the
// folder has been read.
QStringList detailRow(QFileDialog& dialog, const QString& name) {
    // Looks for the child named treeView. Without it or its model the result is empty, which the
    // caller waits on.
    auto* view = dialog.findChild<QAbstractItemView*>(u"treeView"_s);
    if (!view || !view->model())
        return {};
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
        // Column 0 holds the name; the row's other cells follow in column order.
        if (model.index(row, 0, view->rootIndex()).data().toString() != name)
            continue;
        QStringList cells;
        for (int column = 0; column < model.columnCount(view->rootIndex()); ++column)
            cells << model.index(row, column, view->rootIndex()).data().toString();
        return cells;
    }
    return {};
}

// Checks the dialog shown over the folder that holds the sub-folder "Alt".
void expectTurkishOnly(QFileDialog& dialog, const QString& screenshot) {
    // The folder is read in the background.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailRow(dialog, u"Alt"_s).size() >= 4; }, 5000))
        << shownTexts(dialog).join(u" | "_s).toStdString();
    // The details view shows the types and times; the dialog opens on the list.
    if (auto* details = dialog.findChild<QToolButton*>(u"detailModeButton"_s))
        QTest::mouseClick(details, Qt::LeftButton);
    // Column 2 is the type and column 3 the modification time, hence the earlier wait for at least
    // four cells.
    const QStringList folder = detailRow(dialog, u"Alt"_s);
    EXPECT_EQ(folder.at(2), u"Klasör"_s);
    // A day of one or two digits, a two-digit month and four-digit year separated by dots, then
    // hours and minutes.
    static const QRegularExpression turkishTime(u"^\\d{1,2}\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"_s);
    EXPECT_TRUE(turkishTime.match(folder.at(3)).hasMatch()) << folder.at(3).toStdString();

    // English words found in file dialogs, plus month and weekday abbreviations. The word
    // boundaries keep Turkish words that merely contain such letters from matching.
    static const QRegularExpression english(
        u"\\b(Folder|File|Files|Name|Size|Type|Kind|Date|Modified|Look|Open|Save|Cancel|"
        u"Choose|Back|Forward|Parent|Directory|Create|New|Detail|List|View|Computer|Drive|"
        u"Recent|Places|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|Mon|Tue|Wed|Thu|Fri|"
        u"Sat|Sun|bytes?)\\b"_s);
    for (const QString& text : shownTexts(dialog))
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
    test::saveScreenshot(dialog, screenshot);
}

// Runs `inspect` on the file dialog that `open` opens with the program's own call.
void inspectDialogOpenedBy(const std::function<void()>& open,
                           const std::function<void(QFileDialog&)>& inspect) {
    bool inspected = false;
    // The zero-time timer fires once open() runs the dialog's event loop, so the inspection
    // happens while the dialog is modal. reject() then ends that loop and lets open() return.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        // Waits up to five seconds for the modal file dialog. If none appears, the inspection is
        // skipped and inspected stays false.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            },
            5000));
        if (!dialog)
            return;
        inspect(*dialog);
        inspected = true;
        dialog->reject();
    });
    open();
    EXPECT_TRUE(inspected);
}

TEST_F(BackupScreensTest, FileDialogsToOpenToSaveAndOfAFolderShowNoEnglish) {
    // The folder holds a sub-folder Alt and a file yedek.fbk, which the checks below look for in
    // the detail view.
    ASSERT_TRUE(QDir(backupFolder()).mkpath(u"Alt"_s));
    QFile file(backupFolder() + u"/yedek.fbk"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("yedek");
    file.close();

    {
        SCOPED_TRACE("Geri Yükle: the backup file to open");
        TFrm_Geri_Yukle screen(master, company);
        screen.show();
        // The dialog opened below shows the backup folder, where yedek.fbk must appear with four
        // cells.
        type(screen.fileEdit(), file.fileName());
        auto* choose = screen.findChild<QToolButton*>(u"dosyaSec"_s);
        ASSERT_NE(choose, nullptr);
        inspectDialogOpenedBy([&] { QTest::mouseClick(choose, Qt::LeftButton); },
                              [&](QFileDialog& dialog) {
                                  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
                                  expectTurkishOnly(dialog, u"dosya_ac"_s);
                                  EXPECT_EQ(detailRow(dialog, u"yedek.fbk"_s).size(), 4);
                              });
    }
    {
        SCOPED_TRACE("Yedekle: the folder of the backups");
        TFrm_Yedekle screen(master);
        screen.show();
        // The folder dialog opened below lists the backup folder, where Alt must appear.
        type(screen.folderEdit(), backupFolder());
        auto* choose = screen.findChild<QToolButton*>(u"klasorSec"_s);
        ASSERT_NE(choose, nullptr);
        inspectDialogOpenedBy([&] { QTest::mouseClick(choose, Qt::LeftButton); },
                              [&](QFileDialog& dialog) {
                                  EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
                                  expectTurkishOnly(dialog, u"klasor_sec"_s);
                              });
    }
    {
        SCOPED_TRACE("Excel'e Aktar: the workbook to save");
        // An empty grid is enough, since only the save dialog its export opens is checked.
        ui::DataGrid grid;
        bool shown = false;
        ui::ScopedModalHandler handler([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return int(QDialog::Rejected);
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            // The handler points the dialog at the backup folder and shows it, so its children are
            // visible when expectTurkishOnly reads them.
            files->setDirectory(backupFolder());
            files->show();
            expectTurkishOnly(*files, u"dosya_kaydet"_s);
            shown = true;
            return int(QDialog::Rejected);
        });
        ui::exportGridWithDialog(grid, nullptr);
        EXPECT_TRUE(shown);
    }
}

} // namespace

} // namespace backuptest
