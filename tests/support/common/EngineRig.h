#pragma once

#include "engine/Application.h"
#include "engine/base/async/Task.h"
#include "support/common/Paths.h"

#include <source_location>

namespace Test {

/// How many frames a wait for what the frames alone bring may run: `FrameBudget(300)`, or `FrameBudget::Seconds(6)`
/// of game time at the rig's frame length. `FrameBudget()` is half a minute of game time, many times what a window, a
/// tween or a step of a script takes. Explicit, so that `RunUntil(done, {})` stays a wait with time standing still.
struct FrameBudget {
    explicit constexpr FrameBudget() = default;
    explicit constexpr FrameBudget(int count) : frames(count) {}
    static FrameBudget Seconds(double gameSeconds);

    int frames = 1500;
};

/// What a wait is for, for the text of its failure. A test's own wait is named by its line; a function of the fixture
/// that waits for its caller passes on the caller's line, with what it waits for.
struct Awaited {
    std::string what;
    std::source_location line = std::source_location::current();
};

/// The real engine in a temporary folder, with its time in the caller's hands.
///
/// A test waits in one of two ways, so that a wait fails on what it waits for and not on how fast the machine is.
/// What the frames alone bring (a tween, a delay, a script that yields, a fight) is waited for with a `FrameBudget`,
/// and the wait fails once that many frames have run, however long they took. What another thread or process brings
/// (the HTTP worker, the push channel, a loopback server, the thread pool, a child process) is waited for without
/// one, and the wait fails after two minutes of real time. A wait that needs both, such as a start-up that reads its
/// bundles on the pool, is one for the other thread: the few frames that it also needs fit in that time many times
/// over, even on a loaded machine under the sanitizers or the emulator. The test runner's own time-out is the last
/// resort for a wait that never ends.
class EngineRig {
public:
    static constexpr std::chrono::milliseconds FrameLength{20};

    EngineRig();

    /// Adds a file to the content's source: `Author("Resources/Door.json", R"({...})")`.
    void Author(std::string_view path, std::string_view bytes) const;

    /// Packs `baseTrees` and what has been authored into the content folder.
    void Pack() const;

    /// Packs, and starts the application anew. The data folder stays.
    void Start();

    /// Starts the application anew on the content as it was last packed, for a start that nothing else may write
    /// during. The data folder stays.
    void Restart();
    void Stop() { m_application.reset(); }

    void Frames(int count = 1, std::chrono::nanoseconds length = FrameLength);
    void Seconds(double seconds);

    /// Runs frames, giving other threads time in between, until `done`, which another thread or process brings.
    /// Throws after two minutes of real time.
    void RunUntil(const std::function<bool()>& done, std::chrono::nanoseconds frameLength = FrameLength,
                  const Awaited& awaited = {});

    /// Runs frames of `FrameLength` until `done`, which the frames alone bring. Throws once `budget` has run out.
    void RunUntil(const std::function<bool()>& done, FrameBudget budget, const Awaited& awaited = {});

    /// The result of a task that another thread or process finishes.
    template <class T>
    T Await(const Engine::Task<T>& task, const Awaited& awaited = {"the task"}) {
        RunUntil([&] { return task.IsDone(); }, FrameLength, awaited);
        return task.Result();
    }

    /// The result of a task that the frames alone finish.
    template <class T>
    T Await(const Engine::Task<T>& task, FrameBudget budget, const Awaited& awaited = {"the task"}) {
        RunUntil([&] { return task.IsDone(); }, budget, awaited);
        return task.Result();
    }

    TempFolder folder;
    Engine::ApplicationOptions options;

    /// Source trees that lie beneath the authored files.
    std::vector<std::filesystem::path> baseTrees;

private:
    std::optional<Engine::Application> m_application;
};

} // namespace Test
