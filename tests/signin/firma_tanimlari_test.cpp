// The company definitions screen, driven with real clicks and keys on a real master
// database: adding a company with its data file, changing one, cancelling, the refusals,
// and the rules for the data file's name.
#include "data/ini_file.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/recording_message_sink.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset_model.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "signin/company_gsm_mask.h"
#include "signin/company_user_list_view.h"
#include "signin/property_grid.h"
#include "signin/tfrm_firma_tanimlari.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"
#include "support/text.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using test::q;

// 09:05:07 on a day of 2025.
QDateTime fixedMoment() {
    return QDateTime(QDate(2025, 3, 10), QTime(9, 5, 7));
}

using test::press;
using test::typeText;

// Builds the message expected for a plain notice: the application title, no icon and a single Ok
// button. Tests compare it with `==` against what the recording sink caught.
data::Message plain(const char* text) {
    return {ui::applicationTitle(), q(text), data::MessageIcon::None, data::MessageButtons::Ok};
}

// Each test gets a fresh program folder with an `Ayarlar` settings folder and a `Veri` database
// folder. The database folder holds a copy of the master database and, under `Bos_Data`, the empty
// company database. The screen is opened by each test through `openScreen`, so committed rows or a
// broken installation can be set up first.
class CompanyScreenTest : public ::testing::Test {
public:
    // The order matters. The settings must point at the database folder, and the program folder
    // must be set, before the screen opens. The screen's `databaseFolder()` is expected to equal
    // `databaseFolder`, and template paths are looked up under the program folder.
    void SetUp() override {
        QDir root(folder.path());
        ASSERT_TRUE(root.mkpath(q("Ayarlar")));
        ASSERT_TRUE(root.mkpath(q("Veri/Bos_Data")));
        databaseFolder = root.filePath(q("Veri"));
        test::copyOfMasterDatabase(databaseFolder + q("/FIRMA.FDB"));
        // The template path is kept so the failure cases can remove it or replace it with a
        // folder. The size check in the overwrite test also compares against it.
        templatePath = test::copyOfCompanyDatabase(databaseFolder + q("/Bos_Data/DATA.FDB"));
        pointSettingsTo(databaseFolder);
        data::setProgramFolder(folder.path());
        master.openMaster(databaseFolder);
    }

    // The screen goes first, while the data modules and temporary folder it uses still exist. Then
    // the process-wide program folder is cleared so no later test sees this one's path.
    void TearDown() override {
        screen.reset();
        data::setProgramFolder({});
    }

    // Writes key `Veri Tabani Yol` of section `DB_YOL` in `Ayarlar/Db_Ayar.ini`. `SetUp` calls it
    // with the real folder, and the server failure case calls it again with a prefixed path before
    // the screen opens.
    void pointSettingsTo(const QString& databaseFolderSetting) {
        data::IniFile ini(folder.filePath(q("Ayarlar/Db_Ayar.ini")));
        ini.writeString(q("DB_YOL"), q("Veri Tabani Yol"), databaseFolderSetting);
        ASSERT_TRUE(ini.save());
    }

    // A company saved before the screen opens, as another session left it.
    void addCommittedCompany(qint64 id, const QString& code, const QString& title,
                             const QString& dataYol) {
        // Commits in its own transaction, so the row is already visible when the screen opens.
        // Only `id`, code, title and `data_yol` are set; every other column stays null.
        db::Transaction transaction(master.IBDatabase);
        db::execute(transaction,
                    q("insert into firma_tanim (id, firma_kodu, unvani, data_yol) values "
                      "(:id, :kod, :unvan, :yol)"),
                    {{q("ID"), id}, {q("KOD"), code}, {q("UNVAN"), title}, {q("YOL"), dataYol}});
        transaction.commit();
    }

