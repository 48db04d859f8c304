#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace test {

// Types `code` into `target` as a keyboard-wedge scanner does: a key for each character,
// the group separator (ASCII 29) between GS1 fields as Ctrl+] carrying that character.
inline void typeScannedCode(QWidget* target, const QString& code) {
    for (const QChar c : code) {
        if (c.unicode() == 0x1d)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_BracketRight, QString(c),
                                Qt::ControlModifier);
        else if (c.unicode() < 0x80)
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace test
