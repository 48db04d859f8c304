/*
 * Builds what the company and user administration dialogs have in common: a standard command
 * button, the two-page tab frame with "Kapat" beneath it, and a plain message box. buildAdminFrame
 * puts both pages into a tab widget owned by the window and places the caller's "Kapat" at the
 * bottom right.
 */
#include "signin/admin_screen_frame.h"

#include "data/messages.h"
#include "ui/message_box_sink.h"
#include "ui/window_kind.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace signin {

QPushButton* adminButton(const QString& caption, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Not auto-default: in a QDialog, Enter would otherwise press such a button.
    button->setAutoDefault(false);
    button->setMinimumWidth(120);
    return button;
}

QTabWidget* buildAdminFrame(QDialog& window, const QString& objectName, const QString& caption,
                            QWidget* listPage, const QString& listCaption, QWidget* definitionPage,
                            const QString& definitionCaption, QPushButton* kapat) {
    window.setObjectName(objectName);
    window.setWindowTitle(caption);
    // A title without buttons: the window is left only through "Kapat".
    ui::setWindowKind(window, ui::WindowKind::NoCloseBox);

    auto* pages = new QTabWidget(&window);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    pages->addTab(listPage, listCaption);
    pages->addTab(definitionPage, definitionCaption);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(kapat);

    auto* layout = new QVBoxLayout(&window);
    // Stretch 1: the pages take all the height the bottom row leaves free.
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    return pages;
}

void showPlainMessage(const QString& text) {
    // No icon, unlike the warning boxes elsewhere, and the program's title as the caption.
    data::showMessage(
        {ui::applicationTitle(), text, data::MessageIcon::None, data::MessageButtons::Ok});
}

} // namespace signin
