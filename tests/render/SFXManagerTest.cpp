/*
 * Plays sounds into memory and checks which tones are heard, how loud and when. The fixture writes
 * a bank whose events are pure tones, so the frequencies in a recording tell which events sounded.
 * Tests add their own assets or scenes, boot, drive the manager from Lua or C++, and then listen.
 * Listening takes game time itself, which the waits between the steps have to allow for.
 */
#include "render/sound/SFXManager.h"

#include "core/time/Timer.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "engine/device/android/DesktopAndroid.h"
#include "engine/scene/Scene.h"
#include "support/ClientTest.h"
#include "support/common/Allocations.h"
#include "support/common/Sounds.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using VEXA::SFX::SFXManager;

// Allowed error for levels measured from a recording.
constexpr float Close = 0.03f;

/// The sample's manager, which preloads "Main", over a bank of pure tones.
class SoundManager : public ClientTest {
protected:
    // Leaves Boot to the tests, because banks and scenes have to be written before it; one test
    // also replaces Extra first. Tones are shared in places: 700 is Ding or Fire, and 900 is Dong
    // or Calm with its switch at Cave.
    void SetUp() override {
        options.soundOutput = SoundOutput::Memory;
        AddTemplate("Managers/SFXManager", Files::Read(SourcePath("sample/game/Assets/Managers/SFXManager.json")));
        for (const int hertz : {300, 500, 700, 900})
            Author(fmt::format("Assets/Audio/{}.wav", hertz), Tone(static_cast<float>(hertz), 0.2f));
        Author("Assets/Audio/Main.bank.json", R"([
            {"name": "Calm", "sound": "300.wav", "loop": true, "volumeParameter": "Music",
             "switch": "Place", "choices": {"Cave": "900.wav"}},
            {"name": "Wild", "sound": "500.wav", "loop": true, "volumeParameter": "Music"},
            {"name": "Ding", "sound": "700.wav", "volumeParameter": "SFX"},
            {"name": "Dong", "sound": "900.wav", "volumeParameter": "SFX"},
            {"name": "Fire", "sound": "700.wav", "loop": true, "range": 10}
        ])");
        Author("Assets/Audio/Extra.bank.json", R"([{"name": "Hum", "sound": "500.wav", "loop": true}])");
    }

    // The code goes in as an argument and not as part of the format, so its Lua braces need no
    // doubling. Locals end with the call; what a later call needs must be a global.
    static void Do(std::string_view code) {
        RunLua(fmt::format("local sfx = Host.VEXA.SFX.SFXManager.Instance "
                           "local store = require('Framework/Store').shared {}",
                           code));
    }

    // The report travels as a string inside the message, so even broken JSON arrives in a
    // well-formed envelope and reaches the code that reads the volume.
    static void ReportVolume(std::string_view json) {
        Android::Side().SendMessage(
            "(Singleton)_NativeInterface", "OnSinglePayload",
            Documents::ToJson(Value::Map({{"__broadcastName", "Native/OnVolumeChange"}, {"jsonString", json}})));
    }

    // Needs a booted client, as the instance is dereferenced unchecked.
    static SFXManager& Manager() { return *SFXManager::Instance(); }
    Recording Listen() { return Recording(*this); }

    /// What is heard now, and lets it die away.
    std::vector<int> Hear() {
        // Recorded before the wait, so a short sound is caught now and is not heard again by the
        // next call.
        const Recording recording = Listen();
        Seconds(0.2);
        return recording.Tones();
    }
};

TEST_F(SoundManager, ABankGoesTwoGameSecondsAfterItsLastReference) {
    Boot();
    // Two loads and one unload leave one reference, so the bank stays. The next unload takes the
    // last one: the bank counts as not loaded at once, though its real removal is still to come.
    Do("assert(sfx:LoadBank('Extra') and sfx:LoadBank('Extra')) sfx:PlaySound('Hum') sfx:UnloadBank('Extra', false)");
    EXPECT_TRUE(Manager().IsBankLoaded("Extra"));
    Manager().UnloadBank("Extra");
    EXPECT_FALSE(Manager().IsBankLoaded("Extra"));
    Seconds(1.9);

    // Loading at 1.9 s, just before the removal, keeps the bank: five loads in all have logged a
    // single "Load Bank Extra". The earlier removal must be cancelled too, or it would strike 0.1
    // s from now.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Manager().LoadBank("Extra"));
    EXPECT_EQ(log.Take("Load Bank Extra"), 1);
    // With true, one call drops all three references. The 3 s at time scale 0 do not count towards
    // the delay, so Hum is still heard after 1.8 s more and gone after another 0.2 s.
    Manager().UnloadBank("Extra", true);
    VEXA::Utility::Timer::SetTimeScalePercent(0);
    Seconds(3);
    VEXA::Utility::Timer::ResetTimeScale();
    Seconds(1.8);
    EXPECT_THAT(Listen().Tones(), ElementsAre(500));
    Seconds(0.2);
    EXPECT_TRUE(Listen().IsSilent());
    EXPECT_EQ(log.Take(LogChannel::Warning, "Unload bnk:Extra  Success"), 1);
}

