/*
 * Checks the data tables from three sides: read through the manager in C++, read from Lua, and
 * refused when their bytes or their authored text are faulty. BootTables writes two small tables,
 * starts the client and then the manager, and most tests build on those rows. Faults are looked
 * for both in packed bytes, which must fail the start, and in the JSON that the packer reads,
 * which must fail the packing.
 */
#include "content/ContentTest.h"
#include "content/tables/XlsxLoaders.h"
#include "content/tables/XlsxManager.h"
#include "engine/script/LuaEnvironment.h"

namespace Test {
namespace {

using namespace Engine;
using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using VEXA::Proto::DeviceLayout;
using VEXA::Proto::SceneConfig;
using VEXA::Xlsx::XlsxManager;

class Tables : public ContentTest {
protected:
    XlsxManager& BootTables() {
        Author("Assets/Data/Xlsx/DeviceLayout.table.json", R"([
            {"model": "Wide", "marginLeft": 40}, // a comment
            {"model": "Default"}])");
        // The first id is above 2147483647, the largest signed 32-bit number, so a key or a field
        // read as signed anywhere on the way would not find or show it.
        Author("Assets/Data/Xlsx/ItemConfig.table.json", R"([{"id": 4000000000}, {"id": 2}])");
        Boot();
        return StartManager<XlsxManager>();
    }
};

TEST_F(Tables, RowsAreSharedAndFoundByKeyAndByPosition) {
    XlsxManager& tables = BootTables();
    const auto wide = tables.Get<DeviceLayout>("Wide");
    ASSERT_TRUE(wide);
    const auto& layouts = *tables.All<DeviceLayout>();
    // The two lookups must give the same object, not equal copies.
    EXPECT_EQ(layouts[0], wide);
    EXPECT_EQ(layouts[1]->model(), "Default");
    // A position outside the table on either side gives an empty pointer, not a failure.
    EXPECT_FALSE(layouts[-1] || layouts[2]);

    // A key that no row has, a key of too many parts and a null key for a text field find nothing.
    // The unsigned key below is stricter and raises an error for a value of the wrong type, even
    // for 2.0.
    EXPECT_FALSE(tables.Get<DeviceLayout>("Narrow") || tables.Get<DeviceLayout>("Wide", "Wide") ||
                 tables.Get<DeviceLayout>(nullptr));
    EXPECT_TRUE(tables.Get<ItemConfig>(4'000'000'000u));
    for (const Value& misfit : {Value(-1), Value(2.0), Value("2"), Value()})
        EXPECT_THAT(FailureOf([&] { tables.Get<ItemConfig>(misfit); }), HasSubstr("unsigned integer"));

    // SceneConfig has no authored file and still gives an empty table, while a message that is not
    // the row of any table gives null.
    EXPECT_EQ(tables.All<SceneConfig>()->Count(), 0);
    EXPECT_FALSE(tables.All<VEXA::Proto::DlcFilelist>() || tables.Get<VEXA::Proto::DlcFilelist>("a"));

    // The row is read after the manager has stopped, so the pointer held here must keep it alive.
    Stop();
    EXPECT_EQ(wide->marginleft(), 40);
}

TEST_F(Tables, ScriptsReadRowsAndCannotChangeThem) {
    BootTables();
    // Positions count from zero through the table itself, so items[1] is the second row with id 2,
    // but from one through Data, where Data[1] is the first row. A table can be named with or
    // without its package, and an unknown name gives nil.
    LuaEnvironment().DoString(R"(
        local tables = Host.VEXA.Xlsx.XlsxManager.Instance
        local wide, items = tables:Get("VEXA.Proto.DeviceLayout", "Wide"), tables:All("ItemConfig")
        assert(wide.marginLeft == 40 and not pcall(function() wide.marginLeft = 1 end))
        assert(tables:Get("DeviceLayout", "Wide", 2) == nil and tables:Get("Nothing", 1) == nil)
        assert(items.Count == 2 and items[1].id == 2 and items:Get(2).id == 2 and items.Data[1].id == 4000000000))");
}

TEST_F(Tables, ScriptsWalkATableInFileOrderAndMakeItsKeys) {
    BootTables();
    // Before the first MoveNext and after the last row Current is nil, and a further MoveNext
    // stays false. MakeKey gives nil for a wrong number of parts, but raises an error for a value
    // that does not fit or a table that is nil.
    LuaEnvironment().DoString(R"(
        local Xlsx = Host.VEXA.Xlsx
        local items = Xlsx.XlsxManager.Instance:All("ItemConfig")
        local walked = {}
        for position, row in pairs(items) do walked[#walked + 1] = position .. ":" .. row.id end
        assert(table.concat(walked, " ") == "0:4000000000 1:2", table.concat(walked, " "))
        for _ in pairs(Xlsx.XlsxManager.Instance:All("SceneConfig")) do error("an empty table has no rows") end

        local rows = items:GetEnumerator()
        assert(rows.Current == nil and rows:MoveNext() and rows.Current.id == 4000000000)
        assert(rows:MoveNext() and rows.Current.id == 2 and not rows:MoveNext() and rows.Current == nil)
        assert(not rows:MoveNext() and rows.Current == nil)

        local key = Xlsx.XlsxUtility.MakeKey(items, 2)
        assert(#key == 1 and key[1] == 2 and items:Get(table.unpack(key)).id == 2)
        assert(Xlsx.XlsxUtility.MakeKey(items, 2, 3) == nil)
        assert(not pcall(Xlsx.XlsxUtility.MakeKey, items, -1) and not pcall(Xlsx.XlsxUtility.MakeKey, nil, 2)))");
}

TEST_F(Tables, AKeyOfSeveralFieldsMatchesInAll) {
    VEXA::Xlsx::KeyedXlsxLoader<DeviceLayout, &DeviceLayout::model, &DeviceLayout::marginleft> table;
    // The bytes hold zeros, so the literal needs its s suffix: as a plain C string it would end at
    // the first of them.
    table.Load("\5\0\0\0\n\1a\x10\1\5\0\0\0\n\1a\x10\2"s);
    EXPECT_EQ(table.Get({"a", 2}), table[1]);
    EXPECT_FALSE(table.Get({"b", 2}));
}

TEST_F(Tables, AMalformedTableFailsTheStartUpByName) {
    const Bytes row = "\5\0\0\0\n\1a\x10\1"s;
    // Each case puts its fault behind one good row, which is why every message must name row 2.
    const std::pair<const char*, Bytes> cases[] = {{"stray bytes", row + "\1\0"s},
                                                   {"cut between two fields", row + "\5\0\0\0\n\1b"s},
                                                   {"negative length", row + "\xff\xff\xff\xff"},
                                                   {"undecodable", row + "\2\0\0\0\n\x7f"s},
                                                   {"repeated key", row + row}};
    for (const auto& [fault, bytes] : cases) {
        SCOPED_TRACE(fault);
        Author("Assets/Data/Xlsx/SceneConfig.bytes", bytes);
        EXPECT_THAT(FailureOf([&] { BootTables(); }), HasSubstr("'Data/Xlsx/SceneConfig': row 2"));
        // After the failure DeviceLayout can still be read and ItemConfig gives null, so a failed
        // start leaves the manager partly filled.
        EXPECT_TRUE(XlsxManager::Instance()->All<DeviceLayout>());
        EXPECT_FALSE(XlsxManager::Instance()->All<ItemConfig>());
    }
}

TEST_F(Tables, ThePackerRefusesFaultyRowsAndTexts) {
    const std::array<const char*, 3> cases[] = {
        {"SceneConfig.table.json", R"([{"sceneName": "a"}, {"sceneName": "a"}])", "row 2: row 1 has the same key"},
        {"SceneConfig.table.json", R"([{"sceneName": "a", "fades": true}])", "fades"},
        {"SceneConfig.table.json", R"([{"fixedFrameRate": "fast"}])", "row 1: not a SceneConfig"},
        {"SceneConfig.table.json", R"([{"bnk": "a", "bnk": "b"}])", "'bnk' occurs twice"},
        {"SceneConfig.table.json", "{}", "expected a list of rows"},
        {"Misc.table.json", "[]", "needs at least 1"},
        {"GameConstConfig.table.json", "[]", "not the row of a table"},
        {"Unheard.message.json", "{}", "no message named 'Unheard'"},
        {"localization_en.locale.json", R"({"a": "1", "a": "2"})", "'a' occurs twice"},
        {"localization_en.locale.json", R"({"A": "1", "\u0141": "2"})", "have the same hash"},
        {"localization_en.locale.json", R"({"a": 1})", "a: expected text"}};
    for (const auto& [file, text, complaint] : cases) {
        Author("Assets/"s + file, text);
        EXPECT_THAT(FailureOf([&] { Pack(); }), AllOf(HasSubstr(file), HasSubstr(complaint)));
        // The faulty file goes after its case, as the next one would otherwise fail on it too.
        std::filesystem::remove(folder / ("source/Assets/"s + file));
    }
}

} // namespace
} // namespace Test
