#pragma once

class QLineEdit;

namespace ui {

// Lets `edit` take the group separator (ASCII 29) a scanner types between the fields of a
// GS1 code: a line edit drops control characters, and without the separator a lot number
// would run into the field after it. Everything else is typed as before.
void acceptScannerSeparators(QLineEdit& edit);

} // namespace ui
