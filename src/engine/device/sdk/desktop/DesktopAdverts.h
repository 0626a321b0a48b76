#pragma once

#include "engine/base/async/Task.h"
#include "engine/device/sdk/AdvertSdk.h"

namespace Engine {

/// Stands in for an advertising network: a video shows nothing, and ends as it has been told to.
class DesktopAdverts final : public AdvertSdk {
public:
    enum class Outcome { NoVideo, Watched, Skipped, Failure };

    Outcome outcome = Outcome::NoVideo;
    float videoSeconds = 0;
    int failureCode = 1;

    std::string_view Name() const override { return "desktop"; }
    void Initialize(std::string_view, bool) override { m_isIdle = true; }
    bool IsVideoReady() const override { return m_isIdle && outcome != Outcome::NoVideo; }
    void ShowVideo() override { Play(IsVideoReady() ? outcome : Outcome::Failure); }

    static void Describe(Type<DesktopAdverts>& type);

private:
    Task<> Play(Outcome ending);

    bool m_isIdle = false;
};

} // namespace Engine