TEST_F(SoundManager, UnloadingForRealUnlistsTheBankAndIsHarmlessWhenRepeated) {
    Boot();
    Do(R"(sfx:LoadBank('Extra')
          local bank = sfx.m_bnkMap.Extra
          sfx:UnloadBankReal(bank)
          assert(not sfx:IsBankLoaded('Extra'))
          sfx:LoadBank('Extra')
          sfx:UnloadBankReal(bank)
          assert(sfx:IsBankLoaded('Extra') and sfx:PlaySound('Hum') ~= 0))");
    EXPECT_EQ(log.Take("Unload bnk:Extra"), 1);
}

TEST_F(SoundManager, ResetAllReloadsWithTheSameReferencesButSparesInit) {
    Author("Assets/Audio/Init.bank.json", "[]");
    Boot();
    for (const char* name : {"Init", "Main", "Extra"}) Manager().LoadBank(name);
    Manager().UnloadBank("Extra");
    Manager().ResetAll();
    // Main has 2 references, one from the preload and one from the loop, and gets both back. Extra
    // had none left and was just waiting for its removal, so it is not reloaded. The two unloads
    // logged are those of Main and Extra.
    Do("local banks = sfx.m_bnkMap assert(banks.Init.times == 1 and banks.Main.times == 2 and not banks.Extra)");
    EXPECT_EQ(log.Take("Unload bnk:Init"), 0);
    EXPECT_EQ(log.Take("Unload bnk:"), 2);
}

TEST_F(SoundManager, AMissingOrDamagedBankIsRefused) {
    Author("Assets/Audio/Broken.bytes", "VXSB and then nonsense");
    Boot();
    Do("assert(not sfx:LoadBank('Broken') and not sfx:IsBankLoaded('Broken') and not sfx:LoadBank('Absent'))");
    EXPECT_EQ(log.Take(LogChannel::Information, "Load Bank Broken Error:"), 1);
    log.Take("Absent");
}

TEST_F(SoundManager, MusicPlaysOnForTheFadeTimeAndIsThenReplaced) {
    Boot();
    Do("sfx:PlayMusic('Calm', 0.5)");
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
    // The fade time is in milliseconds: Calm sounds on at 1.8 s and Wild has taken over at 2 s.
    // The first PlayMusic starts at once, as there is nothing to fade out.
    Do("sfx:PlayMusic('Wild', 2000)");
    Seconds(1.8);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
    Seconds(0.2);
    EXPECT_THAT(Listen().Tones(), ElementsAre(500));
    EXPECT_EQ(Manager().GetCurrentMusic(), "Wild");
}

TEST_F(SoundManager, TwoPiecesOfMusicNeverPlayAtOnce) {
    Boot();
    for (const char* change :
         {"PlayMusic('Wild', 0)", "PlayMusic('Wild', -5)", "PlayMusic('Wild', 0/0)",
          "PlayMusic('Wild', Host.VEXA.Utility.Timer.deltaTime * 1000)", "PlayMusic('Wild', 60) sfx:PlayMusicImpl()"}) {
        Do("sfx:PlayMusic('Calm')");
        Frames();
        Do(fmt::format("sfx:{}", change));
        EXPECT_THAT(Listen().Tones(), ElementsAre(500)) << change;
        EXPECT_NE(Manager().GetCurrentMusicId(), 0u) << change;
        // Stops the current music by its id. A piece that had been started twice or left behind
        // would still be heard after this.
        Do("sfx:StopMusic(0)");
        EXPECT_TRUE(Listen().IsSilent()) << change;
    }
}

