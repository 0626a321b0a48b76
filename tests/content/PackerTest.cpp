/*
 * Packs small authored content trees and checks the faults, the packed bytes and the console
 * output. Cases that look at faults or bundles call Pack in the process and read its complaint as
 * text through FailureOf, which gives "no failure" when packing succeeds. The last case starts the
 * real program through Run, because what it prints depends on whether it has a terminal. Authored
 * files stay in the source tree from one pack to the next within a test, so a later step builds on
 * what an earlier one wrote, or must remove it.
 */
#include "content/ContentTest.h"
#include "engine/audio/SoundBankFile.h"
#include "pack/ContentTree.h"
#include "support/common/Process.h"
#include "support/common/Sounds.h"

namespace Test {
namespace {

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

class Packer : public ContentTest {
protected:
    /// Runs the packer as a program, with standard error on a terminal or not, and gives all that it wrote.
    static std::string Run(std::vector<std::string> command, bool onTerminal) {
        command.insert(command.begin(), BuildPath("bin/vexa-pack"));
        if (onTerminal) {
            // Each word is put in single quotes, as script hands the line to a shell and a folder
            // with a space would otherwise fall apart. A word that itself holds a single quote
            // would break this. The option --return passes on the exit code of the packer, so the
            // check below still sees its failure, and /dev/null takes the transcript.
            std::string line;
            for (const std::string& word : Process::Emulated(command)) line += fmt::format("'{}' ", word);
            command = {"script", "--quiet", "--return", "--command", line, "/dev/null"};
        }
        Process process(command);
        // EXPECT_EQ and not ASSERT_EQ, as the fatal form returns without a value and does not
        // compile in a function that gives a string.
        EXPECT_EQ(process.Wait(), 0) << process.Output();
        return process.Output();
    }
};

TEST_F(Packer, AScriptThatNoTreeHoldsIsADanglingReference) {
    // The search path makes "UI/Purse" resolve under Assets/Lua and "Only" under Assets/Mods. A
    // leading "@" skips the search path and starts at Assets, and an empty name counts as no
    // reference. "@Elsewhere/Picture" fails although Picture.json exists, as it is no script.
    Author("Resources/Managers/LuaManager.json",
           R"({"components": [{"$type": "VEXA.Lua.LuaManager", "m_bridge": {"m_searchPath": ["Mods", "Lua"]}}]})");
    Author("Assets/Lua/UI/Purse.lua", "");
    Author("Assets/Mods/Only.lua", "");
    Author("Assets/Elsewhere/Direct.lua", "");
    Author("Assets/Elsewhere/Picture.json", "{}");
    const struct {
        const char* file;
        const char* script;
        bool isFound;
    } cases[] = {
        {"Assets/UI/Door.json", "UI/Purse", true},
        {"Assets/UI/Door.json", "Only", true},
        {"Assets/UI/Door.json", "@Elsewhere/Direct", true},
        {"Assets/UI/Door.json", "", true},
        {"Assets/UI/Door.json", "UI/Gone", false},
        {"Assets/UI/Door.json", "Elsewhere/Direct", false},
        {"Assets/UI/Door.json", "@Elsewhere/Picture", false},
        {"Scenes/Town.json", "Scene/Gone", false},
    };
    for (const auto& [file, script, isFound] : cases) {
        // The injector is the second component of the second child, so the complaint must give the
        // path children[1].components[1], counted from zero.
        Author(file, fmt::format(R"({{"children": [{{"name": "Lid"}}, {{"components": [{{"$type": "Engine.Camera"}},
                                    {{"$type": "VEXA.Lua.LuaInjector", "m_luaScriptPath": "{}"}}]}}]}})",
                                 script));
        const std::string failure = FailureOf([&] { Pack(); });
        if (isFound) EXPECT_EQ(failure, "no failure") << script;
        else
            EXPECT_THAT(failure, AllOf(HasSubstr(file), HasSubstr("children[1].components[1].m_luaScriptPath"),
                                       HasSubstr(fmt::format("no script '{}'", script))));
        // A faulty Door.json left behind would still be in the tree when the case of Town.json
        // packs.
        fs::remove(Files::Join(folder / "source", file));
    }
}

