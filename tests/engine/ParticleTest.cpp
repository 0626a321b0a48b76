/*
 * Checks the particle emitter, first by itself and then together with its renderer. The first
 * group steps an emitter with Advance() or through engine frames and reads back its particle list.
 * The second draws a frame and measures the rectangle that a colour covers, with the emitter
 * paused so that the expected pixels follow from plain arithmetic. The last test sends extreme
 * numbers in through Lua and checks that frames still end.
 */
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/script/LuaEnvironment.h"
#include "support/GraphicsTest.h"
#include "support/common/Allocations.h"

namespace Test {
namespace {

using namespace Engine;

ParticleEmitter& AddEmitter(Transform* parent = nullptr) {
    return SceneObject::Create("Sparks", parent).AddComponent<ParticleEmitter>();
}

class Particles : public EngineTest {};

TEST_F(Particles, RateAndBurstsRepeatWithEachCycleUpToTheLimit) {
    ParticleEmitter& emitter = AddEmitter();
    emitter.rate = 4;
    emitter.bursts = {{0, 10}, {0.5f, 20}};
    // Particles live far longer than the 9.5 s simulated here, so the count is simply what has
    // been emitted.
    emitter.lifetime = {100, 100};
    const auto countAfter = [&](int eighths) {
        for (int i = 0; i < eighths; ++i) emitter.Advance(0.125f);
        return emitter.Particles().size();
    };
    // After 0.5 s there are 10 from the first burst and 4 * 0.5 = 2 from the rate; the burst at
    // 0.5 s is not due before the next step.
    EXPECT_EQ(countAfter(4), 12u);
    // One whole cycle gives 10 + 20 + 4 = 34, and without looping nothing follows it.
    EXPECT_EQ(countAfter(20), 34u);
    EXPECT_FALSE(emitter.IsEmitting());

    emitter.loop = true;
    emitter.Play();
    // The 34 still alive, another whole cycle, and half a cycle with its 12. The next five seconds
    // would go past 100, where the limit holds.
    EXPECT_EQ(countAfter(12), 34u + 34 + 12);
    EXPECT_EQ(countAfter(40), 100u);
}

TEST_F(Particles, PauseAndStopReachTheEmittersBelow) {
    ParticleEmitter& parent = AddEmitter();
    ParticleEmitter& child = AddEmitter(&parent.GetTransform());
    child.rate = 100;
    child.lifetime = {0.2f, 0.2f};
    Frames(5);
    parent.Pause();
    const std::size_t count = child.Particles().size();
    ASSERT_GT(count, 0u);
    // Five lifetimes pass, so the count can only hold if a pause stops ageing as well as emission.
    Seconds(1);
    EXPECT_EQ(child.Particles().size(), count);

    // Stop() also ends the pause: the particles present live out their 0.2 s, whereas Stop(true)
    // below removes them at once.
    parent.Stop();
    Frames(1);
    EXPECT_EQ(child.Particles().size(), count);
    Seconds(0.3);
    EXPECT_TRUE(child.Particles().empty());

    parent.Play();
    Frames(5);
    EXPECT_FALSE(child.Particles().empty());
    parent.Stop(true);
    EXPECT_TRUE(child.Particles().empty());
}

TEST_F(Particles, FlyAndFallAlikeInEverySpaceUntilItMoves) {
    using enum ParticleEmitter::Space;
    for (const auto& [space, shift] : {std::pair{Local, 10.0f}, {World, 0.0f}, {Custom, 100.0f}}) {
        ParticleEmitter& emitter = AddEmitter();
        emitter.GetTransform().SetLocalPosition({5, 0, 0});
        emitter.GetTransform().SetLocalScale({-2, 2, 1});
        emitter.space = space;
        emitter.customSpace = SceneObject::Create("Cart").GetTransform();
        emitter.customSpace->SetLocalEulerAngles({0, 0, 90});
        emitter.shape = {.radius = 1, .direction = 0, .spread = 0};
        emitter.speed = {2, 2};
        emitter.gravity = {0, -4, 0};
        emitter.Emit(1);
        emitter.Advance(0.5f);

        emitter.GetTransform().SetLocalPosition({15, 0, 0});
        emitter.customSpace->SetLocalPosition({100, 0, 0});
        const Vector3 world = ApplyToPoint(emitter.SimulationToWorld(), emitter.Particles()[0].position);
        // The mirrored scale puts the start at 5 - 2 * 1 = 3 and turns the speed into 2 * -2 = -4,
        // so after 0.5 s x is 1. The emitter then moves by 10 and the cart by 100, and the
        // particle goes along only with the one whose space it lives in.
        EXPECT_NEAR(world.x, 1 + shift, 1e-3);
        EXPECT_NEAR(world.y, -1, 1e-3);
    }
}

class ParticleDrawing : public GraphicsTest {};

TEST_F(ParticleDrawing, ShowsSizeFadeAndStretchWithoutAllocating) {
    AddCamera();
    ParticleEmitter& emitter = AddEmitter();
    auto& renderer = emitter.GetSceneObject().AddComponent<ParticleRenderer>();
    // Out of view itself: it is the particles that count.
    emitter.GetTransform().SetLocalPosition({-100, 20, 0});
    emitter.shape = {.radius = 120, .direction = 0, .spread = 0};
    emitter.size = {8, 8};
    emitter.color = Colors::Red;
    emitter.Emit(1);
    emitter.Pause();
    // The particle starts 120 to the right of the emitter, at (20, 20), so a size of 8 covers 16
    // to 24 on both axes.
    EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), (Rect{16, 16, 8, 8}));

