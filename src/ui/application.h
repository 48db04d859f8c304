#pragma once

#include <QApplication>

namespace ui {

// The application object. An error that escapes an event handler - a database failure, a
// file that cannot be opened, a text that is no number - ends up here: it is shown in the
// standard error box with its own message, the rest of that handler is skipped and the
// window stays open.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own Turkish texts (standard buttons, dialogs) into the application.
void loadTurkishTranslation(QCoreApplication& application);

} // namespace ui
