// How the entry screen is opened and left: inspection, the administrator's date and time,
// the keys, the recently used lists, the small buttons and their right, one screen at a
// time, and a save stopped by a list that cannot be written.
#include "entry_fixture.h"

#include "data/installation.h"
#include "documents/recent_entries.h"
#include "documents/tfrm_islem.h"
#include "ui/data_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

using documents::DocumentKind;
using linetest::dec;
using mastertest::press;
using mastertest::typeText;

// Fixture for the entry screen tests: each test opens the screen through driveNew or drive, works
// on it inside the screen callback, and may pass a second callback that answers any nested dialog.
// Checks use committedScalar for what a save stored and pendingScalar for rows still unsaved while
// the screen is open.
class EntryModesTest : public entrytest::EntryFixture {
protected:
    // Documents are saved into a warehouse.
    void SetUp() override {
        EntryFixture::SetUp();
        setDefaultWarehouse(depoA);
    }

    // A saved receipt of 4 into A numbered "E-1"; returns its ID.
    qint64 savedReceipt() {
        setDefaultWarehouse(depoA);
        driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
            focus(widget(screen, "ed_evrak_no"));
            typeText(u"E-1"_s);
            appendLine("4");
            click(screen, "bt_kaydet");
        });
        // The query has no filter, so this helper relies on the saved receipt being the only
        // document in the test's database.
        return committedScalar(u"select id from islem"_s).toLongLong();
    }

    QString fileText(const QString& path) {
        QFile file(path);
        // The check does not stop the test; on failure the returned text is empty, so the caller's
        // comparison fails as well, with the path in the message.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Saves a new receipt with `name` typed into "Teslim Eden :" and confirmed with Enter.
    void saveWithTeslimEden(const QString& name) {
        // Enter confirms the typed name into the combo before saving; the test at
        // ANameTypedJustBeforeSavingIsKept covers the case without it.
        driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
            focus(widget(screen, "cb_teslim_eden"));
            typeText(name);
            press(Qt::Key_Return);
            click(screen, "bt_kaydet");
        });
    }
};

