/*
 * Compares the client's patch update with curl followed by unzip, on one archive of 256 bundles of
 * 1 MiB. The archive is made once and served by the sample server, and both benchmarks fetch it
 * from there. The client's run also records how far resident memory rises and how long its longest
 * frame takes, so that a fast update cannot hide a stall or a large buffer.
 */
#include "content/update/PatchManager.h"
#include "engine/base/io/Files.h"
#include "pack/PatchMaker.h"
#include "server/SampleServer.h"
#include "support/MutedLog.h"
#include "support/Targets.h"
#include "support/common/ClientRig.h"
#include "support/common/Process.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

namespace Bench {
namespace {

using namespace Engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using VEXA::Patch::PatchManager;

constexpr std::size_t MiB = 1024 * 1024;
constexpr int BundleCount = 256;

/// A server with one patch of 256 MiB. Bundles are compressed already, and so look like noise.
struct Site {
    Site() {
        std::mt19937_64 random;
        for (int i = 0; i < BundleCount; ++i) {
            Bytes noise;
            while (noise.size() < MiB) AppendLittleEndian(noise, std::uint64_t{random()});
            Files::Write(folder / fmt::format("new/AssetBundle/Art/{}.ab", i), noise);
        }
        // The old tree has no bundles, so each of the 256 is new to the patch.
        std::filesystem::create_directories(folder / "old/AssetBundle");
        Pack::MakePatch({folder / "old", folder / "new", folder / "1.zip", 1, {url}, "", folder / "clientupdate.json"});
        std::filesystem::remove_all(folder / "new");
    }

    // Built on first use and then shared by both benchmarks and their repetitions. Each calls it
    // before its timed loop, so making the archive is not measured.
    static const Site& Get() {
        static const Site s_site;
        return s_site;
    }

    // The order matters: the server is given the folder, the url comes from the server, and the
    // constructor's body needs all three.
    Test::TempFolder folder;
    Sample::SampleServer server{{.filesFolder = folder / ""}};
    std::string url = server.Url("/files/1.zip");
};

// The second field of statm is the resident size in pages, and the first is read only to get past
// it. With pages of 4096 bytes, 25600 pages give 100 MiB.
double ResidentMiB() {
    std::size_t size = 0, pages = 0;
    std::ifstream("/proc/self/statm") >> size >> pages;
    return static_cast<double>(pages * static_cast<std::size_t>(getpagesize())) / MiB;
}

void ApplyPatch(benchmark::State& state) {
    const MutedLog muted;
    Test::ClientRig client;
    client.Boot();
    PatchManager& updater = *PatchManager::Instance();
    updater.host = Site::Get().server.Url("/update");
    updater.FetchPatchInfo();
    client.RunUntil([&] { return !updater.basePatchEntry.empty(); });
    std::optional<PatchManager::DownloadResult> result;
    updater.RegisterEventAuto("Patch/DownloadResult",
                              PatchManager::MakeDelegate([&](PatchManager::DownloadResult given) { result = given; }));

    // Read after the site is built and the client booted, so the growth leaves out what they
    // already held.
    const double before = ResidentMiB();
    double peak = before;
    Clock::duration longest{};
    for (auto _ : state) {
        // The first frame's time includes StartPatchDownload. Later frames start their clock after
        // the sleep, which therefore never counts towards the longest frame.
        Clock::time_point begin = Clock::now();
        updater.StartPatchDownload();
        // Long frames of game time, as the second that the player is left to look at the success is no work.
        for (; !result; begin = Clock::now()) {
            client.Frames(1, 250ms);
            longest = std::max(longest, Clock::now() - begin);
            peak = std::max(peak, ResidentMiB());
            std::this_thread::sleep_for(2ms);
        }
    }
    if (result != PatchManager::DownloadResult::Updated) return state.SkipWithError("the update failed");
    state.counters["growth"] = peak - before;
    state.counters["frame"] = std::chrono::duration<double, std::milli>(longest).count();
}

void CurlThenUnzip(benchmark::State& state) {
    const std::string& url = Site::Get().url;
    const Test::TempFolder folder;
    for (auto _ : state)
        if (Test::Process({"curl", "--noproxy", "*", "-fsSo", folder / "1.zip", url}).Wait() != 0 ||
            Test::Process({"unzip", "-q", folder / "1.zip", "-d", folder / "Patch"}).Wait() != 0)
            state.SkipWithError("curl or unzip failed");
}

// One iteration only: `result` stays set after the first, so a second would end its waiting loop
// at once.
BENCHMARK(ApplyPatch)->Iterations(1);
// One iteration for each folder, since unzip asks before it overwrites files that are already
// there.
BENCHMARK(CurlThenUnzip)->Iterations(1);

const Target s_time{"Applying a patch of 256 MiB, against curl and unzip", "ApplyPatch", "CurlThenUnzip", 1.5};
const Target s_memory{"Memory growth meanwhile, in MiB", "ApplyPatch:growth", 32};
const Target s_frame{"The longest frame meanwhile, in ms", "ApplyPatch:frame", 33};

} // namespace
} // namespace Bench
