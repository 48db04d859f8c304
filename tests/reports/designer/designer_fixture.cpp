/*
 * Shared helpers for the designer screen tests. A fixture fills a company database with a company
 * row, number formats, a depot, three stock cards and a three-line document. Helper functions
 * drive an open ReportDesigner with synthetic mouse, menu and drag-and-drop events. design() is
 * the entry point: it installs a modal handler, runs the command that opens the designer, and
 * hands the shown dialog to the test's code. pdfWords reads a printed PDF back through the
 * external pdftotext tool so tests can check where text landed on paper.
 */
#include "designer_fixture.h"

#include "data/paths.h"
#include "data/shipped_reports.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "reports/designer/data_tree.h"
#include "reports/designer/designer_view.h"
#include "reports/print/report_preview.h"
#include "support/screen_driver.h"
#include "ui/modal_runner.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using reports::designer::ReportDesigner;

namespace designertest {

std::vector<PdfWord> pdfWords(const QString& pdfPath) {
    QProcess process;
    // With -bbox the tool writes HTML with one word element per word and its box in points; "-"
    // sends that to standard output instead of a file.
    process.start(u"pdftotext"_s, {u"-bbox"_s, pdfPath, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures xMin, yMin and the word's text; the maximum coordinates must be present but are not
    // kept. Being static, it is compiled once for all calls.
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    std::vector<PdfWord> words;
    // A point is 1/72 inch and an inch 25.4 mm, so 72 points give 25.4 mm and one point about
    // 0.353 mm.
    constexpr double mmPerPoint = 25.4 / 72;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        words.push_back({match.captured(3), QPointF(match.captured(1).toDouble() * mmPerPoint,
                                                    match.captured(2).toDouble() * mmPerPoint)});
    }
    return words;
}

void DesignerFixture::SetUp() {
    LineFixture::SetUp();
    // The program folder points at the test's temporary folder before the shipped templates are
    // installed into its report folder, so each test edits its own copies.
    data::setProgramFolder(program.path());
    data::installShippedReports(data::reportFolder());
    signIn();
    {
        // The company row is committed in its own transaction before Tbl_Firmalar opens, so the
        // opened table already holds id 900 to locate.
        db::Transaction t(master.IBDatabase);
        db::execute(t, u"insert into firma_tanim (id, firma_kodu, unvani, il) values (900, "
                       u"'DNM', 'Deneme Ticaret A.Ş.', 'İzmir')"_s);
        t.commit();
    }
    master.Tbl_Firmalar.open();
    ASSERT_TRUE(master.Tbl_Firmalar.locate(u"ID"_s, 900));
    // Sets two decimals for money and one for quantities in row 1, inserting the row if absent;
    // the next call applies these formats, so it must come after.
    executeCommitted(u"update or insert into tanimlar (id, para_ondalik, miktar_ondalik) "
                     u"values (1, 2, 1) matching (id)"_s);
    company.openSettingsAndApplyFormats();
    const qint64 depo = addDepo(u"Merkez Depo"_s);
    const qint64 vida = addStock({u"VD-01"_s, u"Vida 4x40"_s, 1.5, 2.0, u"8690000000012"_s});
    const qint64 somun = addStock({u"SM-02"_s, u"Somun M8"_s, 12.5, 15, u"8690000000029"_s});
    const qint64 pul = addStock({u"PL-03"_s, u"Pul Geniş"_s, 0.25, 0.5, u"8690000000036"_s});
    openDocument(1, depo);
    company.Tbl_Islem.setValue(u"EVRAK_NO"_s, u"GF-2026/17"_s);
    // Each stock gets one line of quantity 10 at its price, in the same depot and tied to the
    // current document's id.
    for (const auto& [stok, price] : {std::pair{vida, 1.5}, {somun, 12.5}, {pul, 0.25}}) {
        db::Dataset& lines = company.Tbl_Islem_Satir;
        lines.append();
        lines.setValue(u"ISLEM_ID"_s, documentId());
        lines.setValue(u"STOK_ID"_s, stok);
        lines.setValue(u"MIKTAR"_s, QVariant::fromValue(linetest::dec("10")));
        lines.setValue(u"FIYAT"_s, price);
        lines.setValue(u"GIRIS_CIKIS"_s, 1);
        lines.setValue(u"DEPO_ID"_s, depo);
        lines.post();
    }
}

QString DesignerFixture::reportFile(const QString& name) const {
    return data::joinPath(data::reportFolder(), name);
}

void DesignerFixture::design(const std::function<void()>& open,
                             const std::function<void(ReportDesigner&)>& drive) {
    // Set only when a ReportDesigner reaches the handler; it stays false if open() never shows
    // one.
    bool shown = false;
    ui::ScopedModalHandler handler([&](QDialog& dialog) {
        // A preview opened from the designer is modal too and lands here; its page model goes to
        // onPreview when set, and the dialog is accepted at once without being shown.
        if (auto* preview = qobject_cast<reports::ReportPreview*>(&dialog)) {
            if (onPreview)
                onPreview(preview->model());
            return int(QDialog::Accepted);
        }
        auto* designer = qobject_cast<ReportDesigner*>(&dialog);
        // Any other dialog fails the test and is rejected, so it cannot block the run.
        EXPECT_NE(designer, nullptr) << dialog.metaObject()->className();
        if (!designer)
            return int(QDialog::Rejected);
        shown = true;
        test::showActive(dialog);
        // Hiding the dialog after drive and returning its result lets the modal call inside open()
        // finish with whatever accepted or rejected state drive left.
        drive(*designer);
        dialog.hide();
        return dialog.result();
    });
    // The handler is installed before this call, because open() blocks in the designer's modal
    // loop until the handler returns.
    open();
    EXPECT_TRUE(shown);
}

QPoint DesignerFixture::pointIn(ReportDesigner& designer, int band, const QPointF& mm) {
    auto& view = designer.view();
    // Adds the millimetre offset to the band area's top left in layout millimetres, then maps that
    // to a viewport pixel.
    return view.viewportPoint(view.layout().bandArea(band).topLeft() + mm);
}

void DesignerFixture::click(ReportDesigner& designer, const QPoint& at,
                            Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = designer.view().viewport();
    // A move first, as a real mouse arrives there before it clicks.
    QTest::mouseMove(viewport, at);
    QTest::mouseClick(viewport, Qt::LeftButton, modifiers, at);
}

void DesignerFixture::drag(ReportDesigner& designer, const QPoint& from, const QPoint& to) {
    QWidget* viewport = designer.view().viewport();
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Moves at a quarter, half, three quarters and the end give the view a series of move events
    // between press and release, as a hand drag would.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

void DesignerFixture::command(ReportDesigner& designer, const QString& name) {
    QAction* action = designer.action(name);
    ASSERT_NE(action, nullptr) << name.toStdString();
    ASSERT_TRUE(action->isEnabled()) << name.toStdString();
    // Tool bars are searched first; widgetForAction returns the button showing the action on a
    // bar, if there is one.
    for (QToolBar* bar : designer.findChildren<QToolBar*>()) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    for (QMenu* menu : designer.findChildren<QMenu*>()) {
        if (menu->actions().contains(action)) {
            // The menu is popped up and waited on until exposed, because clickInMenu needs its
            // on-screen geometry.
            menu->popup(designer.mapToGlobal(QPoint(20, 20)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            test::clickInMenu(*menu, action);
            return;
        }
    }
    FAIL() << "no button or menu for " << name.toStdString();
}

void DesignerFixture::dropField(ReportDesigner& designer, const QString& dataset,
                                const QString& field, const QPoint& at) {
    auto& tree = designer.dataTree();
    QTreeWidgetItem* item = tree.itemOf(dataset, field);
    ASSERT_NE(item, nullptr) << field.toStdString();
    // dragData allocates the mime data; the unique_ptr frees it when the function returns, after
    // all three events have used it.
    std::unique_ptr<QMimeData> carried(tree.dragData(item));
    ASSERT_NE(carried, nullptr);
    QWidget* viewport = designer.view().viewport();
    // Enter, move and drop are sent in the order a real drag delivers them, and each must be
    // accepted, as a refused enter or move would end a real drag before any drop.
    QDragEnterEvent enter(at, Qt::CopyAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    ASSERT_TRUE(drop.isAccepted());
}

} // namespace designertest
