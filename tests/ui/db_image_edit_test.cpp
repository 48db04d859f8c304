// The picture editor over a real blob column: files loaded through its menu are stored as
// JPEG data, cleared, saved to readable files, passed through the clipboard, and refused
// on a row that must not change.
#include "ui/db_image_edit.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/scratch_database.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A picture no encoder could produce by accident: four coloured quarters.
QImage quarters(int width, int height) {
    // Format_RGB32 carries no alpha, so every pixel is opaque. For an 80×60 picture the split is
    // at x=40 and y=30: (10,10) is red, (10,50) green, (60,10) blue and (70,50) yellow, the points
    // the tests probe.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           x < width / 2
                               ? (y < height / 2 ? qRgb(220, 20, 20) : qRgb(20, 200, 20))
                               : (y < height / 2 ? qRgb(20, 20, 220) : qRgb(240, 240, 0)));
    return image;
}

// Colours survive JPEG within a small distance.
bool near(QRgb a, QRgb b) {
    // Each channel may drift by less than 40: a red of 220 read back as 190 still matches, one
    // read back as 180 does not.
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40;
}

// Each test gets two rows, ids 1 and 2, whose picture column starts NULL, and an editor bound to
// that column in a shown window. The file chooser is replaced by a lambda that records the kind of
// dialog asked for and answers with chosenPath, so no dialog ever opens.
class DbImageEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.run(u"create table urun (id integer not null primary key, "
                    "urun_resmi blob sub_type 0)"_s);
        scratch.run(u"insert into urun (id) values (1)"_s);
        scratch.run(u"insert into urun (id) values (2)"_s);
        rows.setSelectSql(u"select * from urun order by id"_s);
        // Naming the update table and its key lets posted edits be written back to urun.
        rows.setUpdateTable(u"URUN"_s, u"ID"_s);
        rows.open();

        auto* layout = new QVBoxLayout(&window);
        editor = new ui::DbImageEdit(&window);
        editor->bind(rows, u"URUN_RESMI"_s);
        layout->addWidget(editor);
        window.resize(300, 240);
        window.show();
        // The context menu is placed from viewport coordinates, so the window must be on screen
        // before any right-click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // setFileChooser is static and returns the chooser it replaces; TearDown puts that one
        // back so no later editor calls a lambda holding this destroyed fixture.
        previousChooser =
            ui::DbImageEdit::setFileChooser([this](QWidget*, ui::DbImageEdit::FileDialog kind) {
                asked.push_back(kind);
                return chosenPath;
            });
    }

    void TearDown() override { ui::DbImageEdit::setFileChooser(previousChooser); }

    QString file(const QString& name) const { return QDir(files.path()).filePath(name); }

    // Right-clicks the picture.
    QMenu* openMenu() {
        // The event goes straight to the viewport with the same point in local and global
        // coordinates, so no real mouse is needed.
        const QPoint where = editor->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, where,
                                editor->viewport()->mapToGlobal(where));
        QApplication::sendEvent(editor->viewport(), &event);
        QMenu* menu = editor->menu();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }

    // The commands of the menu that can be clicked now.
    QStringList enabledCommands() {
        QMenu* menu = openMenu();
        QStringList enabled;
        // Object names, not captions, are collected, so the result reads as command names such as
        // load or saveAs.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                enabled.append(action->objectName());
        menu->hide();
        return enabled;
    }

    // Right-clicks the picture and clicks the command in the menu that opens.
    void choose(const char* command) {
        QMenu* menu = openMenu();
        // An ASSERT here only returns from choose, so a missing or disabled command still fails
        // the test while the caller carries on.
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // The command has run once the menu has closed; the wait allows up to two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
    }

    // Reads through a transaction of its own, apart from the one the dataset edits in, so it shows
    // the row as stored rather than the dataset's buffer.
    QVariant committed(int id) {
        db::Transaction reader(scratch.connection());
        return db::scalar(reader, u"select urun_resmi from urun where id = %1"_s.arg(id));
    }

    void loadQuarters(int width = 80, int height = 60) {
        const QString png = file(u"resim.png"_s);
        ASSERT_TRUE(quarters(width, height).save(png, "PNG"));
        chosenPath = png;
        choose("load");
    }

    test::ScratchDatabase scratch;
    // Members are built in declaration order: the transaction needs the scratch connection and the
    // dataset needs the transaction; they are destroyed in reverse.
    db::Transaction transaction{scratch.connection()};
    db::Dataset rows{transaction};
    QWidget window;
    ui::DbImageEdit* editor = nullptr;
    QTemporaryDir files;
    QString chosenPath;
    std::vector<ui::DbImageEdit::FileDialog> asked;
    ui::DbImageEdit::FileChooser previousChooser;
};

