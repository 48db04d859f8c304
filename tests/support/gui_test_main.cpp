// main() of the screen tests: a real application object on Qt's offscreen platform, so
// the windows are created, shown and driven with real key and mouse events.
#include "ui/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ui::Application app(argc, argv);
    ui::loadTurkishTranslation(app);
    return RUN_ALL_TESTS();
}