TEST_F(SoundManager, ASceneStartsItsMusicUnlessItIsPlaying) {
    AddScene("Login", R"({"$type": "SceneLogin", "m_bgm": "Calm"})");
    AddScene("Lobby", R"({"$type": "SceneLobby", "m_bgm": "Calm"})");
    AddScene("Fight", R"({"$type": "SceneFight", "m_bgm": "Wild"})");
    AddScene("Quiet", R"({"$type": "SceneLobby"})");
    Boot();
    // Lobby names the music that Login started, and Quiet names none; both let it play on without
    // a restart, hence one "Play Music Calm" for the three scenes.
    for (const char* scene : {"Login", "Lobby", "Quiet"}) {
        ChangeScene(scene);
        EXPECT_THAT(Listen().Tones(), ElementsAre(300)) << scene;
    }
    EXPECT_EQ(log.Take("Play Music Calm"), 1);

    ChangeScene("Fight");
    EXPECT_THAT(Listen().Tones(), ElementsAre(500));
    // The music is stopped behind the scene's back, so entering Fight again has to start Wild
    // although it was the last piece asked for.
    Manager().StopMusicImpl();
    ChangeScene("Fight");
    EXPECT_THAT(Listen().Tones(), ElementsAre(500));
    ChangeScene("Lobby", true);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
}

TEST_F(SoundManager, VolumesFollowThePreferencesThatArePresent) {
    Boot();
    const auto prefer = [](std::string_view settings) {
        // Here ding is a Lua global that lives on between calls. It is nil at first, hence "or 0";
        // afterwards the old sound is stopped so that the level measured is that of one Ding.
        Do(fmt::format("store.SetData('Config/GamePreferences', {}) sfx:StopSoundById(ding or 0) "
                       "ding = sfx:PlaySound('Ding')",
                       settings));
    };
    Do("sfx:PlayMusic('Calm')");
    prefer("{audioSetting = {bgmVolume = 0.25, sfxVolume = 0.75, voiceVolume = 1}}");
    const Recording first = Listen();
    EXPECT_NEAR(first.Level(300), 0.25f, Close);
    EXPECT_NEAR(first.Level(700), 0.75f, Close);

    // A setting that is not a table is ignored as a whole, and one that is not a number on its
    // own: music keeps its 0.25 while effects go to 0.5.
    prefer("{audioSetting = 7}");
    prefer("{audioSetting = {sfxVolume = 0.5, bgmVolume = 'loud'}}");
    const Recording second = Listen();
    EXPECT_NEAR(second.Level(300), 0.25f, Close);
    EXPECT_NEAR(second.Level(700), 0.5f, Close);

    // A tone volume of 0 still lets PlaySound return an id, but a voice volume of 0 makes it
    // return 0.
    Do("sfx:SetToneVolumn(0) assert(sfx:PlaySound('Ding') ~= 0) sfx:SetVoiceVolumn(0) assert(sfx:PlaySound('Ding') == "
       "0)");
}

TEST_F(SoundManager, TheDevicesVolumeMutesEffectsAndThePauseEverything) {
    Boot();
    Do("sfx:PlayMusic('Calm')");
    // After the unreadable report effects are still refused, just as after a volume of 0. Music is
    // not touched by either.
    for (const char* report : {R"({"result":"0"})", "{broken"}) {
        ReportVolume(report);
        Frames();
        Do("assert(sfx:PlaySound('Ding') == 0) sfx:PlaySoundDelay('Ding', 0.5)");
        EXPECT_THAT(Listen().Tones(), ElementsAre(300));
    }
    ReportVolume(R"({"result":"3"})");
    // The 0.6 s reach past the 0.5 s delay of the Dings asked for while muted. They stay silent
    // although the volume is back, so a refused sound is not made up for later.
    EXPECT_THAT(Recording(*this, 0.6).Tones(), ElementsAre(300));
    Do("sfx:PlaySound('Ding')");
    EXPECT_THAT(Listen().Tones(), ElementsAre(300, 700));

    Application::SetPaused(true);
    EXPECT_TRUE(Listen().IsSilent());
    Application::SetPaused(false);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
}

