/*
 * Treats protobuf messages as live script objects. C++ and Lua work on the same message through
 * shared pointers, and sub-messages, lists and maps are views into their root until they are
 * detached. The tests change one side and look from the other, drop roots while parts are still
 * held, and try writes through const messages. A small probe class with bound static functions
 * shows how messages and enumerations cross as arguments and results.
 */
#include "ScriptTest.h"
#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"
#include "proto/MessageRegistry.h"
#include "proto/schemas/player.pb.h"

namespace Test {
namespace {

using namespace Engine;
using AnyMessage = google::protobuf::Message;

// Each function takes its message in another C++ form: shared and mutable, shared and const, by
// reference, by raw pointer, or as the common base class. A reference cannot express nil, so Copy
// and TypeOf refuse it, while Keep and NameOf accept it. The text after the name gives the
// argument names used in faults, and "type = Item" supplies a default.
struct Courier {
    static void Describe(Type<Courier>& type) {
        type.Named("Probe.Courier")
            .Static("Rename(profile)", [](const std::shared_ptr<Profile>& profile) { profile->set_name("renamed"); })
            .Static("Keep(profile)", [](std::shared_ptr<const Profile> profile) { return profile; })
            .Static("Copy(profile)", [](const Profile& profile) { return profile; })
            .Static("NameOf(profile)", [](const Profile* profile) { return profile ? profile->name() : "nobody"; })
            .Static("TypeOf(message)", [](const AnyMessage& message) { return message.GetTypeName(); })
            .Static("Echo(message)", [](std::shared_ptr<AnyMessage> message) { return message; })
            .Static("Next(type = Item)", [](ResType given) { return static_cast<ResType>(given + 1); });
    }
};

ENGINE_REGISTER(Courier);

using MessageObject = ScriptTest;

TEST_F(MessageObject, ScriptsAndCppSeeEachOthersChanges) {
    const auto player = std::make_shared<PlayerInfo>();
    (*player->mutable_chapter_record_all()->mutable_chapter_record())[3].set_max_progress(7);
    // The script gets the same message and no copy, so the edits below appear in player directly.
    lua.Global().Set("player", player);
    // Record 3 goes from 7 to 8, and key 9 is added and removed again, which leaves keys 1 and 3.
    // The empty ItemAll still makes item_all present. The global records is left in place for the
    // second script.
    Run(R"(
        assert(player.profile == nil and player.player_id == '')
        player.profile = {name = 'Ada'}
        player.profile.sign = 'hello'
        records = player.chapter_record_all.chapter_record
        records[3].max_progress = records[3].max_progress + 1
        records[9], records[1] = {id = 9}, {id = 1}
        records[9] = nil
        player.item_all = Host.ItemAll())");
    EXPECT_EQ(player->ShortDebugString(),
              R"(profile { name: "Ada" sign: "hello" } chapter_record_all { chapter_record { key: 1 value { id: 1 } } )"
              R"(chapter_record { key: 3 value { max_progress: 8 } } } item_all { })");

    (*player->mutable_chapter_record_all()->mutable_chapter_record())[2].set_id(2);
    // The view fetched by the first script must notice the entry that C++ added since. Three
    // entries in ascending key order, each as key and id, give 3:112233.
    EXPECT_EQ(Run(R"(
        records[3].id = 3
        local seen = #records .. ':'
        for key, record in pairs(records) do seen = seen .. key .. record.id end
        return seen)")
                  .AsText(),
              "3:112233");
    EXPECT_EQ(player->chapter_record_all().chapter_record().at(3).id(), 3u);
}

TEST_F(MessageObject, ListsServeAsSequences) {
    // The list goes from c, a to b, c, a, d and is then sorted. After RemoveAt(1), the variable
    // third still means the element c, although that has moved from position 3 to 2. Positions
    // start at 1, and reading outside the list gives nil. A failed assignment must leave the old
    // list whole, even when the fault lies in the second new element.
    Run(R"(
        local node = Host.CodeNode {children = {{name = 'c'}, {name = 'a'}}}
        local children = node.children
        local function names()
            local text = ''
            for _, child in ipairs(children) do text = text .. child.name end
            return text
        end
        children:Add {name = 'd'}
        table.insert(children, 1, {name = 'b'})
        table.sort(children, function(a, b) return a.name < b.name end)
        assert(names() == 'abcd', names())

        local third = children[3]
        children:RemoveAt(1)
        third.name = 'C'
        assert(table.remove(children, 1).name == 'b' and names() == 'Cd', names())
        assert(children[0] == nil and children[3] == nil)
        fails('position 4 is outside a list of 2', function() children[4] = {} end)
        fails('CodeNode.name: expected string', function() node.children = {{}, {name = 5}} end)
        assert(names() == 'Cd'))");
}

TEST_F(MessageObject, ASubMessageOutlivesItsPlaceAndItsRoot) {
    // Each entry is another way for a held sub-message to lose its place; collected does nothing,
    // and only the root goes away later. The clone is made after the drop, so writing held.id
    // changes the root only in that one case, where held is still attached. In the others held
    // keeps its own value of 1 and then 5. The bytes for parsed describe an in_box with one res
    // whose id is 2.
    Run(R"(
        for name, drop in pairs {
            collected = function() end,
            cleared = function(root) root.in_box = nil end,
            replaced = function(root) root.in_box[1].res = {id = 2} end,
            displaced = function(root) root.in_box[1].hero = {} end,
            removed = function(root) root.in_box:RemoveAt(1) end,
            emptied = function(root) root:Clear() end,
            parsed = function(root) root:ParseFrom('\x12\x04\x1a\x02\x10\x02') end,
        } do
            local root = Host.ResourceDynamic {in_box = {{res = {id = 1}}}}
            local held = root.in_box[1].res
            drop(root)
            local before = root:Clone()
            assert(held.id == 1, name)
            held.id = 5
            assert((root == before) == (name ~= 'collected'), name)
            root = nil
            collectgarbage()
            assert(held.id == 5, name)
        end)");
}

TEST_F(MessageObject, ASubMessageSurvivesChangesFromCpp) {
    const auto player = std::make_shared<PlayerInfo>();
    player->mutable_profile()->set_name("Ada");
    lua.Global().Set("player", player);
    Run("profile = player.profile");
    // C++ changes the message without telling the script side. The held profile must follow the
    // newly parsed content, and after Clear it must live on by itself: its name is empty, and
    // setting sign does not bring the profile back into player.
    ASSERT_TRUE(player->ParseFromString("\x22\x03\x0a\x01Z"));
    EXPECT_EQ(Run("return profile.name").AsText(), "Z");
    player->Clear();
    EXPECT_EQ(Run("profile.sign = 'alone' return profile.name .. profile.sign").AsText(), "alone");
    EXPECT_FALSE(player->has_profile());
}

TEST_F(MessageObject, AConstMessageIsReadOnlyThroughout) {
    const auto player = std::make_shared<PlayerInfo>();
    player->mutable_profile()->set_name("Ada");
    player->mutable_dungeon_reward_info()->add_reward_got_dungeons();
    (*player->mutable_res_uid()->mutable_uids())[1] = 2;
    const std::string before = player->DebugString();
    // The same const message set twice must give one script object, which is what rawequal tests.
    lua.Global().Set("row", std::shared_ptr<const PlayerInfo>(player));
    lua.Global().Set("again", std::shared_ptr<const PlayerInfo>(player));
    // Read-only status is passed down to sub-messages, lists, their elements and maps. Rename asks
    // for a mutable Profile and still runs, and Clone gives a writable message, so the comparison
    // afterwards proves that neither reached the original.
    Run(R"(
        assert(rawequal(row, again))
        local list = row.dungeon_reward_info.reward_got_dungeons
        for _, change in ipairs {
            function() row.profile = nil end, function() row.profile.name = 'x' end, function() row:Clear() end,
            function() row:ParseFrom('') end, function() list:Add {} end, function() list:RemoveAt(1) end,
            function() list[1].chapter_id = 1 end, function() row.res_uid.uids[1] = nil end,
        } do
            fails('is read-only', change)
        end
        Host.Probe.Courier.Rename(row.profile)
        row:Clone().profile.name = 'x')");
    EXPECT_EQ(player->DebugString(), before);
}

TEST_F(MessageObject, NestingIsBounded) {
    // Assigning {root} to its own children nests a copy, so each turn adds one level until the
    // limit stops it. What was accepted by then must still survive encoding and decoding. The
    // second loop grows the tree from its innermost node, so the limit has to count from the root.
    // Parsing one more empty child into that node must fail as well.
    Run(R"(
        local root = Host.CodeNode()
        fails('nested too deeply', function() while true do root.children = {root} end end)
        assert(Host.ProtoExtension.FromData('CodeNode', root:ToByteArray()) == root)
        local leaf = Host.CodeNode()
        fails('nested too deeply', function() while true do leaf.children:Add {} leaf = leaf.children[1] end end)
        fails('nested too deeply', leaf.ParseFrom, leaf, '\x1a\x00'))");
}

TEST_F(MessageObject, BoundFunctionsTakeAndReturnMessagesAndEnumerations) {
    // Copy is taken before Rename and keeps the old name, while Keep shares the message and sees
    // the new one. Echo must hand back the very same script object. Next() starts from the default
    // Item and yields Hero, and a member can also be given by its name.
    Run(R"(
        local Courier, profile = Host.Probe.Courier, Host.Profile {name = 'Ada'}
        local copy, kept = Courier.Copy(profile), Courier.Keep(profile)
        Courier.Rename(profile)
        assert(profile.name == 'renamed' and kept.name == 'renamed' and copy.name == 'Ada')
        assert(Courier.Copy {sign = 's'}.sign == 's' and Courier.Keep(nil) == nil)
        assert(Courier.NameOf(copy) == 'Ada' and Courier.NameOf() == 'nobody')
        assert(Courier.TypeOf(Host.PlayerInfo {profile = {}}.profile) == 'Profile')
        assert(rawequal(Courier.Echo(profile), profile))
        assert(Courier.Next() == Host.ResType.Hero and Courier.Next('PlayerData') == 2)
        fails('argument #1 (profile): expected Profile, got an instance of Resource', Courier.Copy, Host.Resource())
        fails('argument #1 (message)', Courier.TypeOf, nil)
        fails("Profile has no field 'nmae'", Courier.Copy, {nmae = 'x'})
        fails("Profile has no member 'nmae'", function() return profile.nmae end))");
}

TEST_F(MessageObject, ScriptsReachTheConversions) {
    // An enumeration has no message descriptor, so GetDescriptor gives nil for it. Text with a
    // zero byte must keep its full length.
    Run(R"(
        local Extension, Kick = Host.ProtoExtension, Host.VEXA.Proto.Kick
        assert(Extension.CreateByName('VEXA.Proto.Kick') == Kick() and Extension.CreateByName('Kick') == nil)
        assert(Extension.ToJson(Extension.FromData('Profile', '\x0a\x01a')) == '{"name":"a","sign":""}')
        assert(Extension.GetDescriptor(Kick).FullName == 'VEXA.Proto.Kick' and Extension.GetDescriptor(Host.ResType) == nil)
        assert(Extension.Parser:Parse('{"name": "b"}', Extension.GetDescriptor(Host.Profile)).name == 'b')
        assert(Extension.CopyFromUnsafe('\0\1') == '\0\1')
        fails('ToJson: argument #1', Extension.ToJson, nil)
        assert(Host.kelvanor.nothing == nil and Host.google == nil))");
}

TEST_F(MessageObject, EveryEnumerationMemberHasItsOwnName) {
    for (const google::protobuf::FileDescriptor* file : VEXA::Proto::MessageRegistry::Files()) {
        for (int i = 0; i < file->enum_type_count(); ++i) {
            const TypeInfo* type = Run("return Host." + file->enum_type(i)->full_name()).AsType();
            ASSERT_TRUE(type);
            // If two members with different numbers were shortened to the same name, Find could
            // return only one of the numbers, and the comparison would fail for the other.
            for (const auto& [name, number] : type->Enumerators())
                EXPECT_EQ(*type->Enumerators().Find(name), number) << type->FullName() << '.' << name;
        }
    }
}

} // namespace
} // namespace Test
