/*
 * Measures two costs of the sound system on a bank built in memory: posting an event, and mixing
 * 32 looping voices. Posting is timed with a tone of length 60 and with one of length 1, and the
 * target on their ratio demands that the cost hardly grows with length. Mixing is judged by
 * processor time against played time, not by the time of an iteration.
 */
#include "engine/audio/SoundBankFile.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/io/Documents.h"
#include "engine/scene/SceneObject.h"
#include "support/Targets.h"
#include "support/common/Allocations.h"
#include "support/common/EngineRig.h"
#include "support/common/Sounds.h"

#include <ctime>

namespace Bench {
namespace {

using namespace Engine;

/// The bank never was a file, and its bytes are gone once it is loaded: a post has nothing to read or decode.
SceneObject& StartWithBank(Test::EngineRig& engine) {
    engine.options.soundOutput = SoundOutput::Memory;
    engine.Start();
    const Value events = Documents::FromJson(R"([
        {"name": "Short", "sound": "short", "volumeParameter": "SFX"},
        {"name": "Long", "sound": "long", "volumeParameter": "SFX"},
        {"name": "Loop", "sound": "short", "volumeParameter": "SFX", "loop": true, "range": 10}])");
    SoundSystem::Get().LoadBank(SoundBankFile::Encode(
        events, [](const std::string& name) { return Test::Tone(440, name == "long" ? 60 : 1); }));
    return SceneObject::Create("Emitter");
}

void PostSound(benchmark::State& state, std::string_view event) {
    Test::EngineRig engine;
    const SceneObject& emitter = StartWithBank(engine);
    // Each post is followed by StopAll, so voices do not pile up from one iteration to the next.
    const auto post = [&] {
        SoundSystem::Get().Post(event, emitter);
        SoundSystem::Get().StopAll();
    };
    for (int count = 0; auto _ : state) {
        post();
        if (++count % 1000 == 0) engine.Frames(1, std::chrono::milliseconds(1));
    }
    // Counted on one more post after the loop, so the counting does not weigh on the timed
    // iterations.
    state.counters["allocations"] = static_cast<double>(Test::AllocationsOf(post));
}

void MixVoices(benchmark::State& state) {
    Test::EngineRig engine;
    const SceneObject& emitter = StartWithBank(engine);
    // Only the looping event suits this, as its voices do not run out however many frames are
    // measured.
    for (int i = 0; i < 32; ++i) SoundSystem::Get().Post("Loop", emitter);

    const std::clock_t begin = std::clock();
    for (auto _ : state) engine.Frames();
    // std::clock counts the processor time of the whole process, so work on other threads is
    // included. With 0.01 s spent on 1 s of played sound the counter is 100 * 0.01 / 1 = 1 per
    // cent.
    const double spent = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    const std::chrono::duration<double> played = engine.FrameLength * state.iterations();
    state.counters["percent"] = 100 * spent / played.count();
}

BENCHMARK_CAPTURE(PostSound, Short, "Short");
BENCHMARK_CAPTURE(PostSound, Long, "Long");
BENCHMARK(MixVoices);

const Target s_post{"Posting a sound of a minute / of a second", "PostSound/Long", "PostSound/Short", 1.25};
const Target s_postGarbage{"Posting a sound: allocations", "PostSound/Long:allocations", 0};
const Target s_mix{"Mixing 32 voices: per cent of a core", "MixVoices:percent", 2};

} // namespace
} // namespace Bench
