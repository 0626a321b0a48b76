#pragma once

#include "core/managers/SingletonBehaviour.h"

/// Hands the store to its script's "SetIAPInterface", and raises the store's answers as events with their text
/// unchanged. The client keeps no purchase state and checks no receipts.
class IAPManager final : public VEXA::Utility::SingletonBehaviour<IAPManager> {
public:
    Engine::Task<> InitSingleton() override;

    // Messages from the Android side.
    void OnRemoteProduct(std::string_view json) { TriggerEvent("IAPRemoteProduct", json); }
    void OnRemoteProductFailed(std::string_view json) { TriggerEvent("IAPRemoteProductFailed", json); }
    void OnPurchase(std::string_view json) { TriggerEvent("IAPPurchase", json); }
    void OnPurchaseFailed(std::string_view json) { TriggerEvent("IAPPurchaseFailed", json); }
    void OnGetInfo(std::string_view json) { TriggerEvent("GetPurchaseActivityInfo", json); }

    static void Describe(Engine::Type<IAPManager>& type);
};
