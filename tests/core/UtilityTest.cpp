/*
 * Checks game helpers, from string hashes and byte counts to sprite meshes and touch pressure. The
 * first two tests are plain computation without a fixture. The others boot a client first and
 * reach the helpers from Lua or directly from C++; an expected script error is taken out of the
 * fixture's log and counted.
 */
#include "core/util/GameUtility.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/device/Input.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/drawing/Graphics.h"
#include "support/ClientTest.h"

namespace Test {
namespace {

using namespace Engine;
using VEXA::Utility::RuntimeUtilitly;

TEST(StringHash, RunsOverTheLowBytesOfUtf16Units) {
    const auto hash = RuntimeUtilitly::CalculateHash;
    EXPECT_EQ(hash(""), 0x050C5D1Fu);
    // 0xE40C292C is the 32-bit FNV-1a hash of "a"; the expected value is that hash multiplied by
    // the FNV prime once more.
    EXPECT_EQ(hash("a"), 0xE40C292Cu * 16777619u);
    // U+0141 has the low byte 0x41, which is "A"; U+1F641 becomes the surrogates D83D DE41, with
    // low bytes 3D 41. Different strings can therefore share a hash.
    EXPECT_EQ(hash("\u0141b"), hash("Ab"));
    EXPECT_EQ(hash("\U0001F641"), hash("\x3D\x41"));
    EXPECT_EQ(hash("cut \xE2\x82"), hash("cut \uFFFD"));
}

TEST(ByteCounts, AreShownInPowersOf1024) {
    // 1152 / 1024 is exactly 1.125 and has to give 1.13, where rounding halves to even would give
    // 1.12. INT64_MIN has no positive counterpart in 64 bits and stays in plain bytes.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1152, "1.13 KB"},
        {-2048, "-2.00 KB"},
        {1572864, "1.50 MB"},
        {5ll << 40, "5.00 TB"},
        {INT64_MAX, "8.00 EB"},
        {INT64_MIN, "-9223372036854775808 B"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(GameUtility::ToHumanreadable(count), text);
}

class Utilities : public ClientTest {
protected:
    void SetUp() override {
        AddTemplate("Coin", "{}");
        Boot();
    }
};

TEST_F(Utilities, ScriptsReachTheExtensions) {
    // The parent stands at (10, 10, 10), so a world z of 13 is a local z of 3, while SetLocalXY
    // works in local space. Divide leaves a component as it is where the divisor is 0: 6 stays 6.
    // GetFirstComponentInParent has to pass over the child's own LevelController, and GetOrDefault
    // counts from 0 even for a Lua table.
    RunLua(R"(
        local X, SceneObject, Vector3 = Host.VEXA.Utility.Extensions, Host.Engine.SceneObject, Host.Engine.Vector3
        local parent = SceneObject("Parent")
        parent.transform.position = Vector3(10, 10, 10)
        local child = X.AddChild(parent, "Coin", nil, "Named")
        assert(child.name == "Named" and X.AddChild(parent, "Missing") == nil)
        X.SetLocalXY(child.transform, 1, 2)
        X.SetZ(child.transform, 13)
        assert(child.transform.localPosition == Vector3(1, 2, 3))
        assert(X.AddChild(SceneObject(), child).transform.position == Vector3(1, 2, 3))
        assert(X.Divide(Vector3(4, 6, 8), Vector3(2, 0, 4)) == Vector3(2, 6, 2))

        local level = X.GetOrAddComponent(parent, "LevelController")
        assert(X.GetOrAddComponent(parent.transform, "LevelController") == level)
        X.GetOrAddComponent(child, "LevelController")
        assert(X.GetFirstComponentInParent(child, "LevelController") == level)
        X.RemoveComponent(parent, "LevelController")
        assert(X.IsNull(level) and not X.IsNull(parent))

        assert(X.GetOrDefault({ "a" }, 0) == "a" and X.GetOrDefault({ "a" }, 1) == nil and X.IsEmptyOrNull(nil))
        assert(not Host.VEXA.Utility.RuntimeUtilitly.ArrayCompare(nil, {}))
        X.SafeInvoke(nil)
        X.SafeInvoke(error, "guarded")

        local U = Host.VEXA.Utility
        local button, labelled = U.ButtonActionAttribute("Open"), U.ButtonActionAttribute("Open", "Shut", 1, 0.5)
        assert(button.name == "Open" and button.propType == U.PropertyType.None and button.widthPercent == 1)
        assert(labelled.name == "Shut" and labelled.propType == U.PropertyType.ReadOnly and U.SortingLayerMenuAttribute()))");
    EXPECT_EQ(log.TakeErrors("|Error|Error]\nEngine.ScriptError: guarded"), 1);
}

TEST_F(Utilities, ObjectsCompareByTheirValuePropertiesAndTheirItems) {
    // The names differ, yet the objects match once instanceId is left out, so the name takes no
    // part. In maps, a missing key and a different value both count as a difference.
    RunLua(R"(
        local same, SceneObject = Host.GameUtility.CompareProperties, Host.Engine.SceneObject
        local a, b = SceneObject("One name"), SceneObject("Another")
        assert(same(a, b, SceneObject, { "instanceId" }) and not same(a, b, SceneObject))
        b.layer = 5
        assert(not same(a, b, SceneObject, { "instanceId" }) and same(a, b, nil, { "instanceId", "layer" }))
        assert(same(nil, nil) and not same(a, nil) and same("x", "x") and not same(1, 2))

        local first, second = ValueMap(), ValueMap()
        assert(same(first, second))
        first.key = 1
        assert(not same(first, second))
        second.key = 2
        assert(not same(first, second))
        second.key = 1
        assert(same(first, second)))");
}

TEST_F(Utilities, HierarchyHelpersReachTheRightRenderers) {
    SceneObject& root = SceneObject::Create("Model");
    auto& mesh = SceneObject::Create("Shown", &root.GetTransform()).AddComponent<MeshRenderer>();
    auto& sprite = SceneObject::Create("Hidden", &root.GetTransform()).AddComponent<SpriteRenderer>();
    // Colouring has to give the mesh a material of its own, or the shared default would turn red
    // too.
    mesh.SetSharedMaterial(Graphics::DefaultMaterial());
    sprite.GetSceneObject().SetActive(false);

    const Color red(1, 0, 0);
    GameUtility::SetModelColor(&root, red);
    GameUtility::SetSortingLayer(&root, Layers::SortingLayer::MidActor, 3);
    // The child moves to layer 5 while root, the object handed in, stays on 0.
    GameUtility::SetObjectLayer(&root, Layers::ObjectLayer::UI, true);
    GameUtility::SetRenderVisible(&root, false);
    GameUtility::SetRenderVisible(nullptr, true);

    EXPECT_EQ(sprite.color, red);
    EXPECT_EQ(mesh.SharedMaterial()->MainColor(), red);
    EXPECT_NE(Graphics::DefaultMaterial()->MainColor(), red);
    EXPECT_EQ(sprite.GetSortingLayer().Name(), "MidActor");
    EXPECT_EQ(sprite.SortingOrder(), 3);
    EXPECT_EQ(sprite.GetSceneObject().Layer(), 5);
    EXPECT_EQ(root.Layer(), 0);
    EXPECT_TRUE(sprite.IsEnabled() && !mesh.IsEnabled());
}

TEST_F(Utilities, SpritesCombineIntoOneMeshWithCanvasCoordinates) {
    const Handle<Sprite> square = Create<Sprite>(Texture::White(), Rect{0, 0, 1, 1}, Vector2(0), 1.0f);
    Mesh& mesh = Create<Mesh>();
    // A square adds 4 vertices and 6 indices, so the second one's indices are shifted by 4. Its
    // far corner lies at (1, 2) + (1, 1) = (2, 3), and the last uv component is 3 / 8 = 0.375.
    RuntimeUtilitly::CombineSpriteMesh({square, square}, {{0, 0}, {1, 2}}, {4, 8}, mesh);
    // Neither this empty call nor the one with unequal lists may change the mesh: the 12 indices
    // below come from the first call.
    RuntimeUtilitly::CombineSpriteMesh({}, {}, {4, 8}, mesh);
    EXPECT_ANY_THROW(RuntimeUtilitly::CombineSpriteMesh({square, square}, {{0, 0}}, {4, 8}, mesh));

    ASSERT_EQ(mesh.Indices().size(), 12);
    EXPECT_EQ(mesh.Indices()[7], mesh.Indices()[1] + 4);
    const auto corner = std::ranges::find(mesh.Vertices(), Vector3(2, 3, 0), &Vertex::position);
    ASSERT_NE(corner, mesh.Vertices().end());
    EXPECT_EQ(corner->uv, Vector4(1, 1, 1, 0.375f));
}

TEST_F(Utilities, OnlyAMeasuredTouchHasAPressureOtherThanOne) {
    Input::FeedPointer({.kind = PointerInput::Kind::Down, .pointer = 0, .pressure = 0.25f});
    Input::FeedPointer({.kind = PointerInput::Kind::Down, .pointer = 1});
    Frames();
    EXPECT_EQ(GameUtility::GetPressPressure(0), 0.25f);
    // Touch 1 is down but reported no pressure; -1 and 2 name no touch.
    for (const int touch : {-1, 1, 2}) EXPECT_EQ(GameUtility::GetPressPressure(touch), 1);
}

} // namespace
} // namespace Test