TEST_F(Packer, AFileOfALaterTreeFindsWhatItNamesInEveryTree) {
    const std::string below = folder / "below";
    baseTrees.push_back(below);
    const auto authorBelow = [&](std::string_view path, ByteView bytes) {
        Files::Write(Files::Join(below, path), bytes);
    };
    const auto bothTrees = [&](std::string_view path, ByteView bytes) {
        authorBelow(path, bytes);
        Author(path, bytes);
    };
    // This is a format string: the doubled braces come out single, so the header reads {"passes":
    // [{}]}, and the one plain pair takes the name of the included file.
    constexpr auto Shader = "/* {{\"passes\": [{{}}]}} */\n#include \"{}\"\nvec4 Fragment() {{ return Tint(); }}\n";

    // A bank laid unchanged over one whose sound lies below, and a sound laid over that of a bank below.
    bothTrees("Resources/Tones.bank.json", R"([{"name": "Beep", "sound": "Tones/low.wav"}])");
    // The bank lies in both trees and its sound in the lower one alone, so the bank of the later
    // tree has to look below its own tree.
    authorBelow("Resources/Tones/low.wav", Tone(300));
    authorBelow("Resources/Chimes.bank.json", R"([{"name": "Ding", "sound": "Chimes/high.wav"}])");
    authorBelow("Resources/Chimes/high.wav", Tone(700));
    Author("Resources/Chimes/high.wav", Tone(900));
    // The same for a shader and what it includes.
    bothTrees("Resources/Shaders/Test/Plain.glsl", fmt::format(Shader, "Shared.inc"));
    authorBelow("Resources/Shaders/Test/Shared.inc", "vec4 Tint() { return vec4(0.5); }");
    authorBelow("Resources/Shaders/Test/Lit.glsl", fmt::format(Shader, "Tint.inc"));
    authorBelow("Resources/Shaders/Test/Tint.inc", "vec4 Tint() { return vec4(0.0); }");
    Author("Resources/Shaders/Test/Tint.inc", "vec4 Tint() { return vec4(1.0); }");
    ASSERT_EQ(FailureOf([&] { Pack(); }), "no failure");

    // The trees go from the lowest to the topmost, and a file of a later one replaces that of an
    // earlier one at the same path.
    const Pack::ContentTree tree = Pack::ContentTree::Import({below, folder / "source"});
    const auto packed = [&](std::string_view path) -> const Bytes& {
        return tree.bundles.at({Pack::Area::Resources, std::string(path)}).file.assets.at(0).data;
    };
    EXPECT_EQ(SoundBankFile::Decode(packed("Tones")).sounds.at("Tones/low.wav"), Tone(300));
    EXPECT_EQ(SoundBankFile::Decode(packed("Chimes")).sounds.at("Chimes/high.wav"), Tone(900));
    EXPECT_THAT(packed("Shaders/Test/Plain"), HasSubstr("vec4(0.5)"));
    // Lit.glsl exists only below, yet it must take the Tint.inc laid over it, with 1.0 and not
    // 0.0.
    EXPECT_THAT(packed("Shaders/Test/Lit"), AllOf(HasSubstr("vec4(1.0)"), Not(HasSubstr("vec4(0.0)"))));
}

TEST_F(Packer, ReportsEveryFaultOfARunUpToFiftyAndThenFails) {
    // The colon is missing on the second line of the text, which is the line the report has to
    // name.
    Author("Assets/Broken.json", "{\n\"next\" 1}");
    AuthorLink("Leans", "Broken");
    AuthorLink("Dangles", "Nowhere");
    AuthorLink("Fine");
    Author("Resources/Odd.json", R"({"components": [{"$type": "Nope"}]})");
    Author("Assets/Folder.With.Dots/A.txt", "");
    const std::string failure = FailureOf([&] { Pack(); });
    EXPECT_THAT(failure,
                AllOf(HasSubstr("Broken.json"), HasSubstr("line 2"), HasSubstr("Dangles.json"),
                      HasSubstr("there is nothing at 'Nowhere'"), HasSubstr("Odd.json"),
                      HasSubstr("unknown class 'Nope'"), HasSubstr("Folder.With.Dots"), HasSubstr("4 faults in all")));
    // It leans on a faulty bundle, and is not at fault itself.
    EXPECT_THAT(failure, AllOf(Not(HasSubstr("Leans")), Not(HasSubstr("Fine"))));

    // Each new file adds one fault to the four above, which gives 64, while the report stops
    // listing at 50.
    for (int i = 0; i < 60; ++i)
        Author(fmt::format("Resources/Odd{}.json", i), R"({"components": [{"$type": "Nope"}]})");
    const std::string many = FailureOf([&] { Pack(); });
    EXPECT_EQ(std::ranges::count(many, '\n'), 50) << many;
    EXPECT_THAT(many, HasSubstr("64 faults in all, of which the first 50 are shown"));
}

TEST_F(Packer, OnATerminalShowsItsProgressAndEndsWithASummary) {
    Author("Assets/A.txt", "a");
    Author("Assets/B.txt", "b");
    Author("Resources/C.json", "{}");
    // The two output folders differ in B.txt alone, which is why the patch made from them further
    // down holds a single file.
    const std::vector<std::string> content{"content", folder / "source", "--output", folder / "old"};
    EXPECT_THAT(Run(content, true),
                AllOf(HasSubstr("Read 3 of 3 files"), HasSubstr("Wrote 3 bundles, of which 3 changed, in ")));

    Author("Assets/B.txt", "changed");
    const std::vector<std::string> changed{"content", folder / "source", "--output", folder / "new"};
    EXPECT_EQ(Run(changed, false), "");
    // Bundles without a source are laid in the output by hand. The next run finds 0 of its 3
    // bundles changed and must still remove both strays.
    Files::Write(folder / "new/Resources/Stale.bundle", "");
    Files::Write(folder / "new/Scenes/Gone/Stale.bundle", "");
    EXPECT_THAT(Run(changed, true), HasSubstr("Wrote 3 bundles, of which 0 changed, in "));
    EXPECT_FALSE(Files::Exists(folder / "new/Resources/Stale.bundle"));
    // As after a fresh pack, which makes no folder for an area without bundles.
    EXPECT_FALSE(fs::exists(folder / "new/Scenes"));

    const std::vector<std::string> patch{"patch",    folder / "old",   folder / "new",
                                         "--output", folder / "1.zip", "--version",
                                         "1",        "--url",          "http://localhost/1.zip"};
    EXPECT_THAT(Run(patch, true), AllOf(HasSubstr("Archived 1 of 1 file"), HasSubstr("Wrote a patch of 1 file, ")));
    // Away from a terminal the same command prints its entry for the patch list as JSON and leaves
    // out the summary.
    EXPECT_THAT(Run(patch, false), AllOf(HasSubstr(R"("version":1)"), Not(HasSubstr("Wrote"))));
}

} // namespace
} // namespace Test
