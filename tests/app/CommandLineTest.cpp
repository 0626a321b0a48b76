/*
 * Runs the built client as a process of its own and judges it by its exit code and what it
 * printed. The first test passes options straight to the program, while the others go through
 * RunScript, which packs a rig's content and runs a Lua script on it. Files authored on a rig have
 * to be in place before that call.
 */
#include "engine/base/io/Files.h"
#include "support/common/ClientRig.h"
#include "support/common/Process.h"

#include <gmock/gmock.h>

namespace Test {
namespace {

using testing::HasSubstr;

TEST(CommandLine, TheExitCodeAndTheOutputSayHowARunEnded) {
    const TempFolder folder;
    Engine::Files::Write(folder / "passes.lua", R"(
        local before = Host.Engine.Time.realTime
        coroutine.yield()
        print(("waited %.3f"):format(Host.Engine.Time.realTime - before)))");
    Engine::Files::Write(folder / "enters.lua",
                         "repeat coroutine.yield() until Host.VEXA.Scene.SceneBase.CurrentScene");
    // The error stands on the file's second line, after a yield, which is why the expected message
    // says fails.lua:2 and why it comes from a resumed coroutine.
    Engine::Files::Write(folder / "fails.lua", "coroutine.yield()\nerror('no luck')");

    const struct {
        std::vector<std::string> options;
        bool succeeds;
        const char* output;
    } cases[] = {
        {{"--frames", "3"}, true, ""},
        {{"--script", folder / "enters.lua"}, true, "Entering scene: "},
        {{"--script", folder / "passes.lua"}, true, "waited 0.025"},
        {{"--script", folder / "fails.lua"}, false, "fails.lua:2: no luck\nstack traceback:"},
        {{"--content", folder / "nowhere"}, false, "nowhere' does not exist"},
        {{"--size", "640"}, false, "--size: expected a size"},
        {{"--frames", "many"}, false, "--frames"},
    };
    for (const auto& [options, succeeds, output] : cases) {
        // A fixed step of 25 milliseconds makes one yield in passes.lua last exactly the 0.025
        // seconds that its case expects. The data folder is shared by all the cases.
        std::vector<std::string> command{BuildPath("bin/vexa"), "--data", folder / "data", "--fixed-step", "25"};
        command.emplace_back("--headless");
        command.insert(command.end(), options.begin(), options.end());
        Process client(command);
        const int exitCode = client.Wait();
        // A failure has to be a deliberate exit. By convention, codes from 128 up stand for a
        // process that a signal ended.
        EXPECT_TRUE(succeeds ? exitCode == 0 : exitCode > 0 && exitCode < 128) << exitCode << ' ' << client.Output();
        EXPECT_THAT(client.Output(), HasSubstr(output));
    }
}

/// The exit code and the output of the client on the rig's content.
std::pair<int, std::string> RunScript(const ClientRig& rig, std::string_view script) {
    rig.Pack();
    Engine::Files::Write(rig.folder / "script.lua", script);
    Process client({BuildPath("bin/vexa"), "--headless", "--size", "64x48", "--fixed-step", "20", "--content",
                    rig.options.contentFolder, "--data", rig.options.dataFolder, "--script",
                    rig.folder / "script.lua"});
    const int exitCode = client.Wait();
    return {exitCode, client.Output()};
}

// The script runs twice. The first run tags the root object, sets the global stale and asks for
// the reset, then yields until its coroutine is dropped. The second finds the tag, which outlived
// the reset, and prints stale as nil, because the global went with the old Lua state.
TEST(CommandLine, TheScriptBeginsAnewAfterATotalReset) {
    const auto [exitCode, output] = RunScript(ClientRig(), R"(
        local root = Host.GameGlobal.Instance
        if root.sceneObject.tag == "reset" then return print("second run", stale) end
        root.sceneObject.tag, stale = "reset", true
        root:ResetGame()
        while assert(Host.VEXA.SceneObjectPool.Instance, "resumed without managers") do coroutine.yield() end)");
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_THAT(output, HasSubstr("LuaEnv dispose succeed."));
    EXPECT_THAT(output, HasSubstr("second run\tnil"));
}

TEST(CommandLine, AFailedStartUpExitsWithItsReason) {
    const struct {
        const char *file, *content, *reason;
    } cases[] = {
        {"Assets/Lua/vexa_init.lua", "return function() error('no luck') end", "vexa_init:1: no luck"},
        {"Assets/Lua/vexa_init.lua", "return 5", "'vexa_init' must return a function"},
        {"Resources/Managers/LuaManager.json", R"({"components": [{"$type": "VEXA.Lua.LuaManager"}]})",
         "Failed to load lua script: vexa_init"},
        {"Resources/GameGlobal.json", "{}", "no template with a GameGlobal"},
        {"../data", "a file in place of the data folder", "/data"},
    };
    for (const auto& [file, content, reason] : cases) {
        // A new rig for each case, so that one broken file is the only thing wrong with the
        // content.
        const ClientRig rig;
        rig.Author(file, content);
        const auto [exitCode, output] = RunScript(rig, "");
        EXPECT_EQ(exitCode, 1) << output;
        EXPECT_THAT(output, HasSubstr(reason));
    }
}

} // namespace
} // namespace Test
