#include "engine/base/io/Files.h"
#include "engine/base/Error.h"
#include "support/EngineTest.h"
#include "support/common/Limits.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>

namespace Test {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace testing;

/// Each entry below `root` with what a file holds, or "link to" and where it leads.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    if (!fs::exists(root)) return contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root);
        if (entry.is_symlink()) contents[relative] = "link to " + fs::read_symlink(entry.path()).string();
        else contents[relative] = entry.is_regular_file() ? Files::Read(entry.path()) : "";
    }
    return contents;
}

void MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(socket);
}

/// Writes into a place that holds the other kind of entry, or whose way does.
class FilesInTheDataFolder : public EngineTest {
protected:
    /// Writes "new" after what the file at `path` keeps, as a download does, and gives the length it kept.
    static std::uintmax_t Receive(const std::string& path, std::uintmax_t keep) {
        const Files::ReceivingFile file = Files::OpenToReceive(path, keep);
        const bool isWritten = ::write(file.descriptor, "new", 3) == 3;
        ::close(file.descriptor);
        if (!isWritten) throw Error("cannot write '{}'", path);
        return file.kept;
    }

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
        // As a download does, which writes by other means.
        const auto receiving = [](const std::string& root) { Receive(root + "/a/b", 0); };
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
            {"a folder in the place of a received file", "a/b", nullptr, receiving, "a/b' should be a file", Warning,
             ""},
            {"a file on the way of a received file", nullptr, "a", receiving, "a' is damaged: it should be a folder",
             Error, "a"},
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

// A draft is the file layer's own scratch: whatever stands at its name goes itself, never what it leads to, and nothing
// is written through it. Outside the data folder only a file there is taken.
TEST_F(FilesInTheDataFolder, ADraftIsMadeAnewWhateverStandsAtItsName) {
    const std::string outside = folder / "outside";
    const struct {
        const char* name;
        std::function<void(const std::string& draft)> lay;
        bool isFile;
    } cases[] = {
        {"a link to a file outside", [&](const std::string& draft) { fs::create_symlink(outside + "/file", draft); },
         false},
        {"a link to nothing in a folder outside",
         [&](const std::string& draft) { fs::create_symlink(outside + "/none", draft); }, false},
        {"a link to a folder outside", [&](const std::string& draft) { fs::create_symlink(outside, draft); }, false},
        {"a link to a device", [](const std::string& draft) { fs::create_symlink("/dev/full", draft); }, false},
        {"a named pipe", [](const std::string& draft) { ASSERT_EQ(::mkfifo(draft.c_str(), 0666), 0); }, false},
        {"a socket", MakeSocket, false},
        {"a second name of a file outside",
         [&](const std::string& draft) { fs::create_hard_link(outside + "/file", draft); }, true},
        {"what a write that stopped left", [](const std::string& draft) { Files::Write(draft, "half"); }, true},
    };
    for (const auto& [name, lay, isFile] : cases) {
        SCOPED_TRACE(name);
        for (const std::string& root : {options.dataFolder, folder / "elsewhere"}) {
            const bool isKept = root == options.dataFolder;
            fs::remove_all(outside);
            Files::Write(outside + "/file", "outside");
            const auto before = Contents(outside);
            fs::remove_all(root + "/a");
            fs::create_directories(root + "/a");
            lay(root + "/a/b.draft");

            const std::string failure = FailureOf([&] { Files::WriteAtomically(root + "/a/b", "new"); });
            EXPECT_EQ(Contents(outside), before);
            EXPECT_EQ(
                log.Take(LogChannel::Warning, fmt::format("'{}/a/b.draft' should be a file, and is removed", root)),
                isKept && !isFile ? 1 : 0);
            if (isKept || isFile) {
                EXPECT_EQ(failure, "no failure");
                EXPECT_EQ(Files::Read(root + "/a/b"), "new");
                EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/a/b.draft")));
            } else {
                EXPECT_THAT(failure, HasSubstr("is not in the data folder"));
                EXPECT_FALSE(fs::exists(root + "/a/b"));
                EXPECT_TRUE(fs::exists(fs::symlink_status(root + "/a/b.draft")));
            }
        }
    }
    // What cannot be removed there fails the write, with the reason.
    const std::string draft = options.dataFolder + "/a/b.draft";
    fs::remove_all(options.dataFolder + "/a");
    Files::Write(draft + "/inside", "");
    {
        const UnwritableFolder locked(draft);
        EXPECT_THAT(FailureOf([&] { Files::WriteAtomically(options.dataFolder + "/a/b", "new"); }),
                    HasSubstr(fmt::format("'{0}' cannot be removed: Permission denied, at '{0}/inside'", draft)));
    }
    EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}' should be a file, and is removed", draft)), 1);
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
    EXPECT_TRUE(Files::Exists(draft + "/inside"));
    EXPECT_FALSE(fs::exists(fs::path(options.dataFolder) / Files::Bin));
}