    // The clock is set before the window shows, so every data file name in these tests comes from
    // `fixedMoment`. Waiting for the window to be active matters because the key presses and the
    // focus assertions act on the application's focus widget.
    void openScreen() {
        screen = std::make_unique<TFrm_Firma_Tanimlari>(master, company);
        screen->setClock(fixedMoment);
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Finds a button by object name. A missing name is reported with the name itself, and the
    // reference is used for `isEnabled` checks.
    QPushButton& button(const char* name) const {
        auto* found = screen->findChild<QPushButton*>(q(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    void click(const char* name) { test::clickEnabled(test::buttonNamed(*screen, name)); }

    signin::PropertyGrid& grid() const {
        return *screen->findChild<signin::PropertyGrid*>(q("propertyGrid"));
    }

    QTabWidget& pages() const { return *screen->findChild<QTabWidget*>(q("cxPageControl1")); }

    signin::CompanyUserListView& list() const {
        return *screen->findChild<signin::CompanyUserListView*>(q("gridFirmaListesi"));
    }

    // What another session sees: only committed work.
    QVariant committed(const QString& sql) {
        db::Transaction other(master.IBDatabase);
        return db::scalar(other, sql);
    }

    // Lists only files directly in the database folder, matching three spellings of the extension,
    // sorted by name. The template under `Bos_Data` is never listed. After one saved company the
    // result is `{"2025_09_05_07.FDB", "FIRMA.FDB"}`.
    QStringList dataFiles() const {
        return QDir(databaseFolder)
            .entryList({q("*.FDB"), q("*.fdb"), q("*.Fdb")}, QDir::Files, QDir::Name);
    }

    // Holds the enabled state of the five buttons and the definitions grid in one value. The
    // defaulted `==` allows one `EXPECT_EQ` per state, and `operator<<` lets gtest print both
    // sides of a mismatch.
    struct Enabled {
        bool firmaEkle, firmaDegistir, kaydet, vazgec, kapat, grid;
        friend bool operator==(const Enabled&, const Enabled&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Enabled& e) {
            return out << "ekle " << e.firmaEkle << " degistir " << e.firmaDegistir << " kaydet "
                       << e.kaydet << " vazgec " << e.vazgec << " kapat " << e.kapat << " grid "
                       << e.grid;
        }
    };
    // While browsing, add, change and close are on, and save, cancel and the grid are off.
    // `editing` flips every one of the six flags.
    static constexpr Enabled browsing{true, true, false, false, true, false};
    static constexpr Enabled editing{false, false, true, true, false, true};

    Enabled enabledNow() const {
        return {button("btnFirmaEkle").isEnabled(), button("btnFirmaDegistir").isEnabled(),
                button("btnKaydet").isEnabled(),    button("btnVazgec").isEnabled(),
                button("btnKapat").isEnabled(),     grid().isEnabled()};
    }

    test::TempFolder folder;
    QString databaseFolder;
    QString templatePath;
    TFrm_DataModule_Firma master;
    TFrm_DataModule company;
    data::RecordingMessageSink messages;
    data::ScopedMessageSink messageGuard{messages};
    std::unique_ptr<TFrm_Firma_Tanimlari> screen;
};

constexpr CompanyScreenTest::Enabled CompanyScreenTest::browsing;
constexpr CompanyScreenTest::Enabled CompanyScreenTest::editing;

// The fixed moment 2025-03-10 09:05:07 yields `2025_09_05_07`: the year, then hour, minute and
// second. That string is stored in `data_yol` without an extension, and the file gets `.FDB`.
TEST_F(CompanyScreenTest, AddingCopiesTheEmptyDatabaseUnderTheTimeOfSavingAndSavesTheRow) {
    openScreen();
    EXPECT_EQ(screen->databaseFolder(), databaseFolder);
    click("btnFirmaEkle");
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Adding);
    EXPECT_EQ(pages().currentIndex(), 1);
    // The new row is written at once, inside the master transaction only.
    EXPECT_EQ(db::scalar(master.IBTransaction, q("select count(*) from firma_tanim")).toInt(), 1);
    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_TRUE(dataFiles() == QStringList{q("FIRMA.FDB")}) << "no file before saving";

    // Adding puts the focus in the code editor, and Return moves it to the title editor.
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("FIRMA_KODU")));
    typeText(q("ALP"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("UNVANI")));
    typeText(q("Örnek Dağıtım Şirketi"));
    click("btnKaydet");

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(committed(q("select firma_kodu from firma_tanim")).toString(), q("ALP"));
    EXPECT_EQ(committed(q("select unvani from firma_tanim")).toString(),
              q("Örnek Dağıtım Şirketi"));
    EXPECT_EQ(committed(q("select data_yol from firma_tanim")).toString(), q("2025_09_05_07"));
    EXPECT_EQ(dataFiles(), (QStringList{q("2025_09_05_07.FDB"), q("FIRMA.FDB")}));

    // The copy is the empty company database, and it opens as the company's data file,
    // with the shipped label templates of this program folder listed.
    company.openCompany(databaseFolder, q("2025_09_05_07"));
    EXPECT_TRUE(company.IBDatabase.isOpen());
    {
        db::Transaction read(company.IBDatabase);
        EXPECT_EQ(db::scalar(read, q("select count(*) from stok")).toInt(), 0);
        // Counts `sablon` rows with `islem_yeri = 3` whose path begins with `Rapor/Barkod/` under
        // the temporary program folder. The prefix is built with native separators so it matches
        // the stored form on each platform.
        EXPECT_EQ(
            db::scalar(read,
                       q("select count(*) from sablon where islem_yeri = 3 and "
                         "dosya_yolu starting with :yol"),
                       {{q("YOL"), QDir::toNativeSeparators(
                                       QDir(folder.path()).absoluteFilePath(q("Rapor/Barkod/")))}})
                .toInt(),
            3);
    }

    // After saving, the screen is back on the list page, and the list already shows the new row
    // with its data file name.
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Browsing);
    EXPECT_EQ(pages().currentIndex(), 0);
    const db::DatasetModel& model = list().datasetModel();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, model.columnOfField(q("DATA_YOL"))).data().toString(),
              q("2025_09_05_07"));
}

