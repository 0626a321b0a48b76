/*
 * Takes templates, scenes, texts and bundles through packing, loading and unloading, and checks
 * what arrives, what is refused and what outlives what. Resource and scene tests author their
 * files before Start or Pack and then load by name; the bundle tests build theirs in memory. Chest
 * and Drop are filled from JSON through the fields they describe. Handles double as probes of
 * lifetime, since one tests false once its object is gone.
 */
#include "engine/assets/Bundle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/ObjectTable.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace Probe {

using namespace Engine;

struct Drop {
    int count = 1;
    Handle<Transform> place;

    static void Describe(Type<Drop>& type) { type.Field("count", &Drop::count).Field("place", &Drop::place); }
};

class Chest final : public Component {
public:
    static void Describe(Type<Chest>& type) {
        type.Base<Component>().Field("drops", &Chest::drops).Field("note", &Chest::note).Field("tint", &Chest::tint);
    }

    std::vector<Drop> drops;
    Handle<TextAsset> note;
    Color tint;
    // Left out of Describe, so it is no field that a document can set. It keeps the number of
    // drops that the creation hook saw, and stays 0 until that hook runs.
    std::size_t dropsAtCreation = 0;

private:
    void OnCreate() override { dropsAtCreation = drops.size(); }
};

ENGINE_REGISTER(Drop);
ENGINE_REGISTER(Chest);

} // namespace Probe

