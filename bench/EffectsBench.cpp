/*
 * Measures the replay of a complete hit effect from the pool, and separately the step of a single
 * particle. The effect comes from a JSON template that combines a tint, a shove, a trail and a
 * particle burst, and it plays on an actor assembled by hand with the components those parts act
 * on. Replays run until the lease on the effect is empty, so one iteration spans several client
 * frames. Only the effect has a target, and that is for allocations.
 */
#include "engine/graphics/drawing/Graphics.h"
#include "engine/particles/ParticleEmitter.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"
#include "render/vfx/components/EffectContext.h"
#include "render/vfx/motion/ActorTrail.h"
#include "render/vfx/motion/ActorTrailPool.h"
#include "render/vfx/motion/TransformMotor.h"
#include "support/MutedLog.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/ClientRig.h"

namespace Bench {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

// Entries such as "#tint" refer to the component whose "$id" is "tint", so both must change
// together. The durations are short and finite because the benchmark waits for the effect to end;
// 0.06 for the animated values fits within the hub's 0.09.
constexpr std::string_view Hit = R"({"components": [
    {"$type": "VEXA.VFX.VFXEffectHub", "m_isRoot": true, "m_duration": 0.09, "m_maxParticleLifetime": 0.02, "m_delay": 0.02,
     "m_vfxEffects": ["#tint", "#shove", "#trail"], "m_particles": ["#"]},
    {"$type": "VEXA.VFX.MaterialTinter", "$id": "tint", "m_instanceMaterial": true, "m_ippParams": [
        {"floatValue": {"propName": "_Alpha", "duration": 0.06, "easeType": "Curve", "endValue": 0}}]},
    {"$type": "VEXA.VFX.TransformMotorProxy", "$id": "shove", "m_syncFlipAtTransform": true,
     "m_ippParams": [{"vectorValue": {"inner": {
        "split": true, "floatValueX": {"duration": 0.06, "easeType": "Curve", "endValue": 1}}}}]},
    {"$type": "VEXA.VFX.ActorTrailProxy", "$id": "trail", "m_trailDeltaTime": 0.02, "m_ippParams": {"ipps1": [
        {"floatValue": {"propName": "_Alpha", "duration": 0.06, "easeType": "Curve", "endValue": 0}}]}},
    {"$type": "Engine.ParticleEmitter", "bursts": [[0, 30]], "speed": [1, 5]},
    {"$type": "Engine.ParticleRenderer", "materials": ["Rendering/DefaultMaterial"]}]})";

/// An iteration is a whole life: out of the pool, a few frames of the client, and back. The actor turns each time.
void PooledEffect(benchmark::State& state) {
    const MutedLog muted;
    Test::ClientRig client;
    client.AddTemplate("Effect/Prefab/Hit", Hit);
    client.Boot();
    // The actor needs a motor, a mesh, a trail and a renderer, because the template's shove, trail
    // and tint have to find something to work on. EffectContext gathers them.
    SceneObject& actor = SceneObject::Create("Actor");
    auto& motor = actor.AddComponent<TransformMotor>();
    motor.m_target = actor.GetTransform();
    const Owned<Mesh> mesh(Create<Mesh>());
    actor.AddComponent<MeshSource>().SetSharedMesh(mesh.Get());
    auto& context = actor.AddComponent<EffectContext>();
    context.m_motor = motor;
    context.m_defaultTrail = actor.AddComponent<ActorTrail>();
    context.m_renderer = actor.AddComponent<MeshRenderer>();
    context.m_renderer->SetSharedMaterial(Graphics::DefaultMaterial());

    const auto replay = [&] {
        // Negates the x scale, so successive replays see 1, -1, 1 and so on, and the template's
        // flip synchronisation has a change to follow.
        actor.GetTransform().SetLocalScale(actor.GetTransform().LocalScale() * Vector3(-1, 1, 1));
        const EffectLease effect = VFXManager::Instance()->PlayEffectSimple(
            "Hit", {}, {}, Vector3(1), &actor.GetTransform(), true, false, "actor", Layers::SortingLayer::MidActor, 0);
        while (effect.Get()) client.Frames();
    };
    // Lets pools and buffers reach their working size before anything is timed or counted. An even
    // number of replays also leaves the actor facing as it began.
    for (int warmUp = 0; warmUp < 6; ++warmUp) replay();
    for (auto _ : state) replay();
    // Guards against a hollow result: if no trail pool came into being, the trail part never ran,
    // and a count of 0 allocations would say little.
    if (!ActorTrailPool::WeakInstance()) state.SkipWithError("the effect left no trail");
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(replay));
}

/// An iteration is one step of one particle.
void ParticleStep(benchmark::State& state) {
    constexpr int Count = 10'000;
    Test::EngineRig engine;
    engine.Start();
    auto& emitter = SceneObject::Create("Snow").AddComponent<ParticleEmitter>();
    // Raised before Emit, so that all 10,000 particles fit.
    emitter.maxParticles = Count;
    // No particle reaches this age during the run, so the batch size matches the number of live
    // particles throughout.
    emitter.lifetime = {1e9f, 1e9f};
    emitter.gravity = {0, -1, 0};
    emitter.Emit(Count);
    while (state.KeepRunningBatch(Count)) emitter.Advance(0.016f);
}

BENCHMARK(PooledEffect);
BENCHMARK(ParticleStep);

const Target s_replay{"Replaying a pooled effect: allocations", "PooledEffect:allocations", 0};

} // namespace
} // namespace Bench
