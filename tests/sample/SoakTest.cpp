#include "core/managers/GameGlobal.h"
#include "engine/base/ObjectTable.h"
#include "support/SampleTest.h"
#include "support/common/Drawing.h"
#include "support/common/Process.h"

#include <malloc.h>

#include <thread>

// Present only under a sanitizer, whose allocator takes the place of the C library's.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace Test {
namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// Of the whole process: with the scripts, the mixer, and the software driver's textures and buffers.
std::ptrdiff_t HeapBytes() {
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<std::ptrdiff_t>(__sanitizer_get_current_allocated_bytes());
    const auto heap = mallinfo2();
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
}

/// The sample as it ships, drawn and mixed, with its server.
class Soak : public SampleTest {
protected:
    static constexpr int Rounds = 50;

    /// Caches and pools fill in the first rounds.
    static constexpr int WarmUp = 20;
    static constexpr int Window = 10;
    /// Far less than any one thing that a round could leak: a script environment, a window, a scene.
    static constexpr std::ptrdiff_t ToleratedBytesPerRound = 2048;

    Soak() {
        baseTrees.pop_back(); // the one that keeps the client quiet
        Author("Assets/Data/ConfigProto/GameConstConfig.message.json",
               fmt::format(R"({{"localedConfigUrl": ["{}"]}})", ServerUrl() + "config"));
        EnableDrawing(*this, 32, 18);
        options.soundOutput = SoundOutput::Memory;
    }

    /// Memory is compared by its lowest reading among several rounds, as other threads hold some for a while.
    void ExpectFlat(const std::function<void()>& round) {
        std::vector<std::size_t> objects(Rounds);
        std::vector<std::ptrdiff_t> bytes(Rounds);
        for (std::size_t i = 0; i < Rounds && !HasFailure(); ++i) {
            round();
            for (const LogChannel channel : {LogChannel::Information, LogChannel::Warning}) log.Take(channel, "");
            RunLua("collectgarbage()");
            objects[i] = ObjectTable::LiveCount();
            bytes[i] = HeapBytes();
        }
        EXPECT_THAT(std::vector(objects.begin() + WarmUp, objects.end()), testing::Each(objects[WarmUp]));
        const std::ptrdiff_t early = std::ranges::min(std::span(bytes).subspan(WarmUp, Window));
        const std::ptrdiff_t late = std::ranges::min(std::span(bytes).last(Window));
        EXPECT_LT(late - early, (Rounds - WarmUp - Window) * ToleratedBytesPerRound) << testing::PrintToString(bytes);
    }

    /// Leaves it going, with a slime struck and its number and effect still in the air.
    void BeginFight() {
        Click("Lobby", "Content/Fight"); // which may wait for the server's answer to a login
        Part<Transform>("Fight", "Attack", FrameBudget());
        PlayLua(R"(
            local Input, Key = Host.Engine.Input, Host.Engine.Key
            local battle = require("Logic/Level/LevelControllerManager").battle
            battle.slimes[1].x, battle.slimes[1].health = 1, 1
            Input.FeedKey(Key.Space, true)
            while battle.blows == 0 do coroutine.yield() end
            Input.FeedKey(Key.Space, false))",
                FrameBudget());
    }

    void RestAt(std::string_view window, std::string_view path) {
        Part<Transform>(window, path);
        Frames(20, 250ms);
    }

private:
    std::string ServerUrl() const {
        std::string greeting;
        while (!(greeting = m_server.Output()).ends_with('\n')) std::this_thread::sleep_for(10ms);
        const std::size_t begin = greeting.find("http://");
        return greeting.substr(begin, greeting.find('\n', begin) - begin);
    }

    /// In a process of its own, as it remembers every guest.
    Process m_server{{BuildPath("bin/vexa-sample-server"), "--port", "0"}};
};

TEST_F(Soak, FiftyTotalResetsLeaveNothingBehind) {
    Boot();
    int count = 0;
    ExpectFlat([&] {
        Click("Login", "Play");
        if (++count % 2 == 0) {
            BeginFight();
        } else {
            Click("Lobby", "Content/Shop");
            Click("Shop", "Panel/PouchOffer/Pouch");
        }
        GameGlobal::Instance()->ResetGame();
        RestAt("Login", "Play");
        EXPECT_EQ(log.Take("LuaEnv dispose succeed."), 1);
        EXPECT_EQ(log.Take("LuaEnv dispose failed"), 0);
    });
}

TEST_F(Soak, FiftyTripsBetweenLobbyAndFightLeaveNothingBehind) {
    Boot();
    Click("Login", "Play");
    ExpectFlat([&] {
        BeginFight();
        RunLua("require('Logic/Level/LevelControllerManager').battle.hero.health = 0");
        Click("Balance", "Panel/Continue", FrameBudget());
        RestAt("Lobby", "Content");
    });
}

} // namespace
} // namespace Test
