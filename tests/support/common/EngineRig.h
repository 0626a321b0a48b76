#pragma once

#include "engine/Application.h"
#include "engine/base/async/Task.h"
#include "support/common/Paths.h"

namespace Test {

/// The real engine in a temporary folder, with its time in the caller's hands.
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
    void Stop() { m_application.reset(); }

    void Frames(int count = 1, std::chrono::nanoseconds length = FrameLength);
    void Seconds(double seconds);

    /// Runs frames, giving other threads time in between, until `done`. Throws after half a minute of real time.
    void RunUntil(const std::function<bool()>& done, std::chrono::nanoseconds frameLength = FrameLength);

    template <class T>
    T Await(const Engine::Task<T>& task) {
        RunUntil([&] { return task.IsDone(); });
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
