/*
 * Counts the NoByDefault guards alive, so nested guards keep No as the default until the last one
 * ends.
 */
#include "data/question_default.h"

namespace data {

namespace {

int g_guards = 0;

} // namespace

NoByDefault::NoByDefault() {
    ++g_guards;
}

NoByDefault::~NoByDefault() {
    --g_guards;
}

bool questionDefaultsToNo() {
    return g_guards > 0;
}

} // namespace data
