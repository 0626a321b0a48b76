/*
 * Prepares a fresh Lua state for each test and hands a script's first result back to C++.
 */
#pragma once

#include "engine/script/LuaEnvironment.h"
#include "proto/LuaModules.h"
#include "support/EngineTest.h"

namespace Test {

/// A Lua environment with both native modules as globals, and `fails(part, f, ...)`.
class ScriptTest : public testing::Test {
protected:
    void SetUp() override {
        // The modules must be preloaded first, since the script below requires them by name.
        VEXA::Proto::PreloadLuaModules(lua);
        Run(R"(
            json, protobuf = require 'json', require 'protobuf'
            function fails(part, ...)
                local ok, message = pcall(...)
                assert(not ok, 'no failure: ' .. part)
                assert(message:find(part, 1, true), message)
            end)");
    }

    Engine::Value Run(std::string_view code) {
        const Engine::ValueList results = lua.DoString(code);
        return results.empty() ? Engine::Value() : results[0];
    }

    // Declared before lua, so it is destroyed after it.
    LogCapture log;
    Engine::LuaEnvironment lua;
};

} // namespace Test
