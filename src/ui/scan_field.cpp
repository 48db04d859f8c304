#include "ui/scan_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

constexpr QChar groupSeparator = QChar(0x1d);

// Inserts the separator where the line edit would refuse it. A keyboard-wedge scanner
// sends it as Ctrl+], which must not reach a shortcut either.
class SeparatorFilter : public QObject {
public:
    explicit SeparatorFilter(QLineEdit& edit)
        : QObject(&edit)
        , m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_edit ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() != QString(groupSeparator))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key press comes to the field
            return true;
        }
        if (!m_edit.isReadOnly())
            m_edit.insert(key->text());
        return true;
    }

private:
    QLineEdit& m_edit;
};

} // namespace

void acceptScannerSeparators(QLineEdit& edit) {
    edit.installEventFilter(new SeparatorFilter(edit));
}

} // namespace ui
