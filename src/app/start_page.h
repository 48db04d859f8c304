#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace app {

struct MainCommands;

// The main window's "Genel İşlemler" page: big two-line buttons for the everyday commands,
// a help panel that names the button for each task, the program's title and two pictures
// (the web site and the about box). Every button triggers the same command as its toolbar
// twin.
//
// Under the buttons a line counts the lots on hand that expire within the default days of
// "Son Kullanma Takibi" or have expired ("30 gün içinde miadı dolacak 12 parti"); a click
// opens that screen. The line is there only while the count is above zero, so a company
// that follows no lots sees the page as before. It is counted afresh whenever the page
// shows and when refreshExpiryLine() is called.
class StartPage : public QWidget {
    Q_OBJECT
public:
    // `expiringLots` counts the lots; it may throw db::Error, which hides the line.
    StartPage(const MainCommands& commands, std::function<int()> expiringLots,
              QWidget* parent = nullptr);

    // The fixed text of the help panel.
    static QString helpText();
    // The count line's text for `count` lots.
    static QString expiryLineText(int count);

    void refreshExpiryLine();
    QPushButton* expiryLine() const { return m_expiryLine; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<int()> m_expiringLots;
    QPushButton* m_expiryLine = nullptr;
};

} // namespace app
