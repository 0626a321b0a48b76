/*
 * Finds `love` by walking PATH and builds the command that runs a peer program with it. Where it
 * is not found, the caller gets no command and can report a skip whose error starts with
 * MissingPeer, the prefix by which the reporter tells it from a failure.
 */
#include "support/Peers.h"

#include "support/common/Paths.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Bench {
namespace {

std::optional<std::filesystem::path> FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        // For "/usr/bin:/bin" the first colon is at 8, so 9 characters go and "/bin" remains. The
        // last entry has no colon and ends at the size. Empty entries are passed over.
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
        if (colon > 0 && access(candidate.c_str(), X_OK) == 0) return candidate;
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::string>> PeerCommand(std::string_view name) {
    const auto love = FindOnPath("love");
    if (!love) return std::nullopt;
    return std::vector<std::string>{"env", "SDL_VIDEODRIVER=offscreen", "LP_NUM_THREADS=0", *love,
                                    Test::SourcePath(fmt::format("bench/peers/{}", name))};
}

void SkipMissingPeer(benchmark::State& state, std::string_view reason) {
    state.SkipWithError(fmt::format("{}{}", MissingPeer, reason).c_str());
}

} // namespace Bench
