/*
 * Tests the C++ conversions between messages, bytes and JSON, together with the options and member
 * names taken from the schemas. The typed functions report bad input through a null result, a flag
 * or a log entry, while decoding by type name throws. LogCapture counts the entries, so a fault
 * that is logged twice fails as surely as one that is lost.
 */
#include "proto/ProtoExtension.h"

#include "proto/EnumNames.h"
#include "proto/schemas/common.pb.h"
#include "proto/schemas/config.pb.h"
#include "proto/schemas/options.pb.h"
#include "proto/schemas/options_ext.pb.h"
#include "proto/schemas/player.pb.h"
#include "proto/schemas/xlsx_ext.pb.h"
#include "support/EngineTest.h"

namespace Test {
namespace {

using namespace std::string_literals;
using namespace VEXA::Proto;
using testing::HasSubstr;

TEST(ProtoExtension, CreatesOurMessagesByFullNameOnly) {
    for (const char* name : {"VEXA.Proto.Kick", "Resource", "VEXA.Proto.RestfulResponse.Message",
                             "kelvanor.passport.ApiEntryAuth.post.res"}) {
        const auto message = ProtoExtension::CreateByName(name);
        ASSERT_TRUE(message) << name;
        EXPECT_EQ(message->GetTypeName(), name);
    }
    // Refused are a name without its package, an empty name, an enumeration, one of the library's
    // own messages and the entry type generated for a map.
    for (const char* name : {"Kick", "", "ResType", "google.protobuf.FileOptions", "ResUid.UidsEntry"})
        EXPECT_FALSE(ProtoExtension::CreateByName(name)) << name;
}

TEST(ProtoExtension, NoBytesAreNotEmptyBytes) {
    // Starts as true to show that success resets the flag. Without bytes the typed form gives
    // null, but the form by name gives a message; there, null stands for an unknown type.
    bool failed = true;
    EXPECT_FALSE(ProtoExtension::FromData<Resource>(std::nullopt));
    EXPECT_TRUE(ProtoExtension::FromData<Resource>("", &failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(ProtoExtension::FromData("Resource", std::nullopt));
    EXPECT_FALSE(ProtoExtension::FromData("Nothing", "\x08\x01"));
}

TEST(ProtoExtension, BadBytesKeepTheFieldsBeforeTheFaultAndNameIt) {
    // Appending "Ad" separately keeps the hex escape from swallowing its letters, and the s suffix
    // keeps a literal with a zero byte whole. The first tail promises 6 bytes and has 4. In the
    // second, \xc3 needs a continuation byte, which \x28 is not. The third claims a length of 2^35
    // - 1. The last has a tag with field number 0, at byte 4 because the common start fills bytes
    // 0 to 3.
    const std::pair<std::string, const char*> cases[] = {
        {"\x22\x06\x0a\x04"s + "Ad", "PlayerInfo.profile is cut short"},
        {"\x22\x04\x0a\x02\xc3\x28", "PlayerInfo.profile.name is not valid UTF-8"},
        {"\x22\xff\xff\xff\xff\x7f", "PlayerInfo.profile is cut short"},
        {"\x00\x01"s, "PlayerInfo is cut short or malformed at byte 4"},
    };
    LogCapture log;
    for (const auto& [tail, problem] : cases) {
        const std::string bytes = "\x0a\x02p1" + tail;
        bool failed = false;
        const auto player = ProtoExtension::FromData<PlayerInfo>(bytes, &failed);
        EXPECT_TRUE(failed);
        // The damaged profile is dropped as a whole, so only the field read before it remains.
        EXPECT_EQ(player->ShortDebugString(), "player_id: \"p1\"");
        EXPECT_EQ(log.TakeErrors(problem), 1) << problem;
        EXPECT_THAT(FailureOf([&] { ProtoExtension::FromData("PlayerInfo", bytes); }), HasSubstr(problem));
    }
}

TEST(ProtoExtension, JsonTakesEitherNameAndSkipsUnknownMembers) {
    for (const char* json : {R"({"app_url": "u", "novel": [1]})", R"({"appUrl": "u"})"})
        EXPECT_EQ(ProtoExtension::FromJson<AppVerionInfo>(json)->app_url(), "u");
    // A 64-bit number may come as text, as protobuf's JSON form allows.
    const auto entry = ProtoExtension::FromJson<PatchVersionInfoEntry>(R"({"checksum": -5, "length": "1024"})");
    EXPECT_EQ(entry->checksum(), -5);
    EXPECT_EQ(entry->length(), 1024);
}

TEST(ProtoExtension, BadJsonIsLoggedOnceAndGivesNone) {
    LogCapture log;
    // 4294967291 is 2^32 - 5 and would wrap to -5 in an int32, so it must be refused and not
    // converted.
    for (const char* json : {"", "{", "{version: 1}", "[]", "7", "null", R"({"checksum": 4294967291})",
                             R"({"version": "x"})", R"({"localInfo": 3})", "{\"dlcName\": \"\xff\"}"}) {
        EXPECT_FALSE(ProtoExtension::FromJson<PatchVersionInfoEntry>(json)) << json;
        EXPECT_EQ(log.TakeErrors("PatchVersionInfoEntry"), 1) << json;
    }
}

TEST(ProtoExtension, JsonHasDefaultsAndFullEnumerationNames) {
    // Lengths are written as plain numbers although protobuf's own JSON quotes 64-bit values. An
    // unset sub-message such as localInfo is left out, while empty lists and strings are shown.
    EXPECT_EQ(ProtoExtension::ToJson(PatchVersionInfoEntry()),
              R"({"version":0,"length":0,"checksum":0,"urls":[],"dlcName":""})");
    EXPECT_EQ(ProtoExtension::ToJson(*ProtoExtension::CreateByName("VEXA.Proto.RestfulResponse")),
              R"({"rawJson":"","type":"ResponseType_RawJson","debug":""})");
}

TEST(ProtoExtension, TheLibrarysComplaintsGoToOurLog) {
    LogCapture log;
    Profile profile;
    profile.set_name("\xff");
    // The result is ignored, as the call serves only to make the library complain about the
    // invalid text.
    ProtoExtension::ByteString(profile);
    EXPECT_EQ(log.TakeErrors("|Proto]\nString field 'Profile.name'"), 1);
}

TEST(Schemas, OptionsAreRegisteredWithTheDescriptors) {
    const pb::Descriptor& hero = *HeroConfig::descriptor();
    const pb::FieldOptions& id = hero.FindFieldByName("id")->options();
    EXPECT_TRUE(hero.options().GetExtension(xlsx));
    EXPECT_TRUE(id.GetExtension(pk));
    EXPECT_THAT(id.GetRepeatedExtension(rk), testing::ElementsAre(4));
    EXPECT_TRUE(ResType_descriptor()->options().GetExtension(res_type));
}

// A run of capitals becomes one capital, so NONE gives None and UITransition gives Uitransition,
// but the inner capital of PlayerData stays. A trailing underscore is removed, and a number
// without a member is written as digits.
TEST(Schemas, EnumerationMembersLoseTheirPrefixAndAreCapitalised) {
    EXPECT_EQ(MemberName(ResType_PlayerData), "PlayerData");
    EXPECT_EQ(MemberName(ProductRefreshType_NONE), "None");
    EXPECT_EQ(MemberName(ServerExchangeType_reborn), "Reborn");
    EXPECT_EQ(MemberName(DayOfWeek_Friday_), "Friday");
    EXPECT_EQ(MemberName(UITransition), "Uitransition");
    EXPECT_EQ(MemberName(static_cast<ResType>(6)), "6");
}

} // namespace
} // namespace Test
