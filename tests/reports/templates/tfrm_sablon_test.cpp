// The template screen ("Yazdır") and its record editor ("Şablon Kayıt") driven with real
// clicks and keys over a real company database: the list of the label place, adding,
// copying, editing and deleting templates through the shared edit transaction, the
// editor's checks, the file dialog, and the ways to print with the queue's pending edit
// stored first.
#include "template_fixture.h"

#include "data/paths.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/print/report_preview.h"
#include "reports/templates/template_place.h"
#include "reports/templates/template_screen.h"
#include "reports/templates/tfrm_sablon.h"
#include "reports/templates/tfrm_sablon_kayit.h"
#include "ui/data_grid.h"
#include "ui/grid_row_model.h"
#include "ui/layout_store.h"
#include "ui/modal_runner.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace templatetest {
namespace {

using mastertest::press;
using mastertest::question;
using mastertest::typeText;
using mastertest::warning;

// The shipped descriptions in registration order. Rows 0, 1 and 2 of the list hold the 3x8, 2x7
// and roll files in that order.
const QStringList shippedNames{u"A4 Etiket 3 x 8 (70 x 37 mm)"_s,
                               u"A4 Etiket 2 x 7 (99,1 x 38,1 mm)"_s,
                               u"Rulo Etiket 50 x 30 mm (termal yazıcı)"_s};

// These helpers find the screen's widgets by object name and dereference them, so they need
// openScreen to have run first.
class TemplateScreenTest : public TemplateFixture {
protected:
    ui::DataGrid& grid() { return *screen->findChild<ui::DataGrid*>(u"cxGrid1"_s); }
    QString shownPath() { return screen->findChild<QLabel*>(u"lblDosyaYolu"_s)->text(); }

    // Reads the grid's displayed descriptions in row order, which reflects what the screen shows
    // rather than what the table holds.
    QStringList listed() {
        QStringList names;
        for (int row = 0; row < grid().rowCount(); ++row)
            names << grid().displayText(row, u"ACIKLAMA"_s);
        return names;
    }

    // What the shared edit transaction sees, committed or not.
    QVariant pendingScalar(const QString& sql) { return db::scalar(company.Tr_Edit1, sql); }

    // Runs the record editor that `button` opens with `drive`, which must leave it.
    void inEditor(const char* button, const std::function<void(QDialog&)>& drive) {
        // opened shows that the click really ran a modal dialog. The handler checks the dialog's
        // class and title, makes it active, lets drive act on it and requires that drive closed
        // it. The dialog's own result is passed back as the modal's result.
        bool opened = false;
        ui::ScopedModalHandler editor([&](QDialog& dialog) {
            opened = true;
            EXPECT_STREQ(dialog.metaObject()->className(), "TFrm_Sablon_Kayit");
            EXPECT_EQ(dialog.windowTitle(), u"Şablon Kayıt"_s);
            activate(dialog);
            drive(dialog);
            EXPECT_FALSE(dialog.isVisible()) << "the editor was not left";
            return dialog.result();
        });
        click(*screen, button);
        EXPECT_TRUE(opened) << button;
    }

    static QLineEdit& field(QDialog& editor, const char* objectName) {
        return *editor.findChild<QLineEdit*>(QString::fromLatin1(objectName));
    }
};

// A row in place 1 is added as well; the list must leave it out and show only the three shipped
// rows of place 3, ordered by ID. It must also show the footer count, and the path label must
// follow the current row.
TEST_F(TemplateScreenTest, ListsThePlacesTemplatesInKeyOrderWithTheFileOfTheCurrentOne) {
    registerShippedTemplates();
    executeCommitted(u"insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (100, "
                     u"'Başka Yerin Şablonu', '/x/y.dsr', 1)"_s);
    openScreen();
    EXPECT_EQ(screen->windowTitle(), u"Yazdır"_s);
    EXPECT_EQ(company.Tbl_Sablon.selectSql(),
              u"select * from sablon where ISLEM_YERI=:p1\n ORDER BY ID"_s);
    EXPECT_EQ(company.Tbl_Sablon.param(u"p1"_s).toInt(), 3);
    EXPECT_EQ(listed(), shippedNames);
    EXPECT_EQ(grid().footerText(u"ACIKLAMA"_s), u"Şablon Sayısı : 3"_s);
    EXPECT_EQ(shownPath(), labelFile(u"Etiket_3x8_70x37.dsr"_s));
    grid().focusCell(0, u"ACIKLAMA"_s);
    // From row 0, Down moves to row 1, and the label then shows the 2x7 file.
    press(Qt::Key_Down);
    EXPECT_EQ(shownPath(), labelFile(u"Etiket_2x7_99x38.dsr"_s));
    auto* design = screen->findChild<QPushButton*>(u"btnCiktiTasarla"_s);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->text(), u"Çıktı Tasarla"_s);
    EXPECT_TRUE(design->isEnabled());
    mastertest::saveScreenshot(*screen, u"sablon_yazdir"_s);

