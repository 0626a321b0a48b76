/*
 * Fetches a set of data binding functions from a Lua table and keeps them as members, so that
 * callers need no lookup by name. The constructor asks the Lua host for the table, and Dispose
 * empties the proxy by the same path.
 */
#include "core/component/DataBindingProxy.h"

#include "core/lua/LuaManager.h"
#include "engine/base/types/Type.h"
#include "engine/script/LuaEnvironment.h"

namespace VEXA::Utility {

using namespace Engine;

ENGINE_REGISTER(DataBindingProxy);

void DataBindingProxy::Describe(Type<DataBindingProxy>& type) {
    type.Property("Bridge", [](DataBindingProxy& self) { return self.Bridge; });
}

DataBindingProxy::DataBindingProxy() {
    const auto lua = Lua::LuaManager::Instance();
    // Without a Lua host, or before it offers the factory, the proxy is left with no table and no
    // functions.
    if (lua && lua->Bridge().CreateDataBindingProxy) ReadFrom(lua->Bridge().CreateDataBindingProxy());
}

void DataBindingProxy::Dispose() {
    // Reading from no table replaces the bridge and each function below, which lets go of what was
    // held.
    ReadFrom(nullptr);
}

void DataBindingProxy::ReadFrom(Table bridge) {
    Bridge = std::move(bridge);
    const auto read = [this](std::string_view name, Function& function) {
        function = Bridge.Get(name).Or<Function>();
        // The managers that were created before the Lua host are taken down after it.
        LuaEnvironment::HoldLoosely(function);
    };
    // The names on the left are the script's keys and differ from several members, as with "Bind"
    // and BindData, so the two cannot be renamed together.
    read("Resolve", ResolveBindPath);
    read("Bind", BindData);
    read("BindVolatile", BindDataVolatile);
    read("Unbind", UnbindData);
    read("GetData", GetData);
    read("SetData", SetData);
    read("TriggerData", TriggerData);
    read("Clear", ClearDataBinding);
    read("ClearVolatile", ClearDataBindingVolatile);
    read("RegisterEvent", RegisterEvent);
    read("RegisterEventVolatile", RegisterEventVolatile);
    read("UnregisterEvent", UnregisterEvent);
    read("TriggerEvent", TriggerEvent);
}

} // namespace VEXA::Utility
