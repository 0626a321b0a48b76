#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Test {

/// Collects the log while it lives. An error line that the test has not taken by then fails the test.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Removes the lines that contain `part`, on one channel or on any, and returns how many there were.
    int Take(Engine::LogChannel channel, std::string_view part);
    int Take(std::string_view part);
    int TakeErrors(std::string_view part) { return Take(Engine::LogChannel::Error, part); }

    /// The lines not yet taken, in order.
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<Engine::LogChannel, std::string>> m_entries;
    Engine::Log::Sink m_previous;
};

} // namespace Test