    // Esc closes; the layout is kept and the shared dataset closed.
    press(Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(company.Tbl_Sablon.isOpen());
    EXPECT_EQ(reports::templatePlace(), 0);
    // The grid layout is written under the Ayarlar\Yazdir key when the screen closes.
    EXPECT_TRUE(QFileInfo::exists(ui::gridLayoutPath(u"\\Ayarlar\\Yazdir"_s)));
}

// The entry point runs the screen modally. The handler therefore records the place and the names
// while the screen is open, then closes it with btnKapat.
TEST_F(TemplateScreenTest, TheEntryPointSetsThePlaceWhileTheScreenIsOpenAndResetsIt) {
    registerShippedTemplates();
    int placeWhileOpen = -1;
    QStringList names;
    ui::ScopedModalHandler run([&](QDialog& dialog) {
        placeWhileOpen = reports::templatePlace();
        activate(dialog);
        auto* grid = dialog.findChild<ui::DataGrid*>(u"cxGrid1"_s);
        for (int row = 0; row < grid->rowCount(); ++row)
            names << grid->displayText(row, u"ACIKLAMA"_s);
        click(dialog, "btnKapat");
        return dialog.result();
    });
    reports::showTemplateScreen(company, 3, nullptr);
    EXPECT_EQ(placeWhileOpen, 3);
    EXPECT_EQ(names, shippedNames);
    // Once the entry point returns, the place is back at 0 and the template dataset is closed.
    EXPECT_EQ(reports::templatePlace(), 0);
    EXPECT_FALSE(company.Tbl_Sablon.isOpen());
}

// "Vazgeç" rolls the shared transaction back: the record "Şablon Ekle" or "Kopyala" had
// already posted goes, and so does an uncommitted edit of the label queue.
class CancelledRecordTest : public TemplateScreenTest,
                            public ::testing::WithParamInterface<const char*> {};

// The queue edit, from 1 to 5 copies, is posted into the shared transaction but not committed.
// Vazgeç must take it back together with the template row that was posted.
TEST_P(CancelledRecordTest, VazgecLeavesNoRowAndTakesBackTheQueuesEdit) {
    registerShippedTemplates();
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, u"8690000000012"_s, u"12.5"_s);
    queue(1, 1, 1);
    company.Tbl_Barkod.open();
    ASSERT_TRUE(company.Tbl_Barkod.locate(u"ID"_s, 1));
    company.Tbl_Barkod.edit();
    company.Tbl_Barkod.setValue(u"BASIM_ADEDI"_s, 5);
    company.Tbl_Barkod.post();
    openScreen();

    inEditor(GetParam(), [&](QDialog& editor) {
        // posted at once: it has its key while it is edited
        EXPECT_EQ(pendingScalar(u"select count(*) from sablon"_s).toInt(), 4);
        typeText(u"Geçici"_s);
        click(editor, "btnVazgec");
    });
    // Both the shared transaction and committed reads show only the three shipped rows again.
    EXPECT_EQ(pendingScalar(u"select count(*) from sablon"_s).toInt(), 3);
    EXPECT_EQ(committedScalar(u"select count(*) from sablon"_s).toInt(), 3);
    EXPECT_EQ(listed(), shippedNames);
    // The copies show the committed 1, not the posted 5.
    EXPECT_EQ(company.Tbl_Barkod.value(u"BASIM_ADEDI"_s).toInt(), 1);
}