// The typed text lands in the code editor, which has the focus right after adding. Cancelling
// removes the new row from the master transaction as well, not only from what is committed.
TEST_F(CompanyScreenTest, CancellingAnAddedCompanyLeavesNoRowAndNoFile) {
    openScreen();
    click("btnFirmaEkle");
    typeText(q("GERI"));
    click("btnVazgec");

    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_EQ(db::scalar(master.IBTransaction, q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_EQ(list().datasetModel().rowCount(), 0);
    EXPECT_EQ(dataFiles(), QStringList{q("FIRMA.FDB")});
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Browsing);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CompanyScreenTest, EmptyCodeIsRefusedAndNothingIsWritten) {
    openScreen();
    click("btnFirmaEkle");
    // Return leaves the code empty and moves on, so `Kodsuz` goes into the title.
    press(Qt::Key_Return);
    typeText(q("Kodsuz"));
    click("btnKaydet");

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], plain("Firma Kodu boş bırakılamaz"));
    // A refused save keeps the screen in `Adding` with the editing buttons. This lets the same row
    // be corrected and saved later in this test.
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Adding);
    EXPECT_EQ(enabledNow(), editing);
    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_EQ(dataFiles(), QStringList{q("FIRMA.FDB")});

    // A code of blanks is no code either.
    grid().focusRow(q("FIRMA_KODU"));
    // `focusRow` selects the code, so typing replaces it: three blanks here, then `K1` below, not
    // `   K1`.
    typeText(q("   "));
    click("btnKaydet");
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(dataFiles(), QStringList{q("FIRMA.FDB")});

    // With a code the same row saves.
    grid().focusRow(q("FIRMA_KODU"));
    typeText(q("K1"));
    click("btnKaydet");
    // The message count stays at 2, so the third save raised nothing. The title typed before the
    // first refusal survives both refusals.
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(committed(q("select firma_kodu || '|' || unvani from firma_tanim")).toString(),
              q("K1|Kodsuz"));
}

