#pragma once

#include "engine/base/Service.h"

namespace Engine {

class AdvertSdk;
class AnalyticsSdk;
class Browser;

/// The outside services that the client calls. They are the `StandIns` until the host puts others in their place,
/// which it does before the first frame. The store and the account service are reached through `Android` instead.
class Sdks final : public Service {
public:
    Sdks();

    static Sdks& Get() { return Services::Use<Sdks>(); }

    std::shared_ptr<AdvertSdk> adverts;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<Browser> browser;
};

} // namespace Engine
