#pragma once

#include "engine/base/types/Member.h"
#include "engine/script/LuaStack.h"

#include <cmath>

namespace Engine::Lua {

/// The inside of every userdata of ours. Bound code reads its arguments straight from here, and a script that
/// sets a field of a small record changes it here.
struct Box {
    static constexpr char Tag = 0;

    /// Pushes a userdata without a metatable.
    static void Push(lua_State* lua, const Value& value) {
        new (lua_newuserdatauv(lua, sizeof(Box), 0)) Box{.value = value};
    }

    /// None for any other value. The standard library's userdata begins with a pointer too.
    static Box* At(lua_State* lua, int index) {
        void* userdata = lua_touserdata(lua, index);
        return userdata && *static_cast<const void**>(userdata) == &Tag ? static_cast<Box*>(userdata) : nullptr;
    }

    /// The finaliser. It leaves a valid box, since another finaliser may still reach it.
    static int Collect(lua_State* lua) {
        if (Box* box = At(lua, 1)) box->value = {};
        return 0;
    }

    const void* tag = &Tag;
    Value value;
    std::uint32_t methodLookups = 0; ///< of its methods through its class's metatable
};

/// The first values on a stack as the arguments of a call. Numbers, texts and boxes cost no allocation.
class StackArguments {
public:
    StackArguments() {}
    StackArguments(const StackArguments&) = delete;
    ~StackArguments() {
        for (std::size_t i = 0; i < m_ownerCount; ++i) std::destroy_at(&m_owners[i]);
    }

    /// Takes `count` values from `first` on, and no more than a call can have.
    Arguments Take(lua_State* lua, int first, int count) {
        const std::size_t taken = std::min(static_cast<std::size_t>(count), Arguments::Capacity);
        for (std::size_t i = 0; i < taken; ++i) {
            const int index = first + static_cast<int>(i);
            // The first is most likely an object, and the others numbers.
            if (i > 0 && lua_type(lua, index) == LUA_TNUMBER)
                m_items[i] = new (&m_numbers[i]) Value(NumberAt(lua, index));
            else if (const Box* box = Box::At(lua, index)) m_items[i] = &box->value;
            else m_items[i] = Hold(lua, index);
        }
        return {m_items, taken};
    }

private:
    /// Calls into the library are most of a bound call's cost, and a number with a fraction needs only one.
    static Value NumberAt(lua_State* lua, int index) {
        const double number = lua_tonumber(lua, index);
        const bool hasFraction =
            std::abs(number) < 0x1p52 && number != static_cast<double>(static_cast<std::int64_t>(number));
        return hasFraction || !lua_isinteger(lua, index) ? Value::Number(number)
                                                         : Value::Integer(lua_tointeger(lua, index));
    }

    const Value* Hold(lua_State* lua, int index) {
        const Value* held = new (&m_owners[m_ownerCount]) Value(Borrow(lua, index));
        ++m_ownerCount;
        return held;
    }

    const Value* m_items[Arguments::Capacity];
    std::size_t m_ownerCount = 0;
    // Left unconstructed until needed; numbers own nothing, so they are not destroyed either.
    union {
        Value m_numbers[Arguments::Capacity];
    };
    union {
        Value m_owners[Arguments::Capacity];
    };
};

/// Pushes each result of a call.
class StackResults final : public Results {
public:
    explicit StackResults(lua_State* lua) : m_lua(lua) {}

    void Add(const Value& result) override {
        Push(m_lua, result);
        ++count;
    }

    int count = 0;

private:
    lua_State* m_lua;
};

/// Pushes the table that the registry keeps under `key`, made on first use. A weak one lets go of its values.
void PushRegistryTable(lua_State* lua, const void* key, bool weak);

} // namespace Engine::Lua