// Runs the cancel test once for a new record and once for a copy.
INSTANTIATE_TEST_SUITE_P(AddedOrCopied, CancelledRecordTest,
                         ::testing::Values("btnSablonEkle", "btnKopyala"));

TEST_F(TemplateScreenTest, SablonEkleStoresTheNameAndTheFileChosenInTheDialog) {
    openScreen();
    const QString chosen = labelFile(u"Etiket_Rulo_50x30.dsr"_s);
    inEditor("btnSablonEkle", [&](QDialog& editor) {
        // no close box: Esc does not leave the editor
        press(Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible());
        typeText(u"Rulo Etiketim"_s);
        press(Qt::Key_Return); // Enter moves on to the path
        EXPECT_EQ(QApplication::focusWidget(), &field(editor, "edDosyaYolu"));
        // Checks the file dialog's title, its starting folder (the label folder) and its .dsr
        // filter, then picks the roll file and accepts.
        ui::ScopedModalHandler files([&](QDialog& dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(fileDialog, nullptr);
            if (!fileDialog)
                return int(QDialog::Rejected);
            EXPECT_EQ(fileDialog->windowTitle(), u"Eklemek istediğiniz dosyayı seçiniz: "_s);
            EXPECT_EQ(QDir(fileDialog->directory()).absolutePath(),
                      QDir(labelFolder()).absolutePath());
            EXPECT_TRUE(fileDialog->nameFilters().join(u' ').contains(u"(*.dsr)"_s));
            fileDialog->show();
            fileDialog->selectFile(chosen);
            dialog.accept(); // the file dialog checks the typed name, as OK does
            return fileDialog->result();
        });
        click(editor, "btnDosyaSec");
        EXPECT_EQ(field(editor, "edDosyaYolu").text(), chosen);
        mastertest::saveScreenshot(editor, u"sablon_kayit"_s);
        click(editor, "btnKaydet");
    });
    // Exactly one row is stored, in place 3, with the name typed and the path picked.
    EXPECT_EQ(committedColumn(u"select aciklama || '|' || dosya_yolu || '|' || islem_yeri from "
                              u"sablon"_s),
              QStringList{u"Rulo Etiketim|%1|3"_s.arg(chosen)});
    EXPECT_EQ(listed(), QStringList{u"Rulo Etiketim"_s});
    EXPECT_EQ(shownPath(), chosen);
}

// The first Kaydet, with both fields empty, reports the name and puts the cursor back in it. The
// second Kaydet, with a name now typed, reports the path and moves focus there. The editor stays
// open throughout, and Vazgeç then leaves nothing stored.
TEST_F(TemplateScreenTest, KaydetRefusesAnEmptyNameThenAnEmptyPath) {
    openScreen();
    inEditor("btnSablonEkle", [&](QDialog& editor) {
        click(editor, "btnKaydet");
        typeText(u"Etiketim"_s); // the cursor is back in the name
        click(editor, "btnKaydet");
        EXPECT_EQ(QApplication::focusWidget(), &field(editor, "edDosyaYolu"));
        EXPECT_EQ(field(editor, "edAciklama").text(), u"Etiketim"_s);
        EXPECT_TRUE(editor.isVisible());
        click(editor, "btnVazgec");
    });
    EXPECT_EQ(messages.messages(),
              (std::vector<data::Message>{
                  mastertest::information(u"Bilgi"_s, u"Şablon adı girişi boş bırakılamaz !"_s),
                  mastertest::information(u"Bilgi"_s, u"Dosya yolu boş bırakılamaz !"_s)}));
    EXPECT_EQ(committedScalar(u"select count(*) from sablon"_s).toInt(), 0);
}