namespace Test {
namespace {

using namespace Engine;
using Probe::Chest;
using testing::AllOf;
using testing::HasSubstr;

using Assets = EngineTest;

// The text lands in the JSON object right after a comma, so it must hold at least one member and
// no trailing comma. Doubled braces are fmt's escape for single ones. The child "Lid" is there for
// "#Lid" to refer to.
std::string WithChest(std::string_view fields) {
    return fmt::format(R"({{"components": [{{"$type": "Probe.Chest", {}}}], "children": [{{"name": "Lid"}}]}})",
                       fields);
}

TEST_F(Assets, AnInstanceHasItsFieldsAndItsOwnReferencesBeforeItsCreationHook) {
    Author("Resources/Texts/Note.txt", "beware");
    Author("Resources/Chest.json",
           WithChest(R"("drops": [{"count": 3, "place": "#Lid"}, {}], "note": "Texts/Note", "tint": "#ff0000")"));
    Start();

    SceneObject& instance = Resources::Load<ObjectTemplate>("Chest")->Instantiate();
    const Chest& chest = *instance.GetComponent<Chest>();
    EXPECT_EQ(instance.Name(), "Chest(Clone)");
    // The hook already saw both drops, so the fields were filled before it ran.
    EXPECT_EQ(chest.dropsAtCreation, 2u);
    EXPECT_EQ(chest.drops[0].count, 3);
    EXPECT_EQ(chest.drops[0].place.Get(), instance.GetTransform().Find("Lid"));
    EXPECT_EQ(chest.note->GetBytes(), "beware");
    EXPECT_EQ(chest.tint, Color(1, 0, 0));

    // The chest inside the template is loaded but not created, so its hook has not run.
    EXPECT_EQ(Resources::Load<Chest>("Chest")->dropsAtCreation, 0u);
    EXPECT_EQ(Resources::Load<TextAsset>("Chest"), nullptr);
    // Without the climb through ".." this would name the existing note; with it the result is
    // null.
    EXPECT_EQ(Resources::Load<TextAsset>("../Resources/Texts/Note"), nullptr);
}

TEST_F(Assets, ASceneLoadCompletesInALaterFrameAndSparesOnlySurvivors) {
    Author("Scenes/Cave.json", R"({"children": [{"name": "Rock"}]})");
    Start();
    const Handle<SceneObject> mortal = SceneObject::Create("Mortal"), survivor = SceneObject::Create("Survivor");
    survivor->KeepAcrossScenes();

    // An unknown name fails in the call itself, whereas a known one takes effect only in a later
    // frame: mortal is still alive right after Load.
    EXPECT_THAT(FailureOf([] { SceneLoader::Load("Moon"); }), HasSubstr("no scene named 'Moon'"));
    SceneLoader::Load("Cave");
    EXPECT_TRUE(mortal);
    Frames();
    EXPECT_EQ(Scene::ActiveName(), "Cave");
    EXPECT_TRUE(!mortal && survivor && Scene::Find("Rock"));
}

TEST_F(Assets, AScenesOwnAssetsLastAsLongAsItAndHideNoResourceOfItsName) {
    Author("Resources/Cave.txt", "shared");
    Author("Scenes/Cave.txt", "own");
    // The leading dot picks the scene's own text, Scenes/Cave.txt; the bare name picks the
    // resource.
    Author("Scenes/Cave.json",
           fmt::format(R"({{"children": [{}, {}]}})", WithChest(R"("note": ".Cave")"), WithChest(R"("note": "Cave")")));
    Author("Scenes/Field.json", "{}");
    Start();

    SceneLoader::Load("Cave");
    Frames(2);
    const std::vector<Chest*> chests = Scene::FindComponents<Chest>();
    ASSERT_EQ(chests.size(), 2u);
    // Copies of the handles, because the chests themselves go with their scene.
    const Handle<TextAsset> own = chests[0]->note, shared = chests[1]->note;
    EXPECT_EQ(own->GetBytes(), "own");
    EXPECT_EQ(shared->GetBytes(), "shared");

    SceneLoader::Load("Field");
    Frames();
    EXPECT_TRUE(!own && shared);
}

TEST_F(Assets, ABundleLoadsFromAnOffsetInOrderAndTakesItsAssetsAlong) {
    const BundleFile file{"Pair", {{"b", "Engine.TextAsset", {}, "second"}, {"a", "Engine.TextAsset", {}, "first"}}};
    // The offset of 4 skips "head"; "tail" stands for bytes after the bundle, which must not
    // disturb the load.
    Files::Write(folder / "pair", "head" + file.Encode() + "tail");

    const Task<Handle<Bundle>> loading = Bundle::LoadFromFileAsync(folder / "pair", 4);
    EXPECT_FALSE(loading.IsDone());
    const Handle<Bundle> bundle = Await(loading);
    const Bundle::AssetList assets = bundle->LoadAllAssets();
    ASSERT_EQ(assets.size(), 2u);
    // "b" was put in first, so "ba" is the order of the file and not a sorted one.
    EXPECT_EQ(assets[0]->Name() + assets[1]->Name(), "ba");
    bundle->Unload();
    EXPECT_FALSE(assets[0] || assets[1]);
}

TEST_F(Assets, ABundleThatIsCutOrChangedAnywhereIsRefusedByName) {
    const Bytes whole = BundleFile{"One", {{"a", "Engine.TextAsset", {}, "text"}}}.Encode();
    // For a position i the file is once cut to its first i bytes and once has a single bit of byte
    // i flipped, so n bytes give 2n damaged files.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Bytes changed = whole;
        changed[i] ^= 0x40;
        for (const Bytes& damaged : {whole.substr(0, i), changed}) {
            Files::Write(folder / "damaged", damaged);
            EXPECT_THAT(FailureOf([&] { Bundle::LoadFromFile(folder / "damaged"); }), HasSubstr(folder / "damaged"))
                << i;
        }
    }
}

TEST_F(Assets, AFaultyTemplateInAWholeBundleLeavesNothingBehind) {
    const Value document = Documents::FromJson(WithChest(R"("tint": true)"));
    Bundle& bundle = Create<Bundle>(BundleFile{"Bad", {{"Bad", "Engine.ObjectTemplate", document}}});
    // Counted once the bundle exists, so that only objects left by the failed load could raise the
    // number.
    const std::size_t before = ObjectTable::LiveCount();
    EXPECT_THAT(FailureOf([&] { bundle.LoadAllAssets(); }),
                HasSubstr("Bad: components[0].tint: expected Engine.Color"));
    EXPECT_EQ(ObjectTable::LiveCount(), before);
}

TEST_F(Assets, ThePackerNamesTheFileAndThePlaceOfAFaultAndKeepsWhatWasPacked) {
    const struct {
        const char* path;
        std::string text;
        const char* message;
    } cases[] = {
        {"Resources/A.json", R"({"components": [{"$type": "Nope"}]})", "components[0]: unknown class 'Nope'"},
        {"Resources/A.json", WithChest(R"("size": 1)"), "components[0].size: Probe.Chest has no such field"},
        {"Resources/A.json", WithChest(R"("drops": [{"count": 1.5}])"), "drops[0].count: expected integer"},
        {"Resources/A.json", R"({"children": [{"layer": 32}]})", "children[0].layer: there is no object layer 32"},
        {"Resources/A.json", WithChest(R"("drops": [{"place": "#Key"}])"), "'#Key' names nothing"},
        {"Resources/A.json", WithChest(R"("note": "Lost")"), "components[0].note: there is nothing at 'Lost'"},
        {"Resources/A.json", WithChest(R"("note": "Patchable")"), "can refer only to resources"},
        {"Assets/A.json", WithChest(R"("note": "A")"), "'A' is no Engine.TextAsset"},
        {"Assets/A.json", "{\n\"name\" 1}", "line 2"},
        {"Assets/A.lua", "\nif then", "A.lua:2:"},
        {"Assets/A.doc", "", "'.doc' cannot be packed"},
    };
    Author("Assets/Patchable.txt", "");
    Author("Resources/Kept.txt", "");
    // This good pack comes first so that the failing ones have something to spoil; Kept must still
    // load after them.
    Pack();
    for (const auto& [path, text, message] : cases) {
        Author(path, text);
        EXPECT_THAT(FailureOf([&] { Pack(); }), AllOf(HasSubstr(path), HasSubstr(message)));
        // Without this the next case could fail by the previous fault.
        std::filesystem::remove(Files::Join(folder / "source", path));
    }
    EXPECT_NE(Resources::Load<TextAsset>("Kept"), nullptr);
}

} // namespace
} // namespace Test
