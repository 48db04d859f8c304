// Where windows go on the desktop: the list screens whose frame fills the work area, and
// the stock picker beside the lines it adds to.
#include "ui/window_beside.h"
#include "ui/work_area_placement.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

[[maybe_unused]] void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

struct SpotCase {
    const char* name;
    QSize preferred;
    QSize minimum;
    QRect keep;
    QRect expected;
};

// A 1600 x 1000 desktop whose task bar takes the bottom 40 pixels.
const QRect area(0, 0, 1600, 960);

TEST(SpotBeside, TakesTheLargestFreeBandAroundWhatItMustNotCover) {
    const SpotCase cases[] = {
        // Room on the right: the full size, level with the lines.
        {"beside", QSize(900, 600), QSize(450, 300), QRect(0, 200, 600, 400),
         QRect(600, 200, 900, 600)},
        // Lines across the width and high up: below them, under their left edge.
        {"below", QSize(900, 500), QSize(450, 250), QRect(100, 100, 1400, 300),
         QRect(100, 400, 900, 500)},
        // A document in the middle of the screen: the band above its lines, shrunk to it.
        {"above, shrunk", QSize(980, 620), QSize(490, 310), QRect(350, 430, 900, 350),
         QRect(350, 0, 980, 430)},
        // Lines on the right half: to their left.
        {"left", QSize(700, 600), QSize(350, 300), QRect(800, 0, 800, 960),
         QRect(100, 0, 700, 600)},
    };
    for (const SpotCase& each : cases) {
        const QRect spot = ui::spotBeside(each.preferred, each.minimum, each.keep, area);
        EXPECT_EQ(spot, each.expected) << each.name;
        EXPECT_TRUE(area.contains(spot)) << each.name;
        EXPECT_FALSE(spot.intersects(each.keep)) << each.name;
    }
}

TEST(SpotBeside, AWindowLargerThanTheScreenIsCutToIt) {
    const QRect small(0, 0, 800, 560);
    const QRect spot =
        ui::spotBeside(QSize(980, 620), QSize(490, 310), QRect(0, 0, 800, 560), small);
    EXPECT_EQ(spot, small);
}

TEST(SpotBeside, WithoutRoomAnywhereCoversTheLeastAndStaysOnTheScreen) {
    const QRect keep(200, 200, 1200, 560);
    const QRect spot = ui::spotBeside(QSize(900, 600), QSize(800, 500), keep, area);
    EXPECT_EQ(spot.size(), QSize(900, 600));
    EXPECT_TRUE(area.contains(spot));
    // Pushed against the screen's edges: no more of it lies over the lines than must.
    EXPECT_LE(qint64((spot & keep).width()) * (spot & keep).height(), 700 * 400);
}

TEST(FillWorkArea, TheFrameFillsTheWorkAreaWithAFixedSize) {
    QDialog window;
    ui::fillWorkArea(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect workArea = window.screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == workArea; }));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST(OpenBeside, OpensClearOfItsLinesAndWhereTheUserLeftTheLastOne) {
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // Lines over the left half of the screen.
    const QRect keep(workArea.left(), workArea.top(), workArea.width() / 2, workArea.height());
    QRect left;
    {
        QDialog picker;
        picker.resize(workArea.width() / 3, workArea.height() / 2);
        ui::openBeside(picker, keep, QStringLiteral("deneme"));
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        // Under a window manager it is fitted again once the frame is known.
        QTest::qWait(250);
        EXPECT_FALSE(picker.frameGeometry().intersects(keep));
        EXPECT_TRUE(workArea.contains(picker.frameGeometry()));
        picker.move(workArea.topLeft() + QPoint(20, 30));
        QTest::qWait(100);
        left = picker.frameGeometry();
        picker.hide();
    }
    QDialog again;
    again.resize(workArea.width() / 3, workArea.height() / 2);
    ui::openBeside(again, keep, QStringLiteral("deneme"));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    QTest::qWait(250);
    EXPECT_EQ(again.frameGeometry(), left);
}

} // namespace