// The file that a download writes into is the client's own in the data folder, as a draft is. Elsewhere a script chose
// the place, and only a plain file there is taken. Nothing is written through a link, and no open waits.
TEST_F(FilesInTheDataFolder, TheFileOfADownloadIsMadeAnewInItAndElsewhereOnlyAPlainFileIsTaken) {
    const std::string outside = folder / "outside";
    constexpr std::uintmax_t AllOfIt = std::numeric_limits<std::uintmax_t>::max();
    enum class Standing { Nothing, NoFile, File, UnwritableFile, SecondName };
    using enum Standing;
    const struct {
        const char* name;
        std::function<void(const std::string& at)> lay;
        Standing standing;
    } cases[] = {
        {"nothing", [](const std::string&) {}, Nothing},
        {"what a download left", [](const std::string& at) { Files::Write(at, "half"); }, File},
        {"what a download left, that may not be written", [](const std::string& at) { Files::Write(at, "half"); },
         UnwritableFile},
        {"a second name of a file outside", [&](const std::string& at) { fs::create_hard_link(outside + "/file", at); },
         SecondName},
        {"a link to a file outside", [&](const std::string& at) { fs::create_symlink(outside + "/file", at); }, NoFile},
        {"a link to nothing in a folder outside",
         [&](const std::string& at) { fs::create_symlink(outside + "/none", at); }, NoFile},
        {"a link to a folder outside", [&](const std::string& at) { fs::create_symlink(outside, at); }, NoFile},
        {"a link to a device", [](const std::string& at) { fs::create_symlink("/dev/full", at); }, NoFile},
        {"a named pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }, NoFile},
        {"a socket", MakeSocket, NoFile},
        {"a folder", [](const std::string& at) { Files::Write(at + "/inside", ""); }, NoFile},
    };
    for (const auto& [name, lay, standing] : cases) {
        for (const std::string& root : {options.dataFolder, folder / "elsewhere"}) {
            for (const std::uintmax_t keep : {std::uintmax_t(0), std::uintmax_t(2), AllOfIt}) {
                const bool isKept = root == options.dataFolder;
                SCOPED_TRACE(fmt::format("{} {}, keeping {}", name, isKept ? "in the data folder" : "elsewhere", keep));
                fs::remove_all(outside);
                Files::Write(outside + "/file", "outside");
                auto before = Contents(outside);
                const std::string at = root + "/a/b";
                fs::remove_all(root + "/a");
                fs::create_directories(root + "/a");
                lay(at);

                std::uintmax_t kept = 0;
                std::optional<UnwritableFolder> unwritable;
                if (standing == UnwritableFile) unwritable.emplace(at);
                const std::string failure = FailureOf([&] { kept = Receive(at, keep); });
                unwritable.reset();
                EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}' should be a file, and is removed", at)),
                          isKept && standing == NoFile ? 1 : 0);
                if (!isKept && standing == NoFile) {
                    EXPECT_THAT(failure, HasSubstr(fmt::format("cannot open '{}': it is no file, and is not in the "
                                                               "data folder",
                                                               at)));
                    EXPECT_TRUE(fs::exists(fs::symlink_status(at)));
                    EXPECT_EQ(Contents(outside), before);
                    continue;
                }
                // What the client cannot go on from, it makes anew; elsewhere it is the script's to let be written.
                if (!isKept && standing == UnwritableFile) {
                    EXPECT_THAT(failure, HasSubstr(fmt::format("cannot open '{}': Permission denied", at)));
                    EXPECT_EQ(Files::Read(at), "half");
                    continue;
                }
                ASSERT_EQ(failure, "no failure");
                // Gone on from where a plain file stands that is the client's, or the one that a script chose.
                const bool goesOn = keep > 0 && (standing == File || (standing == SecondName && !isKept));
                const Bytes held = Bytes(standing == File ? "half" : "outside").substr(0, goesOn ? keep : 0);
                EXPECT_EQ(kept, held.size());
                EXPECT_EQ(Files::Read(at), held + "new");
                // Elsewhere a second name is the script's to write through.
                if (!isKept && standing == SecondName) before["file"] = Files::Read(at);
                EXPECT_EQ(Contents(outside), before);
            }
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(options.dataFolder) / Files::Bin));
}

