#pragma once

#include "engine/script/LuaEnvironment.h"
#include "render/vfx/animation/IPP.h"
#include "support/EngineTest.h"

namespace Test {

/// A test of property animations, which writes its records as a script would.
class RecordTest : public EngineTest {
protected:
    static constexpr float Close = 1e-3f;

    /// From tables of fields with commas between them.
    template <class Record>
    VEXA::VFX::IPPArray<Record> Records(std::string_view tables) {
        return lua.DoString(fmt::format("return {{{}}}", tables))[0].To<VEXA::VFX::IPPArray<Record>>();
    }

    Engine::LuaEnvironment lua;
};

} // namespace Test
