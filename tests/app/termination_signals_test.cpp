// SIGTERM, SIGINT and SIGHUP end the program as "Çıkış" does, also once the database
// client library has put its own handlers in place.
#include "app/termination_signals.h"
#include "db/connection.h"
#include "support/scratch_database.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class RecordingWindow : public QMainWindow {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        closed = true; // where the main window saves its layouts
        QMainWindow::closeEvent(event);
    }
};

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ClosesTheOpenScreenAndTheMainWindowAfterTheDatabaseIsOpen) {
    // The client library's handlers are in place once a database has been attached.
    test::ScratchDatabase database;
    ASSERT_TRUE(database.connection().isOpen());

    app::TerminationSignals termination;
    termination.install();
    RecordingWindow window;
    window.show();
    QObject::connect(&termination, &app::TerminationSignals::received, &termination,
                     [&] { app::quitWithoutQuestions(&window); });
    QSignalSpy received(&termination, &app::TerminationSignals::received);

    QDialog screen(&window); // an open modal screen, e.g. a stock card being edited
    const int signalNumber = GetParam();
    QTimer::singleShot(0, &screen, [signalNumber] { std::raise(signalNumber); });
    const int result = screen.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    // The application's loop would run on now; here the events are processed in its stead.
    QElapsedTimer waited;
    waited.start();
    while (window.isVisible() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.front().front().toInt(), GetParam());
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(window.isVisible());
    // Not swallowed, and the attachment still detaches at once afterwards.
    database.connection().close();
    EXPECT_FALSE(database.connection().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
                             return info.param == SIGTERM  ? std::string("SIGTERM")
                                    : info.param == SIGINT ? std::string("SIGINT")
                                                           : std::string("SIGHUP");
                         });

} // namespace