TEST_F(EntryModesTest, AnInspectedDocumentRefusesEveryChangeWithoutAWord) {
    const qint64 islemId = savedReceipt();
    // Snapshot of every committed table, compared after the screen closes to prove that inspection
    // stored nothing.
    const QStringList before = committedTables();
    QStringList opened;
    // Any nested dialog the screen tries to open is recorded in `opened` and rejected, so an empty
    // list below shows that no key or click opened one.
    drive([&] { documents::openDocumentForInspection(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              EXPECT_TRUE(screen.forInspection());
              // The commands that change or replace the document are off, while cancel, cxButton6
              // and the small add buttons stay usable.
              for (const char* disabled :
                   {"bt_ekle", "bt_sil", "bt_barkod", "bt_kaydet", "bt_yeni", "cxButton2"})
                  EXPECT_FALSE(button(screen, disabled)->isEnabled()) << disabled;
              for (const char* enabled : {"bt_iptal", "cxButton6", "bt_cari_ekle", "bt_depo_ekle",
                                          "bt_islem_tipi_ekle", "bt_sarf_yeri_ekle"})
                  EXPECT_TRUE(button(screen, enabled)->isEnabled()) << enabled;
              auto* evrakNo = qobject_cast<QLineEdit*>(widget(screen, "ed_evrak_no"));
              ASSERT_NE(evrakNo, nullptr);
              EXPECT_EQ(evrakNo->text(), u"E-1"_s);
              // Typing into the document number is swallowed: the text stays "E-1".
              focus(evrakNo);
              typeText(u"X"_s);
              EXPECT_EQ(evrakNo->text(), u"E-1"_s);
              focus(combo(screen, "lk_depo"));
              press(Qt::Key_Down);
              // Down does not move the warehouse combo off the saved receipt's warehouse.
              EXPECT_EQ(combo(screen, "lk_depo")->currentText(), u"Merkez"_s);
              focus(widget(screen, "cb_teslim_eden"));
              typeText(u"Ali"_s);
              EXPECT_EQ(combo(screen, "cb_teslim_eden")->currentText(), QString());
              focus(grid(screen));
              // Delete, F5 and F10 on the grid must neither raise a message nor open a dialog.
              press(Qt::Key_Delete);
              press(Qt::Key_F5);
              press(Qt::Key_F10);
              EXPECT_TRUE(messages.messages().empty());
              EXPECT_TRUE(opened.isEmpty());
              // The header row itself is unchanged, not only its editor.
              EXPECT_EQ(company.Tbl_Islem.value(u"EVRAK_NO"_s).toString(), u"E-1"_s);
              click(screen, "bt_iptal");
          },
          [&](QDialog& nested) {
              opened.append(QString::fromLatin1(nested.metaObject()->className()));
              return int(QDialog::Rejected);
          });
    EXPECT_EQ(committedTables(), before);
    // The datasets were read-only during inspection; closing the screen makes them modifiable
    // again.
    EXPECT_TRUE(company.Tbl_Islem.canModify());
    EXPECT_TRUE(company.Tbl_Islem_Satir.canModify());

    // Given back on closing: the same document can now be changed.
    drive([&] { documents::openDocumentForChange(master, company, islemId, mainWindow.get()); },
          [&](TFrm_Islem& screen) {
              EXPECT_TRUE(button(screen, "bt_kaydet")->isEnabled());
              focus(widget(screen, "ed_evrak_no"));
              // End puts the caret after "E-1", so the typed "b" is appended and the saved number
              // becomes "E-1b".
              press(Qt::Key_End);
              typeText(u"b"_s);
              click(screen, "bt_kaydet");
          });
    EXPECT_EQ(committedScalar(u"select evrak_no from islem"_s).toString(), u"E-1b"_s);
}

TEST_F(EntryModesTest, WithoutTheAdministratorRightTheDateAndTimeStayAsTheyAre) {
    data::UserRights rights;
    // Every document right is granted, but the user is not the administrator.
    rights.ekle = rights.sil = rights.degistir = rights.incele = true;
    data::addUser(databaseFolder(), u"depocu"_s, u"x"_s, rights);
    signIn(u"depocu"_s);
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        auto* tarih = qobject_cast<QDateTimeEdit*>(widget(screen, "ed_tarih"));
        ASSERT_NE(tarih, nullptr);
        EXPECT_FALSE(tarih->isEnabled());
        EXPECT_FALSE(widget(screen, "ed_saat")->isEnabled());
        // The locked date still defaults to today.
        EXPECT_EQ(tarih->date(), QDate::currentDate());
        EXPECT_TRUE(widget(screen, "ed_evrak_no")->isEnabled());
        EXPECT_TRUE(widget(screen, "lk_depo")->isEnabled());
        // Starting a new document does not move focus to the locked date, and the date stays
        // today.
        click(screen, "bt_yeni");
        EXPECT_FALSE(tarih->hasFocus());
        EXPECT_EQ(tarih->date(), QDate::currentDate());
        click(screen, "bt_iptal");
    });
}

TEST_F(EntryModesTest, AnAdministratorStartsOnTheDate) {
    // The fixture's default user is the administrator, so the date is enabled and takes the first
    // focus.
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        EXPECT_TRUE(widget(screen, "ed_tarih")->isEnabled());
        EXPECT_TRUE(widget(screen, "ed_tarih")->hasFocus());
        click(screen, "bt_iptal");
    });
}

