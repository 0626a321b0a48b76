/*
 * Checks both directions of the bridge between the game and the Android side, with a desktop
 * replacement for the device. Outward calls read slices of files, fall back to a default where the
 * device has no such service, and hand its errors to the caller. Inward messages are JSON payloads
 * that name an event, may come from another thread and reach the scripts in a later frame. Only
 * the inward tests boot the client.
 */
#include "core/android/NativeInterface.h"
#include "engine/base/Error.h"
#include "engine/base/io/Files.h"
#include "engine/device/android/DesktopAndroid.h"
#include "support/ClientTest.h"

#include <climits>
#include <thread>

namespace Test {
namespace {

using namespace Engine;
using VEXA::Native::NativeInterface;

class AndroidCalls : public EngineTest {};

TEST_F(AndroidCalls, TheDesktopServesSlicesOfAFile) {
    const std::string path = folder / "file";
    // The last byte is not valid UTF-8, so the slices also show that the content is passed on as
    // raw bytes.
    Files::Write(path, "abcdef\xff");
    // Each case is length, offset and expected slice of the seven bytes. Length 0 reads to the
    // end, and a length past the end is cut: 9 from offset 5 gives two bytes. A negative offset
    // counts from the end, so -4 starts at "d". Offsets outside the file, such as -8 or 8, and
    // negative lengths give nothing. INT_MIN is the offset that cannot be negated as an int.
    const std::tuple<int, int, std::optional<Bytes>> cases[] = {
        {0, 0, "abcdef\xff"},  {2, 0, "ab"},         {4, -4, "def\xff"},    {9, 5, "f\xff"},
        {4, -8, std::nullopt}, {1, 8, std::nullopt}, {-1, 0, std::nullopt}, {1, INT_MIN, std::nullopt}};
    for (const auto& [length, offset, slice] : cases)
        EXPECT_EQ(NativeInterface::External_ReadBytes(path, length, offset), slice) << length << " at " << offset;

    EXPECT_TRUE(NativeInterface::External_DoesAssetExist(path));
    for (const std::string& noFile : {folder / "missing", folder / "source"})
        EXPECT_FALSE(NativeInterface::External_DoesAssetExist(noFile) ||
                     NativeInterface::External_ReadBytes(noFile, 0, 0));
}

TEST_F(AndroidCalls, AServiceThatTheDeviceLacksGivesTheDefaultAndItsErrorReachesTheCaller) {
    EXPECT_EQ(NativeInterface::External_GetModel(), std::nullopt);
    EXPECT_FALSE(NativeInterface::External_IsInSimulator());
    NativeInterface::External_ReportGameEvent("{}");
    EXPECT_THAT(log.Lines(), testing::IsEmpty());

    // Once the service is defined, what it throws passes through the call unchanged.
    DesktopAndroid::Get().Define("com.quorvix.gl.NativeGL", "External_ReportGameEvent",
                                 [](std::string json) { throw Error("refused {}", json); });
    EXPECT_EQ(FailureOf([] { NativeInterface::External_ReportGameEvent("{}"); }), "refused {}");
}

class AndroidBroadcasts : public ClientTest {
protected:
    void SetUp() override { Boot(); }

    // The receiver is found by the name of its scene object and of its method, so both strings
    // must match the running singleton.
    static void Broadcast(const AndroidSide& side, std::string payload) {
        side.SendMessage("(Singleton)_NativeInterface", "OnSinglePayload", std::move(payload));
    }
};

TEST_F(AndroidBroadcasts, AnAnswerFromAnotherThreadBecomesAnEventAlsoAfterAReset) {
    DesktopAndroid& side = DesktopAndroid::Get();
    // Defined once for both rounds, so it has to outlast the reset between them.
    side.Define(
        NativeInterface::JavaClass, "External_SaveToAlbum", [&](std::string url, std::string success, std::string) {
            const auto payload = fmt::format(R"({{"__broadcastName": "{}", "jsonString": "{}"}})", success, url);
            // Joining before the return keeps the captured payload alive for the thread. The
            // message is thus sent during the call, yet the script hears it only after yielding.
            std::thread([&] { Broadcast(side, payload); }).join();
        });
    // The reset closes the scripts, so the second round registers its handler in a new
    // environment.
    for (int round = 0; round < 2; ++round) {
        PlayLua(R"(
            local heard
            Host.GameGlobal.Instance:RegisterEventAuto("Shown", function(...) heard = {...} end)
            Host.VEXA.Native.NativeInterface.External_SaveToAlbum("a.png", "Shown", "Failed")
            assert(not heard)
            coroutine.yield() coroutine.yield()
            assert(#heard == 1 and heard[1] == "a.png"))",
                FrameBudget());
        ChangeScene("ScenePatch", true);
    }
}

TEST_F(AndroidBroadcasts, OneWithoutANameOrThatDoesNotDecodeIsLoggedAndDropped) {
    // An empty name, no name, JSON that breaks off, and JSON that is not an object. The warning
    // repeats the raw payload, so each can be matched by its text.
    for (const std::string payload :
         {R"({"__broadcastName": ""})", R"({"jsonString": "Saved"})", R"({"__broad)", "5"}) {
        Broadcast(Android::Side(), payload);
        Frames();
        EXPECT_EQ(log.Take(LogChannel::Warning, "Skip a native broadcast:" + payload), 1) << payload;
    }
}

} // namespace
} // namespace Test
