#pragma once

#include <QDialog>

namespace app {

// The about box ("Hakkında"): the program's name and version and how to reach its makers.
// "Kapat" or Esc closes it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace app
