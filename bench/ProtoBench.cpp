/*
 * Times the decoding of one serialized PlayerInfo along two paths: through the Lua `protobuf`
 * module into a table, and through the generated C++ parser as the baseline. Both get the same
 * bytes, so their ratio, limited to 6, compares only the decoders.
 */
#include "engine/script/LuaEnvironment.h"
#include "proto/LuaModules.h"
#include "proto/schemas/player.pb.h"
#include "support/Targets.h"
#include "support/common/SampleMessages.h"

namespace Bench {
namespace {

using namespace Engine;

/// Every field set, and twenty items in every list and map.
Bytes FilledPlayer() {
    PlayerInfo player;
    Test::FillMessage(player, 20, 3);
    return player.SerializeAsString();
}

void PlayerToTable(benchmark::State& state) {
    const Bytes bytes = FilledPlayer();
    LuaEnvironment lua;
    VEXA::Proto::PreloadLuaModules(lua);
    lua.Global().Set("bytes", bytes);
    // Holding `decode` in a local keeps `require` and its lookup out of the timed call, while the
    // global `bytes` is still looked up on each call.
    const auto decode = lua.DoString("local decode = require('protobuf').decode "
                                     "return function() decode('PlayerInfo', bytes) end")[0]
                            .To<Action>();
    for (auto _ : state) decode();
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void PlayerToMessage(benchmark::State& state) {
    const Bytes bytes = FilledPlayer();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerInfo().ParseFromString(bytes));
}

BENCHMARK(PlayerToTable);
BENCHMARK(PlayerToMessage);

const Target s_decode{"Player record into a Lua table", "PlayerToTable", "PlayerToMessage", 6};

} // namespace
} // namespace Bench
