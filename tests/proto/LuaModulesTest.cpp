/*
 * Drives the protobuf and json script modules from both sides of the language border. Bytes,
 * tables, message objects and JSON are converted into each other and compared, with the C++
 * library as the yardstick for well-formed and damaged input. The remaining tests pin exact bytes,
 * exact JSON text and the wording of faults, which must lead a script author to the offending
 * field or position. Both fixture names are aliases of ScriptTest, so they differ only in how the
 * tests are grouped.
 */
#include "ScriptTest.h"
#include "proto/MessageRegistry.h"
#include "proto/ProtoExtension.h"
#include "support/common/SampleMessages.h"

#include <google/protobuf/util/message_differencer.h>

#include <random>

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::Proto;

using ProtobufModule = ScriptTest;
using JsonModule = ScriptTest;

// Collects a type and, depth first, the types declared inside it. Types the registry does not know
// are left out, but their nested types are still visited. The pointers stay valid because the
// descriptor pool owns the descriptors.
void AddWithNested(const pb::Descriptor& type, std::vector<const pb::Descriptor*>& types) {
    if (MessageRegistry::FindMessage(type.full_name())) types.push_back(&type);
    for (int i = 0; i < type.nested_type_count(); ++i) AddWithNested(*type.nested_type(i), types);
}

TEST_F(ProtobufModule, EveryMessageSurvivesBytesJsonTablesAndScriptObjects) {
    std::vector<const pb::Descriptor*> types;
    for (const pb::FileDescriptor* file : MessageRegistry::Files())
        for (int i = 0; i < file->message_type_count(); ++i) AddWithNested(*file->message_type(i), types);
    // Without these two checks an empty registry would let the loop below pass without testing
    // anything.
    ASSERT_EQ(MessageRegistry::Files().size(), 24u);
    ASSERT_GT(types.size(), 500u);

    // Yields one script function that is reused for each type. It walks the dotted name from Host
    // to the class, builds one object from the decoded table and a second by copying field after
    // field, and demands the original bytes from the copy. The table itself is encoded again as
    // the result, which the caller compares.
    const auto throughScripts = Run(R"(return function(name, bytes)
        local class, fields = Host, protobuf.decode(name, bytes)
        for word in name:gmatch('[^.]+') do class = class[word] end
        local message, copy = class(fields), class()
        for key in pairs(fields) do copy[key] = message[key] end
        assert(copy:ToByteArray() == bytes, name)
        return protobuf.encode(name, fields)
    end)")
                                    .To<Callable<Bytes(std::string, Bytes)>>();

    for (const pb::Descriptor* type : types) {
        SCOPED_TRACE(type->full_name());
        const auto message = ProtoExtension::CreateByName(type->full_name());
        FillMessage(*message, 2, 3);
        const Bytes bytes = ProtoExtension::ByteString(*message);
        const auto fromJson = ProtoExtension::Parser().Parse(ProtoExtension::ToJson(*message), *type);
        EXPECT_TRUE(
            pb::util::MessageDifferencer::Equals(*ProtoExtension::FromData(type->full_name(), bytes), *message));
        // Comparing bytes works only if maps are written in a fixed order; the ResUid case in the
        // next test pins that order to ascending keys.
        EXPECT_EQ(ProtoExtension::ByteString(*fromJson), bytes);
        EXPECT_EQ(throughScripts(type->full_name(), bytes), bytes);
    }
}

