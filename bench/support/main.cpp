/*
 * Runs the registered benchmarks and prints a table that holds their figures against the declared
 * targets. Targets add their rows while static objects are constructed, before main starts. During
 * the run the reporter keeps the lowest value of each figure and the reasons for missing peers,
 * and only Finalize brings rows and figures together.
 */
#include "support/Peers.h"
#include "support/Targets.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Bench {
namespace {

struct Row {
    std::string title, measured, baseline;
    double limit;
};

// A local static, so that the list exists when the first Target of any source file is constructed,
// whatever the order of the files.
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// A name with a colon is a counter and gets no unit. Other values are seconds: 0.0000025 shows as
// "2.5 us".
std::string Show(const std::string& figure, double value) {
    if (figure.find(':') != std::string::npos) return fmt::format("{:.4g}", value);
    if (value < 1e-6) return fmt::format("{:.1f} ns", value * 1e9);
    return value < 1e-3 ? fmt::format("{:.1f} us", value * 1e6) : fmt::format("{:.1f} ms", value * 1e3);
}

class TargetReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto& name = run.run_name;
            // Left out are the iteration and timing suffixes of the full name, so targets can say
            // "StartClient" although it runs with a fixed count and manual time.
            const std::string key = name.args.empty() ? name.function_name : name.function_name + '/' + name.args;
            if (run.error_occurred && run.error_message.starts_with(MissingPeer))
                m_missing.emplace(key, run.error_message);
            else if (run.error_occurred) fmt::print(stderr, "{} failed: {}\n", key, run.error_message);
            // Repetitions also yield aggregates such as the mean, which must not compete with the
            // single runs for the best value.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Keep(key, run.real_accumulated_time / static_cast<double>(run.iterations));
            for (const auto& [counter, value] : run.counters) Keep(key + ':' + counter, value);
        }
    }

    void Finalize() override {
        constexpr auto Line = "{:<64} {:>10} {:>10} {:>7} {:>10}  {}\n";
        fmt::print(Line, "", "measured", "baseline", "ratio", "at most", "");
        for (const Row& row : Rows()) {
            const bool isRatio = !row.baseline.empty();
            // Errors are stored under the benchmark's name alone, so "StartPeer:memory" is looked
            // up as "StartPeer".
            if (const auto missing = m_missing.find(row.baseline.substr(0, row.baseline.find(':')));
                isRatio && m_best.contains(row.measured) && missing != m_missing.end()) {
                fmt::print(Line, row.title, Show(row.measured, m_best[row.measured]), "-", "-",
                           fmt::format("{:.2f}", row.limit), missing->second);
                continue;
            }
            // Benchmarks that were filtered out or failed leave no figure, and their rows are
            // dropped.
            if (!m_best.contains(row.measured) || (isRatio && !m_best.contains(row.baseline))) continue;
            const double measured = m_best[row.measured];
            // 3 ms against a baseline of 2 ms gives 1.5, which still meets a limit of 1.5.
            const double result = isRatio ? measured / m_best[row.baseline] : measured;
            fmt::print(Line, row.title, Show(row.measured, measured),
                       isRatio ? Show(row.baseline, m_best[row.baseline]) : "",
                       isRatio ? fmt::format("{:.2f}", result) : "",
                       isRatio ? fmt::format("{:.2f}", row.limit) : Show(row.measured, row.limit),
                       result <= row.limit ? "met" : "MISSED");
        }
    }

private:
    void Keep(const std::string& figure, double value) {
        // emplace leaves an existing value alone, so 5, 3, 4 in turn end as 3.
        double& best = m_best.emplace(figure, value).first->second;
        best = std::min(best, value);
    }

    std::map<std::string, double> m_best;
    std::map<std::string, std::string> m_missing;
};

} // namespace

Target::Target(std::string title, std::string measured, std::string baseline, double highestRatio) {
    Rows().push_back({std::move(title), std::move(measured), std::move(baseline), highestRatio});
}

Target::Target(std::string title, std::string measured, double highest)
    : Target(std::move(title), std::move(measured), "", highest) {}

} // namespace Bench

int main(int argc, char** argv) {
    // Short interleaved repetitions, so that a busy moment of the machine does not fall on one side of a ratio.
    std::string defaults[] = {"--benchmark_repetitions=7", "--benchmark_min_time=0.05",
                              "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> words{argv[0]};
    for (std::string& word : defaults) words.push_back(word.data());
    // The caller's arguments come last, so they override the defaults.
    words.insert(words.end(), argv + 1, argv + argc);

    int count = static_cast<int>(words.size());
    benchmark::Initialize(&count, words.data());
    if (benchmark::ReportUnrecognizedArguments(count, words.data())) return 1;
    Bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