TEST_F(EntryModesTest, EnterMovesToTheNextControlExceptInTheMultiLineTexts) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // The date and time editors are left at once, not section by section.
        ASSERT_TRUE(widget(screen, "ed_tarih")->hasFocus());
        press(Qt::Key_Return);
        EXPECT_TRUE(widget(screen, "ed_saat")->hasFocus());
        // "0930" typed into the time editor reaches the header row at once as 09:30.
        typeText(u"0930"_s);
        EXPECT_EQ(company.Tbl_Islem.value(u"SAAT"_s).toTime(), QTime(9, 30));
        // Delete clears the time to null, and the save below keeps it null.
        press(Qt::Key_Delete);
        EXPECT_TRUE(company.Tbl_Islem.value(u"SAAT"_s).isNull());
        press(Qt::Key_Return);
        EXPECT_TRUE(widget(screen, "ed_evrak_no")->hasFocus());
        press(Qt::Key_Return);
        EXPECT_TRUE(widget(screen, "lk_cari")->hasFocus());
        press(Qt::Key_Return);
        EXPECT_TRUE(widget(screen, "lk_islem_tipi")->hasFocus());
        // A button reached with Tab is passed by as well, not pressed.
        focus(button(screen, "bt_yeni"));
        // Enter on the "new" button only moves focus on; the single pending document row shows
        // that no new document was started.
        press(Qt::Key_Return);
        EXPECT_TRUE(button(screen, "bt_kaydet")->hasFocus());
        EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 1);

        // The two multi-line texts take Enter and Tab into their text.
        screen.findChild<QTabWidget*>()->setCurrentIndex(1);
        for (const char* name : {"mm_teslim_yeri", "mm_notlar"}) {
            auto* text = qobject_cast<QPlainTextEdit*>(widget(screen, name));
            ASSERT_NE(text, nullptr) << name;
            focus(text);
            typeText(u"ilk"_s);
            press(Qt::Key_Return);
            typeText(u"ikinci"_s);
            press(Qt::Key_Tab);
            typeText(u"son"_s);
            // Tab stays inside the text and is stored as a tab character, so the result is
            // "ilk\nikinci\tson".
            EXPECT_TRUE(text->hasFocus()) << name;
            EXPECT_EQ(text->toPlainText(), u"ilk\nikinci\tson"_s) << name;
        }
        click(screen, "bt_kaydet");
    });
    // Both columns are saved with the line break and tab exactly as typed.
    for (const QString& column : {u"teslim_yeri"_s, u"notlar"_s})
        EXPECT_EQ(committedScalar(u"select %1 from islem"_s.arg(column)).toString(),
                  u"ilk\nikinci\tson"_s)
            << column.toStdString();
    EXPECT_TRUE(committedScalar(u"select saat from islem"_s).isNull());
}

TEST_F(EntryModesTest, EscapeAndTheWindowManagersCloseLeaveTheScreenOpen) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // The title bar offers no close button.
        EXPECT_FALSE(screen.windowFlags() & Qt::WindowCloseButtonHint);
        focus(widget(screen, "ed_evrak_no"));
        // Escape must not dismiss the screen.
        press(Qt::Key_Escape);
        EXPECT_TRUE(screen.isVisible());
        // A close event is sent directly, as a window manager would send it; the screen ignores it
        // and keeps its datasets open.
        QCloseEvent close;
        QApplication::sendEvent(&screen, &close);
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(company.Tbl_Islem.isOpen());
        // Only the cancel button leaves the screen.
        click(screen, "bt_iptal");
    });
    // Leaving closes the document datasets and the look-up lists the screen opened.
    EXPECT_FALSE(company.Tbl_Islem.isOpen());
    EXPECT_FALSE(company.Tbl_Islem_Satir.isOpen());
    EXPECT_FALSE(company.Tbl_Depo.isOpen());
    EXPECT_FALSE(company.Tbl_Islem_Tipi.isOpen());
    EXPECT_FALSE(company.Tbl_Cari_Lkp.isOpen());
    // Tbl_SarfYeri is the one list the test expects to remain open after leaving.
    EXPECT_TRUE(company.Tbl_SarfYeri.isOpen());
    // The static flag reports that no entry screen remains open.
    EXPECT_FALSE(TFrm_Islem::isOpen());
}

