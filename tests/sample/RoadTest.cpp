#include "engine/base/io/Files.h"
#include "engine/graphics/values/Bitmap.h"
#include "support/common/Process.h"

#include <gmock/gmock.h>

namespace Test {
namespace {

using namespace Engine;
using namespace testing;

// What `make run` does without a display: the real packer, server and client, from the boot to a kick's reset.
TEST(Road, LeadsThroughTheWholeClientWithoutAnError) {
    const TempFolder folder;
    Process road({"env", "LP_NUM_THREADS=0", SourcePath("sample/road/play"), BuildPath(""), folder / "road", "--size",
                  "160x90"});
    ASSERT_EQ(road.Wait(), 0) << road.Output();
    EXPECT_THAT(road.Output(),
                AllOf(HasSubstr("Road: the end"), Not(HasSubstr("error:")), Not(HasSubstr("LuaEnv dispose failed"))));

    for (const char* station : {"1-patch", "2-login", "3-lobby", "4-shop", "5-fight", "6-balance", "7-kick"}) {
        const Bitmap picture = Bitmap::Decode(Files::Read(folder / fmt::format("road/data/{}.png", station)));
        EXPECT_LT(std::ranges::count(picture.Pixels(), picture.At(0, 0)), std::ssize(picture.Pixels()) / 2) << station;
    }
}

} // namespace
} // namespace Test
