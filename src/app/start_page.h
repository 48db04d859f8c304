#pragma once

#include <QWidget>

namespace app {

struct MainCommands;

// The main window's "Genel İşlemler" page: big two-line buttons for the everyday commands,
// a help panel that names the button for each task, the program's title and two pictures
// (the web site and the about box). Every button triggers the same command as its toolbar
// twin.
class StartPage : public QWidget {
    Q_OBJECT
public:
    StartPage(const MainCommands& commands, QWidget* parent = nullptr);

    // The fixed text of the help panel.
    static QString helpText();
};

} // namespace app