TEST_F(CompanyScreenTest, ClearingTheCodeOfACompanyIsRefused) {
    addCommittedCompany(7, q("ALP"), q("Alp"), q("2024_10_00_00"));
    openScreen();
    click("btnFirmaDegistir");
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("FIRMA_KODU")));
    // The existing code `ALP` is selected on focus, so Delete empties the field.
    press(Qt::Key_Delete); // the code is selected when its row takes the focus
    click("btnKaydet");

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], plain("Firma Kodu boş bırakılamaz"));
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Changing);
    EXPECT_EQ(committed(q("select firma_kodu from firma_tanim")).toString(), q("ALP"));
}

TEST_F(CompanyScreenTest, ChangingTheTitleTouchesNoDataFile) {
    addCommittedCompany(7, q("ALP"), q("Alp"), q("2024_10_00_00"));
    // A file of known content stands at the company's data file path. Its content and modification
    // time are checked after saving, which shows that a change copies no template over it.
    QFile existing(databaseFolder + q("/2024_10_00_00.FDB"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("company data");
    existing.close();
    const QDateTime modified = QFileInfo(existing).lastModified();

    openScreen();
    click("btnFirmaDegistir");
    EXPECT_EQ(pages().currentIndex(), 1);
    // Tab moves from the code to the title, and End puts the cursor after `Alp` so the typed text
    // is appended.
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("UNVANI")));
    press(Qt::Key_End);
    typeText(q(" Ticaret"));
    // Nothing is committed before "Kaydet".
    EXPECT_EQ(committed(q("select unvani from firma_tanim")).toString(), q("Alp"));
    click("btnKaydet");

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(committed(q("select unvani from firma_tanim")).toString(), q("Alp Ticaret"));
    EXPECT_EQ(committed(q("select data_yol from firma_tanim")).toString(), q("2024_10_00_00"));
    EXPECT_EQ(dataFiles(), (QStringList{q("2024_10_00_00.FDB"), q("FIRMA.FDB")}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("company data"));
    EXPECT_EQ(QFileInfo(existing).lastModified(), modified);
}

TEST_F(CompanyScreenTest, ButtonsFollowTheModeThroughSaveAndCancel) {
    addCommittedCompany(7, q("ALP"), q("Alp"), q("2024_10_00_00"));
    openScreen();
    EXPECT_EQ(enabledNow(), browsing);
    EXPECT_EQ(pages().currentIndex(), 0);

    click("btnFirmaEkle");
    EXPECT_EQ(enabledNow(), editing);
    // The list is off while adding, so picking another row cannot move the dataset away from the
    // unsaved one.
    EXPECT_FALSE(list().isEnabled()) << "the list must not move away from the new row";
    typeText(q("YENI"));
    click("btnKaydet");
    EXPECT_EQ(enabledNow(), browsing);
    EXPECT_TRUE(list().isEnabled());

    click("btnFirmaDegistir");
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Changing);
    EXPECT_EQ(enabledNow(), editing);
    click("btnVazgec");
    EXPECT_EQ(enabledNow(), browsing);
    EXPECT_EQ(pages().currentIndex(), 0);

    click("btnFirmaEkle");
    click("btnVazgec");
    EXPECT_EQ(enabledNow(), browsing);
    // The two committed rows are `ALP` and `YENI`. The last add was cancelled and left nothing
    // behind.
    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 2);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CompanyScreenTest, ChangeOnAnEmptyListIsAnsweredWithANotice) {
    openScreen();
    click("btnFirmaDegistir");
    ASSERT_EQ(messages.messages().size(), 1u);
    // Unlike `plain`, this notice carries its own title and an information icon. The mode and
    // buttons stay as they were while browsing.
    EXPECT_EQ(messages.messages()[0],
              (data::Message{q("Bilgi"), q("Değiştirilecek firma kaydı bulunamadı !"),
                             data::MessageIcon::Information, data::MessageButtons::Ok}));
    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Browsing);
    EXPECT_EQ(enabledNow(), browsing);
}

