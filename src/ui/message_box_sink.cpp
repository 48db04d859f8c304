/*
 * Turns a data::Message into a modal QMessageBox over the active window and maps the clicked
 * button back to a data::MessageAnswer. showErrorBox builds an error message with the program's
 * title and sends it through data::showMessage.
 */
#include "ui/message_box_sink.h"

#include "data/messages.h"
#include "data/question_default.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon iconOf(data::MessageIcon icon) {
    switch (icon) {
    case data::MessageIcon::Information:
        return QMessageBox::Information;
    case data::MessageIcon::Warning:
        return QMessageBox::Warning;
    case data::MessageIcon::Error:
        return QMessageBox::Critical;
    case data::MessageIcon::Question:
        return QMessageBox::Question;
    // None and any value not listed fall through to NoIcon.
    case data::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

data::MessageAnswer MessageBoxSink::show(const data::Message& message) {
    // Any button set other than Ok is a question with Yes and No; only YesNoCancel adds Cancel.
    const bool question = message.buttons != data::MessageButtons::Ok;
    const bool cancel = message.buttons == data::MessageButtons::YesNoCancel;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (question)
        buttons = QMessageBox::Yes | QMessageBox::No;
    if (cancel)
        buttons |= QMessageBox::Cancel;
    // The active window may be null, and then the box has no parent.
    QMessageBox box(iconOf(message.icon), message.title, message.text, buttons,
                    QApplication::activeWindow());
    if (question)
        box.setDefaultButton(data::questionDefaultsToNo() ? QMessageBox::No : QMessageBox::Yes);
    if (cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // A plain message answers Ok however the box was closed.
    if (!question)
        return data::MessageAnswer::Ok;
    if (answer == QMessageBox::Cancel)
        return data::MessageAnswer::Cancel;
    // Any answer other than Cancel or Yes counts as No.
    return answer == QMessageBox::Yes ? data::MessageAnswer::Yes : data::MessageAnswer::No;
}

QString applicationTitle() {
    return QStringLiteral("Depo Stok 1.0.4");
}

void showErrorBox(const QString& text) {
    data::showMessage(
        {applicationTitle(), text, data::MessageIcon::Error, data::MessageButtons::Ok});
}

} // namespace ui
