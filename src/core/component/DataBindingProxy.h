#pragma once

#include "engine/base/types/Table.h"

namespace VEXA::Utility {

/// A component's handle on the scripts' store of data and events: a table that the scripts make for it, and the
/// functions found in that table. A function that the table lacks stays empty, as all do without a Lua host.
class DataBindingProxy {
public:
    using DataBindingCallback = Engine::Callable<void(const Engine::Value& value)>;
    using GameEventCallback = Engine::Callable<void(const Engine::ValueList& arguments)>;

    DataBindingProxy();
    DataBindingProxy(const DataBindingProxy&) = delete;

    /// Lets go of the table and the functions.
    void Dispose();

    static void Describe(Engine::Type<DataBindingProxy>& type);

    Engine::Table Bridge;
    Engine::Callable<std::optional<std::string>(std::string_view path)> ResolveBindPath;
    Engine::Callable<int(std::string_view key, const DataBindingCallback&, bool autoTrigger)> BindData;
    Engine::Callable<int(std::string_view key, const DataBindingCallback&, bool autoTrigger)> BindDataVolatile;
    Engine::Callable<void(std::string_view key, const DataBindingCallback&)> UnbindData;
    Engine::Callable<Engine::Value(std::string_view key)> GetData;
    Engine::Callable<void(std::string_view key, const Engine::Value&)> SetData;
    Engine::Callable<void(std::string_view key)> TriggerData;
    Engine::Action ClearDataBinding;
    Engine::Action ClearDataBindingVolatile;
    Engine::Callable<int(std::string_view key, const GameEventCallback&)> RegisterEvent;
    Engine::Callable<int(std::string_view key, const GameEventCallback&)> RegisterEventVolatile;
    Engine::Callable<void(std::string_view key, const GameEventCallback&)> UnregisterEvent;
    Engine::Callable<void(std::string_view key, const Engine::ValueList& arguments)> TriggerEvent;

private:
    void ReadFrom(Engine::Table bridge);
};

} // namespace VEXA::Utility