TEST_F(FilesInTheDataFolder, WhatIsThrownAwayGoesHoweverDeepAndWhatCannotGoYetWaitsForTheNextStart) {
    const std::string data = options.dataFolder, outside = folder / "outside";
    const std::string bin = fs::path(data) / Files::Bin;
    Files::Write(outside + "/file", "outside");
    // Two deep branches, so that the way back up from the first is taken before the second goes down.
    MakeNest(data + "/old/first", 1100);
    MakeNest(data + "/old/second", 1100);
    fs::create_symlink(outside, data + "/old/out");
    fs::create_symlink(outside + "/file", data + "/old/file-out");
    ASSERT_EQ(::mkfifo((data + "/old/pipe").c_str(), 0666), 0);
    {
        // One descriptor for each level would be far more.
        const DescriptorLimit few(16);
        Files::Discard(data + "/old");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "/old")));
    EXPECT_EQ(Files::Read(outside + "/file"), "outside");
    // What a link on the way leads to is none of the client's; the link is.
    fs::create_symlink(outside, data + "/out");
    Files::Discard(data + "/out/file");
    EXPECT_EQ(log.Take(LogChannel::Warning,
                       fmt::format("'{}/out/file' is not in the data folder, and is left where it is", data)),
              1);
    Files::Discard(data + "/out/");
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "/out")));
    EXPECT_EQ(Files::Read(outside + "/file"), "outside");
    EXPECT_FALSE(fs::exists(bin));
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);

    // What cannot be removed frees its place at once, and never keeps the next of its name from going too.
    for (int round = 0; round < 2; ++round) {
        Files::Write(data + "/again/deep/deeper/inside", "old");
        const DescriptorLimit two(2);
        Files::Discard(data + "/again");
        EXPECT_FALSE(fs::exists(data + "/again"));
    }
    EXPECT_EQ(log.Take(LogChannel::Warning,
                       fmt::format("'{}/again' cannot be removed, and is tried again at the next start: Too many open "
                                   "files, at '{}/",
                                   data, bin)),
              2);
    EXPECT_EQ(std::distance(fs::directory_iterator(bin), fs::directory_iterator()), 2);
    Files::Write(data + "/again/inside", "new");
    EXPECT_EQ(Files::Read(data + "/again/inside"), "new");

    Stop();
    Start();
    EXPECT_FALSE(fs::exists(bin));
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
    // The bin is the file layer's own too, and nothing goes through a link in its place.
    const auto before = Contents(outside);
    for (const auto& lay : std::vector<std::function<void()>>{[&] { Files::Write(bin, ""); },
                                                              [&] { fs::create_symlink(outside, bin); }}) {
        lay();
        Files::Write(data + "/again/inside", "old");
        Files::Discard(data + "/again");
        EXPECT_FALSE(fs::exists(data + "/again"));
        EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}' should be a folder, and is removed", bin)), 1);
        EXPECT_FALSE(fs::exists(fs::symlink_status(bin)));
        EXPECT_EQ(Contents(outside), before);
    }
}

