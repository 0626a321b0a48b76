#include "engine/script/LuaBinding.h"

#include "engine/base/types/TypeRegistry.h"
#include "engine/script/LuaBox.h"

namespace Engine::Lua {
namespace {

// Keys in the registry.
const char s_types = 0, s_ownerMetatables = 0;

// The upvalues of a class's index functions. The table maps the names met so far to a method's function, a
// property's `Member`, an enumerator's number or a nested type.
constexpr int KnownMembers = lua_upvalueindex(1);
constexpr int BoundType = lua_upvalueindex(2);
// The third of an instance's own index function; see `GiveOwnMethods`.
constexpr int OwnInstance = lua_upvalueindex(3);

template <class T>
const T& Pointee(lua_State* lua, int index) {
    return *static_cast<const T*>(lua_touserdata(lua, index));
}

void PushPointer(lua_State* lua, const void* pointer) {
    lua_pushlightuserdata(lua, const_cast<void*>(pointer));
}

/// Runs `use`, which returns the number of its results, and raises its failure in the member's name.
template <class Use>
int UseMember(lua_State* lua, const Member& member, Use use) {
    try {
        return use();
    } catch (const std::exception& failure) {
        return Raise(lua, member.FullName(), failure.what());
    }
}

inline int Invoke(lua_State* lua, const Member& method, int first, int count) {
    return UseMember(lua, method, [&] {
        if (count > static_cast<int>(Arguments::Capacity)) throw Error("too many arguments");
        StackArguments arguments;
        StackResults results(lua);
        method.Invoke(arguments.Take(lua, first, count), results);
        return results.count;
    });
}

int CallMethod(lua_State* lua) {
    return Invoke(lua, Pointee<Member>(lua, lua_upvalueindex(1)), 1, lua_gettop(lua));
}

/// Lua passes the operand of a unary operator twice.
int CallUnary(lua_State* lua) {
    return Invoke(lua, Pointee<Member>(lua, lua_upvalueindex(1)), 1, 1);
}

void PushMethod(lua_State* lua, const Member& method, lua_CFunction call = CallMethod) {
    PushPointer(lua, &method);
    lua_pushcclosure(lua, call, 1);
}

const Value& SelfOf(lua_State* lua, int index = 1) {
    const Value* self = HostValueAt(lua, index);
    if (!self) luaL_typeerror(lua, index, "a host value");
    return *self;
}

std::string_view KeyOf(lua_State* lua) {
    return lua_type(lua, 2) == LUA_TSTRING ? Borrow(lua, 2).AsText() : "";
}

/// Pushes the type or the namespace of that full name, or nil.
void PushNamed(lua_State* lua, const std::string& name) {
    if (const TypeInfo* type = TypeRegistry::Find(name)) PushType(lua, *type);
    else if (TypeRegistry::IsNamespace(name)) PushNamespace(lua, name + '.');
    else lua_pushnil(lua);
}

/// Pushes what the key at 2 means for the bound type, and returns its Lua type.
int PushMember(lua_State* lua, bool ofType) {
    lua_pushvalue(lua, 2);
    if (const int known = lua_rawget(lua, KnownMembers); known != LUA_TNIL) return known;
    const std::string_view key = KeyOf(lua);
    if (key.empty()) return LUA_TNIL;

    const auto& type = Pointee<TypeInfo>(lua, BoundType);
    if (const Member* member = type.FindMember(key); member && member->IsPublic())
        member->IsMethod() ? PushMethod(lua, *member) : PushPointer(lua, member);
    else if (const std::int64_t* number = ofType ? type.Enumerators().Find(key) : nullptr)
        lua_pushinteger(lua, *number);
    else if (ofType) PushNamed(lua, fmt::format("{}.{}", type.FullName(), key));
    else return LUA_TNIL;

    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, KnownMembers);
    return lua_type(lua, -1);
}

void SetInstanceMetatable(lua_State* lua, int index, const Value& instance);

/// The key is no member. `count` is 2 for a read and 3 for a write.
int UseOtherKey(lua_State* lua, bool ofType, int count) {
    const auto& type = Pointee<TypeInfo>(lua, BoundType);
    lua_settop(lua, count);
    if (const TypeInfo* now = SelfOf(lua).InstanceType(); now && now != &type) {
        // A transform that has been replaced by one of a subclass.
        SetInstanceMetatable(lua, 1, SelfOf(lua));
        count == 2 ? void(lua_gettable(lua, 1)) : lua_settable(lua, 1);
        return 1;
    }
    if (const Member* indexer = ofType ? nullptr : type.FindMember(count == 2 ? "operator[]" : "operator[]="))
        return Invoke(lua, *indexer, 1, count);
    throw Error("{} has no member '{}'", type.FullName(), Borrow(lua, 2).ToString());
}

/// Reads the key at 2 with what `PushMember` made of it on top.
int Read(lua_State* lua, bool ofType, int kind, int self = 1) {
    if (kind == LUA_TNIL) return UseOtherKey(lua, ofType, 2);
    if (kind != LUA_TLIGHTUSERDATA) return 1;

    const auto& property = Pointee<Member>(lua, -1);
    return UseMember(lua, property, [&] {
        StackResults results(lua);
        property.Get(SelfOf(lua, self), results);
        return results.count;
    });
}

/// A call into C for every lookup costs a bound call a fifth of its time. So an instance whose methods are used
/// again and again gets a metatable of its own, whose `__index` is a table of the methods met so far. Behind that
/// table is `IndexOwnMethods`, which holds the instance, for everything else; the step costs a property read half
/// of what a method call saves. Making the three tables costs as much as fifty lookups, which a record read for a
/// few calls, or a task that is waited for once, never pays back.
constexpr std::uint32_t LookupsBeforeOwnMethods = 32;

/// Lua passes the table of methods at 1, in place of the instance.
int IndexOwnMethods(lua_State* lua) {
    const int kind = PushMember(lua, false);
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(lua, 2);
        lua_pushvalue(lua, -2);
        lua_rawset(lua, 1);
    } else if (kind == LUA_TNIL) {
        lua_copy(lua, OwnInstance, 1);
    }
    return Read(lua, false, kind, OwnInstance);
}

