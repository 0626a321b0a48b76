#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace Bench {

/// How a figure begins its error when its peer cannot run here. The table then says so in the row, and the run
/// fails nothing.
inline constexpr std::string_view MissingPeer = "no peer: ";

/// The command that runs the program `bench/peers/<name>` in `love`, off screen on the software driver, or none where
/// `love` is not installed.
std::optional<std::vector<std::string>> PeerCommand(std::string_view name);

/// Ends the benchmark's measurement with a row that says why the peer is missing.
void SkipMissingPeer(benchmark::State& state, std::string_view reason);

} // namespace Bench