// When no data file can be made, the company must not be saved: it could never be entered.
struct UnmakeableFileCase {
    const char* name;
    void (*breakInstallation)(CompanyScreenTest& test);
    const char* expectedWords;
};

class CompanyFileFailureTest : public CompanyScreenTest,
                               public ::testing::WithParamInterface<UnmakeableFileCase> {};

// The same path is taken for every case: add, type a code, save, then expect one warning. The mode
// stays `Adding`, and nothing is committed or copied. Cancelling then clears the row from the
// master transaction too.
TEST_P(CompanyFileFailureTest, IsReportedAndTheRowIsNotSaved) {
    GetParam().breakInstallation(*this);
    openScreen();
    click("btnFirmaEkle");
    typeText(q("ALP"));
    click("btnKaydet");

    ASSERT_EQ(messages.messages().size(), 1u);
    const data::Message& message = messages.messages()[0];
    EXPECT_EQ(message.title, q("Uyarı"));
    EXPECT_EQ(message.icon, data::MessageIcon::Warning);
    EXPECT_EQ(message.buttons, data::MessageButtons::Ok);
    EXPECT_TRUE(message.text.contains(q(GetParam().expectedWords))) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(q("Firma kaydedilmedi"))) << message.text.toStdString();

    EXPECT_EQ(screen->mode(), TFrm_Firma_Tanimlari::Mode::Adding);
    EXPECT_EQ(enabledNow(), editing);
    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_EQ(dataFiles(), QStringList{q("FIRMA.FDB")});

    click("btnVazgec");
    EXPECT_EQ(db::scalar(master.IBTransaction, q("select count(*) from firma_tanim")).toInt(), 0);
    EXPECT_EQ(committed(q("select count(*) from firma_tanim")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyFileFailureTest,
    ::testing::Values(UnmakeableFileCase{"TemplateMissing",
                                         [](CompanyScreenTest& test) {
                                             // With the template removed, the copy has no source.
                                             ASSERT_TRUE(QFile::remove(test.templatePath));
                                         },
                                         "bulunamadı"},
                      UnmakeableFileCase{"TemplateIsAFolder",
                                         [](CompanyScreenTest& test) {
                                             ASSERT_TRUE(QFile::remove(test.templatePath));
                                             // A folder now sits at the template's path, so the
                                             // path exists but is not a file. The expected words
                                             // are the same as for a missing template.
                                             ASSERT_TRUE(QDir().mkdir(test.templatePath));
                                         },
                                         "bulunamadı"},
                      UnmakeableFileCase{"DatabaseFolderOnAServer",
                                         [](CompanyScreenTest& test) {
                                             // The setting gets a `depo-sunucu:` prefix before the
                                             // real folder. Saving is then refused with different
                                             // words from the template cases.
                                             test.pointSettingsTo(q("depo-sunucu:") +
                                                                  test.databaseFolder);
                                         },
                                         "başka bir bilgisayarda"}),
    [](const ::testing::TestParamInfo<UnmakeableFileCase>& info) { return info.param.name; });

// The base name and the `_2` name are both taken, the second with a lowercase extension. Since
// that still counts as taken, the screen goes on to `2025_09_05_07_3`. The first suffix used is
// `_2`; the base name carries none.
TEST_F(CompanyScreenTest, AnExistingFileOfTheNameIsNeverOverwritten) {
    // Each `QFile` closes as it leaves scope, so the files are complete before the screen opens.
    for (const char* name : {"2025_09_05_07.FDB", "2025_09_05_07_2.fdb"}) {
        QFile taken(databaseFolder + u'/' + q(name));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("another company");
    }
    openScreen();
    click("btnFirmaEkle");
    typeText(q("ALP"));
    click("btnKaydet");

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(committed(q("select data_yol from firma_tanim")).toString(), q("2025_09_05_07_3"));
    for (const char* name : {"2025_09_05_07.FDB", "2025_09_05_07_2.fdb"}) {
        QFile taken(databaseFolder + u'/' + q(name));
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), QByteArray("another company")) << name;
    }
    // An equal size to the template shows the new file is a copy of it.
    EXPECT_EQ(QFileInfo(databaseFolder + q("/2025_09_05_07_3.FDB")).size(),
              QFileInfo(templatePath).size());
}

