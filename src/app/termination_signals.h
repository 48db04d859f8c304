#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;
class QWidget;

namespace app {

// SIGTERM, SIGINT and SIGHUP (a desktop logout, Ctrl+C, a closed terminal) as a Qt signal.
// The Firebird client library installs handlers of its own that swallow them and leave
// the program spinning in the database detach at exit; install() puts ours in their
// place. The handler only writes a byte to a pipe; everything else runs in the event loop.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // (Re)installs the handlers; called again after the first database attachment, which
    // is when the client library installs its own.
    void install();

signals:
    void received(int signalNumber);

private:
    void readPipe();

    std::array<int, 2> m_pipe{-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};

// Leaves the program as "Çıkış" does, asking nothing: every open modal screen is closed
// (its open edit is rolled back with the connection at exit), then the main window, which
// saves its layouts, and the event loop ends.
void quitWithoutQuestions(QWidget* mainWindow);

} // namespace app
