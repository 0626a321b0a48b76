/*
 * Measures what a manual step costs as live tweens grow in number, and whether restarting a
 * recorded animation allocates. Both benchmarks move time only through Advance, a fixed step of
 * 0.016, so the wall clock has no say in what is animated. Allocations are counted after the timed
 * loop, which keeps first-use allocations out of the figure. The targets refer to benchmarks and
 * counters by name, so renaming either means changing its target too.
 */
#include "engine/animation/Tweens.h"
#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/targets/IPPTransform.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/EngineRig.h"

namespace Bench {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

void Advance() {
    Tweens::AdvanceManual(0.016f, 0.016f);
}

/// An iteration is one step of one tween.
void TweenStep(benchmark::State& state) {
    Test::EngineRig engine;
    engine.Start();
    // The getters and setters below keep references to these elements, so the vector gets its full
    // size here and must not grow afterwards.
    std::vector<Vector3> values(static_cast<std::size_t>(state.range()), Vector3(0));
    for (Vector3& value : values)
        Tween::To<Vector3>([&value] { return value; }, [&value](Vector3 next) { value = next; }, Vector3(1), 1)
            ->SetLoops(-1, LoopMode::Yoyo)
            .SetUpdate(TweenUpdate::Manual);
    while (state.KeepRunningBatch(state.range())) Advance();
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(Advance));
}

void RecordReplay(benchmark::State& state) {
    Test::EngineRig engine;
    engine.Start();
    Transform& target = SceneObject::Create("Actor").GetTransform();
    Tweens::SetDriver(&target);

    const IPPArray<IPPTransform> records{std::make_shared<IPPTransform>()};
    records[0]->vectorValue = std::make_shared<IPPTransformVector>();
    auto& offset = *records[0]->vectorValue->inner;
    offset.split = true;
    offset.floatValueY = std::make_shared<IPPVectorFloat>();
    // Far longer than one step of 0.016, so each replay interrupts an animation that is still
    // under way.
    offset.floatValueY->duration = 1;

    TInterpolater<Transform> interpolater;
    const auto replay = [&] {
        interpolater.Play(&target, records);
        Advance();
    };
    for (auto _ : state) replay();
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(replay));
}

BENCHMARK(TweenStep)->Arg(1'000)->Arg(10'000);
BENCHMARK(RecordReplay);

const Target s_garbage{"Advancing 1,000 tweens: allocations", "TweenStep/1000:allocations", 0};
const Target s_scaling{"A tween's step among 10,000 / among 1,000", "TweenStep/10000", "TweenStep/1000", 1.5};
const Target s_replay{"Replaying property animations: allocations", "RecordReplay:allocations", 0};

} // namespace
} // namespace Bench