// Rejecting the file dialog clears the path instead of keeping the old one. Kaydet then refuses
// the empty path, and after Vazgeç the list still shows the original file.
TEST_F(TemplateScreenTest, ADialogClosedWithoutAChoiceEmptiesThePath) {
    registerShippedTemplates();
    openScreen();
    inEditor("btnDuzenle", [&](QDialog& editor) {
        EXPECT_EQ(field(editor, "edDosyaYolu").text(), labelFile(u"Etiket_3x8_70x37.dsr"_s));
        ui::ScopedModalHandler files([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        click(editor, "btnDosyaSec");
        EXPECT_EQ(field(editor, "edDosyaYolu").text(), QString());
        click(editor, "btnKaydet");
        EXPECT_TRUE(editor.isVisible());
        click(editor, "btnVazgec");
    });
    EXPECT_EQ(messages.messages(), std::vector<data::Message>{mastertest::information(
                                       u"Bilgi"_s, u"Dosya yolu boş bırakılamaz !"_s)});
    EXPECT_EQ(shownPath(), labelFile(u"Etiket_3x8_70x37.dsr"_s));
}

TEST_F(TemplateScreenTest, DuzenleStoresTheChangedName) {
    registerShippedTemplates();
    openScreen();
    // Row 2 is the roll; only its description changes, and the other rows keep theirs.
    grid().focusCell(2, u"ACIKLAMA"_s);
    inEditor("btnDuzenle", [&](QDialog& editor) {
        QLineEdit& name = field(editor, "edAciklama");
        name.selectAll();
        typeText(u"Termal 50 x 30"_s);
        click(editor, "btnKaydet");
    });
    EXPECT_EQ(committedColumn(u"select aciklama from sablon order by id"_s),
              (QStringList{shippedNames[0], shippedNames[1], u"Termal 50 x 30"_s}));
    EXPECT_EQ(grid().displayText(grid().currentRow(), u"ACIKLAMA"_s), u"Termal 50 x 30"_s);
}

// Every row first gets sorgu_grup 2, so the copy must carry a column that the editor does not
// show. The new row has the highest id, ids[3], and must match its source, ids[1], in every
// compared column.
TEST_F(TemplateScreenTest, KopyalaMakesANewRecordWithEveryValueButTheKey) {
    registerShippedTemplates();
    executeCommitted(u"update sablon set sorgu_grup = 2"_s);
    openScreen();
    grid().focusCell(1, u"ACIKLAMA"_s);
    inEditor("btnKopyala", [&](QDialog& editor) {
        EXPECT_EQ(field(editor, "edAciklama").text(), shippedNames[1]);
        click(editor, "btnKaydet");
    });
    const QString row = u"select aciklama || '|' || dosya_yolu || '|' || islem_yeri || '|' || "
                        u"sorgu_grup from sablon where id = %1"_s;
    const QStringList ids = committedColumn(u"select id from sablon order by id"_s);
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(committedColumn(row.arg(ids[3])), committedColumn(row.arg(ids[1])));
    EXPECT_EQ(listed().size(), 4);
}

// With nothing listed, Sil only warns and asks nothing. After registering, answering No keeps all
// three rows. Answering Yes deletes the current row, row 0, but its file stays on disk.
TEST_F(TemplateScreenTest, SablonSilAsksThenDeletesTheRecordAndKeepsItsFile) {
    openScreen();
    click(*screen, "btnSablonSil"); // nothing to delete
    closeScreen();
    registerShippedTemplates();
    openScreen();
    // The queued answer is given to the next question the screen asks.
    messages.queueAnswer(data::MessageAnswer::No);
    click(*screen, "btnSablonSil");
    EXPECT_EQ(listed(), shippedNames);
    messages.queueAnswer(data::MessageAnswer::Yes);
    click(*screen, "btnSablonSil");

    const std::vector<data::Message> expected{warning(u"Silinecek kayıt bulunamadı !"_s),
                                              question(u"Seçili kaydı silmek istiyor musunuz?"_s),
                                              question(u"Seçili kaydı silmek istiyor musunuz?"_s)};
    EXPECT_EQ(messages.messages(), expected);
    EXPECT_EQ(committedColumn(u"select aciklama from sablon order by id"_s),
              (QStringList{shippedNames[1], shippedNames[2]}));
    EXPECT_EQ(listed(), (QStringList{shippedNames[1], shippedNames[2]}));
    EXPECT_TRUE(QFileInfo::exists(labelFile(u"Etiket_3x8_70x37.dsr"_s)));
}

// Every way to print: the copies typed into the queue and not yet stored are stored and
// the queue re-read before the template runs.
enum class PrintBy { Button, CtrlP, DoubleClick, Enter };

// The names are indexed by the enum's value, so their order must follow the enum.
void PrintTo(PrintBy by, std::ostream* out) {
    const char* names[] = {"Button", "CtrlP", "DoubleClick", "Enter"};
    *out << names[int(by)];
}

class PrintTest : public TemplateScreenTest, public ::testing::WithParamInterface<PrintBy> {};

// Row 2 is the roll, at one label a page. The queue's pending 4 copies plus card 2's single copy
// give 5 pages, and using the stored 1 would give 2. The handler also checks that, while the
// preview is open, the queue is posted (in Browse state) and the shared transaction holds 4.
TEST_P(PrintTest, PrintsTheCurrentTemplateWithTheQueuesPendingEditStoredFirst) {
    registerShippedTemplates();
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, u"8690000000012"_s, u"12.5"_s);
    addCard(2, u"STK-2"_s, u"Şeker 1 kg"_s, u"8690000000029"_s, u"30"_s);
    queue(1, 1, 1);
    queue(2, 2, 1);
    db::Dataset& labels = company.Tbl_Barkod;
    labels.open();
    ASSERT_TRUE(labels.locate(u"ID"_s, 1));
    // typed into the queue's grid, the row not yet left
    labels.edit();
    labels.setValue(u"BASIM_ADEDI"_s, 4);
    openScreen();
    const int roll = 2; // one label a page
    grid().focusCell(roll, u"ACIKLAMA"_s);

    int pages = -1;
    bool queueStored = false;
    ui::ScopedModalHandler preview([&](QDialog& dialog) {
        auto* shown = qobject_cast<reports::ReportPreview*>(&dialog);
        EXPECT_NE(shown, nullptr) << dialog.metaObject()->className();
        if (shown && shown->completeLayout())
            pages = shown->pageCount();
        queueStored = labels.state() == db::Dataset::State::Browse &&
                      pendingScalar(u"select basim_adedi from barkod2 where id = 1"_s).toInt() == 4;
        return int(QDialog::Accepted);
    });
    // The double click goes to the middle band's view, at the centre of the roll row's description
    // cell.
    QTableView* view = grid().view(ui::GridBand::Middle);
    switch (GetParam()) {
    case PrintBy::Button:
        click(*screen, "btnYazdir");
        break;
    case PrintBy::CtrlP:
        press(Qt::Key_P, Qt::ControlModifier);
        break;
    case PrintBy::DoubleClick: {
        const QPoint where =
            view->visualRect(grid().rowModel().index(roll, grid().columnIndex(u"ACIKLAMA"_s)))
                .center();
        // as the mouse delivers it: press, release, double click, release
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
        break;
    }
    case PrintBy::Enter:
        press(Qt::Key_Return);
        break;
    }
    // Four copies of the tea card plus one of sugar make five pages.
    EXPECT_EQ(pages, 4 + 1);
    EXPECT_TRUE(queueStored);
    // stored, not committed: the next save or "Vazgeç" decides
    EXPECT_EQ(committedScalar(u"select basim_adedi from barkod2 where id = 1"_s).toInt(), 1);
}

// "Çıktı Tasarla" takes the same posting step, then opens the designer on the current
// template's file.
TEST_F(TemplateScreenTest, CiktiTasarlaDesignsTheCurrentTemplateWithTheQueuesEditStored) {
    registerShippedTemplates();
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, u"8690000000012"_s, u"12.5"_s);
    queue(1, 1, 1);
    db::Dataset& labels = company.Tbl_Barkod;
    labels.open();
    ASSERT_TRUE(labels.locate(u"ID"_s, 1));
    labels.edit();
    labels.setValue(u"BASIM_ADEDI"_s, 6);
    openScreen();
    // Row 1 is the 2x7 template, whose file name the designer's title must contain.
    grid().focusCell(1, u"ACIKLAMA"_s);

    QString designer;
    QString title;
    bool queueStored = false;
    ui::ScopedModalHandler design([&](QDialog& dialog) {
        designer = dialog.objectName();
        title = dialog.windowTitle();
        queueStored = labels.state() == db::Dataset::State::Browse &&
                      pendingScalar(u"select basim_adedi from barkod2 where id = 1"_s).toInt() == 6;
        // Rejecting closes the designer without doing anything to the template.
        return int(QDialog::Rejected);
    });
    click(*screen, "btnCiktiTasarla");
    EXPECT_EQ(designer, u"ReportDesigner"_s);
    EXPECT_TRUE(title.contains(u"Etiket_2x7_99x38.dsr"_s)) << title.toStdString();
    EXPECT_TRUE(queueStored);
}

