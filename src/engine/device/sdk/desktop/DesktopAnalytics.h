#pragma once

#include "engine/device/sdk/AnalyticsSdk.h"

#include <map>
#include <vector>

namespace Engine {

template <class T>
class Type;

/// Stands in for an analytics service: it sends nothing anywhere, and keeps a line for each thing it is told.
class DesktopAnalytics final : public AnalyticsSdk {
public:
    std::vector<std::string> journal;

    void SetBuild(std::string_view build) override;
    void SetUserId(std::string_view id) override;
    void Initialize() override;
    void StartTimer(const std::string& name) override;
    std::chrono::milliseconds StopTimer(const std::string& name) override;
    void Record(const AdvertReport& report) override;

    static void Describe(Type<DesktopAnalytics>& type);

private:
    std::map<std::string, std::chrono::nanoseconds> m_timerStarts;
};

} // namespace Engine
