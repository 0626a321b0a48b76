#pragma once

#include "support/common/EngineRig.h"

namespace Test {

/// Before `Start`: has the engine draw off screen at that size, with the client's pipeline and shaders.
void EnableDrawing(EngineRig& rig, int width, int height);

} // namespace Test
