#pragma once

#include "engine/base/types/Event.h"

namespace Engine {

/// A network of rewarded video adverts. Its events are raised on the main thread, never inside one of its calls.
class AdvertSdk {
public:
    virtual ~AdvertSdk() = default;

    /// As analytics should know the network.
    virtual std::string_view Name() const = 0;

    virtual void Initialize(std::string_view appKey, bool trackNetworkState) = 0;
    virtual bool IsVideoReady() const = 0;

    /// Leads to `showFailed`, or else to `opened`, `rewarded` if the video is watched to its end, and `closed`.
    virtual void ShowVideo() = 0;

    Event<> opened;
    Event<std::string /*placement*/> rewarded;
    Event<int /*code*/> showFailed;
    Event<> closed;
};

} // namespace Engine
