#include "engine/base/io/Files.h"
#include "support/Peers.h"
#include "support/Targets.h"
#include "support/common/Process.h"

#include <fstream>
#include <thread>

namespace Bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Test::BuildPath;

/// It runs after each frame, and a frame draws the windows that were open before its end.
constexpr std::string_view Watcher = R"(
    while not Host.VEXA.UI.UIManager.Instance:TopWindow() do coroutine.yield() end
    print "first frame"
    while true do coroutine.yield() end)";

/// Not from `wait4`, whose figure includes what this process held when it started the other.
double PeakResidentMiB(const Test::Process& process) {
    std::ifstream status(fmt::format("/proc/{}/status", process.Id()));
    std::string word;
    while (status >> word && word != "VmHWM:") {}
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes / 1024;
}

void Launch(benchmark::State& state, const std::vector<std::string>& command) {
    // As the peer has it, and as the drawing benchmarks set it for themselves.
    setenv("LP_NUM_THREADS", "0", 0);
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        const Test::Process process(command);
        while (process.Output().find("first frame") == std::string::npos) {
            if (Clock::now() > begin + 30s) return state.SkipWithError(process.Output().c_str());
            std::this_thread::sleep_for(500us);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        state.counters["memory"] = PeakResidentMiB(process);
    }
}

void StartClient(benchmark::State& state) {
    const Test::TempFolder folder;
    Engine::Files::Write(folder / "watcher.lua", Watcher);
    Launch(state, {BuildPath("bin/vexa"), "--headless", "--data", folder / "data", "--script", folder / "watcher.lua"});
}

void StartBareWindow(benchmark::State& state) {
    Launch(state, {BuildPath("bin/bare-window")});
}

/// An empty program of the peer, in a window of the client's size.
void StartPeer(benchmark::State& state) {
    const auto command = PeerCommand("empty");
    if (!command) return SkipMissingPeer(state, "love is not installed");
    Launch(state, *command);
}

BENCHMARK(StartClient)->Iterations(1)->UseManualTime();
BENCHMARK(StartBareWindow)->Iterations(1)->UseManualTime();
BENCHMARK(StartPeer)->Iterations(1)->UseManualTime();

const Target s_time{"Launch to the first window's frame, against bare SDL2", "StartClient", "StartBareWindow", 2};
const Target s_memory{"Peak memory until then, in MiB", "StartClient:memory", "StartBareWindow:memory", 2};

const Target s_peerTime{"Launch to the first window's frame, against LÖVE's empty program", "StartClient", "StartPeer",
                        1};
const Target s_peerMemory{"Peak memory until then, against LÖVE's", "StartClient:memory", "StartPeer:memory", 1};

} // namespace
} // namespace Bench
