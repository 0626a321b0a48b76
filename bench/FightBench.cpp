/*
 * Runs the sample game's fight scene under a Lua script that keeps a steady load of walking
 * actors, hit effects, damage numbers and camera shakes, and reports the cost of a frame. Measure
 * boots a client, warms it up, times a fixed number of frames, then counts allocations over as
 * many again. Frame time is processor time of the calling thread, gathered in a counter of its
 * own. The same fight with ten times the actors shows how the cost grows.
 */
#include "engine/graphics/drawing/Graphics.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/ClientRig.h"
#include "support/common/Drawing.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <ctime>

namespace Bench {
namespace {

/// The sample's stage and actors, in a brawl that goes on for ever. For each 20 actors, blows fall so that 50 effects
/// and 100 numbers are alive at a time.
constexpr std::string_view Brawl = R"(
    local Actor = require "Fight/Actor"
    local Vector2, Vector3, Layer = Host.Engine.Vector2, Host.Engine.Vector3, Host.Layers.SortingLayer.MidActor
    local EffectFrames, NumberFrames = 35, 45

    local scene = Host.ActorUIPool.Instance.sceneObject
    Host.VEXA.Utility.Extensions.AddChild(scene, "Stage/Ruins")
    Host.VEXA.UI.UIManager.Instance:AcquireWindow("FloatingUI")

    local actors = {}
    for index = 1, count do
        local isHero = index % 5 == 1
        actors[index] = Actor.New({kind = isHero and "Hero" or "Slime", weapon = isHero and "Sword" or nil,
                                   palette = (index - 1) % 5, height = 1.2, health = 100, x = 12 * index / count - 6}, index)
    end
    local camera = Host.CameraBase.Instance
    camera:SetTarget(actors[count // 2].visual:GetTransform())

    local frame = 0
    local function blows(alive, frames, land)
        for blow = frame * alive // frames, (frame + 1) * alive // frames - 1 do land(actors[blow % count + 1], blow) end
    end
    scene:GetComponent(Host.LevelController).levelUpdate = function(milliseconds)
        local delta = milliseconds / 1000
        frame = frame + 1
        for _, actor in ipairs(actors) do
            actor:Walk(frame // 50 % 2 * 2 - 1, delta)
            actor:Update(delta, -100, 100)
        end
        blows(count * 5 // 2, EffectFrames, function(actor)
            actor.visual:CreateHitEffect("Hit", false, true, 0, 0, 0, 1, 1, Vector3.zero, nil, 1, false, Layer, actor.order)
        end)
        blows(count * 5, NumberFrames, function(actor, blow)
            actor.overhead:ShowDamageNumber(Vector3(actor.x, 1, 0), 1, 100 + blow % 100, blow % 4 == 0, "")
            actor.overhead:SetHpVisible(true, 120, 1 - blow % 97 / 100)
        end)
        if frame % 20 == 0 then camera.shaker:Shake(24, Vector2(0.2, 0.1), Vector2(1, 0), 0, 0, 5, 1) end
        camera:SetFightCamera(0, nil, 1, true, 1)
        camera:LateUpdateCamera(delta)
    end)";

// Covers many rounds of the script's cycles, whose longest is the 100 frames of walking one way
// and back, so that the load is steady when timing starts.
constexpr int WarmUpFrames = 500;
// Both the number of iterations given to BENCHMARK and the divisor in Measure. The mean is right
// only while the two agree.
constexpr int CountedFrames = 100;

// Processor time rather than wall time: waiting and the work of other threads do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Of the whole process, with the software driver and the packing of the content.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 524,288 becomes 512. It is a high-water mark: a second
    // fight in the same process cannot report less than the first.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The time is the main thread's. The driver takes every call and runs the vertex shaders, but rasterises nothing.
void Measure(benchmark::State& state, int actors) {
    Test::ClientRig client;
    // Goes in just before the last tree, which keeps its place at the end. The list must not be
    // empty.
    client.baseTrees.insert(client.baseTrees.end() - 1, Test::SourcePath("sample/game"));
    client.AddScript("Scene/Fight", "");
    Test::EnableDrawing(client, 320, 180);
    client.Boot();
    client.ChangeScene("SceneFight");
    // The script takes its actor count from the line put before it. Its blows function spreads
    // events evenly by integer division: for 20 actors, 50 effects fall over 35 frames, so frame 1
    // lands blow 1 and frame 2 lands blows 2 and 3. Health shown is 1 - blow % 97 / 100, which
    // stays between 0.04 and 1.
    client.RunLua(fmt::format("local count = {}\n{}", actors, Brawl));
    glEnable(GL_RASTERIZER_DISCARD);
    client.Frames(WarmUpFrames);

    double seconds = 0;
    for (auto _ : state) {
        // Completes the previous frame's drawing before the clock is read, so that the wait for it
        // is not charged to this frame.
        glFinish();
        const double start = ThreadSeconds();
        client.Frames();
        seconds += ThreadSeconds() - start;
    }
    state.counters["milliseconds"] = seconds * 1000 / CountedFrames;
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf([&] { client.Frames(CountedFrames); }));
    state.counters["drawCalls"] = Engine::Graphics::DrawCallCount();
    state.counters["peakMegabytes"] = PeakMegabytes();
}

void Fight(benchmark::State& state) {
    Measure(state, 20);
}

void TenfoldFight(benchmark::State& state) {
    Measure(state, 200);
}

BENCHMARK(Fight)->Iterations(CountedFrames);
BENCHMARK(TenfoldFight)->Iterations(CountedFrames);

const Target s_time{"Fight of 20 actors, 50 effects, 100 numbers: ms a frame", "Fight:milliseconds", 2};
const Target s_garbage{"The same fight: allocations in 100 frames", "Fight:allocations", 0};
// Ten times the actors also means ten times the effects and numbers, 500 and 1,000, so 12 leaves a
// fifth above linear growth.
const Target s_scaling{"Ten times that fight / the fight", "TenfoldFight:milliseconds", "Fight:milliseconds", 12};

} // namespace
} // namespace Bench
