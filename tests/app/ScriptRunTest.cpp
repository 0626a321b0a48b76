#include "engine/base/io/Files.h"
#include "support/common/ClientRig.h"
#include "support/common/Process.h"

#include <gmock/gmock.h>

namespace Test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST(ScriptRun, ScriptErrorsThatReachedTheLogFailTheRunAndAreCountedLast) {
    const ClientRig rig;
    rig.Pack();
    const struct {
        const char* script;
        int exitCode;
        const char* ending;
    } cases[] = {
        // A tween's callback, a routine and a listener each fail where no script can catch it.
        {R"(local Async, store = require "Framework/Async", require("Framework/Store").shared
            Host.Engine.Tween.Float(function() return 0 end, print, 1, 0.01):OnComplete(function() error("tween") end)
            Async.Run(function() coroutine.yield() error("routine") end)
            store.On("Test/Ping", function() error("listener") end)
            store.Emit("Test/Ping")
            for _ = 1, 5 do coroutine.yield() end)",
         1, "3 script errors reached the log during the run\n"},
        // What a script catches, a warning and an error of its own that no script failure caused are no script errors,
        // nor is a traceback that a script prints or logs as a warning.
        {R"(assert(not pcall(error, "caught"))
            Host.VEXA.Debug.LogTool.LogWarning("Http", "the server is unreachable")
            print(debug.traceback("where the script is"))
            local _, handled = xpcall(function() Host.VEXA.Lua.LuaManager.Instance:DoString('error("inner")') end,
                debug.traceback)
            Host.VEXA.Debug.LogTool.LogWarning("Test", handled)
            Host.VEXA.Debug.LogTool.LogError("Rest", "the server said no")
            coroutine.yield())",
         0, ""},
        // The file's own failure ends the run with its traceback, and is not counted among the others.
        {R"(Host.Engine.Tween.Float(function() return 0 end, print, 1, 0.01):OnComplete(function() error("tween") end)
            for _ = 1, 3 do coroutine.yield() end
            error("the file's own"))",
         1, "1 script error reached the log during the run\n"},
    };
    for (const auto& [script, exitCode, ending] : cases) {
        Engine::Files::Write(rig.folder / "script.lua", script);
        Process client({BuildPath("bin/vexa"), "--headless", "--size", "64x48", "--fixed-step", "20", "--content",
                        rig.options.contentFolder, "--data", rig.options.dataFolder, "--script",
                        rig.folder / "script.lua"});
        EXPECT_EQ(client.Wait(), exitCode) << client.Output();
        if (exitCode == 0) EXPECT_THAT(client.Output(), Not(HasSubstr("reached the log"))) << client.Output();
        else EXPECT_THAT(client.Output(), EndsWith(ending)) << client.Output();
    }
}

} // namespace
} // namespace Test
