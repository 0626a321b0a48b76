/*
 * Checks the chain from fixed-point numbers to the mirrors that scripts read. Raw 64-bit values
 * become Fixed64, protocol vectors become engine vectors, and a parsed action message becomes a
 * tree of mirror objects. The script parts run through Run on the ScriptTest fixture and reach the
 * C++ types under Host. Coordinates in the messages are raw values, so the expected floats are
 * those numbers divided by 2^32.
 */
#include "ScriptTest.h"
#include "proto/MapEx.h"
#include "proto/mirrors/actor_logic.h"
#include "proto/schemas/actor_logic.pb.h"
#include "proto/schemas/vectors.pb.h"

#include <google/protobuf/text_format.h>

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Proto;
using VEXA::GamePlay::Fixed64;

using CombatData = ScriptTest;

// The raw form of 1.0: the low 32 bits hold the fraction.
constexpr std::int64_t One = std::int64_t{1} << 32;

TEST(FixedPoint, RoundsInSinglePrecisionAndWraps) {
    EXPECT_EQ(Fixed64::FixedToFloat(-One / 2), -0.5f);
    // Split as IntegerPart and DecimalPart split it, raw -1 is -1 plus (2^32 - 1) / 2^32. In
    // single precision that fraction rounds to 1, so the sum is 0. The double below keeps the
    // exact -2^-32.
    EXPECT_EQ(Fixed64::FixedToFloat(-1), 0.0f);
    EXPECT_EQ(Fixed64::FixedToFloat(INT64_MAX), 0x1p31f);
    EXPECT_EQ(Fixed64::FixedToDouble(-1), -0x1p-32);
    EXPECT_EQ(Fixed64(-One / 2).IntegerPart(), -1);
    EXPECT_EQ(Fixed64(-One / 2).DecimalPart(), 0.5f);
    // The 1 counts as a raw unit and not as 1.0, which would land 2^32 - 1 above INT64_MIN.
    EXPECT_EQ(Fixed64(INT64_MAX) + 1, Fixed64(INT64_MIN));
}

TEST_F(CombatData, AScriptsIntegerServesAsARawFixedPointValue) {
    // 3 << 31 is 1.5 and 1 << 31 is 0.5, so the sum is 2.0. A Lua float is refused even when its
    // value is whole, which keeps 1.0 from being mistaken for raw 1.
    Run(R"(
        local Fixed64, range = Host.VEXA.GamePlay.Fixed64, Host.VEXA.Proto.UP_TickRange()
        range.Start = 3 << 31
        assert(range.Start + (1 << 31) == Fixed64(2 << 32) and range.Start ~= range.End)
        assert(not pcall(function() range.End = 1.0 end)))");
}

TEST_F(CombatData, VectorsKeepTheOrderOfTheirComponents) {
    EXPECT_EQ(MapEx::ToIntVector3(MapEx::ToProtoVector(glm::ivec3(1, -2, 3))), glm::ivec3(1, -2, 3));
    // The components differ so that a swapped pair shows up, w of the quaternion included. Floor
    // division keeps -one // 2 an integer, raw -2^31 or -0.5. For nil the two helpers differ:
    // Vector3ProtoToVector3 gives zeros, while ToVector3 raises an error.
    Run(R"(
        local Proto, Engine, one = Host.VEXA.Proto, Host.Engine, 1 << 32
        local MapEx, ActorLogicEx = Proto.MapEx, Proto.ActorLogicEx
        assert(MapEx.ToProtoVector(Engine.Vector3(1, 2, 3)) == Proto.ProtoVector3 {x = 1, y = 2, z = 3})
        assert(MapEx.ToVector4(MapEx.ToProtoVector(Engine.Vector4(1, 2, 3, 4))) == Engine.Vector4(1, 2, 3, 4))
        assert(MapEx.ToVector2(Proto.FixedVector2 {x = one, y = -one // 2}) == Engine.Vector2(1, -0.5))
        local turn = MapEx.ToQuaternion(Proto.FixedVector4 {x = one, y = 2 * one, z = 3 * one, w = 4 * one})
        assert(turn.x == 1 and turn.y == 2 and turn.z == 3 and turn.w == 4)

        assert(ActorLogicEx.Vector3ProtoToVector3(nil) == Engine.Vector3(0, 0, 0))
        fails('MapEx.ToVector3: argument #1', MapEx.ToVector3, nil))");
}

TEST_F(CombatData, AMirrorUnpacksEveryKindOfField) {
    ActionLogicBasic action;
    // Raw 4294967296 is 1, -2147483648 is -0.5, 8589934592 is 2 and 6442450944 is 1.5. Components
    // left out of the text must come back as 0.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
        name: "slash" actionType: ActionType_Attack alphaOption: -3 isBlockable: true interrupt: ["a", "b"]
        acceleration { x: 4294967296 z: -2147483648 }
        behitBox { b { y: 8589934592 } range { start: 6442450944 } }
        hitEffects { name: "one" scale { x: 0.5 y: 2 } } hitEffects { name: "two" rotation: 90 })",
                                                              &action));

    const UP_ActionLogicBasic mirror = action;
    EXPECT_EQ(mirror.Name, "slash");
    EXPECT_EQ(mirror.ActionType, UP_ActionType::ActionType_Attack);
    EXPECT_EQ(mirror.AlphaOption, -3);
    EXPECT_TRUE(mirror.IsBlockable);
    EXPECT_THAT(mirror.Interrupt, testing::ElementsAre("a", "b"));
    EXPECT_EQ(mirror.Acceleration, Vector3(1, 0, -0.5f));
    EXPECT_EQ(mirror.BehitBox->B, Vector2(0, 2));
    EXPECT_EQ(mirror.BehitBox->Range.at(0)->Start.rawData, One * 3 / 2);
    ASSERT_EQ(mirror.HitEffects.size(), 2u);
    EXPECT_EQ(mirror.HitEffects[0]->Scale, Vector2(0.5f, 2));
    EXPECT_EQ(mirror.HitEffects[1]->Rotation, 90);

    // An unset vector reads as zeros, but an unset nested object stays null, and so does the
    // mirror of a null message.
    EXPECT_EQ(mirror.Speed, Vector3(0));
    EXPECT_FALSE(mirror.HitCameraShake);
    EXPECT_FALSE(UP_ActionLogicBasic::From(nullptr));
}

TEST_F(CombatData, ScriptsMakeAndReadMirrors) {
    // The mirror is built from a message object, and its enumeration members keep the prefixed
    // names that the message side drops. An empty mirror has empty lists and nil sub-objects.
    Run(R"(
        local Proto = Host.VEXA.Proto
        local mirror = Host.UP_ActionLogicExtension(Host.ActionLogicExtension {
            inputKey = {Proto.InputCmd.Move}, comboRange = {start = 3 << 31}, combo = {{specialOption = 5}}})
        assert(mirror.InputKey[1] == Proto.UP_InputCmd.InputCmd_Move and mirror.InputKey[1] == 15)
        assert(mirror.ComboRange.Start.DecimalPart == 0.5)
        assert(mirror.Combo[1].SpecialOption == Host.UP_ActionSpecialOption.ActionSpecialOption_BulletRecycled)
        local empty = Proto.UP_ActionLogicBasic()
        assert(#empty.HitEffects == 0 and empty.BehitBox == nil and Proto.UP_TickRange(nil) == nil))");
}

} // namespace
} // namespace Test
