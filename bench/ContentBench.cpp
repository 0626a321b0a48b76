/*
 * Measures three costs of content: reading a large table, loading an asset that is already cached,
 * and collecting bundles that depend on each other. The table loader is set against plain parsing
 * of the same bytes, so the ratio shows what the loader adds. The cached load is judged by a count
 * of calls to the Android side, not by time. Collection runs at two sizes to show how its cost
 * grows.
 */
#include "content/assets/AssetContextDataBase.h"
#include "content/assets/AssetManager.h"
#include "content/tables/XlsxLoaders.h"
#include "engine/device/android/DesktopAndroid.h"
#include "support/MutedLog.h"
#include "support/Targets.h"
#include "support/common/EngineRig.h"

#include <malloc.h>

namespace Bench {
namespace {

using namespace Engine;
using namespace VEXA::Asset;

constexpr int TableRows = 100'000;

// Each row is serialized with its length through AppendCounted, the framing that TakeCounted
// undoes in ParseRowsAlone. Resource paths differ from row to row, while descriptions repeat: row
// 250 has actor 50 and "Data/Logic/Hero/250".
Bytes HeroTable() {
    Bytes table;
    HeroConfig row;
    for (int id = 0; id < TableRows; ++id) {
        row.set_id(id);
        row.set_actorid(id % 100);
        row.set_logicres(fmt::format("Data/Logic/Hero/{}", id));
        row.set_describe("Hero_Describe");
        row.set_attackdistance(300);
        AppendCounted(table, row.SerializeAsString());
    }
    return table;
}

/// As at start-up. Otherwise whichever side the allocator happens to keep pages for would win.
void BeginWithFreshMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void LoadTable(benchmark::State& state) {
    const Bytes bytes = HeroTable();
    for (auto _ : state) {
        BeginWithFreshMemory(state);
        XlsxLoader_HeroConfig().Load(bytes);
    }
}

void ParseRowsAlone(benchmark::State& state) {
    const Bytes bytes = HeroTable();
    for (auto _ : state) {
        BeginWithFreshMemory(state);
        std::vector<HeroConfig> rows;
        // Room for all rows up front, so the baseline contains no regrowth of the vector. The
        // vector is destroyed inside the timed body.
        rows.reserve(TableRows);
        for (ByteReader reader(bytes); !reader.AtEnd();) {
            const ByteView record = reader.TakeCounted();
            rows.emplace_back().ParseFromArray(record.data(), static_cast<int>(record.size()));
        }
    }
}

/// Every look at a content file begins with a call to the Android side.
class CountingSide final : public AndroidSide {
public:
    // Keeps a reference, so the caller's counter must live as long as calls can arrive.
    // CachedAssetLoad declares its counter before the engine, which is therefore torn down first.
    explicit CountingSide(int& calls) : m_calls(calls) {}

    Value CallStatic(std::string_view className, std::string_view method, Arguments arguments) override {
        ++m_calls;
        return m_desktop.CallStatic(className, method, arguments);
    }

private:
    int& m_calls;
    DesktopAndroid m_desktop;
};

void CachedAssetLoad(benchmark::State& state) {
    const MutedLog muted;
    int fileAccesses = 0;
    Test::EngineRig engine;
    engine.Author("Assets/UI/Windows/Inventory.json", "{}");
    engine.Start();
    Android::Install(std::make_unique<CountingSide>(fileAccesses));
    auto& assets = SceneObject::Create("Assets").AddComponent<AssetManager>();
    engine.Await(assets.Init());
    // This first load fills the cache and proves that the asset exists; without it, a loop of
    // failed loads could pass for one with no file accesses.
    if (!assets.LoadAsset("UI/Windows/Inventory", assets)) return state.SkipWithError("the asset does not load");

    // Forgets the accesses of set-up and the first load. The counter is a total over all
    // iterations, so a single access in any of them misses the target of 0.
    fileAccesses = 0;
    for (auto _ : state) benchmark::DoNotOptimize(assets.LoadAsset<SceneObject>("UI/Windows/Inventory", assets));
    state.counters["files"] = fileAccesses;
}

/// The worst case: each bundle is held only by the next, so that they come free one by one.
void CollectChain(benchmark::State& state) {
    const MutedLog muted;
    Test::EngineRig engine;
    engine.Start();
    for (auto _ : state) {
        state.PauseTiming();
        // Runs with the clock stopped, so that what the previous iteration left for the next frame
        // is not charged to this one.
        engine.Frames();
        AssetContextDataBase database;
        AssetContext* dependency = nullptr;
        for (int i = 0; i < state.range(); ++i) {
            const std::string name = fmt::format("Bundle{}", i);
            Bundle& bundle = Create<Bundle>(BundleFile{name, {{name, "Engine.TextAsset"}}});
            AssetContext& context = database.Add({name, Owned(bundle), bundle.LoadAllAssets()});
            // The exchange yields the previous context and remembers this one. With three bundles,
            // Bundle0 is retained for Bundle1's main asset and Bundle1 for Bundle2's, while
            // nothing retains Bundle2. The first pass hands over a null context, as there is no
            // dependency yet.
            database.Retain(std::exchange(dependency, &context), context.MainAsset());
        }
        state.ResumeTiming();
        // The database is destroyed at the end of this body, with the clock running, so its
        // destruction is timed too.
        database.Collect();
    }
}

BENCHMARK(LoadTable);
BENCHMARK(ParseRowsAlone);
BENCHMARK(CachedAssetLoad);
BENCHMARK(CollectChain)->Arg(1'000)->Arg(10'000);

const Target s_table{"Loading a table of 100,000 rows", "LoadTable", "ParseRowsAlone", 1.5};
const Target s_cached{"File accesses of a cached load", "CachedAssetLoad:files", 0};

// Ten times the work, and room for the caches that it no longer fits; quadratic growth would be a hundred.
const Target s_collection{"Collecting 10,000 bundles against 1,000", "CollectChain/10000", "CollectChain/1000", 15};

} // namespace
} // namespace Bench
