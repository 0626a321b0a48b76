#include "engine/script/LuaLifeline.h"

#include "engine/script/LuaReferences.h"

namespace Engine::Lua {
namespace {

using Lifeline = std::shared_ptr<void>;

constexpr const char* LifelinesKey = "Engine.Lifelines";
constexpr const char* LifelineClass = "Engine.Lifeline";

int CutLifeline(lua_State* lua) {
    static_cast<Lifeline*>(luaL_checkudata(lua, 1, LifelineClass))->reset();
    return 0;
}

/// A table with weak keys, from each watched table to its lifeline.
void PushLifelines(lua_State* lua) {
    if (luaL_getsubtable(lua, LUA_REGISTRYINDEX, LifelinesKey)) return;
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "k");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
}

void PushNewLifeline(lua_State* lua) {
    auto* lifeline = new (lua_newuserdatauv(lua, sizeof(Lifeline), 0)) Lifeline;
    if (luaL_newmetatable(lua, LifelineClass)) {
        lua_pushcfunction(lua, CutLifeline);
        lua_setfield(lua, -2, "__gc");
    }
    lua_setmetatable(lua, -2);
    *lifeline = std::make_shared<char>();
}

} // namespace

std::weak_ptr<void> LifelineOf(const Table& table) {
    const auto* body = dynamic_cast<const ScriptTable*>(table.GetBody().get());
    std::weak_ptr<void> found;
    if (!body || !table) return found;

    body->reference.State().Protected([&](lua_State* lua) {
        PushLifelines(lua);
        body->reference.PushUnchecked(lua);
        if (lua_rawget(lua, 1) == LUA_TNIL) {
            PushNewLifeline(lua);
            body->reference.PushUnchecked(lua);
            lua_pushvalue(lua, -2);
            lua_rawset(lua, 1);
        }
        found = *static_cast<Lifeline*>(luaL_checkudata(lua, -1, LifelineClass));
    });
    return found;
}

} // namespace Engine::Lua