    emitter.Particles()[0].velocity = {0, 100, 0};
    renderer.stretch = 0.1f;
    // Stretching adds 100 * 0.1 = 10 along the velocity: 18 high, from 20 - 9 = 11.
    EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), (Rect{16, 11, 8, 18}));

    renderer.stretch = 0;
    renderer.sizeOverLife = renderer.alphaOverLife = Curve::Linear(0, 1, 1, 0);
    emitter.Particles()[0].remainingLifetime = 0.5f;
    // At half its life both curves give 0.5, hence a side of 4 around (20, 20) and half the red.
    EXPECT_EQ(AreaOf(DrawFrame(), Color(0.5f, 0, 0)), (Rect{18, 18, 4, 4}));
    EXPECT_EQ(AllocationsOf([this] { Frames(3); }), 0u);
}

// Cameras pass over an emitter with nothing alive; it must be seen again as soon as it has some.
TEST_F(ParticleDrawing, AnEmitterThatEmptiesIsDrawnAgainOnceItEmits) {
    AddCamera();
    SceneObject& object = SceneObject::Create("Sparks");
    object.AddComponent<ParticleRenderer>();
    // A renderer without an emitter beside it has to draw nothing rather than fail.
    EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), Rect());

    ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
    emitter.GetTransform().SetLocalPosition({-100, 20, 0});
    emitter.shape = {.radius = 120, .direction = 0, .spread = 0};
    emitter.size = {8, 8};
    emitter.color = Colors::Red;
    emitter.Pause();
    EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), Rect());

    // The second round starts from an emitter that has been drawn and then emptied, not from a new
    // one.
    for (int round = 0; round < 2; ++round) {
        emitter.Emit(1);
        EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), (Rect{16, 16, 8, 8})) << round;
        emitter.Stop(true);
        EXPECT_EQ(AreaOf(DrawFrame(), Colors::Red), Rect()) << round;
    }
}

TEST_F(ParticleDrawing, NoNumberFromAScriptHangsOrCrashes) {
    AddCamera();
    LuaEnvironment lua;
    for (const char* number : {"0", "-1", "1e30", "1e-30", "math.huge", "0/0"})
        for (const char* field : {"duration", "rate", "lifetime", "speed", "size", "drag", "simulationSpeed"}) {
            // Doubled braces come out of the format as single ones. The tested field is assigned
            // last, so it overrides the fixed rate or speed, and looping stays on so that a tiny
            // duration would fit countless cycles into one frame.
            const ValueList made = lua.DoString(fmt::format(R"(
                local object = Host.Engine.SceneObject()
                local emitter = object:AddComponent(Host.Engine.ParticleEmitter)
                object:AddComponent(Host.Engine.ParticleRenderer).stretch = 1
                emitter.loop, emitter.rate, emitter.speed = true, 100, {{1, 2}}
                emitter.{} = {}
                emitter:Emit(0x7fffffff)
                return object)",
                                                            field, number));
            Frames(3);
            auto& object = *made[0].To<SceneObject*>();
            // Even a request for 0x7fffffff particles stays within the limit.
            EXPECT_LE(object.GetComponent<ParticleEmitter>()->Particles().size(), 100u);
            object.DestroyNow();
        }
}

} // namespace
} // namespace Test
