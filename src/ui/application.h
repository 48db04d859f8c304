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

// Loads Qt's own Turkish texts (standard buttons, dialogs) into the application, with the
// few that Qt's Turkish translation lacks (the file dialog's "Klasör").
void loadTurkishTranslation(QCoreApplication& application);

// Qt's own widgets show a file's time and size (the file dialog's "Değiştirilme Tarihi",
// "Boyut") in the system's locale, not in the program's Turkish one; this names the
// program's locale for times and words in the environment the application reads. Called
// before the application object.
void useTurkishInQtDialogs();

} // namespace ui
