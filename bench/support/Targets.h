#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace Bench {

/// A row of the table that `make bench` ends with. Declare it at namespace scope beside its benchmarks:
///
///     const Target s_call{"Bound call from Lua", "BoundCall", "HandWrittenCall", 1.25};
///     const Target s_garbage{"Allocations per hook", "ForwardedHook:allocations", 0};
///
/// A figure is named by its benchmark, for the time of one iteration, or as "Benchmark:counter".
/// The best of the repetitions counts.
struct Target {
    Target(std::string title, std::string measured, std::string baseline, double highestRatio);
    Target(std::string title, std::string measured, double highest);
};

} // namespace Bench
