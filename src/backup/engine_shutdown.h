#pragma once

#include "db/service_manager.h"

namespace backup {

using db::shutDownEngine;

// Calls shutDownEngine() when it goes, also when a failure unwinds past it.
class EngineShutdown {
public:
    EngineShutdown() = default;
    ~EngineShutdown() { shutDownEngine(); }
    EngineShutdown(const EngineShutdown&) = delete;
    EngineShutdown& operator=(const EngineShutdown&) = delete;
};

} // namespace backup