TEST_F(SoundManager, ATotalResetForgetsWhatTheScriptsSetButNotThePause) {
    Author("Assets/Audio/Extra.bank.json",
           R"([{"name": "Wind", "sound": "300.wav", "loop": true, "state": "Sky", "choices": {"Storm": "500.wav"}}])");
    Boot();
    // Extra is loaded anew because the reset drops it. Wind sounds at 500 while Sky is Storm and
    // at 300 otherwise, so 300 shows that both the state and the mute are gone.
    const auto resetAndPlay = [&] {
        ChangeScene("ScenePatch", true);
        Do("sfx:LoadBank('Extra') sfx:PlaySound('Wind')");
    };
    Do("sfx:SetState('Sky', 'Storm') sfx:MuteAudio(true, false)");
    resetAndPlay();
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));

    // The pause belongs to the application and outlasts the reset: Wind is started while paused,
    // and is heard once the pause ends.
    Application::SetPaused(true);
    resetAndPlay();
    EXPECT_TRUE(Listen().IsSilent());
    Application::SetPaused(false);
    EXPECT_THAT(Listen().Tones(), ElementsAre(300));
}

TEST_F(SoundManager, CyclesAndDelaysComeInTimeAndOutliveTheirEmitter) {
    Boot();
    // The emitter is destroyed before either sound is due, and stopping its sounds must not cancel
    // what is still waiting.
    Do(R"(local bell = Host.Engine.SceneObject()
          sfx:AddCycleSound('Ding', 1, bell)
          sfx:PlaySoundDelay('Dong', 1, bell)
          bell:DestroyNow()
          sfx:StopSoundByGameObject(bell))");
    EXPECT_THAT(FailureOf([] { Do("sfx:AddCycleSound('Ding', 0.1)"); }), HasSubstr("repeating already"));
    // A cycle first sounds after a whole period, not when it is added. At 1 s it coincides with
    // the delayed Dong, which comes once; a period later Ding is alone.
    EXPECT_TRUE(Recording(*this, 0.9).IsSilent());
    Seconds(0.1);
    EXPECT_THAT(Listen().Tones(), ElementsAre(700, 900));
    Seconds(0.9);
    EXPECT_THAT(Hear(), ElementsAre(700));

    // One second holds a whole period, so it covers a ring as well as the waiting, and neither may
    // allocate.
    EXPECT_EQ(AllocationsOf([&] { Seconds(1); }), 0u);
    Do("sfx:RemoveCycleSound('Ding')");
    EXPECT_TRUE(Recording(*this, 1.5).IsSilent());
}

TEST_F(SoundManager, TheListenerFollowsTheHeroInThePlane) {
    Boot();
    Do(R"(local hero, fire = Host.Engine.SceneObject(), Host.Engine.SceneObject()
          hero.transform.position = {x = 30, y = 5, z = 50}
          fire.transform.position = {x = 30, y = 5, z = 5}
          sfx:PlaySound('Fire', fire)
          _G.hero = hero)");
    EXPECT_TRUE(Listen().IsSilent());
    Do("sfx:SetHeroEmitter(hero)");
    // Fire has a range of 10 and stands at z = 5. The hero at z = 50 would be 45 away, but the
    // listener takes x and y alone: 5 of 10 gives a level of 0.5.
    EXPECT_NEAR(Listen().Level(700), 0.5f, Close);
}

class AudioObjects : public SoundManager {
protected:
    /// A cave of two units' width that rings on entry and on exit.
    static std::string Cave(std::string_view type, float x) {
        // The box reaches one unit to each side of x. Of the two Enter actions just the first is
        // expected to run: no test hears Calm's 300 on entering.
        return fmt::format(R"({{"name": "Cave{0}", "components": [
            {{"$type": "Engine.Transform", "localPosition": {{"x": {0}}}}},
            {{"$type": "Engine.BoxVolume", "size": {{"x": 2, "y": 2, "z": 2}}}},
            {{"$type": "{1}", "canMerge": true, "objectCategory": "cave", "m_funcList": [
                {{"playEvent": "Enter", "name": "Ding"}},
                {{"playEvent": "Enter", "name": "Calm"}},
                {{"playEvent": "Exit", "name": "Dong", "emitter": "Trigger"}}]}}]}})",
                           x, type);
    }

    // Model and Body both carry a collider, one a child and the other a grandchild of HeroRoot, so
    // a test can move either into an area. They start at 0, outside caves at 10 and 11.
    void Enter(const std::string& objects) {
        constexpr auto Body = R"({"$type": "Engine.SphereVolume", "isTrigger": false, "radius": 0.1})";
        constexpr auto Layout = R"({{"children": [{0}, {{"name": "HeroRoot", "children": [
            {{"name": "Model", "components": [{1}], "children": [{{"name": "Body", "components": [{1}]}}]}}]}}]}})";
        Author("Scenes/Caves.json", fmt::format(Layout, objects, Body));
        Boot();
        ChangeScene("Caves");
    }

    std::vector<int> Walk(std::string_view path, float x) {
        Scene::Find(path)->GetTransform().SetPosition({x, 0, 0});
        return Hear();
    }
};

