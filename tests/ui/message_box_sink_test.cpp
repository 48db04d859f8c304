// The real message box: Enter presses the button the message names as its default.
#include "data/messages.h"
#include "ui/message_box_sink.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One parameter set: `name` becomes the test's name suffix, and `expected` is the answer Enter
// must give.
struct DefaultCase {
    const char* name;
    data::MessageButtons buttons;
    data::MessageAnswer defaultAnswer;
    data::MessageAnswer expected;
};

class EnterOnAMessageBox : public testing::TestWithParam<DefaultCase> {};

TEST_P(EnterOnAMessageBox, PressesItsDefaultButton) {
    const DefaultCase& c = GetParam();
    ui::MessageBoxSink sink;
    // Installed for this test only, so showMessage shows a real box.
    data::ScopedMessageSink installed(sink);
    bool pressed = false;
    // The box runs its own event loop: Enter reaches it from a timer once it is shown.
    QTimer enter;
    // Every 20 ms the timer looks for a visible message box among the top-level widgets; the first
    // one found gets Return and the timer stops.
    enter.setInterval(20);
    QObject::connect(&enter, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                QTest::keyClick(box, Qt::Key_Return);
                pressed = true;
                enter.stop();
            }
        }
    });
    enter.start();
    const data::MessageAnswer answer =
        data::showMessage({u"Dikkat"_s, u"Devam edilsin mi?"_s, data::MessageIcon::Warning,
                           c.buttons, c.defaultAnswer});
    // Shows the answer came from Enter and not from the box closing some other way.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(answer, c.expected);
}

// The third case checks that No stays the default even with Cancel among the buttons.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterOnAMessageBox,
    testing::Values(DefaultCase{"yes_by_default", data::MessageButtons::YesNo,
                                data::MessageAnswer::Yes, data::MessageAnswer::Yes},
                    DefaultCase{"no_when_asked", data::MessageButtons::YesNo,
                                data::MessageAnswer::No, data::MessageAnswer::No},
                    DefaultCase{"no_with_cancel", data::MessageButtons::YesNoCancel,
                                data::MessageAnswer::No, data::MessageAnswer::No}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

} // namespace