TEST_F(EntryModesTest, TheRecentlyUsedNamesMoveToTheTopWhateverTheirLetterCase) {
    // Both recently used lists are plain text files under the program folder, one name per line,
    // newest first.
    const QString teslimEden = QDir(programFolder.path()).filePath(u"Ayarlar/TeslimEden.ini"_s);
    const QString teslimAlan = QDir(programFolder.path()).filePath(u"Ayarlar/TeslimAlan.ini"_s);
    saveWithTeslimEden(u"Ali"_s);
    EXPECT_EQ(fileText(teslimEden), u"Ali\n"_s);
    // The other list was created empty when the screen opened, and written so.
    EXPECT_EQ(fileText(teslimAlan), QString());
    saveWithTeslimEden(u"Veli"_s);
    // The newer name goes to the top: "Veli\nAli\n".
    EXPECT_EQ(fileText(teslimEden), u"Veli\nAli\n"_s);
    // "ali" matches "Ali" regardless of letter case, so the existing entry moves to the top with
    // its old spelling and no duplicate is added.
    saveWithTeslimEden(u"ali"_s);
    EXPECT_EQ(fileText(teslimEden), u"Ali\nVeli\n"_s);
    // The document itself keeps the spelling that was typed, "ali".
    EXPECT_EQ(committedColumn(u"select teslim_eden from islem order by id"_s),
              (QStringList{u"Ali"_s, u"Veli"_s, u"ali"_s}));

    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        QComboBox* names = combo(screen, "cb_teslim_eden");
        // Three saves leave two distinct names in the list.
        EXPECT_EQ(names->count(), 2);
        EXPECT_EQ(names->itemText(0), u"Ali"_s);
        // Chosen in the drop-down: written into the header and at the top at once.
        focus(names);
        // The popup is opened and awaited until visible; row 1 ("Veli") is then chosen with
        // Return.
        names->showPopup();
        QAbstractItemView* list = names->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // Before the editor is left.
        EXPECT_EQ(names->itemText(0), u"Veli"_s);
        EXPECT_EQ(company.Tbl_Islem.value(u"TESLIM_EDEN"_s).toString(), u"Veli"_s);
        EXPECT_EQ(names->count(), 2);
        click(screen, "bt_kaydet");
    });
    // Saving writes the reordered list to the file.
    EXPECT_EQ(fileText(teslimEden), u"Veli\nAli\n"_s);
}

TEST_F(EntryModesTest, ANameTypedJustBeforeSavingIsKept) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        focus(widget(screen, "cb_teslim_alan"));
        // No Enter before saving: the typed name still reaches both the list file and the column.
        typeText(u"Ayşe"_s);
        click(screen, "bt_kaydet");
    });
    EXPECT_EQ(fileText(QDir(programFolder.path()).filePath(u"Ayarlar/TeslimAlan.ini"_s)),
              u"Ayşe\n"_s);
    EXPECT_EQ(committedScalar(u"select teslim_alan from islem"_s).toString(), u"Ayşe"_s);
}

TEST_F(EntryModesTest, AListThatCannotBeWrittenStopsTheSaveBeforeTheCommit) {
    // A folder where the file should be: it can be read as nothing, never written.
    ASSERT_TRUE(QDir(programFolder.path()).mkpath(u"Ayarlar/TeslimEden.ini"_s));
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        appendLine("1");
        click(screen, "bt_kaydet");
        // Exactly one error is shown, and it names the file.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages().front().icon, data::MessageIcon::Error);
        EXPECT_TRUE(messages.messages().front().text.contains(u"TeslimEden.ini"_s));
        // The failed save keeps the screen open and commits no header.
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(committedScalar(u"select count(*) from islem"_s).toInt(), 0);
        click(screen, "bt_iptal");
    });
    // Cancelling afterwards leaves no lines committed either.
    EXPECT_EQ(committedScalar(u"select count(*) from islem_satir"_s).toInt(), 0);
}

