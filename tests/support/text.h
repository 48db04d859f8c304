#pragma once

#include <QString>

namespace test {

// A text of the test written in UTF-8 (Turkish letters included), as a QString.
inline QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace test
