#include "engine/script/LuaStack.h"

#include "engine/base/types/TypeInfo.h"
#include "engine/script/LuaBinding.h"
#include "engine/script/LuaBox.h"
#include "engine/script/LuaReferences.h"

namespace Engine::Lua {
namespace {

// Keys in the registry. While a script holds an instance or a function, it gets the same one again.
const char s_objects = 0, s_shared = 0, s_nativeFunctions = 0, s_functionOwner = 0;

/// Stack slots that pushing one value may need for a moment.
constexpr int WorkingRoom = 8;

int CallNative(lua_State* lua) {
    const std::shared_ptr<FunctionBody> body = Box::At(lua, lua_upvalueindex(1))->value.AsFunction();
    StackArguments arguments;
    Value result;
    if (body) body->Invoke(arguments.Take(lua, 1, lua_gettop(lua)), &result);
    Push(lua, result);
    return 1;
}

/// With a key on the stack: leaves in its place what `cache` has under it and `fits`, or else what `make` pushes.
template <class Fits, class Make>
void PushCached(lua_State* lua, const void* cache, Fits fits, Make make) {
    PushRegistryTable(lua, cache, true);
    lua_pushvalue(lua, -2);
    if (lua_rawget(lua, -2) == LUA_TNIL || !fits()) {
        lua_pop(lua, 1);
        make();
        lua_pushvalue(lua, -3);
        lua_pushvalue(lua, -2);
        lua_rawset(lua, -4);
    }
    lua_copy(lua, -1, -3);
    lua_pop(lua, 2);
}

void PushObject(lua_State* lua, const Value& object) {
    if (!object.AsObject()) return lua_pushnil(lua);
    lua_pushinteger(lua, static_cast<lua_Integer>(object.AsObjectId()));
    PushCached(lua, &s_objects, [] { return true; }, [&] { PushInstance(lua, object); });
}

void PushShared(lua_State* lua, const Value& shared) {
    if (const auto* reference = shared.Instance<Reference>()) return reference->Push(lua);
    // A record and its first field have one address.
    const auto fits = [&] { return Box::At(lua, -1)->value.InstanceType() == shared.InstanceType(); };
    lua_pushlightuserdata(lua, shared.Instance(*shared.InstanceType()));
    PushCached(lua, &s_shared, fits, [&] { PushInstance(lua, shared); });
}

void PushFunction(lua_State* lua, const Value& function) {
    const std::shared_ptr<FunctionBody> body = function.AsFunction();
    if (const auto* script = dynamic_cast<ScriptFunction*>(body.get())) return script->reference.Push(lua);

    const FunctionBody::Identity identity = body->GetIdentity();
    lua_pushlstring(lua, reinterpret_cast<const char*>(identity.data()), sizeof identity);
    const auto make = [&] {
        Box::Push(lua, function);
        PushRegistryTable(lua, &s_functionOwner, false);
        lua_pushcfunction(lua, Box::Collect);
        lua_setfield(lua, -2, "__gc");
        lua_setmetatable(lua, -2);
        lua_pushcclosure(lua, Guarded<CallNative>, 1);
    };
    PushCached(lua, &s_nativeFunctions, [] { return true; }, make);
}

void PushList(lua_State* lua, const ValueList& items) {
    lua_createtable(lua, static_cast<int>(items.size()), 0);
    for (lua_Integer index = 0; const Value& item : items) {
        Push(lua, item);
        lua_rawseti(lua, -2, ++index);
    }
}

void PushMap(lua_State* lua, const ValueMap& entries) {
    lua_createtable(lua, 0, static_cast<int>(entries.size()));
    for (const auto& [key, value] : entries) {
        lua_pushlstring(lua, key.data(), key.size());
        Push(lua, value);
        lua_rawset(lua, -3);
    }
}

void PushComposite(lua_State* lua, const Value& value) {
    if (!lua_checkstack(lua, WorkingRoom)) throw Error("the script stack is full");
    switch (value.GetKind()) {
    case Value::Kind::List: return PushList(lua, *value.AsList());
    case Value::Kind::Map: return PushMap(lua, *value.AsMap());
    case Value::Kind::Object: return PushObject(lua, value);
    case Value::Kind::Shared: return PushShared(lua, value);
    case Value::Kind::Function: return PushFunction(lua, value);
    case Value::Kind::Table: return static_cast<ScriptTable&>(*value.AsTable()).reference.Push(lua);
    case Value::Kind::Type: return PushType(lua, *value.AsType());
    default: return PushInstance(lua, value);
    }
}

Value ToFunction(lua_State* lua, int index) {
    if (lua_tocfunction(lua, index) != &Guarded<CallNative>)
        return Value::OfFunction(std::make_shared<ScriptFunction>(lua, index));
    luaL_checkstack(lua, 1, nullptr);
    lua_getupvalue(lua, index, 1);
    Value native = Box::At(lua, -1)->value;
    lua_pop(lua, 1);
    return native;
}

} // namespace

void Push(lua_State* lua, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::None: return lua_pushnil(lua);
    case Value::Kind::Bool: return lua_pushboolean(lua, value.IsTruthy());
    case Value::Kind::Integer: return lua_pushinteger(lua, value.AsInteger());
    case Value::Kind::Number: return lua_pushnumber(lua, value.AsNumber());
    case Value::Kind::Text: return void(lua_pushlstring(lua, value.AsText().data(), value.AsText().size()));
    default: return PushComposite(lua, value);
    }
}

Value Borrow(lua_State* lua, int index) {
    switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return Value::Bool(lua_toboolean(lua, index));
    case LUA_TNUMBER:
        if (lua_isinteger(lua, index)) return Value::Integer(lua_tointeger(lua, index));
        return Value::Number(lua_tonumber(lua, index));
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(lua, index, &length);
        return Value::Borrowed({text, length});
    }
    case LUA_TTABLE: return Value::OfTable(std::make_shared<ScriptTable>(lua, index));
    case LUA_TFUNCTION: return ToFunction(lua, index);
    default:
        if (const Value* host = HostValueAt(lua, index)) return *host;
        return std::make_shared<Reference>(lua, index);
    }
}

Value ToValue(lua_State* lua, int index) {
    Value value = Borrow(lua, index);
    return Value(std::move(value)); // any copy of a borrowed text owns it
}

const Value* HostValueAt(lua_State* lua, int index) {
    const Box* box = Box::At(lua, index);
    return box ? &box->value : nullptr;
}

int Raise(lua_State* lua, std::string_view context, std::string_view message) {
    const std::string text =
        message.starts_with(context) ? std::string(message) : fmt::format("{}: {}", context, message);
    luaL_checkstack(lua, 2, nullptr);
    luaL_where(lua, 1);
    lua_pushlstring(lua, text.data(), text.size());
    lua_concat(lua, 2);
    return lua_error(lua);
}

void PushRegistryTable(lua_State* lua, const void* key, bool weak) {
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, key) != LUA_TNIL) return;
    lua_pop(lua, 1);
    lua_newtable(lua);
    if (weak) {
        lua_createtable(lua, 0, 1);
        lua_pushliteral(lua, "v");
        lua_setfield(lua, -2, "__mode");
        lua_setmetatable(lua, -2);
    }
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, key);
}

} // namespace Engine::Lua
