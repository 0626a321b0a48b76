#pragma once

#include "engine/base/Log.h"

namespace Bench {

/// While it lives the lines are still made, but not printed.
struct MutedLog {
    ~MutedLog() { Engine::Log::Redirect(previous); }
    Engine::Log::Sink previous = Engine::Log::Redirect([](Engine::LogChannel, std::string_view) {});
};

} // namespace Bench
