// A long report in the preview: its first page shows while the later pages are still being
// laid out, the page list grows as they come, "[TotalPages#]" is filled in every page once
// the last one is known, export and search wait for the whole report, and a preview closed half-way
// stops cleanly.
#include "data/recording_message_sink.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "reports/model/report_template.h"
#include "reports/model/template_file.h"
#include "reports/print/report_preview.h"
#include "reports/print/tfrm_datamodule_rapor.h"
#include "reports/render/output_readers.h"
#include "reports/render/report_output.h"
#include "reports/render/template_builder.h"
#include "support/scratch_database.h"
#include "support/screen_driver.h"
#include "support/temp_databases.h"
#include "ui/modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;
using reports::BandKind;

namespace {

// `rows` stock rows listed one a line under a page header, numbered "Sayfa i/N" in the
// page footer; about 40 rows a page.
class ProgressivePreviewTest : public ::testing::Test {
protected:
    void fill(int count, const QString& select = u"select * from stok order by id"_s) {
        db.run(u"create table stok (id integer not null primary key, stok_kodu varchar(20), "
               u"stok_adi varchar(200) character set utf8)"_s);
        db.run(u"execute block as declare i integer = 1; begin while (i <= %1) do begin "
               u"insert into stok values (:i, 'K' || lpad(:i, 6, '0'), 'Ürün ' || :i); "
               u"i = i + 1; end end"_s.arg(count));
        rows.setSelectSql(select);
        rows.open();
        reports::ReportTemplate report;
        report.bands.push_back(test::band(
            BandKind::PageHeader, 8, {}, {test::text(u"Baslik"_s, 0, 0, 190, 6, u"UZUN LİSTE"_s)}));
        report.bands.push_back(
            test::band(BandKind::MasterData, 6, u"Fr_Rapor_Ust"_s,
                       {test::text(u"Kod"_s, 0, 0, 40, 6, u"[Fr_Rapor_Ust.\"STOK_KODU\"]"_s),
                        test::text(u"Ad"_s, 40, 0, 100, 6, u"[Fr_Rapor_Ust.\"STOK_ADI\"]"_s)}));
        report.bands.push_back(
            test::band(BandKind::PageFooter, 8, {},
                       {test::text(u"Sayfa"_s, 0, 0, 190, 6, u"Sayfa [Page#]/[TotalPages#]"_s, {},
                                   reports::HAlign::Right)}));
        const QString path = folder.filePath(u"uzun.dsr"_s);
        reports::saveTemplate(report, path);
        module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);
        module.loadFromFile(path);
    }

    // The PDF's pages each carry "Sayfa i/N" with N their number; gives N.
    static int expectNumberedPages(const QString& pdfPath) {
        const QStringList pages = test::pdfPages(pdfPath);
        const int total = int(pages.size());
        for (int i = 0; i < total; ++i) {
            EXPECT_TRUE(pages[i].contains(u"Sayfa %1/%2"_s.arg(i + 1).arg(total)))
                << "page " << i + 1 << ": " << pages[i].toStdString();
        }
        return total;
    }