// For a caller that must know the name is free, what stays there is a failure with its reason, but what stays in the
// bin is not.
TEST_F(FilesInTheDataFolder, ARemovalFailsWhereTheNameStaysTakenAndOnlyThere) {
    const std::string data = options.dataFolder, outside = folder / "outside";
    Files::Write(outside + "/file", "outside");
    Files::Write(data + "/locked/file", "");
    Files::Write(data + "/holding/locked/inside", "");
    fs::create_symlink(outside, data + "/out");
    const struct {
        const char* name;
        std::string path;
        const char* locked;  ///< a folder that the removal may not write in
        const char* failure; ///< none where the name is freed
        const char* warning;
    } cases[] = {
        {"a file that may not go", data + "/locked/file", "locked",
         "/locked/file' cannot be removed: Permission denied", nullptr},
        {"a file that a link on the way leads to", data + "/out/file", nullptr,
         "/out/file' is not in the data folder, and is left where it is", nullptr},
        {"a folder whose inside may not go", data + "/holding", "holding/locked", nullptr,
         "/holding' cannot be removed, and is tried again at the next start: Permission denied"},
    };
    for (const auto& [name, path, locked, failure, warning] : cases) {
        SCOPED_TRACE(name);
        std::optional<UnwritableFolder> unwritable;
        if (locked) unwritable.emplace(Files::Join(data, locked));
        const std::string given = FailureOf([&] { Files::Remove(path); });
        unwritable.reset();
        if (failure) EXPECT_THAT(given, HasSubstr(fmt::format("'{}{}", data, failure)));
        else EXPECT_EQ(given, "no failure");
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), failure != nullptr);
        if (warning) EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}{}", data, warning)), 1);
        EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
    }
    EXPECT_EQ(Files::Read(outside + "/file"), "outside");
    // What stayed in the bin goes at the next start.
    Stop();
    Start();
    EXPECT_FALSE(fs::exists(fs::path(data) / Files::Bin));
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
}

TEST_F(FilesInTheDataFolder, ARemovalThatFailsLeavesNoEmptyBinAndSaysTrulyInAReadableLineWhetherItIsTriedAgain) {
    const std::string data = options.dataFolder;
    const fs::path bin = fs::path(data) / Files::Bin;
    // A folder that may not be written in itself cannot be moved into the bin, and is removed where it stands.
    Files::Write(data + "/locked/inside", "");
    {
        const UnwritableFolder locked(data + "/locked");
        Files::Discard(data + "/locked");
    }
    EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{0}/locked' cannot be removed: Permission denied, at "
                                                        "'{0}/locked/inside'",
                                                        data)),
              1);
    EXPECT_FALSE(fs::exists(bin));
    EXPECT_TRUE(Files::Exists(data + "/locked/inside"));

    // A failure deep in a tree is named by the start and the end of its path.
    MakeNest(data + "/deep", 100);
    std::string deepest = data + "/deep";
    for (int level = 0; level < 100; ++level) deepest += "/nested-folder";
    Files::Write(deepest + "/last", "");
    {
        const UnwritableFolder locked(deepest);
        Files::Discard(data + "/deep");
    }
    EXPECT_FALSE(fs::exists(data + "/deep"));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(fmt::format("\n'{}/deep' cannot be removed, and is tried again at the next start: "
                                                "Permission denied, at '{}/",
                                                data, bin.string())));
    EXPECT_THAT(lines[0], AllOf(HasSubstr("…"), EndsWith("/nested-folder/nested-folder/last'"), SizeIs(Lt(500))));
    log.Take(LogChannel::Warning, "cannot be removed");

    Stop();
    Start();
    EXPECT_FALSE(fs::exists(bin));
    EXPECT_EQ(log.Take(LogChannel::Warning, ""), 0);
}

/// Gives the calling process a mount namespace of its own, in which it may mount: as root, or else as the root of a
/// user namespace of its own too. It must have one thread alone. Returns why it cannot, or nothing.
std::string MayMountAlone() {
    if (::unshare(CLONE_NEWNS) == 0) return {};
    const std::string asRoot = std::strerror(errno);
    const auto put = [](const char* path, const std::string& text) {
        const int file = ::open(path, O_WRONLY | O_CLOEXEC);
        const bool isWritten = file >= 0 && ::write(file, text.data(), text.size()) == std::ssize(text);
        if (file >= 0) ::close(file);
        return isWritten;
    };
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && put("/proc/self/setgroups", "deny") &&
        put("/proc/self/uid_map", fmt::format("0 {} 1", user)) &&
        put("/proc/self/gid_map", fmt::format("0 {} 1", group)))
        return {};
    return fmt::format("a mount namespace of its own: {}; with a user namespace: {}", asRoot, std::strerror(errno));
}

