/*
 * Runs the fuzz targets as ordinary tests, over their seeds and over the inputs kept in the
 * findings folder.
 */
#include "engine/base/io/Files.h"
#include "fuzz/targets/Target.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

class Replay : public ClientTest, public testing::WithParamInterface<const Fuzz::Target*> {};

TEST_P(Replay, SeedsAreAcceptedAndFindingsDoNoHarm) {
    const Fuzz::Target& target = *GetParam();
    Fuzz::Boot(*this);
    for (int number = 0; const Bytes& seed : target.seeds()) {
        SCOPED_TRACE(fmt::format("seed {}", ++number));
        EXPECT_TRUE(target.read(*this, seed));
        // Half a seed may be accepted or refused; it only has to be survived.
        target.read(*this, seed.substr(0, seed.size() / 2));
    }

    // With an error code, a missing folder gives an empty loop instead of an exception, so a
    // target needs no findings.
    std::error_code noFindings;
    for (const fs::path& file : fs::directory_iterator(SourcePath("tests/fuzz/findings") / target.name, noFindings)) {
        fmt::print(stderr, "{}\n", file.string()); // after a crash, the last line names the input
        target.read(*this, Files::Read(file));
    }
    // Stopping comes first, so that what it logs is taken as well.
    Stop();
    log.Take("");
}

TEST(ReplayedFindings, EachFolderNamesATarget) {
    for (const fs::path& folder : fs::directory_iterator(SourcePath("tests/fuzz/findings"))) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        // Replay opens only folders named after a target, so any other would go unread.
        EXPECT_TRUE(std::ranges::count(Fuzz::Targets, folder.filename().string(), &Fuzz::Target::name)) << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, Replay, testing::ValuesIn(Fuzz::Targets),
                         [](const auto& target) { return std::string(target.param->name); });

} // namespace
} // namespace Test