TEST_F(DbImageEditTest, MenuOffersTheSixCommandsInOrder) {
    QStringList captions;
    for (QAction* action : editor->menu()->actions())
        if (!action->isSeparator())
            captions.append(action->text());
    EXPECT_EQ(captions, (QStringList{u"Ke&s"_s, u"&Kopyala"_s, u"Ya&pıştır"_s, u"&Sil"_s,
                                     u"&Yükle ..."_s, u"Farklı &Kaydet ..."_s}));
}

TEST_F(DbImageEditTest, LoadedPngIsStoredAsJpegOfTheSamePicture) {
    // loadQuarters leaves the row in Edit; only post and commitRetaining make the JPEG visible to
    // committed, and row 2 must stay NULL.
    loadQuarters();
    ASSERT_EQ(asked, std::vector{ui::DbImageEdit::FileDialog::Open});
    EXPECT_EQ(rows.state(), db::Dataset::State::Edit);
    rows.post();
    transaction.commitRetaining();

    const QByteArray stored = committed(1).toByteArray();
    ASSERT_TRUE(stored.startsWith("\xFF\xD8\xFF")) << "not JPEG data";
    QBuffer buffer;
    buffer.setData(stored);
    EXPECT_EQ(QImageReader(&buffer).format(), "jpeg");
    const QImage back = QImage::fromData(stored);
    ASSERT_EQ(back.size(), QSize(80, 60));
    EXPECT_TRUE(near(back.pixel(10, 10), qRgb(220, 20, 20)));
    EXPECT_TRUE(near(back.pixel(70, 50), qRgb(240, 240, 0)));
    EXPECT_TRUE(committed(2).isNull());
}

TEST_F(DbImageEditTest, TransparentPartsAreStoredWhite) {
    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString png = file(u"saydam.png"_s);
    ASSERT_TRUE(clear.save(png));
    // loadFile is called directly, bypassing menu and chooser; the fully transparent PNG must read
    // back white at its centre from the dataset's unposted value.
    ASSERT_TRUE(editor->loadFile(png));
    const QImage back = QImage::fromData(rows.value(u"URUN_RESMI"_s).toByteArray());
    EXPECT_TRUE(near(back.pixel(10, 10), qRgb(255, 255, 255)));
}

TEST_F(DbImageEditTest, ClearStoresNull) {
    loadQuarters();
    rows.post();
    choose("clear");
    rows.post();
    EXPECT_TRUE(committed(1).isNull());
    EXPECT_TRUE(editor->image().isNull());
    // Nothing left to cut, copy, clear or save.
    QApplication::clipboard()->clear();
    EXPECT_EQ(enabledCommands(), QStringList{u"load"_s});
}

TEST_F(DbImageEditTest, SaveAsWritesAReadableFileInTheNamedFormat) {
    loadQuarters();
    const QByteArray stored = rows.value(u"URUN_RESMI"_s).toByteArray();

    struct Case {
        QString name;
        QByteArray format;
    };
    // The file's extension picks the written format, and a name with none, uzantisiz, falls back
    // to JPEG. Each copy must reopen at 80×60 with a blue top-right quarter.
    for (const Case& c : {Case{u"kopya.png"_s, "png"}, Case{u"kopya.bmp"_s, "bmp"},
                          Case{u"kopya.jpg"_s, "jpeg"}, Case{u"uzantisiz"_s, "jpeg"}}) {
        chosenPath = file(c.name);
        choose("saveAs");
        QImageReader reader(chosenPath);
        EXPECT_EQ(reader.format(), c.format) << c.name.toStdString();
        const QImage saved = reader.read();
        EXPECT_EQ(saved.size(), QSize(80, 60)) << c.name.toStdString();
        EXPECT_TRUE(near(saved.pixel(60, 10), qRgb(20, 20, 220))) << c.name.toStdString();
    }
    // A JPEG copy is the stored data itself, not encoded again.
    QFile jpg(file(u"kopya.jpg"_s));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpg.readAll(), stored);
    EXPECT_EQ(asked.back(), ui::DbImageEdit::FileDialog::Save);
}

TEST_F(DbImageEditTest, CancelledDialogsChangeNothing) {
    // An empty chosenPath is how the replaced chooser answers a cancelled dialog: the row stays in
    // Browse and no image appears.
    chosenPath.clear();
    choose("load");
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_TRUE(editor->image().isNull());
}

TEST_F(DbImageEditTest, FileThatIsNoPictureRaisesAnErrorAndKeepsTheField) {
    loadQuarters();
    rows.post();
    const QByteArray before = rows.value(u"URUN_RESMI"_s).toByteArray();
    const QString text = file(u"not.txt"_s);
    QFile notPicture(text);
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("bir resim değil");
    notPicture.close();
    // A text file and a file that does not exist both throw db::Error, and the field keeps the
    // bytes posted before.
    EXPECT_THROW(editor->loadFile(text), db::Error);
    EXPECT_THROW(editor->loadFile(file(u"yok.png"_s)), db::Error);
    EXPECT_EQ(rows.value(u"URUN_RESMI"_s).toByteArray(), before);
}

