#include "engine/base/io/Files.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace testing;

/// Writes into a place that holds the other kind of entry, or whose way does.
class FilesInTheDataFolder : public EngineTest {
protected:
    struct Damage {
        const char* name;
        const char* folder; ///< made with a file inside
        const char* file;   ///< made empty
        std::function<void(const std::string&)> write;
        const char* line; ///< of the entry that is mended, below the root
        LogChannel channel;
        const char* toldOf; ///< what the watch hears of, below the root
    };

    static std::vector<Damage> Cases() {
        const auto atomically = [](const std::string& root) { Files::WriteAtomically(root + "/a/b", "new"); };
        const auto inPieces = [](const std::string& root) {
            std::string_view rest = "new";
            Files::WriteInPieces(root + "/a/b", [&] { return std::exchange(rest, ""); });
        };
        const auto plainly = [](const std::string& root) { Files::Write(root + "/a/b", "new"); };
        const auto moving = [](const std::string& root) {
            Files::Write(root + "/moved", "new");
            Files::Move(root + "/moved", root + "/a/b");
        };
        const auto preparing = [](const std::string& root) {
            Files::PrepareFile(root + "/a/b");
            Files::Write(root + "/a/b", "new");
        };
        const auto folders = [](const std::string& root) {
            Files::CreateFolders(root + "/a");
            Files::Write(root + "/a/b", "new");
        };
        using enum LogChannel;
        return {
            {"a folder as the draft", "a/b.draft", nullptr, atomically, "a/b.draft' should be a file", Warning, ""},
            {"a folder as the draft of pieces", "a/b.draft", nullptr, inPieces, "a/b.draft' should be a file", Warning,
             ""},
            {"a folder in the file's place", "a/b", nullptr, atomically, "a/b' is damaged: it should be a file", Error,
             ""},
            {"a file on the way", nullptr, "a", atomically, "a' is damaged: it should be a folder", Error, "a"},
            {"a file on the way of pieces", nullptr, "a", inPieces, "a' is damaged: it should be a folder", Error, "a"},
            {"a folder in the place of a plain write", "a/b", nullptr, plainly, "a/b' is damaged: it should be a file",
             Error, ""},
            {"a file on the way of a plain write", nullptr, "a", plainly, "a' is damaged: it should be a folder", Error,
             "a"},
            {"a folder in the place of a move", "a/b", nullptr, moving, "a/b' is damaged: it should be a file", Error,
             ""},
            {"a file on the way of a move", nullptr, "a", moving, "a' is damaged: it should be a folder", Error, "a"},
            {"a folder in the place of a prepared file", "a/b", nullptr, preparing,
             "a/b' is damaged: it should be a file", Error, ""},
            {"a file in the place of a folder", nullptr, "a", folders, "a' is damaged: it should be a folder", Error,
             "a"},
        };
    }

    static void Lay(const std::string& root, const Damage& damage) {
        if (damage.folder) Files::Write(Files::Join(Files::Join(root, damage.folder), "inside"), "");
        if (damage.file) Files::Write(Files::Join(root, damage.file), "");
    }
};

TEST_F(FilesInTheDataFolder, AreMendedWithALineAndTheWriteGoesOnWhileElsewhereTheyFail) {
    const std::string data = options.dataFolder;
    std::vector<std::string> toldOf;
    const Files::LossWatch watch([&](const std::string& lost) { toldOf.push_back(lost); });
    for (const Damage& damage : Cases()) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(data + "/a");
        Lay(data, damage);
        damage.write(data);
        EXPECT_EQ(Files::Read(data + "/a/b"), "new");
        EXPECT_EQ(log.Take(damage.channel, fmt::format("'{}/{}", data, damage.line)), 1);
        const std::vector<std::string> lost{Files::Join(data, damage.toldOf)};
        EXPECT_EQ(toldOf, *damage.toldOf ? lost : std::vector<std::string>());
        // What was damaged is kept aside for a look; a draft is the file layer's own and goes.
        EXPECT_EQ(fs::exists(fmt::format("{}/{}.damaged", data, damage.folder ? damage.folder : damage.file)),
                  damage.channel == LogChannel::Error);
        toldOf.clear();

        const std::string outside = folder / "outside";
        fs::remove_all(outside);
        Lay(outside, damage);
        EXPECT_THAT(FailureOf([&] { damage.write(outside); }), Not("no failure"));
        EXPECT_FALSE(fs::exists(outside + "/a/b.damaged") || fs::exists(outside + "/a.damaged"));
        EXPECT_THAT(toldOf, IsEmpty());
    }
}

TEST_F(FilesInTheDataFolder, ADraftThatIsALinkToNothingGoesButOneToAFullDeviceStays) {
    const std::string data = options.dataFolder;
    fs::create_directories(data + "/a");
    fs::create_symlink(data + "/nowhere/at/all", data + "/a/b.draft");
    Files::WriteAtomically(data + "/a/b", "new");
    EXPECT_EQ(Files::Read(data + "/a/b"), "new");
    EXPECT_EQ(log.Take(LogChannel::Warning, "a/b.draft' should be a file"), 1);

    fs::create_symlink("/dev/full", data + "/a/b.draft");
    EXPECT_THAT(FailureOf([&] { Files::WriteAtomically(data + "/a/b", "newer"); }), HasSubstr("cannot write"));
    EXPECT_EQ(Files::Read(data + "/a/b"), "new");
}

TEST_F(FilesInTheDataFolder, ALinkOnTheWayOutOfItLeavesWhatLiesOutsideAlone) {
    const std::string outside = folder / "outside";
    Files::Write(outside + "/x", "outside");
    fs::create_directories(options.dataFolder);
    fs::create_symlink(outside, options.dataFolder + "/out");
    EXPECT_THAT(FailureOf([&] { Files::WriteAtomically(options.dataFolder + "/out/x/y", "new"); }),
                HasSubstr("Not a directory"));
    EXPECT_EQ(Files::Read(outside + "/x"), "outside");
}

TEST_F(FilesInTheDataFolder, ADataFolderThatIsAFileStillFails) {
    Stop();
    fs::remove_all(options.dataFolder);
    Files::Write(options.dataFolder, "a file in the folder's place");
    Start();
    EXPECT_THAT(FailureOf([&] { Files::CreateFolders(options.dataFolder + "/Cache"); }), HasSubstr("Not a directory"));
    EXPECT_EQ(Files::Read(options.dataFolder), "a file in the folder's place");
}

} // namespace
} // namespace Test
