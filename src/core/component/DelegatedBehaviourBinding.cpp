/*
 * Connects a component to the scripts' store of data and events. Calls go through one lazily made
 * proxy, and each does nothing when the proxy or its function is absent. The store hands over an
 * event's arguments as a single array, so the `Auto` registrations wrap the callback in one that
 * spreads the array again. The wrappers are kept by callback, since unregistering must present the
 * same one, and they are forgotten when the registrations are cleared.
 */
#include "core/component/DelegatedBehaviour.h"
#include "core/log/LogTool.h"
#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;
using Debug::LogTool;
using Proxy = DataBindingProxy;

/// Calls one of the proxy's functions; without the proxy or the function, the result is 0 or none.
template <class Result, class... Parameters, class... Given>
Result Forward(const std::shared_ptr<Proxy>& proxy, Callable<Result(Parameters...)> Proxy::* function,
               const Given&... given) {
    // `Result()` is valid for void as well, so this one expression serves functions with and
    // without a result. For `ResolveBindPath` it is an empty optional.
    return proxy && (*proxy).*function ? ((*proxy).*function)(given...) : Result();
}

/// A nil among an event's arguments leaves a hole in the scripts' array, which must not end it.
ValueList ArgumentsIn(const Value& array) {
    const Table table(array.AsTable());
    // What is not a script table is read as a native list of values, and as an empty list if it is
    // not that either.
    if (!table) return array.Or<ValueList>();
    // Slots are read on by index, which starts at 1 in Lua, up to the capacity, and the nones at
    // the end are then dropped. An array of 1, nil, 3 gives 1, none, 3, while nils after the last
    // real argument are lost.
    ValueList arguments = table.Items();
    while (arguments.size() < Arguments::Capacity) arguments.push_back(table.RawGet(arguments.size() + 1));
    while (!arguments.empty() && arguments.back().IsNone()) arguments.pop_back();
    return arguments;
}

Function Spreading(const Function& callback) {
    return Callable<void(const Value&)>([callback](const Value& array) { callback.Apply(ArgumentsIn(array)); });
}

// Stops and logs what derives from `std::exception`, so a failing listener does not disturb
// whoever raised the event.
Function SpreadingGuarded(const Function& callback) {
    return Callable<void(const Value&)>([callback](const Value& array) {
        try {
            callback.Apply(ArgumentsIn(array));
        } catch (const std::exception& failure) {
            LogTool::LogError("DataBinding", failure);
        }
    });
}

// Packs the script's variable arguments into the one list that the store expects. A nil between
// them keeps its position.
void TriggerFromScript(DelegatedBehaviour& self, std::string_view key, Arguments given) {
    ValueList arguments;
    for (std::size_t i = 0; i < given.size(); ++i) arguments.push_back(given[i]);
    self.TriggerEvent(key, arguments);
}

} // namespace

// The default for `autoTrigger` holds for scripts only; C++ callers must give it. `TriggerEvent`
// needs its own function here because the scripts pass loose arguments, and `MakeDelegate` hands a
// script's function back as it is.
void DelegatedBehaviour::DescribeBinding(Type<DelegatedBehaviour>& type) {
    using Self = DelegatedBehaviour;
    type.Property("DBProxy", &Self::DBProxy)
        .Method("GetDBProxyBridge()", &Self::GetDBProxyBridge)
        .Method("ReleaseLuaReferences()", &Self::ReleaseLuaReferences)
        .Method("Bind(key, callback, autoTrigger = false)", &Self::Bind)
        .Method("BindVolatile(key, callback, autoTrigger = false)", &Self::BindVolatile)
        .Method("Unbind(key, callback)", &Self::Unbind)
        .Method("GetData(key)", &Self::GetData)
        .Method("SetData(key, value)", &Self::SetData)
        .Method("TriggerData(key)", &Self::TriggerData)
        .Method("ClearDataBinding()", &Self::ClearDataBinding)
        .Method("ClearDataBindingVolatile()", &Self::ClearDataBindingVolatile)
        .Method("ResolveBindPath(path)", &Self::ResolveBindPath)
        .Method("NormalizePath(rawPath)", &Self::NormalizePath)
        .Method("RegisterEvent(key, callback)", &Self::RegisterEvent)
        .Method("RegisterEventVolatile(key, callback)", &Self::RegisterEventVolatile)
        .Method("UnregisterEvent(key, callback)", &Self::UnregisterEvent)
        .Method("TriggerEvent(key, ...)", TriggerFromScript)
        .Method("RegisterEventAuto(eventName, callback)", &Self::RegisterEventAuto)
        .Method("RegisterEventAutoVolatile(eventName, callback)", &Self::RegisterEventAutoVolatile)
        .Method("UnregisterEventAuto(eventName, callback)", &Self::UnregisterEventAuto)
        .Method("UnregisterEventAutoVolatile(eventName, callback)", &Self::UnregisterEventAutoVolatile)
        .Method("MakeDelegate(callback)", [](Self&, Function callback) { return callback; });
}

std::shared_ptr<Proxy> DelegatedBehaviour::DBProxy() {
    // Keeps a late call from making a new proxy after the old one was given up. The flag stays set
    // until `RenewLuaReferences`.
    if (m_dbProxyDisposed) {
        LogTool::LogError("Error", "DBProxy has been disposed!");
        return nullptr;
    }
    // One that was made before the scripts ran, or by scripts that are gone, leads nowhere.
    if (!m_dbProxy || !m_dbProxy->Bridge) m_dbProxy = std::make_shared<Proxy>();
    return m_dbProxy;
}