    static QPushButton* button(QWidget& window, const QString& name) {
        auto* found = window.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    test::ScratchDatabase db;
    db::Transaction read{db.connection()};
    db::Dataset rows{read};
    test::TempFolder folder;
    data::RecordingMessageSink messages;
    data::ScopedMessageSink messageSink{messages};
    TFrm_DataModule_Rapor module;
};

// The texts of the page shown that the preview marks: most of their box drawn in the
// highlighter's yellow, which no text of the report is printed in.
QStringList markedTexts(const reports::ReportPreview& preview) {
    const auto* view =
        qobject_cast<const QLabel*>(preview.findChild<const QScrollArea*>(u"saSayfa"_s)->widget());
    const QImage image = view->pixmap().toImage();
    const reports::PageModel& model = preview.model();
    const double pixelsPerMm = image.width() / model.page.width;
    QStringList marked;
    for (const reports::PageItem& item : model.pages[std::size_t(preview.currentPage())].items) {
        const QRect box = QRectF(item.box.x() * pixelsPerMm, item.box.y() * pixelsPerMm,
                                 item.box.width() * pixelsPerMm, item.box.height() * pixelsPerMm)
                              .toAlignedRect() &
                          image.rect();
        int yellow = 0;
        int looked = 0;
        for (int y = box.top(); y <= box.bottom(); y += 2)
            for (int x = box.left(); x <= box.right(); x += 2) {
                const QColor pixel = image.pixelColor(x, y);
                yellow += pixel.red() > 200 && pixel.green() > 180 && pixel.blue() < 200;
                ++looked;
            }
        if (looked > 0 && yellow * 3 > looked)
            marked << item.text;
    }
    return marked;
}

// Whether every text marked on the page shown stands in the part of the page the window
// shows (the page at its width is taller than the window).
bool marksInView(const reports::ReportPreview& preview) {
    const auto* scroll = preview.findChild<const QScrollArea*>(u"saSayfa"_s);
    const auto* view = qobject_cast<const QLabel*>(scroll->widget());
    const QSize picture = view->pixmap().size();
    const reports::PageModel& model = preview.model();
    const double pixelsPerMm = picture.width() / model.page.width;
    const QPoint offset(std::max(0, (view->width() - picture.width()) / 2),
                        std::max(0, (view->height() - picture.height()) / 2));
    const QRect shown(-view->pos(), scroll->viewport()->size());
    const QStringList marked = markedTexts(preview);
    for (const reports::PageItem& item : model.pages[std::size_t(preview.currentPage())].items) {
        if (!marked.contains(item.text))
            continue;
        const QRect box = QRectF(item.box.x() * pixelsPerMm, item.box.y() * pixelsPerMm,
                                 item.box.width() * pixelsPerMm, item.box.height() * pixelsPerMm)
                              .toAlignedRect()
                              .translated(offset);
        if (!shown.contains(box))
            return false;
    }
    return !marked.isEmpty();
}

// The search box shows what is typed; "Bul" marks the text found on its page and, pressed
// again, goes on to the next one, over to the next page and round to the first again.
TEST_F(ProgressivePreviewTest, BulMarksEachTextFoundInTurnAcrossThePages) {
    fill(100); // rows of about forty a page: K000040 to K000049 lie on pages 1 and 2
    bool checked = false;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview) {
            ADD_FAILURE() << "not a preview: " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        }
        test::showActive(*preview);
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->isComplete(); }, 60000));
        auto* box = preview->findChild<QLineEdit*>(u"edAra"_s);
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(u"GRS2026000000000123X"_s));
        QTest::mouseClick(box, Qt::LeftButton);
        test::typeText(box, u"k00004"_s);
        EXPECT_TRUE(markedTexts(*preview).isEmpty());
        // Every text holding it, page by page.
        QStringList expected;
        QList<int> expectedPages;
        const reports::PageModel& model = preview->model();
        for (int page = 0; page < int(model.pages.size()); ++page)
            for (const reports::PageItem& item : model.pages[std::size_t(page)].items)
                if (item.text.contains(u"K00004"_s)) {
                    expected << item.text;
                    expectedPages << page;
                }
        EXPECT_EQ(expected.size(), 10);
        if (expected.isEmpty() || expectedPages.first() != 0 || expectedPages.last() == 0) {
            ADD_FAILURE() << "the fixture's rows moved: " << expected.join(u", "_s).toStdString();
            return int(QDialog::Rejected);
        }
        expected << expected.first(); // round again
        expectedPages << 0;
        QStringList found;
        QList<int> pages;
        for (int press = 0; press < 11; ++press) {
            QTest::mouseClick(button(*preview, u"btBul"_s), Qt::LeftButton);
            QApplication::processEvents(); // the scroll to the text marked
            const QStringList marked = markedTexts(*preview);
            EXPECT_EQ(marked.size(), 1) << marked.join(u", "_s).toStdString();
            EXPECT_TRUE(marksInView(*preview)) << marked.join(u", "_s).toStdString();
            found << marked.value(0);
            pages << preview->currentPage();
            if (press == 0)
                test::saveScreenshot(*preview, u"rapor_onizleme_bul"_s);
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(pages, expectedPages);
        EXPECT_TRUE(messages.messages().empty());
        checked = true;
        preview->accept();
        return preview->result();
    });
    module.showReport(nullptr);
    EXPECT_TRUE(checked);
}

