/*
 * Packs source trees into a content folder, runs the application on it, and steps it frame by
 * frame on the calling thread. `Start` is `Pack` followed by `Restart`, and the application exists
 * only between a start and `Stop`. Both forms of `RunUntil` ask their condition before each frame,
 * so one that already holds costs no frame; they differ in whether real time or a count of frames
 * ends the wait.
 */
#include "support/common/EngineRig.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "pack/Packer.h"

#include <cmath>
#include <thread>

namespace Test {

using namespace std::chrono_literals;

namespace {

/// "SampleFightTest.cpp:27: waited in vain for the script's end".
std::string Failure(const Awaited& awaited) {
    return fmt::format("{}:{}: waited in vain{}{}", std::filesystem::path(awaited.line.file_name()).filename().string(),
                       awaited.line.line(), awaited.what.empty() ? "" : " for ", awaited.what);
}

} // namespace

// The paths are built from `folder`, which therefore has to be declared before `options`.
EngineRig::EngineRig() : options{.contentFolder = folder / "content", .dataFolder = folder / "data"} {
    std::filesystem::create_directory(folder / "source");
}

void EngineRig::Author(std::string_view path, std::string_view bytes) const {
    Engine::Files::Write(Engine::Files::Join(folder / "source", path), bytes);
}

void EngineRig::Pack() const {
    std::vector<std::filesystem::path> trees = baseTrees;
    // Goes last, so that authored files lie above the base trees.
    trees.emplace_back(folder / "source");
    Pack::PackContent(trees, options.contentFolder);
}

void EngineRig::Start() {
    Stop();
    Pack();
    Restart();
}

void EngineRig::Restart() {
    Stop();
    m_application.emplace(options);
}

void EngineRig::Frames(int count, std::chrono::nanoseconds length) {
    // `value()` throws when no application has been started.
    for (int i = 0; i < count; ++i) m_application.value().Step(length);
}

void EngineRig::Seconds(double seconds) {
    // Rounds to whole frames: 0.5 s is 25 frames of 20 ms, and less than half a frame runs none.
    Frames(static_cast<int>(std::lround(seconds * 1s / FrameLength)));
}

FrameBudget FrameBudget::Seconds(double gameSeconds) {
    return FrameBudget(static_cast<int>(std::lround(gameSeconds * 1s / EngineRig::FrameLength)));
}

void EngineRig::RunUntil(const std::function<bool()>& done, std::chrono::nanoseconds frameLength,
                         const Awaited& awaited) {
    // Generous, since a loaded machine under the sanitizers or the emulator runs other threads many times slower.
    constexpr auto Patience = 120s;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    for (int ran = 0; !done(); ++ran) {
        // Looked at only between frames, so a condition or a frame that blocks is not cut short.
        if (std::chrono::steady_clock::now() > deadline)
            throw Engine::Error("{}: {} s of real time ran out, after {} frames", Failure(awaited), Patience.count(),
                                ran);
        Frames(1, frameLength);
        std::this_thread::sleep_for(200us);
    }
}

void EngineRig::RunUntil(const std::function<bool()>& done, FrameBudget budget, const Awaited& awaited) {
    const auto begin = std::chrono::steady_clock::now();
    for (int ran = 0; !done(); ++ran) {
        // The condition has been asked once more by now: with a budget of 300, it may still come
        // true in the 300th frame. A budget of 0 passes only if it holds at once.
        if (ran == budget.frames) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            throw Engine::Error("{}: the budget of {} frames ran out, in {:.1f} s of real time", Failure(awaited),
                                budget.frames, took.count());
        }
        Frames();
    }
}

} // namespace Test
