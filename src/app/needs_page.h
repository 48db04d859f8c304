#pragma once

#include <QWidget>

class QTabBar;

namespace app {

struct MainCommands;

// The main window's "İhtiyaç Olan Stoklar" page: new receipts and issues started from
// here, the spreadsheet export and column chooser of its list, and the tab strip that
// switches the list between the needs up to the maximum and up to the minimum.
class NeedsPage : public QWidget {
    Q_OBJECT
public:
    NeedsPage(const MainCommands& commands, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }

private:
    QTabBar* m_tabs;
};

} // namespace app