INSTANTIATE_TEST_SUITE_P(Ways, PrintTest,
                         ::testing::Values(PrintBy::Button, PrintBy::CtrlP, PrintBy::DoubleClick,
                                           PrintBy::Enter));

// A stored path that is not on this computer, as after the installation folder was moved
// or from another computer's installation: a shipped label file is read from this
// installation's "Rapor/Barkod"; anything else previews a page that names the stored path.
struct StoredPath {
    const char* path; // "%1": a folder of the test that holds no installation
    // true when the preview is expected to come from this installation's own file.
    bool readHere;
};

void PrintTo(const StoredPath& stored, std::ostream* out) {
    *out << stored.path;
}

class StoredPathTest : public TemplateScreenTest,
                       public ::testing::WithParamInterface<StoredPath> {};

// The row is inserted directly with the stored path in place 3 and two copies queued. A path read
// here gives two roll pages; any other path gives one page naming the path in native separators.
TEST_P(StoredPathTest, PrintsTheLabelFileOfThisInstallationOrNamesTheMissingFile) {
    addCard(1, u"STK-1"_s, u"Çay 500 g"_s, u"8690000000012"_s, u"12.5"_s);
    queue(1, 1, 2);
    QString stored = QString::fromUtf8(GetParam().path);
    if (stored.contains(u"%1"_s))
        stored = stored.arg(program.filePath(u"eski"_s));
    db::Transaction transaction(company.IBDatabase);
    db::execute(transaction,
                u"insert into sablon (id, aciklama, dosya_yolu, islem_yeri) values (1, 'Eski "
                u"Yer', :yol, 3)"_s,
                {{u"YOL"_s, stored}});
    transaction.commit();
    openScreen();
    int pages = -1;
    QString printed;
    ui::ScopedModalHandler preview([&](QDialog& dialog) {
        auto* shown = qobject_cast<reports::ReportPreview*>(&dialog);
        if (shown) {
            pages = shown->pageCount();
            // Only the first page's item texts are joined, which is enough for both outcomes.
            for (const reports::PageItem& item : shown->model().pages[0].items)
                printed += item.text;
        }
        return int(QDialog::Accepted);
    });
    click(*screen, "btnYazdir");
    if (GetParam().readHere) {
        EXPECT_EQ(pages, 2); // the roll: one label a page
        EXPECT_TRUE(printed.contains(u"Çay 500 g"_s)) << printed.toStdString();
    } else {
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(printed.contains(u"Rapor şablonu bulunamadı"_s)) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QDir::toNativeSeparators(stored))) << printed.toStdString();
    }
}

// The cases expect: the roll file under another folder's Rapor/Barkod to be read here; a Windows
// drive path with an upper-case RAPOR folder to be read here too; an unknown file name in
// Rapor/Barkod to be reported missing; and the roll file in a folder not named Rapor/Barkod to be
// reported missing as well.
INSTANTIATE_TEST_SUITE_P(
    Paths, StoredPathTest,
    ::testing::Values(StoredPath{"%1/Rapor/Barkod/Etiket_Rulo_50x30.dsr", true},
                      StoredPath{"C:\\Depo Stok\\RAPOR\\Barkod\\Etiket_Rulo_50x30.dsr", true},
                      StoredPath{"%1/Rapor/Barkod/x.dsr", false},
                      StoredPath{"%1/Sablonlar/Etiket_Rulo_50x30.dsr", false}));

} // namespace
} // namespace templatetest
