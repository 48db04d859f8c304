#pragma once

#include <QString>

#include <random>

namespace data {

// A random EAN-13 code for a product that has none: "869", nine digits each drawn
// uniformly from 0 to 8, and the check digit. Nothing checks that the code is unused; the
// user is expected to replace a clash by hand.
QString randomEan13(std::mt19937& generator);

// The same from the program's own random source, seeded once per run from the clock.
QString randomEan13();

} // namespace data