// Both saves see the same fixed moment. The first file exists by the second save, so the second
// company gets `_2`.
TEST_F(CompanyScreenTest, TwoCompaniesAddedInOneSecondGetFilesOfTheirOwn) {
    openScreen();
    for (const char* code : {"A", "B"}) {
        click("btnFirmaEkle");
        typeText(q(code));
        click("btnKaydet");
    }
    db::Transaction other(master.IBDatabase);
    db::Statement rows(other, q("select firma_kodu, data_yol from firma_tanim order by id"));
    rows.open();
    ASSERT_TRUE(rows.fetch());
    EXPECT_EQ(rows.value(1).toString(), q("2025_09_05_07"));
    ASSERT_TRUE(rows.fetch());
    EXPECT_EQ(rows.value(1).toString(), q("2025_09_05_07_2"));
    EXPECT_EQ(dataFiles(),
              (QStringList{q("2025_09_05_07.FDB"), q("2025_09_05_07_2.FDB"), q("FIRMA.FDB")}));
}

// Visible captions are checked in grid order. Hidden ones are sorted first, so only the set of
// hidden rows is checked, not their order.
TEST_F(CompanyScreenTest, DefinitionRowsInOrderWithTheUnofferedColumnsHidden) {
    openScreen();
    const QStringList expectedVisible{q("Firma Kodu"),   q("Firma Ünvanı"),   q("Adresi"),
                                      q("Adres Devamı"), q("Telefon No"),     q("Faks No"),
                                      q("Gsm No"),       q("Vergi Dairesi"),  q("Vergi No"),
                                      q("Web Adresi"),   q("E-Mail Adresi"),  q("Banka Adı"),
                                      q("Banka Şube"),   q("Şube Kodu"),      q("Hesap No"),
                                      q("Notlar"),       q("Veri Tabanı Adı")};
    QStringList visible;
    QStringList hidden;
    for (const QString& field : grid().fields())
        (grid().isRowHidden(field) ? hidden : visible).append(grid().captionLabel(field)->text());
    EXPECT_EQ(visible, expectedVisible);
    hidden.sort();
    EXPECT_EQ(hidden, (QStringList{q("Posta Kodu"), q("Telefon No 2"), q("İl"), q("İlçe")}));
    // The definitions grid is shown but off while browsing.
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_EQ(screen->windowTitle(), q("Firma Bilgisi"));
    EXPECT_EQ(pages().tabText(0), q("Firma Listesi"));
    EXPECT_EQ(pages().tabText(1), q("Firma Tanımları"));
    EXPECT_EQ(screen->findChild<QLabel*>(q("lblUyari"))->text(),
              q("Uyarı : Firma Kodunu boş bırakmayınız."));

    const db::DatasetModel& model = list().datasetModel();
    // Column 0 of the list has an empty header; the comment on its line names it the picture
    // column.
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString()); // the picture column
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), q("Firma Kodu"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), q("Firma Ünvanı"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), q("Veri Tabanı Adı"));
}

