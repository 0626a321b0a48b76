#include "support/common/EngineRig.h"

#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "pack/Packer.h"

#include <cmath>
#include <thread>

namespace Test {

using namespace std::chrono_literals;

EngineRig::EngineRig() : options{.contentFolder = folder / "content", .dataFolder = folder / "data"} {
    std::filesystem::create_directory(folder / "source");
}

void EngineRig::Author(std::string_view path, std::string_view bytes) const {
    Engine::Files::Write(Engine::Files::Join(folder / "source", path), bytes);
}

void EngineRig::Pack() const {
    std::vector<std::filesystem::path> trees = baseTrees;
    trees.emplace_back(folder / "source");
    Pack::PackContent(trees, options.contentFolder);
}

void EngineRig::Start() {
    Stop();
    Pack();
    m_application.emplace(options);
}

void EngineRig::Frames(int count, std::chrono::nanoseconds length) {
    for (int i = 0; i < count; ++i) m_application.value().Step(length);
}

void EngineRig::Seconds(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 1s / FrameLength)));
}

void EngineRig::RunUntil(const std::function<bool()>& done, std::chrono::nanoseconds frameLength) {
    // Generous, since a loaded machine under the sanitizers runs a long wait many times slower; the test runner's
    // own time-out is the last resort for a wait that never ends.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) throw Engine::Error("waited in vain");
        Frames(1, frameLength);
        std::this_thread::sleep_for(200us);
    }
}

} // namespace Test
