#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QTabWidget;
class QWidget;

namespace signin {

// What the company and user screens share: their frame (a caption without title-bar
// buttons, a list page and a definition page, "Kapat" at the bottom right), their buttons
// and their plain message box.

QPushButton* adminButton(const QString& caption, const QString& objectName, QWidget* parent);

// Lays out `window` with the two pages and "Kapat"; returns the page control.
QTabWidget* buildAdminFrame(QDialog& window, const QString& objectName, const QString& caption,
                            QWidget* listPage, const QString& listCaption, QWidget* definitionPage,
                            const QString& definitionCaption, QPushButton* kapat);

// A message box with the program's title, no icon and one OK button.
void showPlainMessage(const QString& text);

} // namespace signin