// A row the database cannot give while the later pages are laid out (its statement fails
// on the 2500th row, long after the first page) ends the preparing: the preview closes and
// the failure is shown through the message service, rather than "Sayfa hazırlanıyor..." for
// ever.
TEST_F(ProgressivePreviewTest, ARowThatCannotBeFetchedIsShownAndClosesThePreview) {
    fill(3000, u"select id, stok_kodu, stok_adi, 1 / (id - 2500) as bolen from stok order by id"_s);
    bool opened = false;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview) {
            ADD_FAILURE() << "not a preview: " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        }
        opened = true;
        EXPECT_FALSE(preview->isComplete());
        preview->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->isVisible(); }, 60000))
            << preview->findChild<QLabel*>(u"lbHazirlaniyor"_s)->text().toStdString();
        return preview->result();
    });
    module.showReport(nullptr);
    EXPECT_TRUE(opened);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].icon, data::MessageIcon::Warning);
    EXPECT_FALSE(messages.messages()[0].text.isEmpty());
}

TEST_F(ProgressivePreviewTest, FirstPageShowsBeforeTheLastExistsAndEveryPageGetsTheCount) {
    fill(15000);
    bool checked = false;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview) {
            ADD_FAILURE() << "not a preview: " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        }
        // opened on its first finished page
        EXPECT_FALSE(preview->isComplete());
        EXPECT_EQ(preview->pageCount(), 1);
        QSignalSpy shown(preview, &reports::ReportPreview::pageShown);
        QSignalSpy finished(preview, &reports::ReportPreview::layoutFinished);
        auto* pageList = preview->findChild<QListWidget*>(u"lstSayfalar"_s);
        auto* preparing = preview->findChild<QLabel*>(u"lbHazirlaniyor"_s);
        // The page as first painted, with the report's pages at that moment.
        bool painted = false;
        bool completeWhenPainted = true;
        const QString partial = folder.filePath(u"yarim.pdf"_s);
        QObject::connect(preview, &reports::ReportPreview::pageShown, preview, [&] {
            if (!std::exchange(painted, true)) {
                completeWhenPainted = preview->isComplete();
                reports::writePdf(preview->model(), partial);
            }
        });
        preview->show();
        EXPECT_TRUE(painted || shown.wait(10000));
        EXPECT_FALSE(completeWhenPainted) << "page 1 was painted only after the last page";
        EXPECT_TRUE(preparing->isVisible());
        EXPECT_TRUE(button(*preview, u"btVazgec"_s)->isVisible());
        // Pages painted before the last page exists show the count as still unknown.
        const QString first = test::pdfPages(partial).value(0);
        EXPECT_TRUE(first.contains(u"Sayfa 1/…"_s)) << first.toStdString();
        QTest::qWait(50); // the window's layout settles; a slice or two runs
        test::saveScreenshot(*preview, u"rapor_onizleme_hazirlaniyor"_s);

        // the list grows as the pages come, and paging follows it
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->pageCount() > 1; }, 10000));
        EXPECT_TRUE(preparing->text().startsWith(u"Sayfa hazırlanıyor..."_s))
            << preparing->text().toStdString();
        QTest::mouseClick(button(*preview, u"btSonraki"_s), Qt::LeftButton);
        EXPECT_EQ(preview->currentPage(), 1);
        // zooming while pages come draws the page again at the new size
        auto* zoom = preview->findChild<QComboBox*>(u"cbYakinlastir"_s);
        const qsizetype drawn = shown.size();
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Down);
        EXPECT_EQ(zoom->currentText(), u"%50"_s);
        EXPECT_GT(shown.size(), drawn);
        EXPECT_EQ(shown.last().value(0).toInt(), 1);

        EXPECT_TRUE(!finished.isEmpty() || finished.wait(60000));
        EXPECT_TRUE(preview->isComplete());
        EXPECT_FALSE(preparing->isVisible());
        EXPECT_FALSE(button(*preview, u"btVazgec"_s)->isVisible());
        EXPECT_EQ(pageList->count(), preview->pageCount());
        EXPECT_GE(preview->pageCount(), 300);
        QTest::mouseClick(button(*preview, u"btSonSayfa"_s), Qt::LeftButton);
        EXPECT_EQ(preview->currentPage(), preview->pageCount() - 1);
        EXPECT_TRUE(preview->findNext(u"K015000"_s));
        EXPECT_EQ(preview->currentPage(), preview->pageCount() - 1);

        const QString path = folder.filePath(u"uzun.pdf"_s);
        EXPECT_TRUE(preview->exportPdf(path));
        EXPECT_EQ(expectNumberedPages(path), preview->pageCount());
        checked = true;
        QTest::mouseClick(button(*preview, u"btKapat"_s), Qt::LeftButton);
        return preview->result();
    });
    module.showReport(nullptr);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(messages.messages().empty());
}

