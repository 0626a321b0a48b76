#include "engine/particles/ParticleEmitter.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"
#include "render/vfx/components/EffectContext.h"
#include "render/vfx/motion/TransformMotor.h"
#include "support/MutedLog.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/ClientRig.h"

namespace Bench {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

constexpr std::string_view Hit = R"({"components": [
    {"$type": "VEXA.VFX.VFXEffectHub", "m_isRoot": true, "m_duration": 0.09, "m_maxParticleLifetime": 0,
     "m_vfxEffects": ["#tint", "#shove"], "m_particles": ["#"]},
    {"$type": "VEXA.VFX.MaterialTinter", "$id": "tint", "m_instanceMaterial": true, "m_ippParams": [
        {"floatValue": {"propName": "_Alpha", "duration": 0.06, "easeType": "Curve", "endValue": 0}}]},
    {"$type": "VEXA.VFX.TransformMotorProxy", "$id": "shove", "m_ippParams": [{"vectorValue": {"inner": {
        "split": true, "floatValueX": {"duration": 0.06, "easeType": "Curve", "endValue": 1}}}}]},
    {"$type": "Engine.ParticleEmitter", "bursts": [[0, 30]], "speed": [1, 5]},
    {"$type": "Engine.ParticleRenderer", "materials": ["Rendering/DefaultMaterial"]}]})";

/// An iteration is a whole life: out of the pool, five frames of the client, and back.
void PooledEffect(benchmark::State& state) {
    const MutedLog muted;
    Test::ClientRig client;
    client.AddTemplate("Effect/Prefab/Hit", Hit);
    client.Boot();
    SceneObject& actor = SceneObject::Create("Actor");
    auto& motor = actor.AddComponent<TransformMotor>();
    motor.m_target = actor.GetTransform();
    actor.AddComponent<EffectContext>().m_motor = motor;

    const auto replay = [&] {
        const EffectLease effect = VFXManager::Instance()->PlayEffectSimple(
            "Hit", {}, {}, Vector3(1), &actor.GetTransform(), true, false, "actor", Layers::SortingLayer::MidActor, 0);
        while (effect.Get()) client.Frames();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp) replay();
    for (auto _ : state) replay();
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(replay));
}

/// An iteration is one step of one particle.
void ParticleStep(benchmark::State& state) {
    constexpr int Count = 10'000;
    Test::EngineRig engine;
    engine.Start();
    auto& emitter = SceneObject::Create("Snow").AddComponent<ParticleEmitter>();
    emitter.maxParticles = Count;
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
