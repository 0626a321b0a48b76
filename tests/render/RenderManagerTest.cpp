/*
 * Checks which screen margins the render manager announces for a device and when it does so. The
 * fixture adds layout rows before booting, then subscribes a Lua function that writes each
 * announced layout as "left right top bottom". Tests change the faked device or the stored
 * preferences and read what was heard since the last reading, so the order of the steps matters.
 */
#include "core/android/NativeInterface.h"
#include "engine/device/android/DesktopAndroid.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using VEXA::Native::NativeInterface;

class DeviceLayouts : public ClientTest {
protected:
    void SetUp() override {
        AddRows("DeviceLayout", R"([{"model": "Default", "marginLeft": 1, "marginBottom": 2},
                                    {"model": "Known", "marginLeft": 40, "marginTop": 5}])");
        Boot();
        // These names are Lua globals because later RunLua calls, which are separate chunks, use
        // them again. A nil layout is written down as "none", which keeps it apart from no
        // announcement at all, an empty string.
        RunLua(R"(
            manager, store, heard = Host.VEXA.Render.RenderManager.Instance, require('Framework/Store').shared, {}
            function hear(l)
                heard[#heard + 1] = l and table.concat({l.marginLeft, l.marginRight, l.marginTop, l.marginBottom}, ' ')
                    or 'none'
            end
            manager.OnDeviceLayoutChanged:Add(hear))");
    }

    static void Device(std::string model, int notch, bool isSimulator) {
        DesktopAndroid& side = DesktopAndroid::Get();
        // The lambdas hold copies, since the manager asks for these values after this function has
        // returned. Changing them announces nothing by itself; an update has to follow.
        side.Define(NativeInterface::JavaClass, "External_GetModel", [model] { return model; });
        side.Define(NativeInterface::JavaClass, "External_GetNotch", [notch] { return notch; });
        side.Define(NativeInterface::JavaClass, "External_IsInSimulator", [isSimulator] { return isSimulator; });
    }

    /// What the subscriber has heard by the end of `code`, since the last time.
    static std::string HeardAfter(std::string_view code) {
        // The list is joined before it is replaced, so each call starts with an empty one. The
        // doubled braces become Lua's {} after formatting.
        return RunLua(fmt::format("{} local all = table.concat(heard, ', ') heard = {{}} return all", code)).ToString();
    }
};

TEST_F(DeviceLayouts, TheModelsRowHoldsOverTheCutOutAndThatOverTheDefault) {
    EXPECT_EQ(HeardAfter(""), "1 0 0 2");
    // Each row builds on the one before. The first expects silence because the Default row is
    // already in force, while the last hears the same row again after a change. A cut-out of 90
    // becomes the left and right margins, but the Known row's 40 and 5 win over it. A simulator or
    // a notch of -1 gives no layout.
    const struct {
        const char* model;
        int notch;
        bool isSimulator;
        const char* announced;
    } devices[] = {
        {"Other", 0, false, ""},           {"Known", 90, false, "40 0 5 0"}, {"Known", 90, true, "none"},
        {"Other", 90, false, "90 90 0 0"}, {"Other", -1, false, "none"},     {"", 0, false, "1 0 0 2"},
    };
    for (const auto& [model, notch, isSimulator, announced] : devices) {
        Device(model, notch, isSimulator);
        EXPECT_EQ(HeardAfter("manager:UpdateDeviceLayout()"), announced) << model << ' ' << notch;
    }
}

TEST_F(DeviceLayouts, ThePlayersMarginsHoldOverAllAndAreAnnouncedEveryTime) {
    HeardAfter("");
    Device("Known", 90, false);
    constexpr auto Prefer = "store.SetData('Config/GamePreferences', {deviceLayout = {marginLeft = 80}})";
    // The row's top margin of 5 is not mixed in: margins that the player leaves out are 0. The
    // repeat below is announced although nothing has changed.
    EXPECT_EQ(HeardAfter(Prefer), "80 0 0 0");
    EXPECT_EQ(HeardAfter(Prefer), "80 0 0 0");
    EXPECT_EQ(HeardAfter("store.SetData('Config/GamePreferences', nil)"), "");
    // Clearing the preferences above announces nothing, but a table without deviceLayout brings
    // the device's own layout back.
    EXPECT_EQ(HeardAfter("store.SetData('Config/GamePreferences', {})"), "40 0 5 0");
    EXPECT_EQ(HeardAfter("manager:SetDeviceLayout(nil)"), "none");
    EXPECT_EQ(HeardAfter("manager.OnDeviceLayoutChanged:Remove(hear) manager:UpdateDeviceLayout()"), "");
}

} // namespace
} // namespace Test
