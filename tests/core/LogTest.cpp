/*
 * Checks what LogTool writes, how LogTags filter it, and how unhandled errors are tagged by their
 * source. The cases log directly or let a tween, a routine, a task or a contained call fail, then
 * match the captured lines. Filter installs a set of tags through a LogTool component, and
 * ShouldLog goes by those tags for as long as that component exists.
 */
#include "core/log/LogTags.h"
#include "core/log/LogTool.h"
#include "core/log/ScopeTimer.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaEnvironment.h"
#include "support/EngineTest.h"
#include "support/common/Allocations.h"

#include <regex>
#include <thread>

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Debug;
using testing::ElementsAre;
using testing::MatchesRegex;

class TaggedLog : public EngineTest {
protected:
    static LogTool& Filter(LogTags& tags) {
        const auto setTags = [&](LogTool& tool) { tool.GetType().FindMember("Tags")->Set(tool, tags); };
        return SceneObject::Create("Log").AddComponent<LogTool>(setTags);
    }
};

TEST_F(TaggedLog, ALineHasTheTimeTheLevelAndTheTagAndGoesToItsChannel) {
    LogTool::LogDebug("Asset", "{} of {}", 1, "two");
    { const ScopeTimer timer("Loaded"); }
    EXPECT_THAT(log.Lines(), ElementsAre(MatchesRegex("\\[..:..:..\\|Debug\\|Asset\\]\n1 of two"),
                                         MatchesRegex(".*\\|Info\\|Debug\\]\nLoaded in [0-9.]+ seconds")));

    // A message without arguments is not treated as a format, so its braces are written as they
    // stand.
    LogTool::LogWarning("UI", "literal {}");
    EXPECT_EQ(log.Take(LogChannel::Warning, "|Warning|UI]\nliteral {}"), 1);
    EXPECT_TRUE(LogTool::Assert(true, "holds"));
    EXPECT_FALSE(LogTool::Assert(false, "broken"));
    EXPECT_EQ(log.TakeErrors("|Error|Assert]\nbroken"), 1);
    // A level outside the enum is dropped rather than written under a default.
    LogTool::Log(static_cast<LogLevel>(7), "UI", "no such level");
    EXPECT_EQ(log.Take("no such level"), 0);
}

TEST_F(TaggedLog, AnUnhandledErrorHasTheHeaderOfEveryLineAndATagForWhereItCameFrom) {
    Transform& box = SceneObject::Create("Box").GetTransform();
    const LuaEnvironment lua;
    lua.Global().Set("box", &box);
    lua.DoString("box:TweenScale(2, 0.01):OnComplete(function() error('the tween failed') end)");
    // This coroutine and the task below outlive their temporary lambdas, which works because
    // neither lambda captures anything.
    box.StartRoutine([]() -> FrameRoutine {
        co_await Wait::NextFrame();
        throw Error("the routine failed");
    }());
    []() -> Task<> {
        co_await MainThread::NextFrame();
        throw Error("the task failed");
    }();
    Contained([] { throw Error("the hook failed"); });
    Frames(3);

    const std::pair<const char*, const char*> cases[] = {
        {"Tween", "the tween failed"},
        {"RoutineScheduler", "the routine failed"},
        {"Task", "the task failed"},
        {"LogTest", "the hook failed"},
    };
    const std::vector<std::string> lines = log.Lines();
    for (const auto& [tag, message] : cases) {
        // The class [\s\S] stands in for a dot, which does not match line breaks in this grammar,
        // because the logged text may span several lines.
        const std::regex line(
            fmt::format(R"(\[\d\d:\d\d:\d\d\|Error\|{}\]\nUnhandled error: [\s\S]*{}[\s\S]*)", tag, message));
        EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& text) { return std::regex_match(text, line); }),
                  1)
            << tag;
    }
    EXPECT_EQ(log.TakeErrors("Unhandled error: "), 4);
}

TEST_F(TaggedLog, TheFirstEntryOfATagDecidesWhileTheManagerExists) {
    const Owned<LogTags> tags(Create<LogTags>());
    // Blanks are trimmed, a number is read as a level (2 is Warning), and a missing or unknown
    // level becomes Debug. Both UI entries are kept.
    tags->Build(" UI:Info , UI:Error,Asset: 2 ,Http,Rest:loud");
    EXPECT_EQ(tags->ToString(), "UI:Info,UI:Error,Asset:Warning,Http:Debug,Rest:Debug");
    LogTool& tool = Filter(*tags);

    using enum LogLevel;
    // UI goes by its first entry, Info, so Warning passes although the second entry asks for
    // Error. Case matters in tags, and for a tag without an entry Warning is held back while Error
    // passes.
    const std::tuple<const char*, LogLevel, bool> cases[] = {
        {"UI", Debug, false},     {"UI", Warning, true}, {"ui", Warning, false}, {"Asset", Info, false},
        {"Asset", Warning, true}, {"Http", Debug, true}, {"Other", Error, true},
    };
    for (const auto& [tag, level, passes] : cases)
        EXPECT_EQ(LogTool::ShouldLog(level, tag), passes) << tag << ' ' << NameOf(level);
    // The level is checked before the text is formatted, so a filtered call allocates nothing.
    EXPECT_EQ(AllocationsOf([] { LogTool::LogInfo("Other", "{:>99} is never formatted", 1); }), 0);

    tags->Build("*:Warning");
    EXPECT_TRUE(LogTool::ShouldLog(Warning, "Other"));
    EXPECT_FALSE(LogTool::ShouldLog(Info, "UI"));
    tool.DestroyNow();
    EXPECT_TRUE(LogTool::ShouldLog(Debug, "UI"));
}

TEST_F(TaggedLog, AWorkerMayLogWhileFiltersComeAndGo) {
    std::atomic<int> written = 0;
    std::jthread worker([&](std::stop_token stop) {
        for (; !stop.stop_requested(); ++written) LogTool::LogWarning("A tag too long to be stored in place", "beat");
    });
    for (int round = 0; round < 300 || written < 300; ++round) {
        const Owned<LogTags> tags(Create<LogTags>());
        const Owned<SceneObject> manager(Filter(*tags).GetSceneObject());
        tags->Build("Other:Error,A tag too long to be stored in place:Info");
        // Destroys the tags while the tool still refers to them and the worker goes on logging.
        // The tool's object, declared later than tags, is released first at the end of the round.
        tags->DestroyNow();
        Frames();
    }
    // With no filter left every beat is written, however seldom the worker ran while one allowed it.
    for (const int before = written; written < before + 10;) std::this_thread::yield();
    // Assigning an empty jthread asks the worker to stop and joins it, so no beat is still being
    // written when the log is counted.
    worker = {};
    EXPECT_GT(log.Take("beat"), 0);
}

} // namespace
} // namespace Test
