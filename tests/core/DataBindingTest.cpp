/*
 * Checks how components share data and events through the Lua store, and how callbacks behave when
 * they fail, repeat or change while being called. The fixture boots a client and makes two
 * components: what writer sets or triggers reaches the callbacks that reader registered. Noting
 * records calls in heard, whose order is then compared. Later cases also run Lua that works on the
 * same store directly.
 */
#include "core/component/DelegatedBehaviour.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using VEXA::Utility::DelegatedBehaviour;

class DataBinding : public ClientTest {
protected:
    void SetUp() override {
        Boot();
        writer = NewComponent();
        reader = NewComponent();
    }

    static DelegatedBehaviour& NewComponent() {
        return SceneObject::Create("Bound").AddComponent<DelegatedBehaviour>();
    }

    auto Noting(std::string name) {
        return [this, name](const Value& value) { heard.push_back(name + value.ToString()); };
    }

    Handle<DelegatedBehaviour> writer, reader;
    std::vector<std::string> heard;
};

TEST_F(DataBinding, VolatileRegistrationsEndAtDisableAndTheOthersAtCleanUp) {
    const auto announce = [&](int number) {
        writer->SetData("Gold", number);
        writer->TriggerEvent("Paid", number);
    };
    announce(1);
    // The last argument asks for a call with the present value at once: this binding hears 1 right
    // away, while the volatile one first hears 2.
    reader->Bind("Gold", Noting("data"), true);
    reader->BindVolatile("Gold", Noting("volatile data"), false);
    reader->RegisterEventAuto("Paid", reader->MakeDelegate(Noting("event")));
    reader->RegisterEventAutoVolatile("Paid", reader->MakeDelegate(Noting("volatile event")));
    announce(2);
    // Disabling ends the two volatile registrations. Dispose ends the other two, yet the component
    // can still read the store afterwards.
    reader->SetEnabled(false);
    announce(3);
    reader->Dispose();
    announce(4);
    EXPECT_THAT(heard, ElementsAre("data1", "data2", "volatile data2", "event2", "volatile event2", "data3", "event3"));
    EXPECT_EQ(reader->GetDataAs<int>("Gold"), 4);
}

TEST_F(DataBinding, WrappedCallbacksKeepTheirIdentity) {
    // Kept in a variable because UnbindAs and UnregisterEventAuto find the wrapped callback by
    // this same Callable. A value that is not text, here 7, arrives as an empty string.
    const Callable<void(std::string)> typed = [&](std::string text) { heard.push_back("text:" + text); };
    reader->BindAs("Name", typed, false);
    writer->SetData("Name", "Ada");
    writer->SetData("Name", 7);
    reader->UnbindAs("Name", typed);
    writer->SetData("Name", "unheard");

    // Registering the same callback twice for A counts once: one trigger is heard once and one
    // removal ends it, while B stays registered.
    for (const char* event : {"A", "A", "B"}) reader->RegisterEventAuto(event, typed);
    writer->TriggerEvent("A", "once");
    reader->UnregisterEventAuto("A", typed);
    writer->TriggerEvent("A", "unheard");
    writer->TriggerEvent("B", "still");
    EXPECT_THAT(heard, ElementsAre("text:Ada", "text:", "text:once", "text:still"));
}

TEST_F(DataBinding, OnlyThePermanentWrapperContainsAFailure) {
    const auto takesNumber = reader->MakeDelegate([](int) {});
    reader->RegisterEventAuto("Permanent", takesNumber);
    reader->RegisterEventAutoVolatile("Volatile", takesNumber);
    // The string does not fit the int parameter. Here the wrapper logs the failure, whereas the
    // volatile registration lets it reach the caller of TriggerEvent.
    writer->TriggerEvent("Permanent", "no number");
    EXPECT_EQ(log.TakeErrors("|DataBinding]"), 1);
    EXPECT_THAT(FailureOf([&] { writer->TriggerEvent("Volatile", "no number"); }), HasSubstr("cannot take"));
}

TEST_F(DataBinding, ADisposedProxyIsLoggedAndDoesNothing) {
    // A release before the first use disposes nothing, so the write of 1 goes through. After the
    // second release the next write and Bind log an error each, and 1 stays in the store.
    reader->ReleaseLuaReferences();
    reader->SetData("Key", 1);
    reader->ReleaseLuaReferences();
    reader->SetData("Key", 2);
    EXPECT_EQ(reader->Bind("Key", Noting(""), true), 0);
    EXPECT_EQ(log.TakeErrors("DBProxy has been disposed!"), 2);
    EXPECT_EQ(writer->GetDataAs<int>("Key"), 1);
}

