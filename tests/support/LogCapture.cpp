/*
 * Diverts the engine's log into a locked list, from which a test takes the lines it expects. What
 * is left is judged on destruction.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Test {

using Engine::Log;
using Engine::LogChannel;

LogCapture::LogCapture() {
    m_previous = Log::Redirect([this](LogChannel channel, std::string_view text) {
        const std::lock_guard lock(m_mutex);
        m_entries.emplace_back(channel, text);
    });
}

LogCapture::~LogCapture() {
    // Comes first, so that the lines written below reach the earlier sink and do not grow the list
    // being walked.
    Log::Redirect(std::move(m_previous));
    for (const auto& [channel, text] : m_entries)
        if (channel == LogChannel::Error) ADD_FAILURE() << "unexpected error line: " << text;
    // Asked after the errors are reported, as they count as failures too.
    if (testing::Test::HasFailure())
        for (const auto& [channel, text] : m_entries)
            if (channel != LogChannel::Error) Log::Write(channel, text);
}

int LogCapture::Take(LogChannel channel, std::string_view part) {
    const std::lock_guard lock(m_mutex);
    // An empty `part` is found in every line, and so clears the channel.
    return static_cast<int>(std::erase_if(m_entries, [&](const auto& entry) {
        return entry.first == channel && entry.second.find(part) != std::string::npos;
    }));
}

int LogCapture::Take(std::string_view part) {
    // Locks three times, so lines may arrive in between.
    return Take(LogChannel::Information, part) + Take(LogChannel::Warning, part) + Take(LogChannel::Error, part);
}

std::vector<std::string> LogCapture::Lines() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    for (const auto& [channel, text] : m_entries) lines.push_back(text);
    return lines;
}

} // namespace Test
