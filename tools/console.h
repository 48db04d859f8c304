#pragma once

#include <QString>

namespace tool {

// Text for the user: results on standard output, messages and progress on standard
// error, both UTF-8.
void printOut(const QString& text);
void printError(const QString& text);

// One line from standard input without its line end. On a terminal the prompt is shown
// on standard error and the typed characters are not echoed. False at end of input.
bool readSecretLine(const QString& prompt, QString& line);

} // namespace tool
