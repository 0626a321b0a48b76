#include "engine/base/io/Files.h"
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
    Engine::Files::Write(folder / "fails.lua", "coroutine.yield()\nerror('no luck')");

    const struct {
        std::vector<std::string> options;
        bool succeeds;
        const char* output;
    } cases[] = {
        {{"--frames", "3"}, true, ""},
        {{"--script", folder / "passes.lua"}, true, "waited 0.025"},
        {{"--script", folder / "fails.lua"}, false, "fails.lua:2: no luck\nstack traceback:"},
        {{"--content", folder / "nowhere"}, false, "nowhere' does not exist"},
        {{"--size", "640"}, false, "--size: expected a size"},
        {{"--frames", "many"}, false, "--frames"},
    };
    for (const auto& [options, succeeds, output] : cases) {
        std::vector<std::string> command{BuildPath("bin/vexa"), "--data", folder / "data", "--fixed-step", "25"};
        command.emplace_back("--headless");
        command.insert(command.end(), options.begin(), options.end());
        Process client(command);
        const int exitCode = client.Wait();
        EXPECT_TRUE(succeeds ? exitCode == 0 : exitCode > 0 && exitCode < 128) << exitCode << ' ' << client.Output();
        EXPECT_THAT(client.Output(), HasSubstr(output));
    }
}

} // namespace
} // namespace Test
