/*
 * Returns the fixed contact strings for the program's screens. contactPhoneLines labels the two
 * numbers through their own getters, so each number is written only once.
 */
#include "ui/contact_info.h"

namespace ui {

QString contactWebAddress() {
    return QStringLiteral("https://depostok.example");
}

QString contactMailAddress() {
    return QStringLiteral("destek@depostok.example");
}

QString contactTelephoneNumber() {
    return QStringLiteral("0 (212) 555 01 04");
}

QString contactMobileNumber() {
    return QStringLiteral("0 (532) 555 01 04");
}

QStringList contactPhoneLines() {
    return {QStringLiteral("Tel : ") + contactTelephoneNumber(),
            QStringLiteral("Gsm : ") + contactMobileNumber()};
}

} // namespace ui