// What is mounted in what is thrown away is not the client's to empty, even a folder of the same file system; the rest
// goes. A child mounts, in a mount namespace of its own that goes with it.
TEST_F(FilesInTheDataFolder, AFolderMountedInWhatIsThrownAwayIsLeftWhole) {
    const std::string data = options.dataFolder, outside = folder / "outside";
    Files::Write(outside + "/file", "outside");
    Files::Write(data + "/old/inside", "old");
    // The system's list of mounts writes a blank in a name as "\040".
    const std::string inside = data + "/old/mounted here", at = data + "/mounted";
    Files::CreateFolders(inside);
    Files::CreateFolders(at);
    int reasons[2];
    ASSERT_EQ(::pipe(reasons), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A lock that another thread held as the child was made would hold it for ever.
        ::alarm(20);
        std::string failure;
        try {
            failure = MayMountAlone();
            if (failure.empty() && (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                    ::mount(outside.c_str(), inside.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                                    ::mount(outside.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0))
                failure = fmt::format("mounting: {}", std::strerror(errno));
            if (failure.empty()) {
                Files::Discard(data + "/old");
                Files::Discard(at);
                // All of the old folder went but the mount in it, and each mount is named.
                const fs::path bin = fs::path(data) / Files::Bin;
                std::multiset<std::string> left;
                for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bin))
                    left.insert(entry.path().filename());
                if (Files::ReadIfFile(outside + "/file") != std::optional<Bytes>("outside"))
                    failure = "what is mounted was emptied";
                else if (left.size() != 3 || !left.contains("file") || !left.contains("mounted here"))
                    failure = "the bin holds more than the mount: " + fmt::format("{}", fmt::join(left, ", "));
                else if (log.Take(LogChannel::Warning, "Invalid cross-device link, at '" + bin.string()) != 1 ||
                         log.Take(LogChannel::Warning,
                                  fmt::format("'{}' cannot be removed: Invalid cross-device link", at)) != 1)
                    failure = "a mount is not named: " + fmt::format("{}", fmt::join(log.Lines(), " / "));
            }
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const bool isSent = ::write(reasons[1], failure.data(), failure.size()) == std::ssize(failure);
        // Nothing of the test's own may run in the child.
        ::_exit(isSent ? 0 : 1);
    }
    ::close(reasons[1]);
    std::string failure;
    char piece[256];
    for (ssize_t count; (count = ::read(reasons[0], piece, sizeof piece)) > 0;) failure.append(piece, count);
    ::close(reasons[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Files::Read(outside + "/file"), "outside");
}

TEST_F(FilesInTheDataFolder, ARecordThatIsNoFileCountsAsMissingAndNeverWaits) {
    const std::string record = options.dataFolder + "/record";
    fs::create_directories(options.dataFolder);
    for (const auto& lay : std::vector<std::function<void()>>{
             [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0666), 0); }, [&] { MakeSocket(record); },
             [&] { fs::create_symlink("/dev/zero", record); }, [&] { fs::create_symlink(record, record); }}) {
        lay();
        EXPECT_EQ(Files::ReadIfFile(record), std::nullopt);
        EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a file, and counts as missing", record)),
                  1);
        Files::WriteAtomically(record, "written");
        EXPECT_EQ(Files::ReadIfFile(record), "written");
        fs::remove(record);
    }
    fs::create_directories(record);
    EXPECT_EQ(Files::ReadIfFile(record), std::nullopt);
    EXPECT_EQ(Files::ReadIfFile(record + "-missing"), std::nullopt);
    EXPECT_EQ(log.TakeErrors(""), 0);
    // Elsewhere it is no damage of the client's.
    const std::string elsewhere = folder / "elsewhere";
    ASSERT_EQ(::mkfifo(elsewhere.c_str(), 0666), 0);
    EXPECT_EQ(Files::ReadIfFile(elsewhere), std::nullopt);
    EXPECT_EQ(log.Take(LogChannel::Warning, fmt::format("'{}' is no file, and counts as missing", elsewhere)), 1);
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
