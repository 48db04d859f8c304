/*
 * Answers each modal dialog by its object name for as long as a ScreenDriver exists, and adds
 * helpers that drive single screens as a user would. The constructor installs one handler through
 * the `Scope` holder. That handler counts every dialog it sees in `m_shown` and passes the dialog
 * to whatever `on()` registered for that name. A dialog with no registered name fails the test and
 * is rejected. `chooseFile`, `showAndActivate` and `typeNumber` are free helpers that handlers
 * call.
 */
#include "screen_driver.h"

#include "master_fixture.h"

#include "ui/modal_runner.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace importtest {

// Holds the installed handler behind a `unique_ptr`, so the header needs only a forward
// declaration of `Scope`.
struct ScreenDriver::Scope {
    explicit Scope(ui::ModalHandler handler)
        : installed(std::move(handler)) {}
    ui::ScopedModalHandler installed;
};

ScreenDriver::ScreenDriver() {
    // The lambda captures `this`, which is why the header deletes copying. The count goes up
    // before the lookup, so `shown()` also counts a screen that had no handler. Handlers are
    // looked up on each show, so `on()` may be called after construction.
    m_scope = std::make_unique<Scope>([this](QDialog& dialog) -> int {
        const QString name = dialog.objectName();
        ++m_shown[name];
        const auto found = m_handlers.find(name);
        if (found == m_handlers.end()) {
            ADD_FAILURE() << "unexpected screen " << name.toStdString();
            return QDialog::Rejected;
        }
        return found->second(dialog);
    });
}

// Defined here, where `Scope` is complete, so that `unique_ptr` can destroy it.
ScreenDriver::~ScreenDriver() = default;

// Uses `find` rather than `operator[]`, so asking about a name never shown gives 0 and adds no
// entry.
int ScreenDriver::shown(const QString& objectName) const {
    const auto found = m_shown.find(objectName);
    return found == m_shown.end() ? 0 : found->second;
}

int chooseFile(QDialog& dialog, const QString& file) {
    auto& files = static_cast<QFileDialog&>(dialog);
    EXPECT_TRUE(files.nameFilters().contains(u"*.xls"_s));
    EXPECT_TRUE(
        files.nameFilters().contains(u"Tüm çalışma kitapları (*.xls *.xlsx *.ods *.csv)"_s));
    EXPECT_EQ(files.defaultSuffix(), u"xls"_s);
    EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
    // Qt's own dialog has child widgets, so the file name field can be found and typed into.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&files));
    auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
    EXPECT_NE(name, nullptr);
    // A missing field already failed the expectation above; rejecting ends the dialog instead of
    // waiting on it.
    if (!name)
        return QDialog::Rejected;
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, file);
    QTest::keyClick(name, Qt::Key_Return);
    // `result()` is read only after the dialog has hidden itself, which is when the Return key has
    // accepted it.
    EXPECT_TRUE(QTest::qWaitFor([&files] { return !files.isVisible(); }));
    return files.result();
}

void showAndActivate(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
}

void typeNumber(QSpinBox* editor, int value) {
    // An ASSERT in a void function returns early, so a null editor is never touched.
    ASSERT_NE(editor, nullptr);
    editor->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->hasFocus(); }));
    // Ctrl+A selects the old text, so the typed digits replace it instead of being added to it.
    // Tab then leaves the box before `value()` is checked.
    mastertest::press(Qt::Key_A, Qt::ControlModifier);
    mastertest::typeText(QString::number(value));
    mastertest::press(Qt::Key_Tab);
    EXPECT_EQ(editor->value(), value);
}

} // namespace importtest
