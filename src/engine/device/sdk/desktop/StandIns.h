#pragma once

#include "engine/base/Service.h"
#include "engine/device/sdk/desktop/DesktopAccount.h"
#include "engine/device/sdk/desktop/DesktopAdverts.h"
#include "engine/device/sdk/desktop/DesktopAnalytics.h"
#include "engine/device/sdk/desktop/DesktopBrowser.h"
#include "engine/device/sdk/desktop/DesktopStore.h"

namespace Engine {

/// What takes the place of the outside services on a desktop. Each answers in a later frame, as the real one
/// would, and grants nothing until it is told to:
///
///     Host.Engine.StandIns.store.grantsPurchases = true
class StandIns final : public Service {
public:
    static StandIns& Get() { return Services::Use<StandIns>(); }

    const std::shared_ptr<DesktopStore> store = std::make_shared<DesktopStore>();
    const std::shared_ptr<DesktopAdverts> adverts = std::make_shared<DesktopAdverts>();
    const std::shared_ptr<DesktopAnalytics> analytics = std::make_shared<DesktopAnalytics>();
    const std::shared_ptr<DesktopAccount> account = std::make_shared<DesktopAccount>();
    const std::shared_ptr<DesktopBrowser> browser = std::make_shared<DesktopBrowser>();

    static void Describe(Type<StandIns>& type);
};

} // namespace Engine
