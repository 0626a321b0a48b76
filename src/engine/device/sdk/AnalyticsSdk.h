#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Engine {

/// What a player did with a rewarded video.
struct AdvertReport {
    enum class Action { Show, RewardReceived };

    Action action = Action::Show;
    std::string network;
    std::string placement;
    std::optional<std::chrono::seconds> duration;
};

/// A game analytics service.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void SetBuild(std::string_view build) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void Initialize() = 0;

    virtual void StartTimer(const std::string& name) = 0;

    /// 0 for a timer that is not running.
    virtual std::chrono::milliseconds StopTimer(const std::string& name) = 0;

    virtual void Record(const AdvertReport& report) = 0;
};

} // namespace Engine
