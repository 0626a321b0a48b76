/*
 * Turns what it is told into lines of a journal that scripts can read. Timers are kept apart from
 * it, by name and in real time, and leave no line.
 */
#include "engine/device/sdk/desktop/DesktopAnalytics.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace Engine {
namespace {

std::chrono::nanoseconds Now() {
    return std::chrono::nanoseconds(Time::RealNanoseconds());
}

} // namespace

ENGINE_REGISTER(DesktopAnalytics);

void DesktopAnalytics::Describe(Type<DesktopAnalytics>& type) {
    type.Property("journal", &DesktopAnalytics::journal);
}

void DesktopAnalytics::SetBuild(std::string_view build) {
    journal.push_back(fmt::format("build {}", build));
}

void DesktopAnalytics::SetUserId(std::string_view id) {
    journal.push_back(fmt::format("user {}", id));
}

void DesktopAnalytics::Initialize() {
    journal.emplace_back("initialised");
}

void DesktopAnalytics::StartTimer(const std::string& name) {
    // Starting a timer that already runs begins it again from now.
    m_timerStarts[name] = Now();
}

std::chrono::milliseconds DesktopAnalytics::StopTimer(const std::string& name) {
    // Taking the entry out of the map ends the timer, so stopping it twice gives 0 the second
    // time. The time is rounded down: 1,999,999 ns is 1 ms.
    const auto timer = m_timerStarts.extract(name);
    return timer ? std::chrono::floor<std::chrono::milliseconds>(Now() - timer.mapped()) : std::chrono::milliseconds();
}

void DesktopAnalytics::Record(const AdvertReport& report) {
    const std::string_view action = report.action == AdvertReport::Action::Show ? "show" : "reward";
    const std::string duration = report.duration ? fmt::format(" after {} s", report.duration->count()) : "";
    // A reward at "shop" from "desktop" with 5 s reads "reward shop from desktop after 5 s";
    // without a duration it ends at the network.
    journal.push_back(fmt::format("{} {} from {}{}", action, report.placement, report.network, duration));
}

} // namespace Engine
