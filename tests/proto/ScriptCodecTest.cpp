/*
 * Converts between messages and Lua tables through a LuaBridge, whose encode and decode functions
 * are supplied by scripts. The bridge is either passed in or taken from the LuaManager once one
 * exists, and the tests cover its absence, missing functions and faulty results.
 */
#include "ScriptTest.h"
#include "core/lua/LuaManager.h"
#include "engine/scene/SceneObject.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/player.pb.h"

namespace Test {
namespace {

using namespace Engine;
using testing::HasSubstr;
using VEXA::Lua::LuaBridge;

class ScriptCodec : public ScriptTest {
protected:
    // Stores the bridge by address and lets the script fill in its two functions, so the bridge
    // must outlive the scripts that use it.
    void Supply(LuaBridge& bridge) {
        lua.Global().Set("bridge", &bridge);
        Run("bridge.ProtobufEncode, bridge.ProtobufDecode = protobuf.encode, protobuf.decode");
    }

    Table Ada() { return Run("return {name = 'Ada'}").To<Table>(); }
};

TEST_F(ScriptCodec, TheManagersBridgeServesOnceThereIsOne) {
    EngineRig engine;
    engine.Start();
    // The engine runs but has no LuaManager yet, so both directions give an empty result and do
    // not throw.
    EXPECT_FALSE(ProtoExtension::FromLuaTable<Profile>(Ada()));
    EXPECT_FALSE(ProtoExtension::ToLuaTable(Profile()));

    Supply(SceneObject::Create("Lua").AddComponent<VEXA::Lua::LuaManager>().Bridge());
    EXPECT_EQ(ProtoExtension::FromLuaTable<Profile>(Ada())->name(), "Ada");
    EXPECT_FALSE(ProtoExtension::FromLuaTable<Profile>(nullptr));
    EXPECT_EQ(Run("return Host.ProtoExtension.ToLuaTable(Host.Profile {sign = 's'}).sign").AsText(), "s");
}

TEST_F(ScriptCodec, AMissingOrFaultyCodecIsReported) {
    const auto bridge = std::make_shared<LuaBridge>();
    // Looks at the bridge anew on each call, so one lambda serves for the missing, the silent and
    // the faulty encoder.
    const auto convert = [&] { return ProtoExtension::FromLuaTable<Profile>(Ada(), bridge.get()); };
    EXPECT_THAT(FailureOf(convert), HasSubstr("ProtobufEncode"));
    EXPECT_THAT(FailureOf([&] { ProtoExtension::ToLuaTable(Profile(), bridge.get()); }), HasSubstr("ProtobufDecode"));

    Supply(*bridge);
    Run("fails('ToLuaTable: argument #1', Host.ProtoExtension.ToLuaTable, nil, bridge)");
    Run("bridge.ProtobufEncode = function() end");
    EXPECT_FALSE(convert());
    // These bytes hold the name "a" and then a sign that claims 9 bytes and has none. The name is
    // kept and the fault is logged once.
    Run(R"(bridge.ProtobufEncode = function() return '\x0a\x01a\x12\x09' end)");
    EXPECT_EQ(convert()->name(), "a");
    EXPECT_EQ(log.TakeErrors("Profile.sign is cut short"), 1);
}

} // namespace
} // namespace Test
