#pragma once

#include <string_view>

namespace Engine {
template <class T>
class Type;
}

/// The store, as the scripts call it. The JSON texts are theirs and the store's, and pass through unread; the
/// answers arrive as events of `IAPManager`.
class IAPInterface {
public:
    virtual ~IAPInterface() = default;

    virtual void Init() = 0;
    virtual void Uninit() = 0;
    virtual void SetUserInfo(std::string_view json) = 0;
    virtual void Refresh() = 0;
    virtual void RequestRemoteProduct(std::string_view json) = 0;
    virtual void Purchase(std::string_view json) = 0;

    /// Once the scripts have dealt with a successful purchase.
    virtual void Finish(std::string_view json) = 0;
    virtual void GetActivityInfo(std::string_view json) = 0;

    // For a store whose answers come back through the scripts.
    virtual void OnRemoteProduct(std::string_view /*json*/) {}
    virtual void OnRemoteProductFailed(std::string_view /*json*/) {}
    virtual void OnPurchase(std::string_view /*json*/) {}
    virtual void OnPurchaseFailed(std::string_view /*json*/) {}

    static void Describe(Engine::Type<IAPInterface>& type);
};
