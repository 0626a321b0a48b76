/*
 * Creates the Android store once the manager's own initialization is done and gives it to the
 * script on the same object. The script calls the store directly from then on, while answers come
 * back to the manager and leave as events.
 */
#include "core/android/iap/IAPManager.h"

#include "core/android/iap/IAPAndroid.h"
#include "core/log/LogTool.h"
#include "core/lua/LuaInjector.h"
#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"

using namespace Engine;
using namespace VEXA;

ENGINE_REGISTER(IAPManager);

void IAPManager::Describe(Type<IAPManager>& type) {
    DescribeManager(type)
        .Method("OnRemoteProduct(json)", &IAPManager::OnRemoteProduct)
        .Method("OnRemoteProductFailed(json)", &IAPManager::OnRemoteProductFailed)
        .Method("OnPurchase(json)", &IAPManager::OnPurchase)
        .Method("OnPurchaseFailed(json)", &IAPManager::OnPurchaseFailed)
        .Method("OnGetInfo(json)", &IAPManager::OnGetInfo);
}

Task<> IAPManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    const auto store = std::make_shared<IAPAndroid>();
    Debug::LogTool::LogInfo("Payment", "IAPManager.InitSingleton:{}", TypeOf<IAPAndroid>().FullName());

    auto* injector = GetComponent<Lua::LuaInjector>();
    if (!injector) co_return;
    using Receiver = Callable<void(std::shared_ptr<IAPInterface>)>;
    // The manager keeps no pointer of its own, so after this method the store lives only as long
    // as the script holds on to it.
    Utility::Extensions::SafeInvoke(injector->Sandbox().Get("SetIAPInterface").Or<Receiver>(), store);
}
