// main() of the screen tests: a real application object on Qt's offscreen platform, so
// the windows are created, shown and driven with real key and mouse events. For
// screenshots under a window manager DEPO_TEST_PLATFORM names another platform ("xcb",
// with DISPLAY set, see scripts/screenshots.sh).
#include "ui/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("DEPO_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    ::testing::InitGoogleTest(&argc, argv);
    ui::useTurkishInQtDialogs();
    ui::Application app(argc, argv);
    ui::loadTurkishTranslation(app);
    return RUN_ALL_TESTS();
}