TEST_F(ProtobufModule, MatchesHandWrittenBytes) {
    // In the resource, \xac\x02 is 44 + 2 * 128 = 300, and -1 takes ten bytes because a negative
    // int32 is sign-extended to 64 bits. Keys that are not fields are ignored, 300.0 passes as a
    // whole number, and a zero uid is not written. In the envelope, \x09 covers 3 + 4 + 2 bytes,
    // and the empty element of datas is still written as \x12\x00. Map entries likewise keep a
    // value of zero.
    Run(R"(
        local resource = '\x08\x03\x10\xac\x02\x18\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01'
        assert(protobuf.encode('Resource', {__prototype = 'Resource', client_id = 'x', type = 3, id = 300.0,
                                            count = -1, uid = 0}) == resource)
        local fields = protobuf.decode('Resource', resource)
        assert(json.encode(fields) == '{"count":-1,"id":300,"param":0,"type":3,"uid":0}')

        local envelope = '\x12\x09\x0a\x01T\x12\x02\x00\xff\x12\x00\x38\x02'
        assert(protobuf.encode('VEXA.Proto.RestfulResponse', {type = 'RepeatedMessage',
            repeated_message = {type = 'T', datas = {'\0\xff', ''}}}) == envelope)
        fields = protobuf.decode('VEXA.Proto.RestfulResponse', envelope)
        assert(fields.message == nil and fields.type == 2 and fields.raw_json == '')
        assert(fields.repeated_message.datas[1] == '\0\xff' and #fields.repeated_message.datas == 2)

        local range = '\x09\x01\x00\x00\x00\x00\x00\x00\x80'
        assert(protobuf.encode('VEXA.Proto.TickRange', {start = math.mininteger + 1}) == range)
        assert(protobuf.decode('VEXA.Proto.TickRange', range).start == math.mininteger + 1)

        assert(protobuf.encode('ResUid', {uids = {[7] = 0, [2] = 5}}) == '\x0a\x04\x08\x02\x10\x05\x0a\x04\x08\x07\x10\x00')
        assert(next(protobuf.decode('ResUid', '').uids) == nil)
        assert(protobuf.dump('Resource', {id = 4, count = 2}, 1) == 'id: 4 count: 2'))");
}

TEST_F(ProtobufModule, DecodesEveryFormThatTheFormatAllows) {
    // Both sides are encoded before they are compared, since Lua compares tables by identity and
    // decode also fills in defaults. \x83\x01 and \x84\x01 open and close a group numbered 16. A
    // map entry lacking its key or value takes 0 for it, and a repeated key replaces the earlier
    // entry. A sub-message sent in two pieces is merged, and a repeated number may mix packed and
    // single elements.
    Run(R"(
        local cases = {
            {'Resource', '\x10\x02\x08\x01', {type = 1, id = 2}},                    -- out of order
            {'Resource', '\x08\x01\x08\x02', {type = 2}},                            -- the last counts
            {'Resource', '\x08\x01\x7a\x01x\x83\x01\x84\x01', {type = 1}},           -- unknown field and group
            {'Resource', '\x0a\x01x\x10\x02', {id = 2}},                             -- another wire type
            {'ResUid', '\x0a\x04\x08\x01\x10\x05\x0a\x02\x08\x01\x0a\x00', {uids = {[0] = 0, [1] = 0}}},
            {'PlayerInfo', '\x22\x03\x0a\x01a\x22\x03\x12\x01b', {profile = {name = 'a', sign = 'b'}}},
            {'ResourceDynamic', '\x22\x00\x32\x00', {hero = {}}},                    -- two members of a oneof
            {'ActionLogicExtension', '\x08\x01\x0a\x02\x02\x03\x08\x04', {inputKey = {1, 2, 3, 4}}},
        }
        for index, case in ipairs(cases) do
            local name, bytes, expected = table.unpack(case)
            assert(protobuf.encode(name, protobuf.decode(name, bytes)) == protobuf.encode(name, expected), index)
        end)");
}

TEST_F(ProtobufModule, AgreesWithTheLibraryOnDamagedBytes) {
    // A decoding error becomes nil, which arrives as nullopt. An empty encoding stays distinct
    // from that, because an empty string counts as true in Lua.
    const auto recode = Run(R"(return function(name, bytes)
        local ok, fields = pcall(protobuf.decode, name, bytes)
        return ok and protobuf.encode(name, fields) or nil
    end)")
                            .To<Callable<std::optional<Bytes>(std::string, Bytes)>>();

    // The default seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random;
    for (const char* name : {"PlayerInfo", "FightCache", "ResourceDynamic", "VEXA.Proto.ActionLogicBasic"}) {
        const auto message = ProtoExtension::CreateByName(name);
        FillMessage(*message, 1, 2);
        const Bytes sound = ProtoExtension::ByteString(*message);
        for (int round = 0; round < 300; ++round) {
            Bytes bytes = sound;
            // One byte is overwritten per round, starting again from the intact copy, so damage
            // does not add up.
            bytes[random() % bytes.size()] = static_cast<char>(random());
            const pb::LogSilencer silencer;
            const bool parses = message->ParseFromString(bytes);
            // The script codec drops fields it does not know, so the library's copy must lose them
            // too before the bytes can match.
            message->DiscardUnknownFields();
            ASSERT_EQ(recode(name, bytes), parses ? std::optional(ProtoExtension::ByteString(*message)) : std::nullopt)
                << name << ", round " << round;
        }
    }
}

TEST_F(ProtobufModule, EncodesInheritedFieldsAndMessageObjectsInsideTables) {
    // Fields are found through __index as well, so a table may take defaults from a prototype. A
    // message object can stand for the whole table or for single values within it.
    Run(R"(
        local inherited = setmetatable({id = 2}, {__index = {type = 1}})
        assert(protobuf.encode('Resource', inherited) == '\x08\x01\x10\x02')
        local fields = {res = {id = 1}, in_box = {{count_delta = 2}}}
        local object, bytes = Host.ResourceDynamic(fields), protobuf.encode('ResourceDynamic', fields)
        assert(protobuf.encode('ResourceDynamic', object) == bytes)
        assert(protobuf.encode('ResourceDynamic', {res = object.res, in_box = object.in_box}) == bytes))");
}

TEST_F(ProtobufModule, BadInputNamesTheField) {
    // Each key is the expected fault and each value holds the arguments that cause it. The same
    // fault must come from the class constructor, except where Host has no such class at its top
    // level or the case gives no table, since a constructor may be called with nothing. The looped
    // table would recurse forever without the depth limit.
    Run(R"(
        local loop = {}
        loop.children = {loop}
        for problem, case in pairs {
            ["unknown message type 'Kick'"] = {'Kick', {}},
            ['Resource: expected a table, got nil'] = {'Resource'},
            ['Resource.id: expected uint32, got the text "7"'] = {'Resource', {id = '7'}},
            ['Resource.id: expected uint32, got the number -1'] = {'Resource', {id = -1}},
            ['Resource.count: expected int32, got the number 1.5'] = {'Resource', {count = 1.5}},
            ['Profile.name: the text is not valid UTF-8'] = {'PlayerInfo', {profile = {name = '\xff'}}},
            ['PlayerInfo.profile: expected Profile, got an instance of Resource'] = {'PlayerInfo', {profile = Host.Resource()}},
            ['ResUid.uids: expected uint32, got the text "a"'] = {'ResUid', {uids = {a = 1}}},
            ['CodeNode.children: expected a list'] = {'CodeNode', {children = {name = 'x'}}},
            ['CodeNode.children: nested too deeply'] = {'CodeNode', loop},
            ['ComboData.key: expected VEXA.Proto.InputCmd'] = {'ComboData', {key = 'Dance'}},
            ['ResourceDynamic.Dynamic: only one of'] = {'ResourceDynamic', {hero = {}, item = {}}},
        } do
            fails(problem, protobuf.encode, case[1], case[2])
            if Host[case[1]] and case[2] then fails(problem, Host[case[1]], case[2]) end
        end

        fails('PlayerInfo.profile is cut short', protobuf.decode, 'PlayerInfo', '\x22\x05\x0a')
        fails('Profile.name is not valid UTF-8', protobuf.decode, 'Profile', '\x0a\x01\xff')
        local deep = ''
        for _ = 1, 1000 do deep = '\x1a' .. string.char(#deep & 127 | 128, #deep >> 7) .. deep end
        fails('nested too deeply', protobuf.decode, 'CodeNode', deep))");
}

TEST_F(JsonModule, ValuesComeBackExactly) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // floating point. Keys that do not form a sequence turn the table into an object whose keys
    // are sorted as text, hence "1001" before "7". The same table may appear twice side by side;
    // only a table inside itself is a fault.
    Run(R"(
        for _, text in ipairs {
            '{"a":[1,null,-2.5],"b":{"c":"\\"é\\n\\u0000","d":false},"e":{}}',
            '[9007199254740993,-9223372036854775808,0.1,1e+300]', '"text"', 'null',
        } do
            assert(json.encode(json.decode(text)) == text, text)
        end
        assert(math.type(json.decode('[9007199254740993]')[1]) == 'integer')
        assert(json.decode('"\\ud83d\\ude00"') == '😀' and json.decode('') == nil)
        assert(json.encode({[1001] = 1, [7] = 2}) == '{"1001":1,"7":2}')
        assert(json.encode({'a', name = '{'}) == '{"1":"a","name":"{"}')
        local twice = {1}
        assert(json.encode({twice, twice}) == '[[1],[1]]'))");
}

TEST_F(JsonModule, BadInputNamesThePlace) {
    // Column 7 is the closing brace, counted from 1. Faults must stay under 400 bytes however long
    // the token is, and the cut must not split the two bytes of é, as utf8.len would then return
    // nil. One input contains "'; expected " itself, so the shortening must not mistake quoted
    // text for the end of the quotation. The faults from encode give the path from the root, as in
    // value.list[1].
    Run(R"(
        fails('line 1, column 7', json.decode, '{"a": }')
        fails('line 1', json.decode, '{} x')
        fails('UTF-8', json.decode, '"\xff"')
        fails('nested too deeply', json.decode, ('['):rep(100000))
        local isDecoded, fault = pcall(json.decode, '["' .. ('x'):rep(100000) .. '\1"]')
        assert(not isDecoded and #fault < 400 and fault:find([[last read: '"xxxx]], 1, true), fault)
        isDecoded, fault = pcall(json.decode, '{"' .. ('é'):rep(100000) .. '\1')
        assert(not isDecoded and #fault < 400 and fault:find("...'; expected string literal", 1, true), fault)
        assert(utf8.len(fault), "the excerpt ends between characters")
        isDecoded, fault = pcall(json.decode, '["' .. "'; expected " .. ('x'):rep(1 << 20) .. '\1"]')
        assert(not isDecoded and #fault < 400 and fault:find([[last read: '"'; expected xx]], 1, true), #fault)
        isDecoded, fault = pcall(json.decode, ('9'):rep(1 << 20))
        assert(not isDecoded and #fault < 400 and fault:find("number overflow parsing '999", 1, true), fault)
        local loop = {list = {}}
        loop.list[1] = loop
        fails('value.list[1] contains itself', json.encode, loop)
        fails('value.f cannot be a function', json.encode, {f = print})
        fails('value[2] cannot be the number', json.encode, {1, 0 / 0})
        fails('value.s holds text that is not valid UTF-8', json.encode, {s = '\xff'})
        fails('cannot have a boolean as a key', json.encode, {[true] = 1}))");
}

} // namespace
} // namespace Test
