#pragma once

#include "support/EngineTest.h"
#include "support/common/ClientRig.h"

namespace Test {

/// A test of the whole client. It adds what content it needs, and then calls `Boot`:
///
///     TEST_F(Doors, OpenFromAScript) {
///         AddScript("Door", "function Awake() _G.isOpen = true end");
///         Boot();
///         RunLua("Host.VEXA.Lua.LuaBehaviour.AttachLua(Host.Engine.SceneObject(), 'Door'); assert(isOpen)");
///     }
class ClientTest : public testing::Test, public ClientRig {
protected:
    void TearDown() override { Stop(); }

    LogCapture log;
};

} // namespace Test
