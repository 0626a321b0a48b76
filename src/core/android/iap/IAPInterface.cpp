/*
 * Publishes the store's operations to the scripts by name. The pointers are to virtual methods, so
 * a call through the interface reaches the override of the actual store, such as IAPAndroid. The
 * four answer methods at the end do nothing unless a store overrides them.
 */
#include "core/android/iap/IAPInterface.h"

#include "engine/base/types/Type.h"

ENGINE_REGISTER(IAPInterface);

void IAPInterface::Describe(Engine::Type<IAPInterface>& type) {
    type.Method("Init()", &IAPInterface::Init)
        .Method("Uninit()", &IAPInterface::Uninit)
        .Method("SetUserInfo(json)", &IAPInterface::SetUserInfo)
        .Method("Refresh()", &IAPInterface::Refresh)
        .Method("RequestRemoteProduct(json)", &IAPInterface::RequestRemoteProduct)
        .Method("Purchase(json)", &IAPInterface::Purchase)
        .Method("Finish(json)", &IAPInterface::Finish)
        .Method("GetActivityInfo(json)", &IAPInterface::GetActivityInfo)
        .Method("OnRemoteProduct(json)", &IAPInterface::OnRemoteProduct)
        .Method("OnRemoteProductFailed(json)", &IAPInterface::OnRemoteProductFailed)
        .Method("OnPurchase(json)", &IAPInterface::OnPurchase)
        .Method("OnPurchaseFailed(json)", &IAPInterface::OnPurchaseFailed);
}
