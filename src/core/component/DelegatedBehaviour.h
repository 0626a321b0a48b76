#pragma once

#include "core/component/DataBindingProxy.h"
#include "core/component/IRequestHolder.h"
#include "core/component/PushListenerContext.h"
#include "engine/base/async/TaskCast.h"
#include "engine/scene/Transform.h"

#include <unordered_set>

namespace Engine {
class Texture;
}

namespace VEXA::Network {
class RemoteFetcher;
namespace Rest {
class RestRequest;
}
} // namespace VEXA::Network

namespace VEXA::Utility {

/// The base of the framework's components. Whatever a component acquires through it is released by `CleanUp`,
/// at destruction at the latest. A subclass that overrides a hook calls the base's.
class DelegatedBehaviour : public Engine::Component, public Network::Rest::IRequestHolder {
public:
    using Action = Engine::Action;
    using FrameRoutine = Engine::FrameRoutine;
    using DataBindingCallback = DataBindingProxy::DataBindingCallback;
    using GameEventCallback = DataBindingProxy::GameEventCallback;
    using MessageListener = Network::PushListenerContext::MessageListener;
    using LuaListener = Network::PushListenerContext::LuaListener;

    /// Harmless when repeated. Delayed invokes and pending disables go on, and the component stays usable.
    virtual void CleanUp();
    virtual void Dispose() { CleanUp(); }

    // Data and events live in a store that the scripts keep and all components share; without one, these do nothing
    // and give 0 or none. A registration lasts until clean-up; a volatile one also ends when the component is disabled.

    /// With `autoTrigger` the store calls back at once with the present value.
    int Bind(std::string_view key, const DataBindingCallback& callback, bool autoTrigger);
    int BindVolatile(std::string_view key, const DataBindingCallback& callback, bool autoTrigger);
    void Unbind(std::string_view key, const DataBindingCallback& callback);
    Engine::Value GetData(std::string_view key);
    void SetData(std::string_view key, const Engine::Value& value);
    void TriggerData(std::string_view key);

    /// `BindAs<Table>("Config/GamePreferences", {this, &Mixer::OnPreferences}, true)`.
    /// A value that is no `T` arrives as an empty one.
    template <class T>
    int BindAs(std::string_view path, const Engine::Callable<void(T)>& callback, bool autoTrigger) {
        return Bind(path, CallbackWrapper(callback), autoTrigger);
    }
    template <class T>
    int BindAsVolatile(std::string_view path, const Engine::Callable<void(T)>& callback, bool autoTrigger) {
        return BindVolatile(path, CallbackWrapper(callback), autoTrigger);
    }
    template <class T>
    void UnbindAs(std::string_view path, const Engine::Callable<void(T)>& callback) {
        Unbind(path, CallbackWrapper(callback));
    }
    template <class T>
    T GetDataAs(std::string_view path) {
        return GetData(path).template Or<T>();
    }
    template <class T>
    void SetDataAs(std::string_view path, const T& value) {
        SetData(path, value);
    }

    /// What the scripts map the path to, else the path itself. The second also drops slashes from both ends.
    std::string ResolveBindPath(std::string_view path);
    std::string NormalizePath(std::string_view rawPath);

    int RegisterEvent(std::string_view key, const GameEventCallback& callback);
    int RegisterEventVolatile(std::string_view key, const GameEventCallback& callback);
    void UnregisterEvent(std::string_view key, const GameEventCallback& callback);
    void TriggerEvent(std::string_view key, const Engine::ValueList& arguments);

    template <class... Args>
    void TriggerEvent(std::string_view key, const Args&... arguments) {
        TriggerEvent(key, Engine::ValueList{Engine::Value(arguments)...});
    }

    /// The event's arguments become the callback's: `RegisterEventAuto("NetworkBusy", MakeDelegate(&Lock::OnBusy))`.
    /// The first logs a failure of the callback; the volatile one lets it reach whoever raised the event.
    void RegisterEventAuto(std::string_view eventName, const Engine::Function& callback);
    void RegisterEventAutoVolatile(std::string_view eventName, const Engine::Function& callback);
    void UnregisterEventAuto(std::string_view eventName, const Engine::Function& callback);
    void UnregisterEventAutoVolatile(std::string_view eventName, const Engine::Function& callback);

