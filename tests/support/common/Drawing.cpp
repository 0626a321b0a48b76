#include "support/common/Drawing.h"

#include <algorithm>
#include <cstdlib>

namespace Test {

void EnableDrawing(EngineRig& rig, int width, int height) {
    // The software driver would start a thread for each core, which costs small pictures more than it gains them.
    setenv("LP_NUM_THREADS", "0", 0);
    rig.options.display = {Engine::DisplayMode::Offscreen, width, height};
    const std::filesystem::path shaders = SourcePath("src/render/shaders");
    if (std::ranges::find(rig.baseTrees, shaders) == rig.baseTrees.end())
        rig.baseTrees.insert(rig.baseTrees.begin(), shaders);
}

} // namespace Test