/// For the instance at 1, with the method just found on top.
void GiveOwnMethods(lua_State* lua) {
    lua_getmetatable(lua, 1);
    const int shared = lua_gettop(lua);
    lua_createtable(lua, 0, 16);
    lua_pushnil(lua);
    while (lua_next(lua, shared)) {
        lua_pushvalue(lua, -2);
        lua_insert(lua, -2);
        lua_rawset(lua, -4);
    }

    lua_createtable(lua, 0, 4);
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, shared - 1);
    lua_rawset(lua, -3);
    lua_createtable(lua, 0, 1);
    lua_pushvalue(lua, KnownMembers);
    lua_pushvalue(lua, BoundType);
    lua_pushvalue(lua, 1);
    lua_pushcclosure(lua, Guarded<IndexOwnMethods>, 3);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);

    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, 1);
    lua_settop(lua, shared - 1);
}

template <bool OfType>
int Index(lua_State* lua) {
    const int kind = PushMember(lua, OfType);
    if constexpr (!OfType) {
        Box* box = Box::At(lua, 1);
        if (kind == LUA_TFUNCTION && box && ++box->methodLookups >= LookupsBeforeOwnMethods) GiveOwnMethods(lua);
    }
    return Read(lua, OfType, kind);
}

template <bool OfType>
int NewIndex(lua_State* lua) {
    const int kind = PushMember(lua, OfType);
    if (kind == LUA_TNIL) return UseOtherKey(lua, OfType, 3);
    if (kind != LUA_TLIGHTUSERDATA)
        throw Error("{}.{} is read-only", Pointee<TypeInfo>(lua, BoundType).FullName(), KeyOf(lua));

    const auto& property = Pointee<Member>(lua, -1);
    return UseMember(lua, property, [&] {
        property.Set(SelfOf(lua), Borrow(lua, 3));
        return 0;
    });
}

int ToString(lua_State* lua) {
    Push(lua, SelfOf(lua).ToString());
    return 1;
}

int Equals(lua_State* lua) {
    const Value *a = HostValueAt(lua, 1), *b = HostValueAt(lua, 2);
    const TypeInfo* type = a && b && a->InstanceType() == b->InstanceType() ? a->InstanceType() : nullptr;
    if (const Member* equality = type ? type->FindMember("operator==") : nullptr) return Invoke(lua, *equality, 1, 2);
    lua_pushboolean(lua, a && b && a->Equals(*b));
    return 1;
}

/// The upvalues are the list of keys, the indexer and the number of keys already given.
int NextPair(lua_State* lua) {
    lua_settop(lua, 1);
    lua_pushinteger(lua, lua_tointeger(lua, lua_upvalueindex(3)) + 1);
    lua_copy(lua, -1, lua_upvalueindex(3));
    if (lua_gettable(lua, lua_upvalueindex(1)) == LUA_TNIL) return 1;
    return 1 + Invoke(lua, Pointee<Member>(lua, lua_upvalueindex(2)), 1, 2);
}

