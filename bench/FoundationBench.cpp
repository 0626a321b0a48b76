/*
 * Compares the engine's Lua bridge with the bare Lua C API in both directions: Lua calling a C++
 * method, and C++ calling a Lua function. Each pair runs the same Lua source, so the ratio is the
 * price of the bridge. A further benchmark checks that components without a frame hook add next to
 * nothing to a frame.
 */
#include "engine/base/types/Type.h"
#include "engine/scene/Component.h"
#include "engine/script/LuaEnvironment.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/EngineRig.h"

#include <lua.hpp>

namespace Bench {
namespace {

using namespace Engine;

// Serves twice: as the object whose Move is called from Lua, and as the component with real work
// in FrameWithIdlers.
class Mover final : public Component {
public:
    void Move(float x, float y, float z) { m_position += Vector3(x, y, z); }

    static void Describe(Type<Mover>& type) { type.Base<Component>().Method("Move(x, y, z)", &Mover::Move); }

private:
    void OnFrame() override { Move(1, 0, 0); }

    Vector3 m_position{};
};

ENGINE_REGISTER(Mover);

// Overrides no hook, so a frame has nothing to call on it.
class Idler final : public Component {};

// Must equal the loop bound written inside CallLoop. One call of the loop is reported as this many
// iterations, which makes the figure the time of a single Move.
constexpr int CallsPerLoop = 1000;
constexpr auto CallLoop = "return function(mover) for _ = 1, 1000 do mover:Move(0.5, 1.5, 2.5) end end";
constexpr auto EmptyHook = "return function(delta) end";

using BareLua = std::unique_ptr<lua_State, decltype(&lua_close)>;

void BoundCall(benchmark::State& state) {
    Test::EngineRig engine;
    engine.Start();
    const LuaEnvironment lua;
    const auto loop = lua.DoString(CallLoop)[0].To<Callable<void(Mover*)>>();
    Mover& mover = SceneObject::Create("Mover").AddComponent<Mover>();
    while (state.KeepRunningBatch(CallsPerLoop)) loop(&mover);
}

// Argument 1 is the object before the colon, and 2 to 4 are the coordinates. The userdata holds a
// pointer to the Mover, not the Mover itself, hence the double indirection. Returning 0 tells Lua
// that there are no results.
int HandWrittenMove(lua_State* lua) {
    Mover* mover = *static_cast<Mover**>(luaL_checkudata(lua, 1, "Bench.Mover"));
    mover->Move(static_cast<float>(luaL_checknumber(lua, 2)), static_cast<float>(luaL_checknumber(lua, 3)),
                static_cast<float>(luaL_checknumber(lua, 4)));
    return 0;
}

void HandWrittenCall(benchmark::State& state) {
    Test::EngineRig engine;
    engine.Start();
    const BareLua owner(luaL_newstate(), lua_close);
    lua_State* lua = owner.get();
    (void)luaL_dostring(lua, CallLoop);
    *static_cast<Mover**>(lua_newuserdata(lua, sizeof(Mover*))) = &SceneObject::Create("Mover").AddComponent<Mover>();
    // The stack now holds the loop at 1, the userdata at 2 and this metatable at 3. The name must
    // match the one that HandWrittenMove checks.
    luaL_newmetatable(lua, "Bench.Mover");
    const luaL_Reg methods[] = {{"Move", HandWrittenMove}, {}};
    luaL_newlib(lua, methods);
    lua_setfield(lua, -2, "__index");
    // Pops the metatable, which leaves just the loop and the userdata, the two slots that the
    // timed code copies from.
    lua_setmetatable(lua, -2);
    while (state.KeepRunningBatch(CallsPerLoop)) {
        lua_pushvalue(lua, 1);
        lua_pushvalue(lua, 2);
        // Consumes the copied function and its argument and leaves no result, so the stack is back
        // at two entries for the next batch.
        lua_call(lua, 1, 0);
    }
}

void ForwardedHook(benchmark::State& state) {
    const LuaEnvironment lua;
    const auto hook = lua.DoString(EmptyHook)[0].To<Callable<void(float)>>();
    for (auto _ : state) hook(0.016f);
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf([&] { hook(0.016f); }));
}

void BareProtectedCall(benchmark::State& state) {
    const BareLua owner(luaL_newstate(), lua_close);
    lua_State* lua = owner.get();
    (void)luaL_dostring(lua, EmptyHook);
    // Takes the function off the stack and keeps it in the registry, from where each pass fetches
    // it by number.
    const int hook = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, hook);
        lua_pushnumber(lua, 0.016f);
        lua_pcall(lua, 1, 0, 0);
    }
}

void FrameWithIdlers(benchmark::State& state) {
    Test::EngineRig engine;
    engine.Start();
    // The movers are there in both runs, so the baseline is a frame with 1,000 working hooks and
    // not an empty one.
    for (int i = 0; i < 1000; ++i) SceneObject::Create("Mover").AddComponent<Mover>();
    for (int i = 0; i < state.range(); ++i) SceneObject::Create("Idler").AddComponent<Idler>();
    engine.Frames(3);
    for (auto _ : state) engine.Frames();
}

BENCHMARK(BoundCall);
BENCHMARK(HandWrittenCall);
BENCHMARK(ForwardedHook);
BENCHMARK(BareProtectedCall);
BENCHMARK(FrameWithIdlers)->Arg(0)->Arg(10'000);

const Target s_call{"Lua calls a bound method / a hand-written binding", "BoundCall", "HandWrittenCall", 1.25};
const Target s_hook{"A hook forwarded to Lua / a bare lua_pcall", "ForwardedHook", "BareProtectedCall", 1.5};
const Target s_hookGarbage{"A hook forwarded to Lua: allocations", "ForwardedHook:allocations", 0};
const Target s_idlers{"A frame with 10,000 hookless components / without", "FrameWithIdlers/10000", "FrameWithIdlers/0",
                      1.05};

} // namespace
} // namespace Bench