// What a user may ask of a preview whose later pages are still to come.
enum class Ask { Pdf, Png, Search };

struct Asked {
    const char* description;
    int rows;
    Ask ask;
};

void PrintTo(const Asked& a, std::ostream* out) {
    *out << a.description;
}

class WaitForTheLastPageTest : public ProgressivePreviewTest,
                               public ::testing::WithParamInterface<Asked> {};

TEST_P(WaitForTheLastPageTest, AskedBeforeTheLastPageCoversTheWholeReport) {
    const int count = GetParam().rows;
    fill(count);
    int pages = 0;
    int previewPages = 0;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        preview->show();
        EXPECT_FALSE(preview->isComplete());
        const QString base = folder.filePath(u"rapor"_s);
        switch (GetParam().ask) {
        case Ask::Pdf:
            EXPECT_TRUE(preview->exportPdf(base + u".pdf"_s));
            pages = expectNumberedPages(base + u".pdf"_s);
            break;
        case Ask::Png:
            EXPECT_TRUE(preview->exportPng(base + u".png"_s));
            pages = int(QDir(folder.path()).entryList({u"rapor-*.png"_s}, QDir::Files).size());
            break;
        case Ask::Search:
            // the last row, on a page not laid out yet
            EXPECT_TRUE(preview->findNext(u"K%1"_s.arg(count, 6, 10, QChar(u'0'))));
            pages = preview->currentPage() + 1;
            break;
        }
        EXPECT_TRUE(preview->isComplete());
        previewPages = preview->pageCount();
        preview->accept();
        return preview->result();
    });
    module.showReport(nullptr);
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(pages, previewPages);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForTheLastPageTest,
                         ::testing::Values(Asked{"pdf", 15000, Ask::Pdf},
                                           Asked{"png", 1200, Ask::Png},
                                           Asked{"search", 15000, Ask::Search}));

struct Closing {
    const char* description;
    const char* button; // clicked; none: Escape pressed
    int result;
};

void PrintTo(const Closing& c, std::ostream* out) {
    *out << c.description;
}