int Pairs(lua_State* lua) {
    const TypeInfo* type = SelfOf(lua).InstanceType();
    const Member* keys = type ? type->FindMember("operator pairs") : nullptr;
    const Member* indexer = type ? type->FindMember("operator[]") : nullptr;
    if (!keys || !indexer) throw Error("{} has no entries to walk", SelfOf(lua).Description());
    Invoke(lua, *keys, 1, 1);
    PushPointer(lua, indexer);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, NextPair, 3);
    lua_pushvalue(lua, 1);
    return 2;
}

int Construct(lua_State* lua) {
    const TypeInfo& type = *SelfOf(lua).To<const TypeInfo*>();
    const Member* constructor = type.FindMember("operator new");
    if (!constructor || &constructor->Owner() != &type) throw Error("{} cannot be constructed", type.FullName());
    return Invoke(lua, *constructor, 2, lua_gettop(lua) - 1);
}

int IndexNamespace(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    if (KeyOf(lua).empty()) return 0;
    PushNamed(lua, fmt::format("{}{}", Borrow(lua, lua_upvalueindex(1)).AsText(), KeyOf(lua)));
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, 1);
    return 1;
}

void SetFunction(lua_State* lua, const char* name, lua_CFunction function) {
    lua_pushcfunction(lua, function);
    lua_setfield(lua, -2, name);
}

/// Pushes a metatable with what instances and types have in common.
template <bool OfType>
void NewMetatable(lua_State* lua, const TypeInfo& type) {
    const luaL_Reg accessors[] = {{"__index", Guarded<Index<OfType>>}, {"__newindex", Guarded<NewIndex<OfType>>}, {}};
    lua_newtable(lua);
    lua_newtable(lua);
    PushPointer(lua, &type);
    luaL_setfuncs(lua, accessors, 2);
    SetFunction(lua, "__tostring", Guarded<ToString>);
    for (const char* field : {"__name", "__metatable"}) {
        Push(lua, Value::Borrowed(type.FullName()));
        lua_setfield(lua, -2, field);
    }
}

void NewInstanceMetatable(lua_State* lua, const TypeInfo& type, bool isOwner) {
    static constexpr struct {
        const char* event;
        const char* method;
        lua_CFunction call = CallMethod;
    } Operators[] = {
        {"__add", "operator+"},
        {"__sub", "operator-"},
        {"__mul", "operator*"},
        {"__div", "operator/"},
        {"__lt", "operator<"},
        {"__le", "operator<="},
        {"__unm", "operator-", CallUnary},
        {"__len", "operator#", CallUnary},
    };
    NewMetatable<false>(lua, type);
    SetFunction(lua, "__eq", Guarded<Equals>);
    SetFunction(lua, "__pairs", Guarded<Pairs>);
    if (isOwner) SetFunction(lua, "__gc", Box::Collect);
    for (const auto& [event, name, call] : Operators) {
        const Member* method = type.FindMember(name);
        if (!method) continue;
        PushMethod(lua, *method, call);
        lua_setfield(lua, -2, event);
    }
}

/// Only a shared instance needs a finaliser, and objects and vectors are cheaper to collect without one.
void SetInstanceMetatable(lua_State* lua, int index, const Value& instance) {
    const TypeInfo& type = *instance.InstanceType();
    const bool isOwner = instance.GetKind() == Value::Kind::Shared;
    index = lua_absindex(lua, index);
    if (isOwner) PushRegistryTable(lua, &s_ownerMetatables, false);
    const int metatables = isOwner ? lua_gettop(lua) : LUA_REGISTRYINDEX;
    if (lua_rawgetp(lua, metatables, &type) == LUA_TNIL) {
        lua_pop(lua, 1);
        NewInstanceMetatable(lua, type, isOwner);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, metatables, &type);
    }
    lua_setmetatable(lua, index);
    if (isOwner) lua_pop(lua, 1);
}

} // namespace

void PushInstance(lua_State* lua, const Value& instance) {
    Box::Push(lua, instance);
    // Allocating runs finalisers, and those may destroy anything.
    if (instance.InstanceType()) SetInstanceMetatable(lua, -1, instance);
}

void PushType(lua_State* lua, const TypeInfo& type) {
    PushRegistryTable(lua, &s_types, false);
    if (lua_rawgetp(lua, -1, &type) == LUA_TNIL) {
        lua_pop(lua, 1);
        Box::Push(lua, Value::OfType(type));
        NewMetatable<true>(lua, type);
        SetFunction(lua, "__call", Guarded<Construct>);
        lua_setmetatable(lua, -2);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -3, &type);
    }
    lua_remove(lua, -2);
}

void PushNamespace(lua_State* lua, std::string_view prefix) {
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    Push(lua, Value::Borrowed(prefix));
    lua_pushcclosure(lua, Guarded<IndexNamespace>, 1);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
}

} // namespace Engine::Lua
