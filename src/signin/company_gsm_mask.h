#pragma once

#include <QString>
#include <QVariant>

namespace signin {

// The company's mobile number ("Gsm No") is typed into a masked editor: an area code of up
// to three digits in parentheses, then three digits, a dash and four digits, "(532)555-0104".
// The parentheses and the dash are stored with the digits; a position left blank shows as
// "_" in the editor and is stored as a blank, so every stored number has the same shape.

// The editor's input mask. In Qt's masks "9" is a digit that must be typed and "0" one that
// may be left blank (the reverse of the usual "(999)000-0000" notation): the area code may
// be left blank, the number itself may not.
QString gsmInputMask();

// What the field stores for the editor's display text ("(532)555-0104", "(___)555-0104"):
// the text with blanks for "_", or NULL when not a single digit was typed.
QVariant gsmStoredValue(const QString& displayText);

// The text to put into the masked editor for a stored value: stored blanks become the
// editor's "_" again, so the digits keep their positions.
QString gsmEditorText(const QVariant& stored);

} // namespace signin