class ClosingMidwayTest : public ProgressivePreviewTest,
                          public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingMidwayTest, StopsTheLayoutAndTheNextPrintRunsWhole) {
    fill(15000);
    ASSERT_TRUE(rows.locate(u"ID"_s, 7));
    int pagesAtClose = 0;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->pageCount() > 2; }, 10000));
        EXPECT_FALSE(preview->isComplete());
        pagesAtClose = preview->pageCount();
        if (GetParam().button) {
            QTest::mouseClick(button(*preview, QString::fromLatin1(GetParam().button)),
                              Qt::LeftButton);
        } else {
            QTest::keyClick(preview, Qt::Key_Escape);
        }
        EXPECT_FALSE(preview->isVisible());
        QTest::qWait(100); // no slice runs after the close
        EXPECT_EQ(preview->pageCount(), 0);
        EXPECT_EQ(preview->result(), GetParam().result);
        return preview->result();
    });
    module.showReport(nullptr);
    EXPECT_GT(pagesAtClose, 2);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(rows.currentRow(), 6); // the screen's row stays where it was

    // the report prints whole the next time
    int pages = 0;
    ui::ScopedModalHandler again([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        EXPECT_TRUE(preview->completeLayout());
        pages = preview->pageCount();
        return int(QDialog::Accepted);
    });
    module.showReport(nullptr);
    EXPECT_GT(pages, pagesAtClose);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingMidwayTest,
                         ::testing::Values(Closing{"vazgec", "btVazgec", QDialog::Rejected},
                                           Closing{"kapat", "btKapat", QDialog::Accepted},
                                           Closing{"escape", nullptr, QDialog::Rejected}));

// A template handed over with an expression too deep to evaluate, a picture that is a pipe
// or more copies than a report may print: the preview tells it in a message box, or
// shows the report, and never crashes or hangs.
struct HostilePreview {
    const char* description;
    const char* expected; // in the message; none: the report is shown without one
};

void PrintTo(const HostilePreview& h, std::ostream* out) {
    *out << h.description;
}

class HostilePreviewTest : public ProgressivePreviewTest,
                           public ::testing::WithParamInterface<HostilePreview> {};

TEST_P(HostilePreviewTest, EndsWithAMessageOrShowsTheReport) {
    db.run(u"create table stok (id integer not null primary key, stok_kodu varchar(20))"_s);
    db.run(u"insert into stok values (1, 'K1')"_s);
    db.run(u"insert into stok values (2, 'K2')"_s);
    rows.setSelectSql(u"select * from stok order by id"_s);
    rows.open();
    const QString pipe = folder.filePath(u"boru.png"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const QString which = QString::fromLatin1(GetParam().description);
    reports::Band data = test::band(BandKind::MasterData, 30, u"Fr_Rapor_Ust"_s);
    if (which == u"brackets") {
        data.objects.push_back(test::text(u"Hesap"_s, 0, 0, 40, 6,
                                          u"["_s + u"("_s.repeated(100000) + u"1"_s +
                                              u")"_s.repeated(100000) + u"]"_s));
    } else if (which == u"pipe") {
        reports::ReportObject picture = test::text(u"Resim"_s, 0, 0, 30, 30, pipe);
        picture.kind = reports::ObjectKind::Picture;
        data.objects.push_back(picture);
        data.objects.push_back(
            test::text(u"Kod"_s, 40, 0, 40, 6, u"[Fr_Rapor_Ust.\"STOK_KODU\"]"_s));
    } else {
        data.copies = u"20000"_s;
        data.objects.push_back(test::text(u"Kod"_s, 0, 0, 40, 6, u"K"_s));
    }
    reports::ReportTemplate report;
    report.bands.push_back(data);
    const QString path = folder.filePath(u"dusmanca.dsr"_s);
    reports::saveTemplate(report, path);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &rows);
    module.loadFromFile(path);

    int shownPages = -1;
    ui::ScopedModalHandler previews([&](QDialog& dialog) {
        auto* preview = qobject_cast<reports::ReportPreview*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        preview->show();
        preview->completeLayout();
        shownPages = preview->pageCount();
        return int(QDialog::Accepted);
    });
    module.showReport(nullptr);
    if (GetParam().expected) {
        ASSERT_EQ(messages.messages().size(), 1u);
        const QString text = messages.messages().front().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().expected))) << text.toStdString();
        EXPECT_LT(text.size(), 500) << "the message repeats the expression";
    } else {
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(shownPages, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePreviewTest,
                         ::testing::Values(HostilePreview{"brackets", "\"Hesap\" nesnesinin"},
                                           HostilePreview{"pipe", nullptr},
                                           HostilePreview{"copies", "kopya sayısı 20000"}));

} // namespace