Table DelegatedBehaviour::GetDBProxyBridge() {
    const auto proxy = DBProxy();
    return proxy ? proxy->Bridge : nullptr;
}

// A component without a proxy is not marked as disposed, so it can still make one later. The
// member is emptied before `Dispose` runs, so nothing reaches the proxy through it meanwhile.
void DelegatedBehaviour::ReleaseLuaReferences() {
    if (!m_dbProxy) return;
    std::exchange(m_dbProxy, nullptr)->Dispose();
    m_dbProxyDisposed = true;
}

int DelegatedBehaviour::Bind(std::string_view key, const DataBindingCallback& callback, bool autoTrigger) {
    return Forward(DBProxy(), &Proxy::BindData, key, callback, autoTrigger);
}

int DelegatedBehaviour::BindVolatile(std::string_view key, const DataBindingCallback& callback, bool autoTrigger) {
    return Forward(DBProxy(), &Proxy::BindDataVolatile, key, callback, autoTrigger);
}

void DelegatedBehaviour::Unbind(std::string_view key, const DataBindingCallback& callback) {
    Forward(DBProxy(), &Proxy::UnbindData, key, callback);
}

Value DelegatedBehaviour::GetData(std::string_view key) {
    return Forward(DBProxy(), &Proxy::GetData, key);
}

void DelegatedBehaviour::SetData(std::string_view key, const Value& value) {
    Forward(DBProxy(), &Proxy::SetData, key, value);
}

void DelegatedBehaviour::TriggerData(std::string_view key) {
    Forward(DBProxy(), &Proxy::TriggerData, key);
}

// Uses the member and not `DBProxy()`, so that clean-up neither makes a proxy just to clear it nor
// logs an error after disposal. The wrappers go too: unregistering an old `Auto` callback
// afterwards finds none and does nothing.
void DelegatedBehaviour::ClearDataBinding() {
    Forward(m_dbProxy, &Proxy::ClearDataBinding);
    m_eventProxyMap.clear();
    m_dataBindingProxyMap.clear();
    ClearDataBindingVolatile();
}

// Leaves `m_dataBindingProxyMap` alone, because `BindAs` and `BindAsVolatile` share it and the
// lasting bindings still need their wrappers.
void DelegatedBehaviour::ClearDataBindingVolatile() {
    Forward(m_dbProxy, &Proxy::ClearDataBindingVolatile);
    m_eventProxyMapVolatile.clear();
}

std::string DelegatedBehaviour::ResolveBindPath(std::string_view path) {
    return Forward(DBProxy(), &Proxy::ResolveBindPath, path).value_or(std::string(path));
}

// The scripts are asked with the path as given, and the slashes are dropped from the answer. An
// unmapped "/Config/Audio/" becomes "Config/Audio"; slashes inside the path stay.
std::string DelegatedBehaviour::NormalizePath(std::string_view rawPath) {
    return std::string(Text::Trim(ResolveBindPath(rawPath), "/"));
}

int DelegatedBehaviour::RegisterEvent(std::string_view key, const GameEventCallback& callback) {
    return Forward(DBProxy(), &Proxy::RegisterEvent, key, callback);
}

int DelegatedBehaviour::RegisterEventVolatile(std::string_view key, const GameEventCallback& callback) {
    return Forward(DBProxy(), &Proxy::RegisterEventVolatile, key, callback);
}

void DelegatedBehaviour::UnregisterEvent(std::string_view key, const GameEventCallback& callback) {
    Forward(DBProxy(), &Proxy::UnregisterEvent, key, callback);
}

void DelegatedBehaviour::TriggerEvent(std::string_view key, const ValueList& arguments) {
    Forward(DBProxy(), &Proxy::TriggerEvent, key, arguments);
}

void DelegatedBehaviour::RegisterEventAuto(std::string_view eventName, const Function& callback) {
    RegisterEvent(eventName, GameEventCallback(WrapperOf(m_eventProxyMap, callback, SpreadingGuarded)));
}

void DelegatedBehaviour::RegisterEventAutoVolatile(std::string_view eventName, const Function& callback) {
    RegisterEventVolatile(eventName, GameEventCallback(WrapperOf(m_eventProxyMapVolatile, callback, Spreading)));
}

// Looks the wrapper up by the original callback and ignores one that was never registered this
// way. The wrapper stays in the map, since the same callback may be registered for other events.
void DelegatedBehaviour::UnregisterEventAuto(std::string_view eventName, const Function& callback) {
    if (const Function* wrapper = m_eventProxyMap.Find(callback))
        UnregisterEvent(eventName, GameEventCallback(*wrapper));
}

// Must search the volatile map: a callback registered both ways has a different wrapper in each.
void DelegatedBehaviour::UnregisterEventAutoVolatile(std::string_view eventName, const Function& callback) {
    if (const Function* wrapper = m_eventProxyMapVolatile.Find(callback))
        UnregisterEvent(eventName, GameEventCallback(*wrapper));
}

Function DelegatedBehaviour::WrapperOf(Wrappers& known, const Function& callback, Function (*wrap)(const Function&)) {
    // Like the proxy's functions: the component may be a manager that is taken down after the Lua host.
    LuaEnvironment::HoldLoosely(callback);
    // The first request makes the wrapper and later ones get that same one, whatever the key or
    // event. `wrap` is therefore not called again for a known callback, so each map must be used
    // with one kind of wrapper.
    if (!known.Contains(callback)) known.Append(callback, wrap(callback));
    return *known.Find(callback);
}

} // namespace VEXA::Utility