TEST_F(DbImageEditTest, CopyAndPasteThroughTheClipboard) {
    loadQuarters();
    rows.post();
    choose("copy");
    const QImage onClipboard = QApplication::clipboard()->image();
    // Some platforms hold no image on the clipboard; the test is skipped there rather than failed.
    if (onClipboard.isNull())
        GTEST_SKIP() << "this platform keeps no clipboard image";
    EXPECT_EQ(onClipboard.size(), QSize(80, 60));

    // Row 2 has no picture, so the paste lands on an empty field; its green lower-left quarter is
    // checked after commit.
    rows.next();
    ASSERT_TRUE(editor->image().isNull());
    choose("paste");
    rows.post();
    transaction.commitRetaining();
    const QImage pasted = QImage::fromData(committed(2).toByteArray());
    EXPECT_EQ(pasted.size(), QSize(80, 60));
    EXPECT_TRUE(near(pasted.pixel(10, 50), qRgb(20, 200, 20)));

    // Cut: on the clipboard and gone from the row.
    QApplication::clipboard()->clear();
    // The clipboard was cleared just before, so an 80×60 image on it afterwards can only come from
    // cut.
    choose("cut");
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(80, 60));
    rows.post();
    EXPECT_TRUE(rows.isNull(u"URUN_RESMI"_s));
}

TEST_F(DbImageEditTest, InspectedRowRefusesEveryChangeSilently) {
    loadQuarters();
    rows.post();
    const QByteArray before = rows.value(u"URUN_RESMI"_s).toByteArray();
    rows.setCanModify(false);
    // A clipboard image is put in place so paste would be enabled on a modifiable row, and asked
    // is emptied so any dialog from the calls below would show.
    QApplication::clipboard()->setImage(quarters(10, 10));
    asked.clear();

    // Looking and saving a copy are all that is left.
    EXPECT_EQ(enabledCommands(), (QStringList{u"copy"_s, u"saveAs"_s}));
    // Each change, called directly, returns false without throwing or changing the dataset's
    // state.
    EXPECT_FALSE(editor->clear());
    EXPECT_FALSE(editor->paste());
    EXPECT_FALSE(editor->cut());
    EXPECT_FALSE(editor->load());
    EXPECT_TRUE(asked.empty()); // no dialog for a change that cannot be made
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_EQ(rows.value(u"URUN_RESMI"_s).toByteArray(), before);
    chosenPath = file(u"incele.png"_s);
    choose("saveAs");
    EXPECT_FALSE(QImage(chosenPath).isNull());
}

TEST_F(DbImageEditTest, ShowsFittedOrAtItsOwnSize) {
    loadQuarters(600, 400); // larger than the editor
    // The cast takes the editor's scrolled widget to be a QLabel showing the pixmap.
    const auto shown = [this] { return static_cast<QLabel*>(editor->widget())->pixmap().size(); };
    // The 600×400 picture is larger than the 300×240 window, so fitted it must lie within the
    // viewport, touch one of its sides and keep height at two thirds of width; 270 wide gives 180
    // high.
    const auto fitsTheRoom = [&] {
        const QSize room = editor->viewport()->size();
        const QSize fitted = shown();
        EXPECT_TRUE(fitted.width() <= room.width() && fitted.height() <= room.height());
        EXPECT_TRUE(fitted.width() == room.width() || fitted.height() == room.height());
        EXPECT_NEAR(fitted.width() * 400.0 / 600.0, fitted.height(), 1.0); // proportions kept
    };
    fitsTheRoom();

    // Unfitted, both pixmap and label keep the picture's own 600×400.
    editor->setFitToWindow(false);
    EXPECT_EQ(shown(), QSize(600, 400));
    EXPECT_EQ(editor->widget()->size(), QSize(600, 400));

    // Fitted again, the picture follows a larger window up.
    editor->setFitToWindow(true);
    window.resize(700, 600);
    // processEvents lets the resize reach the editor before checking; a width over 300 shows the
    // picture grew past what the first window allowed.
    QApplication::processEvents();
    fitsTheRoom();
    EXPECT_GT(shown().width(), 300);
}

TEST_F(DbImageEditTest, FollowsTheCurrentRow) {
    loadQuarters();
    rows.post();
    EXPECT_FALSE(editor->image().isNull());
    rows.next();
    EXPECT_TRUE(editor->image().isNull());
    rows.prior();
    EXPECT_EQ(editor->image().size(), QSize(80, 60));
    rows.close();
    EXPECT_TRUE(editor->image().isNull());
}

} // namespace