    /// A method of this component, or a lambda, as a callable of exactly its signature.
    template <class Self, class... Parameters>
    Engine::Callable<void(Parameters...)> MakeDelegate(void (Self::*method)(Parameters...)) {
        return {static_cast<Self*>(this), method};
    }
    template <class Lambda>
    static auto MakeDelegate(Lambda lambda) {
        return []<class Signature>(std::function<Signature> code) {
            return Engine::Callable<Signature>(std::move(code));
        }(std::function(std::move(lambda)));
    }

    /// End all of the component's registrations, or the volatile ones.
    void ClearDataBinding();
    void ClearDataBindingVolatile();

    /// Made on first use. Once it has been disposed, asking is logged and gives none.
    std::shared_ptr<DataBindingProxy> DBProxy();
    Engine::Table GetDBProxyBridge();

    /// Disposes the proxy, if there is one, without any other clean-up.
    void ReleaseLuaReferences();

    // Loads through the asset manager with this component as the retainer, until its clean-up. An empty name is the
    // bundle's main asset. Without an asset manager they give none and do not call back.

    template <class T = Engine::Object>
    T* Load(std::string_view refPath, std::string_view assetName = {},
            const Engine::Callable<void(T*)>& callback = {}) {
        return static_cast<T*>(LoadOfType(refPath, assetName, Engine::TypeOf<T>(), callback));
    }
    template <class T = Engine::Object>
    Engine::Task<Engine::Handle<T>> LoadAsync(std::string_view refPath, std::string_view assetName = {},
                                              const Engine::Callable<void(T*)>& callback = {}) {
        return Engine::TaskCast<T>(LoadOfTypeAsync(refPath, assetName, Engine::TypeOf<T>(), callback));
    }

    /// None releases everything that the component retains.
    void ReleaseAsset(const Engine::Object* asset);
    void ReleaseLoadedAssets();

    /// The REST manager's `ResourceAt`, with this component as the holder: clean-up aborts the transfers in flight,
    /// which then end as fatal errors.
    std::shared_ptr<Network::Rest::RestRequest> Request(std::string_view resourceName, bool bearerAuth = false);
    void AttachRequest(std::shared_ptr<CurlQuarn::CurlEasy> request) override;
    void DetachRequest(const CurlQuarn::CurlEasy& request) override;
    void ClearHttpContext();

    /// Binds the resource's name, and has the data manager fetch it unless it has before and the store has a value.
    int BindRemote(Network::Rest::RestRequest& request, const DataBindingCallback& callback, bool autoTrigger);
    int BindRemoteVolatile(Network::Rest::RestRequest& request, const DataBindingCallback& callback, bool autoTrigger);

    // Push messages go by their full type names. Listeners last until clean-up. Without a push manager these do
    // nothing.

    void RegisterPushMessageListener(std::string messageType, const MessageListener& listener);
    void UnregisterPushMessageListener(std::string messageType, const MessageListener& listener);
    template <class T>
    void RegisterPushMessageListener(const MessageListener& listener) {
        RegisterPushMessageListener(T::descriptor()->full_name(), listener);
    }
    template <class T>
    void UnregisterPushMessageListener(const MessageListener& listener) {
        UnregisterPushMessageListener(T::descriptor()->full_name(), listener);
    }
    void RegisterPushLuaListener(std::string messageType, const LuaListener& listener);
    void UnregisterPushLuaListener(std::string messageType, const LuaListener& listener);
    void SendPushMessage(const google::protobuf::Message& message);
    void SendPushLua(std::string messageType, const Engine::Table& table);
    void ClearPushContext();

    /// A fetcher on this object that is not working, reset to its defaults; it is added if need be, and stays.
    Network::RemoteFetcher& AcquireRemoteFetcher();

    /// A PNG, a JPEG or the first frame of a GIF from a file, http or https URL, as a texture that is the caller's to
    /// destroy; none when it cannot be had. Only a `url` that is no URI fails the task, and skips the callback.
    Engine::Task<Engine::Handle<Engine::Texture>>
    LoadExternalTexture(std::string url, Engine::Callable<void(Engine::Texture*)> callback = {});

    // Delayed invokes are frame routines: they end when the object is deactivated or the component destroyed, or
    // when the result is stopped. A delay of 0 or less in frames or game time calls back inside the call.

    FrameRoutine DelayInvokeInFrames(int frames, Action callback);
    FrameRoutine DelayInvokeEndOfFrame(Action callback);