TEST_F(AudioObjects, OverlappingAreasOfACategorySoundAsOne) {
    // The caves cover 9 to 11 and 10 to 12. The body enters the first at 9.5, is in both at 10.5
    // and in the second alone at 11.5, all without a new sound; Dong comes when it has left both.
    Enter(Cave("AudioObject", 10) + "," + Cave("AudioObject", 11));
    constexpr auto Body = "HeroRoot/Model/Body";
    EXPECT_THAT(Walk(Body, 9.5f), ElementsAre(700));
    EXPECT_THAT(Walk(Body, 10.5f), ElementsAre());
    EXPECT_THAT(Walk(Body, 11.5f), ElementsAre());
    EXPECT_THAT(Walk(Body, 13), ElementsAre(900));

    EXPECT_THAT(Walk(Body, 11.5f), ElementsAre(700));
    // Destroyed with the body inside, the area never sees it leave, so it has to give up its hold
    // on the category itself. Otherwise later caves would stay silent.
    Scene::Find("Cave11")->DestroyNow();
    EXPECT_FALSE(Manager().IsAreaAudioAlreadyOn("cave"));
}

TEST_F(AudioObjects, AHeroAreaHearsOnlyGrandchildrenOfTheHeroRoot) {
    Enter(Cave("AudioObjectEx", 10));
    // Body moves along with Model as its child. Put at -50 first, it ends up at -40 when Model
    // goes to 10, so Model's own collider is alone in the cave.
    Walk("HeroRoot/Model/Body", -50);
    EXPECT_THAT(Walk("HeroRoot/Model", 10), ElementsAre());
    EXPECT_THAT(Walk("HeroRoot/Model/Body", 10), ElementsAre(700));
}

TEST_F(AudioObjects, ActionsRunAtTheStartAndByKey) {
    Enter(R"({"name": "Box", "components": [{"$type": "AudioObject", "m_funcList": [
        {"playEvent": "Start", "name": "Calm"},
        {"playEvent": "Soft", "type": "SonvikRtpc", "emitter": "UIRadio", "name": "Music", "value": 0.25},
        {"playEvent": "Radio", "type": "SonvikSwitch", "emitter": "Trigger", "groupName": "Place", "name": "Cave"},
        {"playEvent": "Own", "type": "SonvikSwitch", "groupName": "Place", "name": "Cave"}]}]})");
    // The keys build on each other, as Calm plays on from the start. An unknown key changes
    // nothing, and Soft sets the Music parameter that Calm follows. Radio sets the switch on
    // another emitter, so Calm stays at 300; Own sets it on the box itself and turns Calm to 900.
    const auto ask = [&](std::string_view key) {
        Do(fmt::format("Host.Engine.Scene.Find('Box'):GetComponent(Host.AudioObject):PlaySound('{}')", key));
        Seconds(0.6);
        return Listen();
    };
    EXPECT_NEAR(ask("Unknown").Level(300), 1, Close);
    EXPECT_NEAR(ask("Soft").Level(300), 0.25f, Close);
    EXPECT_THAT(ask("Radio").Tones(), ElementsAre(300));
    EXPECT_THAT(ask("Own").Tones(), ElementsAre(900));
}

using SampleSounds = ClientTest;

TEST_F(SampleSounds, EveryEventCanBeHeard) {
    options.soundOutput = SoundOutput::Memory;
    std::filesystem::create_directories(folder / "source/Assets");
    // Uses the sample's real sounds and therefore not the SoundManager fixture, whose SetUp writes
    // its own Main bank. The copy has to be in place before Boot.
    std::filesystem::copy(SourcePath("sample/game/Assets/Audio"), folder / "source/Assets/Audio",
                          std::filesystem::copy_options::recursive);
    Boot();
    ASSERT_TRUE(SFXManager::Instance()->LoadBank("Main"));
    for (const char* event : {"Music", "Click", "Swing", "Hit", "Coin"}) {
        SFXManager::Instance()->PlaySound(event);
        EXPECT_FALSE(Recording(*this).IsSilent()) << event;
        // Silences the event before the next one, whose check could otherwise pass on what is left
        // of this sound.
        SFXManager::Instance()->StopAll();
    }
}

} // namespace
} // namespace Test