TEST_F(DataBinding, FunctionsThatTheScriptsLackAreSkipped) {
    RunLua("require('Framework/Store').aliases.me = '/game/player/7/'");
    EXPECT_EQ(writer->NormalizePath("me"), "game/player/7");

    // The replacement would set made, so a component destroyed without touching data must not ask
    // for a proxy. With an empty proxy, paths still lose their outer slashes, Bind returns 0 and
    // GetData returns none.
    RunLua("Host.VEXA.Lua.LuaManager.Instance.Bridge.CreateDataBindingProxy = function() made = true; return {} end");
    NewComponent().DestroyNow();
    RunLua("assert(not made)");
    EXPECT_EQ(reader->NormalizePath("/game/player/"), "game/player");
    EXPECT_EQ(reader->Bind("Key", Noting(""), true), 0);
    EXPECT_TRUE(reader->GetData("Key").IsNone());
}

TEST_F(DataBinding, ScriptsPassNilsAndMayChangeRegistrationsWhileCalled) {
    // The listener destroys second before its turn, so error is not called. The handler added
    // during the dispatch misses the current event and hears the later Emit, where the leading nil
    // keeps its place as an argument.
    RunLua(R"(
        local function new() return Host.Engine.SceneObject():AddComponent("VEXA.Utility.DelegatedBehaviour") end
        local first, second, store, heard = new(), new(), require("Framework/Store").shared, ""
        local function note(a, b, c) heard = heard .. ("%s %s %s;"):format(a, b, c) end
        first:RegisterEventAuto("Hit", function(...)
            note(...)
            second:DestroyNow()
            store.On("Hit", note)
            first:DestroyNow()
        end)
        second:RegisterEvent("Hit", error)
        Host.GameGlobal.Instance:TriggerEvent("Hit", 1, nil, 3)
        store.Emit("Hit", nil, 2)
        assert(heard == "1 nil 3;nil 2 nil;", heard))");
}

TEST_F(DataBinding, AScriptCallbackThatFailsIsLoggedWithItsTracebackAndTheNextStillRuns) {
    // RegisterEvent hands its callback one table of arguments, whereas On passes them separately.
    // The first binding fails twice, once when bound and once for the 9.
    RunLua(R"(
        local store = require("Framework/Store").shared
        heard = ""
        local function note(text) heard = heard .. text .. " " end
        store.RegisterEvent("Patch/DownloadStatus", function() error("the first listener broke") end)
        store.RegisterEvent("Patch/DownloadStatus", function(arguments) note(arguments[1]) end)
        store.On("Purse/Lost", function() error("the first handler broke") end)
        store.On("Purse/Lost", function(amount) note("lost " .. amount) end)
        store.Bind("Purse/Coins", function() error("the first binding broke") end, true)
        store.Bind("Purse/Coins", function(coins) note("coins " .. coins) end))");
    writer->TriggerEvent("Patch/DownloadStatus", "started");
    writer->TriggerEvent("Patch/DownloadStatus", "done");
    RunLua("local store = require('Framework/Store').shared; store.Emit('Purse/Lost', 5); store.SetData('Purse/Coins', "
           "9)");
    EXPECT_EQ(RunLua("return heard").To<std::string>(), "started done lost 5 coins 9 ");

    const std::pair<const char*, int> failures[] = {{"listener", 2}, {"handler", 1}, {"binding", 2}};
    const std::vector<std::string> lines = log.Lines();
    for (const auto& [what, count] : failures) {
        const std::string message = fmt::format("the first {} broke\nstack traceback:", what);
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [&](const std::string& line) {
                                            // An entry counts if it has both the tag header and
                                            // the message followed directly by its traceback.
                                            return line.find("|Error|DataBinding]\n") != std::string::npos &&
                                                   line.find(message) != std::string::npos;
                                        }),
                  count)
            << what;
    }
    EXPECT_EQ(log.TakeErrors("broke"), 5);
}

TEST_F(DataBinding, ADispatcherCallsItsOwnListenersInOrder) {
    // A listener added twice is called twice, and removal takes the latest one. The first event
    // therefore gives "a,a"; note and the comma remain in that order, so the second adds "b,".
    RunLua(R"(
        local dispatcher, event, heard = Host.EventDispatcher(), Host.EventBase("Hit", "a"), ""
        local function note(e) heard = heard .. e.value end
        dispatcher:AddEventListener("Hit", note)
        dispatcher:AddEventListener("Hit", function() heard = heard .. "," end)
        dispatcher:AddEventListener("Hit", note)
        dispatcher:DispatchEvent(event)
        dispatcher:RemoveEventListener("Hit", note)
        dispatcher:DispatchEvent(event:Reset("Hit", "b"))
        assert(heard == "a,ab," and not dispatcher:HasEventListener("Miss"), heard)
        dispatcher:RemoveEventListener("Miss", note))");
    EXPECT_EQ(log.Take("|Warning|Event]\nMiss"), 1);
}

} // namespace
} // namespace Test
