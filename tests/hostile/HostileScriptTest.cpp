#include "core/lua/LuaManager.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/TypeRegistry.h"
#include "support/ClientTest.h"
#include "support/GraphicsTest.h"

#include <cstdlib>

namespace Test {
namespace {

using namespace Engine;

constexpr int ShardCount = 16;

ValueList MembersOf(const TypeInfo* first, bool inherited) {
    if (inherited && first->IsA(TypeOf<Object>())) return {}; // objects get their own turn

    ValueList members;
    for (const TypeInfo* type = first; type; type = inherited ? type->Base() : nullptr) {
        for (const auto& member : type->Members()) {
            if (!member->IsPublic()) continue;
            std::vector<std::size_t> counts;
            for (const Overload& overload : member->Overloads())
                counts.push_back(overload.inputs.size() - overload.hasSelf);
            members.push_back(Value::Map({{"name", member->Name()},
                                          {"isStatic", member->IsStatic()},
                                          {"counts", member->IsMethod() ? Value(counts) : Value()}}));
        }
    }
    return members;
}

const TypeInfo& ConcreteFor(const TypeInfo& type) {
    const auto canBeMade = [](const TypeInfo& candidate) {
        Object* object = candidate.NewObject();
        if (object) object->DestroyNow();
        return object || !candidate.NewShared().IsNone();
    };
    if (canBeMade(type)) return type;
    for (const auto& [name, other] : TypeRegistry::All())
        if (other->IsA(type) && canBeMade(*other)) return *other;
    return type;
}

Value NewOther(const TypeInfo* type) {
    Object* object = type->IsA(TypeOf<Component>()) ? nullptr : type->NewObject();
    return object ? Value(object) : type->NewShared();
}

/// After a crash, the last line says what was being tried.
void Announce(std::string_view text) {
    fmt::print(stderr, "{}\n", text);
}

class HostileScript : public ClientTest, public testing::WithParamInterface<int> {
protected:
    // What a script writes to a relative path must not land in the build folder.
    void SetUp() override { std::filesystem::current_path(folder / "source"); }
    void TearDown() override {
        ClientTest::TearDown();
        std::filesystem::current_path(m_previousFolder);
        log.Take("");
    }

    void Abuse(const TypeInfo& type) {
        Table tools = BootWithTools();
        const TypeInfo& concrete = ConcreteFor(type);
        for (std::size_t index = 1, count = MembersOf(&type, false).size(); index <= count; ++index) {
            // The member before may have brought the scripts down, as some are meant to.
            if (!tools || !VEXA::Lua::LuaManager::Instance()) tools = BootWithTools();
            tools.Get("abuse").To<Function>().Call(&type, &concrete, index);
            Frames(2);
            log.Take("");
        }
    }

private:
    Table BootWithTools() {
        Boot();
        const Table global = RunLua("return _G").To<Table>();
        global.Set("membersOf", Callable<ValueList(const TypeInfo*, bool)>(MembersOf));
        global.Set("newOther", Callable<Value(const TypeInfo*)>(NewOther));
        global.Set("announce", Callable<void(std::string_view)>(Announce));
        global.Set("abuse", RunLua(Files::Read(SourcePath("tests/hostile/abuse.lua"))));
        return global;
    }

    std::filesystem::path m_previousFolder = std::filesystem::current_path();
};

TEST_P(HostileScript, NoUseOfAnyMemberCrashesTheClient) {
    EnableDrawing(*this, 32, 32);
    const char* only = std::getenv("VEXA_ABUSE"); // a type's name, to look into one crash
    for (int index = 0; const auto& [name, type] : TypeRegistry::All()) {
        const bool isChosen = only ? name == only && GetParam() == 0 : index++ % ShardCount == GetParam();
        const bool isOfTheTests = name.starts_with("Probe.") || name.starts_with("Test.");
        if (isChosen && !isOfTheTests && !type->Members().empty()) Abuse(*type);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileScript, testing::Range(0, ShardCount));

} // namespace
} // namespace Test