TEST_F(EntryModesTest, TheSmallButtonsOpenTheirScreensForAUserWhoMayAdd) {
    QStringList opened;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            // The four add buttons are clicked in turn; each nested dialog is recorded by object
            // name and rejected.
            for (const char* name :
                 {"bt_cari_ekle", "bt_depo_ekle", "bt_islem_tipi_ekle", "bt_sarf_yeri_ekle"})
                click(screen, name);
            click(screen, "bt_iptal");
        },
        [&](QDialog& nested) {
            opened.append(nested.objectName());
            return int(QDialog::Rejected);
        });
    // The screens open in click order, one per button.
    EXPECT_EQ(opened, (QStringList{u"TFrm_Cari_Kart"_s, u"TFrm_Depo"_s, u"TFrm_Islem_Tipi"_s,
                                   u"TFrm_Sarfyeri"_s}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EntryModesTest, TheSmallButtonsNeedTheRightToAdd) {
    // The signed-in user lacks the add right.
    signIn(withoutEkle());
    QStringList opened;
    driveNew(
        DocumentKind::Receipt,
        [&](TFrm_Islem& screen) {
            for (const char* name :
                 {"bt_cari_ekle", "bt_depo_ekle", "bt_islem_tipi_ekle", "bt_sarf_yeri_ekle"})
                click(screen, name);
            click(screen, "bt_iptal");
        },
        [&](QDialog& nested) {
            opened.append(nested.objectName());
            return int(QDialog::Rejected);
        });
    EXPECT_TRUE(opened.isEmpty());
    // Each of the four clicks gives the same warning, and no screen opens.
    EXPECT_EQ(messages.messages(),
              std::vector<data::Message>(4, mastertest::warning(u"Yetkiniz Yok !"_s)));
}

TEST_F(EntryModesTest, OnlyOneEntryScreenIsOpenAtATime) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        EXPECT_TRUE(documents::entryScreenOpen());
        // A second command while the screen is open does nothing at all.
        documents::openNewDocument(master, company, DocumentKind::Issue, &screen);
        documents::openDocumentForChange(master, company, 1, &screen);
        documents::openDocumentForInspection(master, company, 1, &screen);
        // None of them took effect: still one pending document, still editable, and GIRIS_CIKIS
        // keeps the value 1 of the receipt.
        EXPECT_EQ(pendingScalar(u"select count(*) from islem"_s).toInt(), 1);
        EXPECT_TRUE(company.Tbl_Islem.canModify());
        EXPECT_EQ(company.Tbl_Islem.value(u"GIRIS_CIKIS"_s).toInt(), 1);
        click(screen, "bt_iptal");
    });
    EXPECT_FALSE(documents::entryScreenOpen());
}

TEST_F(EntryModesTest, ThePrintAndDesignButtonsAreOffered) {
    driveNew(DocumentKind::Receipt, [&](TFrm_Islem& screen) {
        // Each print and design button must exist, carry its caption and be enabled on a new
        // receipt.
        for (const auto& [name, caption] :
             {std::pair{"bt_yazdir", u"Yazdır"_s}, std::pair{"bt_tasarla", u"Çıktı Tasarla"_s},
              std::pair{"bt_yazdir_uretim", u"Yazdır (Üretim)"_s},
              std::pair{"bt_tasarla_uretim", u"Çıktı Tasarla (Üretim)"_s}}) {
            QPushButton* print = button(screen, name);
            ASSERT_NE(print, nullptr);
            EXPECT_EQ(print->text(), caption);
            EXPECT_TRUE(print->isEnabled()) << name;
        }
        click(screen, "bt_iptal");
    });
}

} // namespace