    /// By the game clock, whose frames count 30 ms at most: without its time scale, and with it.
    FrameRoutine DelayInvokeInSeconds(float seconds, Action callback);
    FrameRoutine DelayInvokeInScaledSeconds(float seconds, Action callback);
    FrameRoutine DelayInvokeInRealSeconds(float seconds, Action callback);

    /// Calls back at once and then after each of `times` intervals; never for 0, and without end for less.
    FrameRoutine RepeatInvokeInSeconds(float seconds, Action callback, int times);
    FrameRoutine RepeatInvokeInScaledSeconds(float seconds, Action callback, int times);

    // There is one pending disable, which each of these replaces. It counts as pending until it is cancelled,
    // even when it has fired.
    void DisableInFrames(int frames);
    void DisableInSeconds(float seconds);
    void DisableInScaledSeconds(float seconds);
    void CancelDisable();
    bool IsPendingDisable() const { return static_cast<bool>(m_disableRoutine); }

    /// Disables the component now, unless a disable is pending.
    void TryToDisable();

    // The same for deactivating the scene object, which others cannot cancel. `callback` follows the deactivation.
    void DisableObjectInFrames(int frames);
    void DisableObjectInSeconds(float seconds);
    void DisableObjectInScaledSeconds(float seconds, Action callback = nullptr);
    /// The same, by the name that effects know it by.
    void DisableGameObjectInScaledSeconds(float seconds, Action del = nullptr) {
        DisableObjectInScaledSeconds(seconds, std::move(del));
    }
    bool IsPendingDisableObject() const { return static_cast<bool>(m_deactivateRoutine); }

    static void Describe(Engine::Type<DelegatedBehaviour>& type);

protected:
    void OnDisable() override;
    void OnDestroy() override;

    /// For a component that outlives the scripts: after `ReleaseLuaReferences`, it may have a proxy again.
    void RenewLuaReferences() { m_dbProxyDisposed = false; }

    /// For a component that is used again before its object has been deactivated.
    void CancelDisableObject() { std::exchange(m_deactivateRoutine, {}).Stop(); }

private:
    /// One callback always gets the same wrapper, so that what was registered can be unregistered.
    using Wrappers = Engine::OrderedMap<Engine::Function, Engine::Function>;

    static void DescribeBinding(Engine::Type<DelegatedBehaviour>& type);
    static void DescribeDelays(Engine::Type<DelegatedBehaviour>& type);
    static void DescribeLoads(Engine::Type<DelegatedBehaviour>& type);
    static void DescribeNetwork(Engine::Type<DelegatedBehaviour>& type);

    void SyncUnlessKnown(Network::Rest::RestRequest& request);

    Engine::Object* LoadOfType(std::string_view refPath, std::string_view assetName, const Engine::TypeInfo& type,
                               const Engine::Function& callback);
    Engine::Task<Engine::Handle<Engine::Object>> LoadOfTypeAsync(std::string_view refPath, std::string_view assetName,
                                                                 const Engine::TypeInfo& type,
                                                                 const Engine::Function& callback);

    static Engine::Function WrapperOf(Wrappers& known, const Engine::Function& callback,
                                      Engine::Function (*wrap)(const Engine::Function&));

    template <class T>
    DataBindingCallback CallbackWrapper(const Engine::Callable<void(T)>& callback) {
        const auto wrap = [](const Engine::Function& function) -> Engine::Function {
            return DataBindingCallback([typed = Engine::Callable<void(T)>(function)](const Engine::Value& value) {
                typed(value.Or<std::remove_cvref_t<T>>());
            });
        };
        return DataBindingCallback(WrapperOf(m_dataBindingProxyMap, callback, wrap));
    }

    void Replace(FrameRoutine& pending, FrameRoutine next);
    Action Disabling();
    Action Deactivating(Action then = nullptr);

    std::unordered_set<Engine::Handle<Engine::Object>> m_loadedAssets;
    Wrappers m_eventProxyMap;
    Wrappers m_eventProxyMapVolatile;
    Wrappers m_dataBindingProxyMap;
    std::shared_ptr<DataBindingProxy> m_dbProxy;
    bool m_dbProxyDisposed = false;
    FrameRoutine m_disableRoutine;
    FrameRoutine m_deactivateRoutine;
    std::vector<std::shared_ptr<CurlQuarn::CurlEasy>> m_httpContext;
    std::vector<Network::PushListenerContext> m_pushContext;
};

} // namespace VEXA::Utility