// Each step asserts the focus before typing, so a skipped or extra stop fails at the field where
// it happens.
TEST_F(CompanyScreenTest, EnterWalksTheVisibleRowsAndEveryEditorWritesItsColumn) {
    openScreen();
    click("btnFirmaEkle");
    // Enter from "Adres Devamı" skips the hidden postal code, district and province.
    const std::vector<std::pair<const char*, const char*>> typed{
        {"FIRMA_KODU", "K"},     {"UNVANI", "Ünvan"},        {"ADRES_1", "Cadde 1"},
        {"ADRES_2", "Kat 2"},    {"TELEFON_1", "0212"},      {"FAKS", "0213"},
        {"GSM", "5325550104"},   {"VERGI_DAIRESI", "Şişli"}, {"VERGI_NO", "123"},
        {"WEB_ADRESI", "w"},     {"EMAIL_ADRESI", "e"},      {"OZEL_ALAN_1", "Banka"},
        {"OZEL_ALAN_2", "Şube"}, {"OZEL_ALAN_3", "01"},      {"OZEL_ALAN_4", "99"}};
    // The GSM editor's mask turns the ten digits `5325550104` into `(532)555-0104`, and that text
    // is what gets stored.
    for (const auto& [field, text] : typed) {
        ASSERT_EQ(QApplication::focusWidget(), grid().editor(q(field))) << field;
        typeText(q(text));
        press(Qt::Key_Return);
    }
    // In the notes Enter starts a new line; Tab moves on.
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("NOTLAR")));
    typeText(q("birinci"));
    press(Qt::Key_Return);
    typeText(q("ikinci"));
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid().editor(q("DATA_YOL")));
    click("btnKaydet");

    // The values are checked both in the master dataset and as committed rows.
    const db::Dataset& row = master.Tbl_Firma_Tanim;
    EXPECT_EQ(row.text(q("GSM")), q("(532)555-0104"));
    EXPECT_EQ(row.text(q("NOTLAR")), q("birinci\nikinci"));
    EXPECT_EQ(row.text(q("VERGI_DAIRESI")), q("Şişli"));
    EXPECT_EQ(committed(q("select gsm from firma_tanim")).toString(), q("(532)555-0104"));
    EXPECT_EQ(committed(q("select notlar from firma_tanim")).toString(), q("birinci\nikinci"));
    EXPECT_EQ(committed(q("select ozel_alan_4 from firma_tanim")).toString(), q("99"));
    // The hidden rows have no stop in the walk, so nothing writes them and they stay null.
    for (const char* untouched : {"posta_kodu", "ilce", "il", "telefon_2"})
        EXPECT_TRUE(committed(q("select %1 from firma_tanim").arg(q(untouched))).isNull())
            << untouched;
}

// Company 8 has a GSM with a blank area code. Company 7 has a null GSM, which shows as an
// all-placeholder mask.
TEST_F(CompanyScreenTest, EditorsFollowTheCompanyPickedInTheList) {
    addCommittedCompany(7, q("ALP"), q("Alp"), q("d1"));
    addCommittedCompany(8, q("DEF"), q("Def"), q("d2"));
    {
        db::Transaction transaction(master.IBDatabase);
        db::execute(transaction, q("update firma_tanim set gsm = '(   )555-0104' where id = 8"));
        transaction.commit();
    }
    openScreen();
    auto& code = *qobject_cast<QLineEdit*>(grid().editor(q("FIRMA_KODU")));
    auto& gsm = *qobject_cast<QLineEdit*>(grid().editor(q("GSM")));
    EXPECT_EQ(code.text(), q("ALP"));
    EXPECT_EQ(gsm.displayText(), q("(___)___-____"));

    // Down moves the list to row 1, and each editor reloads from that row.
    press(Qt::Key_Down); // the list has the focus when the window opens
    EXPECT_EQ(master.Tbl_Firma_Tanim.currentRow(), 1);
    EXPECT_EQ(code.text(), q("DEF"));
    EXPECT_EQ(gsm.displayText(), q("(___)555-0104"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid().editor(q("DATA_YOL")))->text(), q("d2"));
}

