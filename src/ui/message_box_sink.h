#pragma once

#include "data/messages.h"

#include <QPointer>
#include <QWidget>

namespace ui {

// Shows the program's messages as real message boxes, over the active window.
class MessageBoxSink : public data::MessageSink {
public:
    data::MessageAnswer show(const data::Message& message) override;
};

// The standard error box: an error icon, the program's title and the error's own text.
void showErrorBox(const QString& text);

// The program's title, shown on the task bar and on the error box.
QString applicationTitle();

} // namespace ui
