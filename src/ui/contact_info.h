#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// How users reach the program's makers: shown on the sign-in screen, in the main window's
// status bar and pictures, and in the about box. Kept here, in one place, so that a change
// of address or number reaches every screen at once.

QString contactWebAddress();      // "https://depostok.example"
QString contactMailAddress();     // "destek@depostok.example"
QString contactTelephoneNumber(); // "0 (212) 555 01 04"
QString contactMobileNumber();    // "0 (532) 555 01 04"
// "Tel : " and "Gsm : " followed by the two numbers, as the contact panels show them.
QStringList contactPhoneLines();

} // namespace ui
