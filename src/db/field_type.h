#pragma once

#include "db/field.h"

namespace db {

// The type a result column is read as, from the server's description of it: `sqlType`
// without its nullable bit, `subType` (1 for a text blob) and `decimals`, the number of
// digits after the point of an exact number (the server's scale, negated).
FieldType fieldTypeOf(unsigned sqlType, unsigned subType, int decimals);

} // namespace db
