/*
 * Checks the sound system by listening to its output. SetUp() authors pure tones of different
 * pitch and a bank of events that use them, so the tones found in a recording tell which sounds
 * are playing and their levels tell the volume. Tests post events on the `radio` object, change
 * parameters, switches or states, and let engine time pass between recordings. The last ones give
 * damaged or faulty banks to the loader and the packer.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/SoundBankFile.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"
#include "support/common/Sounds.h"

namespace Test {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Tolerance for a level measured in a recording.
constexpr float Close = 0.03f;

class Sound : public EngineTest {
protected:
    // The files must exist before Restart() starts the engine and loads the bank. In it, Beep and
    // Step are effects that end by themselves, while the others loop.
    void SetUp() override {
        Author("Resources/Tones/low.wav", Tone(300));
        Author("Resources/Tones/high.wav", Tone(700));
        Author("Resources/Tones/short.wav", Tone(1100, 0.3f));
        Author("Resources/Tones.bank.json", R"([
            {"name": "Beep", "sound": "Tones/short.wav"},
            {"name": "Hum", "sound": "Tones/low.wav", "loop": true, "volume": 0.8, "volumeParameter": "SFX"},
            {"name": "Theme", "sound": "Tones/low.wav", "loop": true,
             "switch": "Place", "choices": {"Cave": "Tones/high.wav"}},
            {"name": "Step", "sound": "Tones/low.wav", "state": "Weather", "choices": {"Rain": "Tones/high.wav"}},
            {"name": "Fire", "sound": "Tones/high.wav", "loop": true, "range": 10}
        ])");
        Restart(SoundOutput::Memory);
    }

    // The bank and the radio belong to one run of the engine, so both are made anew after Start().
    void Restart(SoundOutput output) {
        options.soundOutput = output;
        Start();
        bank = System().LoadBank(BankBytes());
        radio = SceneObject::Create("Radio");
    }

    static SoundSystem& System() { return SoundSystem::Get(); }
    // Refers to the bytes inside the loaded asset, so a test that alters them works on a copy.
    static const Bytes& BankBytes() { return Resources::Load<TextAsset>("Tones")->GetBytes(); }
    Recording Listen() { return Recording(*this); }

    SoundBankId bank = 0;
    Handle<SceneObject> radio;
};

TEST_F(Sound, AnEffectEndsByItselfAndALoopWhenItsBankGoes) {
    EXPECT_NE(System().Post("Beep", *radio), System().Post("Hum", *radio));
    EXPECT_THAT(Listen().Tones(), ElementsAre(300, 1100));
    Seconds(1.5);
    // The 0.3 s effect is over, and the loop goes on.
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));

    EXPECT_TRUE(System().UnloadBank(bank));
    EXPECT_FALSE(System().UnloadBank(bank));
    // An event whose bank is gone gives the id 0 and a warning that names it.
    EXPECT_EQ(System().Post("Hum", *radio), 0u);
    EXPECT_EQ(log.Take(LogChannel::Warning, "'Hum'"), 1);
    EXPECT_TRUE(Listen().IsSilent());
}

TEST_F(Sound, AnEmittersParameterHoldsOverTheGlobalOne) {
    System().Post("Hum", *radio);
    EXPECT_NEAR(Listen().Level(300), 0.8f, Close);
    System().Controls().SetParameter("SFX", 0.5f);
    EXPECT_NEAR(Listen().Level(300), 0.4f, Close);

    // The event's own volume of 0.8 is multiplied by the parameter, held between 0 and 1: 0.25
    // gives 0.2, 100 counts as 1, and -1 and NaN count as 0. The global 0.5 would give 0.4 each
    // time.
    const std::pair<float, float> levels[] = {{0.25f, 0.2f}, {100, 0.8f}, {-1, 0}, {NAN, 0}};
    for (const auto& [value, level] : levels) {
        System().Controls().SetParameter("SFX", value, radio.Get());
        EXPECT_NEAR(Listen().Level(300), level, Close) << value;
    }
}

TEST_F(Sound, ALoopFadesOverWhenItsOwnEmittersSwitchChanges) {
    const PlayingId theme = System().Post("Theme", *radio);
    // The switch is set on another object, so the theme on the radio must not react.
    System().Controls().SetSwitch("Place", "Cave", SceneObject::Create("Other"));
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));

    System().Controls().SetSwitch("Place", "Cave", *radio);
    // Both tones sound while the fade lasts; half a second later only the new one is left.
    EXPECT_THAT(Listen().Tones(), ElementsAre(300, 700));
    Seconds(0.5);
    EXPECT_THAT(Listen().Tones(), ElementsAre(700));

    // A value without a choice of its own leads back to the event's default sound.
    System().Controls().SetSwitch("Place", "Elsewhere", *radio);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300, 700));
    // One id covers both halves of a fade in progress, so stopping it silences the old and the new
    // tone together.
    System().StopSound(theme, 0);
    EXPECT_TRUE(Listen().IsSilent());
}

TEST_F(Sound, AStateChoosesAnEffectWhenItIsPosted) {
    System().Controls().SetState("Weather", "Rain");
    System().Post("Step", *radio);
    // Step does not loop, so it keeps the sound chosen when it was posted.
    System().Controls().SetState("Weather", "Sun");
    EXPECT_THAT(Listen().Tones(), ElementsAre(700));
}

TEST_F(Sound, PauseResumeAndStopFade) {
    const PlayingId step = System().Post("Step", *radio);
    System().PauseSound(step, 0.16f);
    // Recording takes time as well, so this is a mean over most of the 0.16 s fade, about halfway
    // between full and silent.
    EXPECT_NEAR(Listen().Level(300), 0.55f, 0.1f);
    Seconds(2); // longer than the sound
    EXPECT_TRUE(Listen().IsSilent());

    // The sound is still there although more time than its length has passed: a paused sound keeps
    // its position.
    System().ResumeSound(step, 0.16f);
    EXPECT_NEAR(Listen().Level(300), 0.45f, 0.1f);
    Seconds(0.04);
    EXPECT_NEAR(Listen().Level(300), 1, Close);

    System().StopSound(step, 0.16f);
    // Once stopping has begun, a resume cannot revive the sound and a later stop cannot prolong
    // the fade: the level is that of the first 0.16 s.
    System().ResumeSound(step, 0);
    System().StopSound(step, 10);
    EXPECT_NEAR(Listen().Level(300), 0.55f, 0.1f);
    Seconds(0.04);
    EXPECT_TRUE(Listen().IsSilent());
}

TEST_F(Sound, ASoundWithARangeIsHeardFromWhereItIs) {
    SceneObject& ear = SceneObject::Create("Ear");
    ear.AddComponent<SoundListener>();
    System().Post("Fire", *radio);
    radio->GetTransform().SetPosition({0, 0, 5});
    // At half the range the level is half: 1 - 5 / 10. The radio was moved after posting, so the
    // sound follows its emitter.
    EXPECT_NEAR(Listen().Level(700), 0.5f, Close);

    ear.GetTransform().SetPosition({-4, 0, 5});
    const Recording fromTheRight = Listen();
    // The radio is now 4 units to the right of the ear.
    EXPECT_GT(fromTheRight.RightLevel(700), 4 * fromTheRight.LeftLevel(700));

    ear.GetTransform().SetPosition({-11, 0, 5});
    EXPECT_TRUE(Listen().IsSilent());
    ear.DestroyNow();
    // Without a listener there is no distance to measure, so the sound is heard at full level.
    EXPECT_NEAR(Listen().Level(700), 1, Close);
}

TEST_F(Sound, ADestroyedEmitterEndsItsLoopsAndLetsItsEffectsRingOut) {
    System().Post("Fire", *radio);
    System().Post("Step", *radio);
    radio->DestroyNow();
    Seconds(0.2);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
}

TEST_F(Sound, SuspendedSoundsGoOnUnheardOrStandStill) {
    for (const bool keepRendering : {true, false}) {
        System().Post("Beep", *radio);
        System().Suspend(keepRendering);
        EXPECT_TRUE(Listen().IsSilent());
        Seconds(0.5);
        System().Wake();
        // If rendering goes on, the 0.3 s effect runs out during the 0.5 s of suspension and
        // waking finds silence. If not, it continues from where it stood.
        EXPECT_EQ(Listen().IsSilent(), keepRendering);
    }
}

TEST_F(Sound, AFloodOfEffectsNeitherAllocatesNorDrivesOutALoop) {
    System().Post("Theme", *radio);
    Frames(2);
    const auto flood = [&] {
        // Three times as many effects as there are channels: the newest gets an id each time and
        // earlier effects give way, but never the loop.
        for (int i = 0; i < 3 * Mixer::ChannelCount; ++i) EXPECT_NE(System().Post("Beep", *radio), 0u);
        Seconds(0.5);
    };
    EXPECT_EQ(AllocationsOf(flood), 0u);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));

    // Together with the theme these loops fill all the channels, and an effect may not displace a
    // loop, so its post returns 0.
    for (int i = 1; i < Mixer::ChannelCount; ++i) System().Post("Hum", *radio);
    EXPECT_EQ(System().Post("Beep", *radio), 0u);
}

TEST_F(Sound, AStoppedSoundMakesRoomBeforeAPlayingOneHasTo) {
    System().Post("Step", *radio);
    // The step is older than the beeps, yet those already stopped have to give up their channels
    // first.
    for (int i = 0; i < Mixer::ChannelCount; ++i) System().StopSound(System().Post("Beep", *radio), 0);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
}

TEST_F(Sound, WithoutADeviceEventsStillHaveIds) {
    Restart(SoundOutput::None);
    const PlayingId hum = System().Post("Hum", *radio);
    EXPECT_NE(hum, 0u);
    Frames();
    System().StopSound(hum, 1);
    // Events go through their whole course without output; there is just no mix to read.
    EXPECT_TRUE(System().LastMix().empty());
}

TEST_F(Sound, ADamagedBankIsRefused) {
    const Bytes& whole = BankBytes();
    Bytes flipped = whole;
    flipped[whole.size() / 2] ^= 1;
    // Nothing at all, a cut within the first bytes, one missing byte at the end and a single
    // changed bit must each be noticed.
    for (const Bytes& bytes : {Bytes(), whole.substr(0, 6), whole.substr(0, whole.size() - 1), flipped})
        EXPECT_THROW(System().LoadBank(bytes), Error);
}

TEST_F(Sound, ABankNamesItsFirstBadSoundAndGivesBackTheOthers) {
    std::string events = "[";
    for (char name = 'a'; name <= 'p'; ++name)
        events += fmt::format(R"({}{{"name": "{}", "sound": "{}.wav"}})", name == 'a' ? "" : ",", name, name);
    // Encoding accepts the two bad files as they are; the fault only shows when LoadBank() reads
    // them.
    const Bytes bank = SoundBankFile::Encode(Documents::FromJson(events + "]"), [](const std::string& name) {
        return name == "f.wav" || name == "m.wav" ? Bytes("RIFF and nothing more") : Tone(300, 0.5f);
    });
    // Of the two bad sounds, the first by name. Refused twice over, the bank leaves nothing behind.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(FailureOf([&] { System().LoadBank(bank); }), AllOf(HasSubstr("'f.wav'"), Not(HasSubstr("m.wav"))));

    System().Post("Hum", *radio);
    // The bank loaded in SetUp() still plays as before after the refusals.
    EXPECT_NEAR(Listen().Level(300), 0.8f, Close);
}

TEST_F(Sound, ThePackerNamesTheFaultOfABank) {
    Author("Resources/Tones/noise.ogg", "OggS and nothing more");
    const std::pair<const char*, const char*> faults[] = {
        {R"([{"name": "A", "sound": "Tones/gone.wav"}])", "gone.wav"},
        {R"([{"name": "A", "sound": "Tones/noise.ogg"}])", "noise.ogg"},
        {R"([{"name": "A", "sound": "../low.wav"}])", "outside"},
        {R"([{"name": "A", "sound": "Tones/low.wav", "lop": true}])", "lop"},
        {R"([{"name": "A", "sound": "Tones/low.wav", "switch": "Place"}])", "choices"},
        {R"([{"name": "A", "sound": "Tones/low.wav"}, {"name": "A", "sound": "Tones/low.wav"}])", "two events"},
    };
    // The same file is overwritten in each round, so one fault is present at a time and the
    // message must name both the bank file and that fault.
    for (const auto& [list, fault] : faults) {
        Author("Resources/Faulty.bank.json", list);
        EXPECT_THAT(FailureOf([&] { Pack(); }), AllOf(HasSubstr("Faulty.bank.json"), HasSubstr(fault)));
    }
}

} // namespace
} // namespace Test
