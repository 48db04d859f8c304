#include "ui/number_text_edit.h"

#include "data/number_format.h"
#include "data/process_formats.h"

#include <QLineEdit>

namespace ui {

namespace {

void reformat(QLineEdit& editor, const data::NumberFormat& format) {
    const std::optional<db::Decimal> number = data::parseNumber(editor.text().trimmed());
    if (!number)
        return;
    const QString text = format.formatForEdit(QVariant::fromValue(*number)).trimmed();
    // The box holds the value itself: a number with more decimals than the format shows
    // stays as typed rather than rounded ("1,5" with whole quantities).
    if (data::parseNumber(text) != number)
        return;
    if (editor.text() != text)
        editor.setText(text);
}

} // namespace

void keepInEditFormat(QLineEdit& editor, const data::NumberFormat& format) {
    reformat(editor, format);
    QObject::connect(&editor, &QLineEdit::editingFinished, &editor,
                     [&editor, &format] { reformat(editor, format); });
    QObject::connect(&format, &data::NumberFormat::changed, &editor,
                     [&editor, &format] { reformat(editor, format); });
}

} // namespace ui
