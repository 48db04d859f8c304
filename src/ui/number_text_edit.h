#pragma once

class QLineEdit;

namespace data {
class NumberFormat;
}

namespace ui {

// Keeps a plain number box (not bound to a field) in the edit form of a shared number
// format: what the user typed is shown again with the company's decimals when the box is
// left ("12" becomes "12,00"), and again whenever the decimals change. The box holds the
// value, so it is never rounded: a number with more decimals than the format shows, and
// text that is no number, stay as typed. `format` must outlive the box.
void keepInEditFormat(QLineEdit& editor, const data::NumberFormat& format);

} // namespace ui