TEST_F(CompanyScreenTest, HasNoWayOutButKapat) {
    addCommittedCompany(7, q("ALP"), q("Alp"), q("d1"));
    openScreen();
    // There is no close button in the title bar, `close()` is refused, and Escape leaves the
    // window open.
    EXPECT_FALSE(screen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
    press(Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());

    click("btnFirmaEkle");
    // Close is off while adding, so the screen cannot be left with an unsaved row.
    EXPECT_FALSE(button("btnKapat").isEnabled());
    click("btnVazgec");

    // `btnKapat` hides the screen and closes `Tbl_Firma_Tanim`.
    click("btnKapat");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(master.Tbl_Firma_Tanim.isOpen());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CompanyScreenTest, Screenshots) {
    addCommittedCompany(7, q("ALP"), q("Alp Ticaret Dağıtım Ltd. Şti."), q("2024_10_00_00"));
    addCommittedCompany(8, q("İSTANBUL"), q("Ğ Ş İ Ç Ö Ü ı"), q("2025_01_02_03"));
    openScreen();
    // The images are written only when `DEPO_SCREENSHOT_DIR` is set; otherwise the test is skipped
    // after the screen has opened.
    const QString folderName = qEnvironmentVariable("DEPO_SCREENSHOT_DIR");
    if (folderName.isEmpty())
        GTEST_SKIP() << "DEPO_SCREENSHOT_DIR is not set";
    // Pending events are processed before each grab so page switches and mode changes are painted.
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/firma_tanimlari_liste.png")));
    // The definitions while browsing: shown, but not open for typing.
    pages().setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/firma_tanimlari_tanim_kapali.png")));
    pages().setCurrentIndex(0);
    // Changing switches to the definitions page by itself and turns the grid on. The third image
    // therefore shows the editable definitions.
    click("btnFirmaDegistir");
    QApplication::processEvents();
    ASSERT_TRUE(screen->grab().save(folderName + q("/firma_tanimlari_tanim.png")));
}

// The mobile number keeps the mask's parentheses and dash with its digits; blanks show as
// "_" and are stored as blanks.
struct GsmCase {
    // The text the masked editor shows, with `_` for each blank position.
    const char* displayed;
    // The stored value has blanks where the display shows `_`. A null value stands for an entirely
    // blank number.
    QVariant stored;
};

class GsmMaskTest : public ::testing::TestWithParam<GsmCase> {};

// Both directions are tested. `gsmStoredValue` maps the shown text to the stored value, and
// `gsmEditorText` maps it back to text that the mask displays unchanged. For example,
// `(_12)555-0104` maps to `( 12)555-0104` and back.
TEST_P(GsmMaskTest, StoredValueAndEditorTextRoundTrip) {
    const GsmCase& c = GetParam();
    EXPECT_EQ(signin::gsmStoredValue(q(c.displayed)), c.stored);

    QLineEdit edit;
    edit.setInputMask(signin::gsmInputMask());
    edit.setText(signin::gsmEditorText(c.stored));
    EXPECT_EQ(edit.displayText(), q(c.displayed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GsmMaskTest,
    ::testing::Values(GsmCase{"(532)555-0104", QVariant(QStringLiteral("(532)555-0104"))},
                      GsmCase{"(___)555-0104", QVariant(QStringLiteral("(   )555-0104"))},
                      GsmCase{"(_12)555-0104", QVariant(QStringLiteral("( 12)555-0104"))},
                      GsmCase{"(532)555-01__", QVariant(QStringLiteral("(532)555-01  "))},
                      GsmCase{"(___)___-____", QVariant()}));

// A blank area code is acceptable. A number missing its last two digits is not.
TEST(GsmMask, AreaCodeMayBeLeftBlankTheNumberMayNot) {
    QLineEdit edit;
    edit.setInputMask(signin::gsmInputMask());
    edit.setText(q("(   )555-0104"));
    EXPECT_TRUE(edit.hasAcceptableInput());
    edit.setText(q("(532)555-01"));
    EXPECT_FALSE(edit.hasAcceptableInput());
}

} // namespace
