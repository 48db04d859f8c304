// The embedded engine tidies up in a thread of its own for a moment after a backup or
// restore; a test process must not exit under it (see backup/engine_shutdown.h).
#include "backup/engine_shutdown.h"

#include <gtest/gtest.h>

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override { backup::shutDownEngine(); }
};

// gtest owns the environment once added.
[[maybe_unused]] ::testing::Environment* const engineEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace
