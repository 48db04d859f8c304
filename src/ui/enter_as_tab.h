#pragma once

#include <QObject>

namespace ui {

// Turns Enter into Tab inside one window: Enter moves the focus to the next control,
// as users of the cards and the entry screen type through fields. A button with the
// focus still takes Enter as a press, and a multi-line editor as a new line.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Filters the window and every widget inside it, now and later.
    static EnterAsTab* install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterAsTab(QWidget& window);
    QWidget& m_window;
};

} // namespace ui
