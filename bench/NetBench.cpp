/*
 * Measures downloads and the idle cost of the network code against a sample server started by the
 * benchmark. The client's fetcher and curl retrieve the same file through a shared loop, so their
 * times can be compared. Memory growth is sampled while the client runs its frames. For the idle
 * case a client logs in and then just runs frames, while the processor time of its network threads
 * is read from /proc.
 */
#include "engine/base/io/Files.h"
#include "net/http/RemoteFetcher.h"
#include "net/push/PushManager.h"
#include "server/SampleServer.h"
#include "support/Targets.h"
#include "support/common/ClientRig.h"
#include "support/common/Process.h"

#include <unistd.h>

#include <fstream>
#include <thread>

namespace Bench {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace VEXA::Network;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MiB = 1 << 20;

const Target s_download{"256 MiB download to a file, against curl", "FetchToFile", "CurlToFile", 1.5};
const Target s_memory{"MiB of memory that the download takes", "FetchToFile:grownMiB", 16};
const Target s_idle{"Percent of a core for an idle client's network threads", "IdleNetwork:percent", 1};

// Members are built in the order written, and each needs those before it: the server serves the
// folder, and the address comes from the server. Destruction runs the other way, so the server
// goes before its folder.
struct LargeFile {
    LargeFile() {
        Files::Write(folder / "public/large", "");
        // Extends the empty file to full size without writing 256 MiB of data; the added part
        // reads as zeros.
        fs::resize_file(folder / "public/large", 256 * MiB);
    }

    Test::TempFolder folder;
    Sample::SampleServer server{{.filesFolder = folder / "public"}};
    std::string url = server.Url("/files/large");
    std::string copy = folder / "copy";
};

double ResidentMiB() {
    std::size_t totalPages = 0, residentPages = 0;
    // The first two fields of statm are total and resident pages. With pages of 4,096 bytes,
    // 25,600 resident pages are 100 MiB.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * getpagesize() / MiB;
}

template <class Download>
void MeasureDownloads(benchmark::State& state, const LargeFile& file, Download download) {
    for (auto _ : state) {
        if (!download()) return state.SkipWithError("the download failed");
        // Deleting the copy is not part of a download, yet it has to happen so that the next one
        // starts without a file in place.
        state.PauseTiming();
        fs::remove(file.copy);
        state.ResumeTiming();
    }
}

void FetchToFile(benchmark::State& state) {
    const LargeFile file;
    Test::ClientRig client;
    client.Boot();
    RemoteFetcher& fetcher = PushManager::Instance()->AcquireRemoteFetcher();
    fetcher.m_outputPath = file.copy;

    // Read after the client has booted, so its own footprint is left out. The highest value starts
    // here too, so the growth cannot come out negative.
    const double before = ResidentMiB();
    double highest = before;
    fetcher.OnDownloadProgress.Add([](RemoteFetcher& self) { benchmark::DoNotOptimize(self.DownloadedBytes()); });
    MeasureDownloads(state, file, [&] {
        const Task<FetchResult> fetch = fetcher.StartFetch(file.url);
        client.RunUntil([&] {
            // Sampled each time the condition is checked. The peak is kept because memory held
            // only during the transfer would be gone by the end.
            highest = std::max(highest, ResidentMiB());
            return fetch.IsDone();
        });
        return fetch.Result() == FetchResult::Succeed;
    });
    state.counters["grownMiB"] = highest - before;
}
// Real time, because much of a download passes in waiting and outside this thread, which the
// thread's processor time would miss.
BENCHMARK(FetchToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void CurlToFile(benchmark::State& state) {
    const LargeFile file;
    // With -f, curl exits with an error when the server answers with an HTTP failure, so an error
    // page does not count as a download.
    MeasureDownloads(state, file,
                     [&] { return Test::Process({"curl", "-sf", "-o", file.copy, file.url}).Wait() == 0; });
}
BENCHMARK(CurlToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// The network's threads have names that begin with "net-".
std::chrono::nanoseconds NetworkProcessorTime() {
    std::chrono::nanoseconds sum{};
    for (const fs::directory_entry& thread : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::int64_t nanoseconds = 0;
        std::ifstream(thread.path() / "comm") >> name;
        // The first field of schedstat is the time spent on a processor, in nanoseconds. A thread
        // that ends between two readings drops out of the sum, so the difference needs threads
        // that last.
        std::ifstream(thread.path() / "schedstat") >> nanoseconds;
        if (name.starts_with("net-")) sum += std::chrono::nanoseconds(nanoseconds);
    }
    return sum;
}

void IdleNetwork(benchmark::State& state) {
    const Sample::SampleServer server;
    Test::ClientRig client;
    client.AddScript("Network/Account", Files::Read(Test::SourcePath("sample/game/Assets/Lua/Network/Account.lua")));
    client.Boot();
    client.PlayLua(fmt::format("assert(require('Network/Account').LogIn('{}'))", server.Url("/dir")));
    // Waits until the server counts the client as online, so that logging in is not measured as
    // idling.
    client.RunUntil([&] { return server.push.OnlineCount() == 1; });

    // Long enough for a heartbeat.
    constexpr auto Length = 6s;
    for (auto _ : state) {
        const auto before = NetworkProcessorTime();
        for (const auto end = Clock::now() + Length; Clock::now() < end; client.Frames())
            std::this_thread::sleep_for(client.FrameLength);
        // Both operands are durations, so the units cancel: 60 ms of processor time in 6 s gives
        // 1.
        state.counters["percent"] = 100.0 * (NetworkProcessorTime() - before) / Length;
    }
}
BENCHMARK(IdleNetwork)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace Bench
