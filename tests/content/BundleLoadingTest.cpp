/*
 * Drives the asset manager through whole loads of real bundles: a test authors sources, Boot packs
 * them and starts the client, and files or the manifest are then changed beneath it. Most content
 * is a chain of links, where an asset points to the next, so a handle that turns empty or a
 * missing next shows what was unloaded or never loaded. Loads without a retainer last only until
 * the next CollectAssets. The log tells how often something was loaded, missed or refused. The
 * last two tests concern the packer alone.
 */
#include "content/ContentTest.h"
#include "content/assets/AssetManifest.h"
#include "content/assets/ShaderIndex.h"
#include "content/locale/LocaleManager.h"
#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/script/LuaEnvironment.h"
#include "pack/Packer.h"
#include "proto/schemas/config.pb.h"

namespace Test {
namespace {

using namespace Engine;
using testing::HasSubstr;
using VEXA::Locale::LocaleManager;
using VEXA::Utility::DelegatedBehaviour;
namespace fs = std::filesystem;

// Two objects share the name hint, one a link and one a plain scene object, so the requested type
// decides. The first entry is what a load without a sub name gives, and the last has a dot in its
// name.
constexpr auto TwoLinks =
    R"([{"$type": "Test.ChainLink", "$name": "hint_1"}, {"$type": "Test.ChainLink", "$name": "hint"},
                              {"$name": "hint"}, {"$type": "Test.ChainLink", "$name": "c.d"}])";

class Bundles : public ContentTest {
protected:
    void AuthorChain() const {
        AuthorLink("A", "B");
        AuthorLink("B", "C");
        AuthorLink("C");
    }

    // Replaces the manifest that Boot packed, so it is called after Boot. The tests follow it with
    // Reset, which makes a manager that reads the new one.
    void WriteManifest(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) const {
        VEXA::Proto::AssetManifest manifest;
        for (const auto& [asset, dependencies] : entries) {
            manifest.add_entries()->set_asset(asset);
            for (const std::string& path : dependencies) manifest.mutable_entries()->rbegin()->add_depedencies(path);
        }
        VEXA::Asset::AssetManifest::Save(manifest, Packaged("manifest"));
    }
};

TEST_F(Bundles, ThePatchComesBeforeDownloadsAndThePackageUnlessItIsLocked) {
    Author("Assets/Text.txt", "packaged");
    Boot();
    // Collects first; otherwise the cached text would answer and the folders would not be searched
    // again.
    const auto fresh = [&] {
        assets->CollectAssets();
        return Text("Text");
    };
    EXPECT_EQ(fresh(), "packaged");
    Files::Write(Data("Patch/dlc/Text.ab"), TextBundle("Text.ab", "downloaded").substr(4)); // the magic is optional
    EXPECT_EQ(fresh(), "downloaded");
    Files::Write(Data("Patch/AssetBundle/Text.ab"), TextBundle("Text.ab", "patched"));
    EXPECT_EQ(fresh(), "patched");

    assets->SetPatchLocked(true);
    Reset();
    EXPECT_TRUE(assets->PatchLocked());
    // A locked patch leaves out only the AssetBundle folder of the patch; downloads still come
    // before the package.
    EXPECT_EQ(fresh(), "downloaded");
    assets->SetPatchLocked(false);
    EXPECT_EQ(fresh(), "patched");
}

TEST_F(Bundles, AFileThatWasNotPackedForItsPathIsPassedOver) {
    Author("Assets/Text.txt", "packaged");
    Boot();
    // One file is sound but packed for another path, the other is shorter than the magic. Both are
    // passed over, and the search goes on to the package.
    Files::Write(Data("Patch/AssetBundle/Text.ab"), TextBundle("Other.ab", "misplaced"));
    Files::Write(Data("Patch/dlc/Text.ab"), "ab");
    EXPECT_EQ(Text("Text"), "packaged");
    EXPECT_EQ(log.TakeErrors("File hash mismatch Text.ab"), 2);
    // Both are put aside, so that the next load does not meet them again.
    EXPECT_EQ(log.Take(LogChannel::Warning, "Text.ab' is moved aside to"), 2);
    // After the collection the bundle is searched for again, now without the two files.
    assets->CollectAssets();
    EXPECT_EQ(Text("Text"), "packaged");
    EXPECT_TRUE(Files::Exists(Data("Patch/AssetBundle/Text.ab.damaged")));

    // A manifest may name what is no bundle; a folder of the patch stays where it is.
    Files::Write(Data("Patch/AssetBundle/Sub/Inner.ab"), TextBundle("Sub/Inner.ab", "inner"));
    // An empty path and a dot lead to the patch folder itself, and Sub is a folder within it. If
    // one of them were moved aside as damaged, the whole patch would go with it.
    WriteManifest({{"Text.ab", {"", ".", "Sub"}}});
    Reset();
    EXPECT_EQ(Text("Text"), "packaged");
    EXPECT_EQ(Text("Sub/Inner"), "inner");
    EXPECT_FALSE(fs::exists(Data("Patch/AssetBundle.damaged")));

    // The bundle matches its path, so only the place outside the bundle folders can be the reason
    // that it is refused. The same goes for the path that climbs up.
    Files::Write(folder / "Outside.ab", TextBundle(folder / "Outside.ab", "outside"));
    EXPECT_FALSE(assets->LoadSubAsset(folder / "Outside", ""));
    Files::Write(Data("Patch/Up.ab"), TextBundle("../Up.ab", "outside"));
    EXPECT_FALSE(assets->LoadSubAsset("../Up", ""));
}

// Through a link that leads out of the data folder, what looks damaged is no part of the client's: it is left where it
// is, and one line says so.
TEST_F(Bundles, DamageThatALinkLeadsOutOfTheDataFolderToIsNamedOnceAndLeftWhereItIs) {
    Author("Assets/Sub/Text.txt", "packaged");
    Boot();
    // Writing a file beneath it makes Text.ab a folder where a bundle file is expected.
    Files::Write(folder / "outside/Text.ab/inside", "");
    fs::create_symlink(folder / "outside", Data("Patch/AssetBundle/Sub"));
    EXPECT_EQ(Text("Sub/Text"), "packaged");
    EXPECT_EQ(log.TakeErrors(fmt::format("'{}' is damaged: it should be a file, but is not in the data folder, and is "
                                         "left where it is",
                                         Data("Patch/AssetBundle/Sub/Text.ab"))),
              1);
    // An empty pattern matches the errors that are left, so the one above was the only one.
    EXPECT_EQ(log.TakeErrors(""), 0);
    EXPECT_TRUE(Files::Exists(folder / "outside/Text.ab/inside"));
}

TEST_F(Bundles, EachFailureIsReportedOnceAndGivesNone) {
    Author("Assets/Text.txt", "text");
    Boot();
    Bytes damaged = TextBundle("Damaged.ab", "text");
    // One flipped bit in the middle is enough for the load to fail.
    damaged[damaged.size() / 2] ^= 1;
    Files::Write(Packaged("Damaged.ab"), damaged);
    Files::Write(Packaged("Strange.ab"), Pack::EncodeAssetBundle({"Strange", {{"a", "No.Such"}}}, "Strange.ab"));
    Files::Write(Packaged("Empty.ab"), Pack::EncodeAssetBundle({"Empty"}, "Empty.ab"));

    // The number says how many errors with a reason come with each warning: one where a file was
    // there but could not be loaded, none where there was simply nothing to give.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"Missing", "Asset not found 'Missing.ab'", 0},
        {"Damaged", "Asset bundle load failed 'Damaged.ab'", 1},
        {"Strange", "Asset bundle load failed 'Strange.ab'", 1},
        {"Empty", "Asset bundle 'Empty.ab' was load but it doesn't contain asset ''", 0},
        {"Text", "Asset bundle 'Text.ab' was load but it doesn't contain asset ''", 0},
        {"Text.other", "Asset bundle 'Text.ab' was load but it doesn't contain asset 'other'", 0}};
    for (const auto& [path, warning, reasons] : cases) {
        SCOPED_TRACE(path);
        int calls = 0;
        // Adds 1 for none and 10 for an asset, so a total of 2 means that both loads called back
        // once, each with none.
        const AssetManager::Callback<ChainLink> count = [&](ChainLink* link) { calls += link ? 10 : 1; };
        EXPECT_FALSE(Await(assets->LoadAssetAsync<ChainLink>(path, nullptr, count)));
        EXPECT_FALSE(assets->LoadAsset<ChainLink>(path, nullptr, count));
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(log.Take(LogChannel::Warning, warning), 2);
        // Each path is loaded twice, and the second attempt reports its failure again.
        EXPECT_EQ(log.TakeErrors(path), 2 * reasons);
    }
    assets->EnableOnAssetLoadFailedWarning = false;
    EXPECT_EQ(Text("Missing"), "none");
    EXPECT_EQ(log.Take("Missing"), 0);
}

TEST_F(Bundles, ACachedLoadFindsWhatAFirstLoadFindsWithoutTheFile) {
    Author("Assets/Hints.json", TwoLinks);
    Boot();
    // Without a type, the first object of that name is given, which is the link.
    const Object* first = assets->LoadAsset("Hints.hint");
    ASSERT_TRUE(first);
    // From here on, only the cache can answer.
    fs::remove(Packaged("Hints.ab"));

    EXPECT_EQ(first->Name(), "hint");
    EXPECT_EQ(assets->LoadAsset("Hints.hint"), first);
    // The two loads without a type leave one such hint in the log, not two.
    EXPECT_EQ(log.Take("Please load the asset with a specified type"), 1);
    EXPECT_EQ(assets->LoadAsset<Asset>("Hints.hint"), first);
    EXPECT_EQ(assets->LoadAsset<SceneObject>("Hints.hint")->Name(), "hint");
    EXPECT_EQ(assets->LoadAsset<ChainLink>("Hints")->Name(), "hint_1");
    EXPECT_EQ(assets->LoadAsset<ChainLink>("Hints.c.d")->Name(), "c.d");
    // The bundle does hold a scene object, but a load without a sub name asks only for the main
    // one, and that is a link.
    EXPECT_FALSE(assets->LoadAsset<SceneObject>("Hints"));
}

TEST_F(Bundles, TheBestVariantThatTheManifestListsIsLoaded) {
    const std::vector<std::string> byPreference = {
        "Actor/i18n/chs/Hero_sd",        "Actor/Hero_sd",        "Actor/__sd/i18n/chs/Hero", "Actor/__sd/Hero",
        "Actor/__android/i18n/chs/Hero", "Actor/__android/Hero", "Actor/i18n/chs/Hero",      "Actor/Hero"};
    for (const std::string& path : byPreference) Author("Assets/" + path + ".txt", path);
    Author("Assets/Actor/i18n/en/Hero.txt", "another language");
    Boot();
    // Before the low resolution is chosen, the _sd and __sd variants are passed over, although
    // they come first in the list.
    EXPECT_EQ(Text("Actor/Hero"), "Actor/__android/i18n/chs/Hero");

    for (const std::string& path : byPreference) {
        Boot();
        AssetManager::SetResolutionLevel(0);
        EXPECT_EQ(Text("Actor/Hero.Hero"), path);
        // Deletes the source of the winner, so the next Boot packs without it and the next entry
        // has to win. The English variant is there throughout and is never chosen.
        fs::remove(folder / ("source/Assets/" + path + ".txt"));
    }
}

TEST_F(Bundles, AReferenceReachesTheVariantOfTheCurrentLanguageAndItsDependencies) {
    AuthorLink("Menu", "UI/Title");
    AuthorLink("UI/i18n/chs/Title", "Chinese");
    AuthorLink("UI/i18n/en/Title", "English");
    AuthorLink("Chinese");
    AuthorLink("English");
    Boot();
    // Follows Menu to the title and returns the name of the link after it, which shows which
    // variant was linked.
    const auto titleFont = [&] {
        const auto* title = dynamic_cast<ChainLink*>(assets->LoadAsset<ChainLink>("Menu")->next.Get());
        return title && title->next ? title->next->Name() : "none";
    };
    EXPECT_EQ(titleFont(), "Chinese");
    LocaleManager::SetLanguage("en");
    // Menu is still cached and keeps its links; the new language counts only for bundles loaded
    // after a collection.
    EXPECT_EQ(titleFont(), "Chinese");
    assets->CollectAssets();
    EXPECT_EQ(titleFont(), "English");

    // The manifest names the Chinese title for Menu. The English one is loaded in its place, so
    // its own entry has to supply the dependencies.
    WriteManifest({{"Menu.ab", {"UI/i18n/chs/Title.ab"}}, {"UI/i18n/en/Title.ab", {"English.ab"}}});
    Reset();
    EXPECT_EQ(titleFont(), "English");
}

TEST_F(Bundles, OneCollectionUnloadsAWholeChainOnceNobodyHoldsIt) {
    AuthorChain();
    Boot();
    SceneObject& first = NewRetainer();
    SceneObject& second = NewRetainer();
    const Handle<ChainLink> a = assets->LoadAsset<ChainLink>("A", first);
    // A second load for the same retainer adds no second hold: the single release below ends both.
    assets->LoadAsset("A", first);
    assets->LoadAsset("A", second);
    const Handle<ChainLink> c = assets->LoadAsset<ChainLink>("C");

    assets->ReleaseAsset(a.Get(), first);
    // The second retainer still holds A, and A in turn keeps C, which was loaded without a
    // retainer.
    assets->CollectAssets();
    ASSERT_TRUE(a && c);
    second.DestroyNow();
    // The end of a retainer unloads nothing by itself; that waits for the collection.
    EXPECT_TRUE(a);
    // Empties the log, so that the lines compared below are those of the collection.
    log.Take("");
    assets->CollectAssets();
    EXPECT_FALSE(a || c);
    EXPECT_THAT(log.Lines(), testing::ElementsAre(HasSubstr("Unload asset: A.ab with 1 sub assets"), HasSubstr("B.ab"),
                                                  HasSubstr("C.ab"), HasSubstr("0 assets remain")));
}

TEST_F(Bundles, ReleasingATemplateEndsOnlyThatHoldAndReleasingNoneEndsAll) {
    AuthorLink("A");
    AuthorLink("B");
    Author("Assets/Door.json", "{}");
    Boot();
    auto retainer = std::make_shared<int>();
    const Handle<Object> a = assets->LoadAsset("A", retainer);
    const Handle<SceneObject> door = assets->LoadAsset<SceneObject>("Door", retainer);
    assets->ReleaseAsset(door.Get(), retainer);
    // Without a retainer the call is refused with a log line, and the hold on A remains.
    assets->ReleaseAsset(a.Get(), nullptr);
    assets->CollectAssets();
    EXPECT_TRUE(a && !door);
    EXPECT_EQ(log.Take("Can't release asset without retainer"), 1);

    // Null in place of the asset stands for whatever this retainer holds.
    assets->ReleaseAsset(nullptr, retainer);
    assets->CollectAssets();
    EXPECT_FALSE(a);
}

TEST_F(Bundles, ARetainerIsNotMistakenForADeadOneAtTheSameAddress) {
    AuthorLink("A");
    Boot();
    int place = 0;
    // Each call gives a pointer to the same address with a control block of its own, and the
    // deleter leaves the variable alone. The first owner dies right after its load. If holds were
    // told apart by address, the second would be taken for the dead one and A would be unloaded.
    const auto newOwner = [&] { return std::shared_ptr<int>(&place, [](int*) {}); };
    const Handle<Object> a = assets->LoadAsset("A", newOwner());
    const auto living = newOwner();
    assets->LoadAsset("A", living);
    assets->CollectAssets();
    EXPECT_TRUE(a);
}

TEST_F(Bundles, AScriptTableRetainsUntilItIsCollected) {
    Author("Assets/Hints.json", TwoLinks);
    Boot();
    const LuaEnvironment lua;
    const auto hint = lua.DoString(R"(
        assets, owner = Host.VEXA.Asset.AssetManager.Instance, {}
        local given
        local hint = assets:LoadAsset("Hints.hint", owner, function(asset) given = asset end, Host.Engine.SceneObject)
        assert(hint == given and not pcall(assets.LoadAsset, assets, "Hints", 5))
        collectgarbage()
        assets:CollectAssets()
        return hint)")[0]
                          .To<Handle<SceneObject>>();
    EXPECT_TRUE(hint);
    // Two garbage collections, because in Lua an object with a finalizer is freed only in a cycle
    // after the one that finalizes it.
    lua.DoString("owner = nil collectgarbage() collectgarbage() assets:CollectAssets()");
    EXPECT_FALSE(hint);
}

TEST_F(Bundles, RequestsInFlightShareOneLoadAndEachGetsItsOwnAssetAndHold) {
    Author("Assets/Hints.json", TwoLinks);
    Boot();
    SceneObject& retainer = NewRetainer();
    // Collects while the first result is being delivered. The second request waits for the same
    // bundle, so its hold must count already.
    const auto first =
        assets->LoadAssetAsync<ChainLink>("Hints.hint", nullptr, [&](ChainLink*) { assets->CollectAssets(); });
    const auto second = assets->LoadAssetAsync<ChainLink>("Hints.hint_1", retainer);
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(Await(first)->Name() + Await(second)->Name(), "hinthint_1");
    EXPECT_EQ(log.Take("Load asset: Hints.ab"), 1);

    assets->CollectAssets();
    EXPECT_TRUE(second.Result());
    // The bundle is cached, so the request is done at once, without a frame passing.
    EXPECT_TRUE(assets->LoadAssetAsync<ChainLink>("Hints.hint").IsDone());
}

TEST_F(Bundles, ASynchronousLoadOvertakesAnAsynchronousOneAtAnyStage) {
    AuthorChain();
    Boot();
    // Each bundle that the asynchronous load had yet to cache when the synchronous one came is found cached already,
    // and logged.
    const std::pair<const char*, std::vector<const char*>> stages[] = {
        {"", {"C.ab", "B.ab", "A.ab"}}, {"Load asset: C.ab", {"B.ab", "A.ab"}}, {"Load asset: B.ab", {"A.ab"}}};
    for (const auto& [stage, overtaken] : stages) {
        SCOPED_TRACE(stage);
        const auto slow = assets->LoadAssetAsync<ChainLink>("A");
        // An empty stage ends the wait immediately; the others wait until the named bundle is
        // cached. Dependencies come first, in the order C, B, A.
        RunUntil([&] { return !*stage || log.Take(stage) > 0; });
        const Handle<ChainLink> a = assets->LoadAsset<ChainLink>("A");
        EXPECT_EQ(Await(slow), a);
        for (const char* path : overtaken)
            EXPECT_EQ(log.TakeErrors(fmt::format("|Asset]\nAsset has already been retained: {}", path)), 1) << path;
        // The links lead to the cached bundles, not to second copies made by the slower load.
        EXPECT_EQ(a->next, assets->LoadAsset<Asset>("B"));
        assets->CollectAssets();
        EXPECT_FALSE(a);
        // Clears the load messages, which would otherwise end the next stage's wait too early.
        log.Take(LogChannel::Information, "");
    }
}

TEST_F(Bundles, ACollectionSparesTheDependenciesOfALoadInFlight) {
    AuthorChain();
    Boot();
    const Handle<Asset> c = assets->LoadAsset<Asset>("C");
    const auto load = assets->LoadAssetAsync<ChainLink>("A", NewRetainer());
    // Collects again at each check. C has no retainer, so only the load in flight can keep it.
    RunUntil([&] {
        assets->CollectAssets();
        return load.IsDone();
    });
    EXPECT_TRUE(c);
    // The same object at the end of the chain shows that C was not unloaded and loaded anew.
    EXPECT_EQ(dynamic_cast<ChainLink&>(*load.Result()->next).next, c);
}

TEST_F(Bundles, ALoadInFlightEndsWithNoneAtAResetAndLeavesTheNextManagerAlone) {
    AuthorChain();
    Boot();
    const auto old = assets->LoadAssetAsync<ChainLink>("A");
    Reset();
    const auto fresh = assets->LoadAssetAsync<ChainLink>("A");
    EXPECT_FALSE(Await(old));
    const Handle<ChainLink> a = Await(fresh);
    ASSERT_TRUE(a && a->next);

    Await(assets->Uninit(), FrameBudget());
    // After Uninit the chain is gone, and both ways of loading give none.
    EXPECT_FALSE(a || assets->LoadAsset("A") || Await(assets->LoadAssetAsync("A")));
}

TEST_F(Bundles, AMissingBundleIsLookedForOnceHoweverManyWaysLeadToIt) {
    AuthorLink("A");
    Boot();
    // Both B and C name D, and none of the three has a file. Their manifest entries are followed
    // all the same, but D is looked for once per load.
    WriteManifest({{"A.ab", {"B.ab", "C.ab"}}, {"B.ab", {"C.ab", "D.ab"}}, {"C.ab", {"D.ab"}}});
    Reset();
    EXPECT_TRUE(assets->LoadAsset("A"));
    EXPECT_EQ(log.Take("Asset not found 'D.ab'"), 1);
    assets->CollectAssets();
    EXPECT_TRUE(Await(assets->LoadAssetAsync("A")));
    EXPECT_EQ(log.Take("Asset not found 'D.ab'"), 1);
}

TEST_F(Bundles, ADependencyCycleIsLoggedAndBrokenAndAMissingDependencyIsGoneWithout) {
    AuthorChain();
    Boot();
    // The manifest closes the circle, while the links themselves still end at C.
    WriteManifest({{"A.ab", {"B.ab", "Gone.ab"}}, {"B.ab", {"C.ab"}}, {"C.ab", {"A.ab"}}});
    Reset();
    const Handle<ChainLink> a = assets->LoadAsset<ChainLink>("A");
    EXPECT_TRUE(a && a->next);
    EXPECT_EQ(log.Take("Asset not found 'Gone.ab'"), 1);
    assets->CollectAssets();
    // The bundles of a cycle do not keep one another loaded.
    EXPECT_FALSE(a);

    // The two loads enter the circle at different points and must not wait for each other forever.
    const auto fromOneEnd = assets->LoadAssetAsync<ChainLink>("A");
    const auto fromTheOther = assets->LoadAssetAsync<ChainLink>("C");
    EXPECT_TRUE(Await(fromOneEnd) && Await(fromTheOther));
    EXPECT_EQ(log.TakeErrors("Dependency cycle"), 2);
}

TEST_F(Bundles, AnEndlessChainOfDependenciesIsCutOff) {
    AuthorLink("0");
    Boot();
    std::vector<std::pair<std::string, std::vector<std::string>>> chain;
    // Only the first bundle exists; the rest of the chain lives in the manifest. Following it to
    // the end would take a thousand nested steps.
    for (int i = 0; i < 1000; ++i) chain.push_back({fmt::format("{}.ab", i), {fmt::format("{}.ab", i + 1)}});
    WriteManifest(chain);
    Reset();
    EXPECT_TRUE(assets->LoadAsset("0"));
    assets->CollectAssets();
    EXPECT_TRUE(Await(assets->LoadAssetAsync("0")));
    EXPECT_EQ(log.TakeErrors("Dependencies are nested too deeply"), 2);
}

TEST_F(Bundles, AFaultyManifestIsNamedAndServesUpToTheFault) {
    AuthorChain();
    Boot();
    // The second entry for B is the fault. The first one still counts, so B finds C, but the entry
    // for A comes after the fault and A loses its link.
    WriteManifest({{"B.ab", {"C.ab"}}, {"B.ab", {}}, {"A.ab", {"B.ab"}}});
    Reset();
    EXPECT_EQ(log.TakeErrors("AssetBundle/manifest' is faulty: 'B.ab' is listed twice"), 1);
    EXPECT_FALSE(assets->LoadAsset<ChainLink>("A")->next);
    EXPECT_TRUE(assets->LoadAsset<ChainLink>("B")->next);

    // The data ends too early to be parsed. The blank also ends the hex escape, which would
    // otherwise take in the letter c.
    Files::Write(Packaged("manifest"), "\x0a\x7f cut");
    Reset();
    EXPECT_EQ(log.TakeErrors("AssetBundle/manifest' is faulty"), 1);
    EXPECT_EQ(log.TakeErrors("Proto"), 1);
    EXPECT_TRUE(assets->LoadAsset("C"));
}

TEST_F(Bundles, AnInstanceAloneKeepsItsTemplateLoaded) {
    Author("Assets/Door.json", R"({"components": [{"$type": "Engine.Transform", "localScale": [2, 2, 2]}]})");
    Boot();
    Transform& parent = NewRetainer().GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({3, 3, 3});
    SceneObject& door = *Await(assets->InstantiateTemplateAsync("Door", parent, nullptr, Vector3(1, 0, 0), {}, parent));
    EXPECT_EQ(door.Name(), "Door");
    // The position is taken in the parent's space: 10 + 3 * 1 = 13. The scale of 2 is the
    // template's own.
    EXPECT_EQ(door.GetTransform().Position(), Vector3(13, 0, 0));
    EXPECT_EQ(door.GetTransform().LocalScale(), Vector3(2, 2, 2));

    const Handle<Object> original = assets->LoadAsset("Door");
    assets->CollectAssets();
    // Loaded without a retainer, so only the living instance can have kept it.
    EXPECT_TRUE(original);
    door.DestroyNow();
    assets->CollectAssets();
    EXPECT_FALSE(original);

    EXPECT_FALSE(assets->InstantiateTemplate("Window"));
    // A callback that throws ends the request with none and leaves one error in the log.
    EXPECT_FALSE(Await(assets->InstantiateTemplateAsync("Door", nullptr, [](SceneObject*) { throw Error("jammed"); })));
    EXPECT_EQ(log.TakeErrors("Exception occurred: jammed"), 1);
}

TEST_F(Bundles, AResourceIsCopiedToTheGivenPose) {
    Author("Resources/Door.json", R"({"components": [{"$type": "Engine.Transform", "localPosition": [5, 5, 5]}]})");
    Boot();
    const Quaternion halfTurn(0, 0, 0, 1);
    // The given position replaces the one authored in the resource. A missing resource throws,
    // whereas a missing asset gives none.
    const Transform& door = assets->LoadResource("Door", {1, 2, 3}, halfTurn).GetTransform();
    EXPECT_EQ(door.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(door.Rotation(), halfTurn);
    EXPECT_THAT(FailureOf([&] { assets->LoadResource("Window", {}, halfTurn); }), HasSubstr("'Window'"));
}

TEST_F(Bundles, AComponentRetainsWhatItLoadsUntilItsCleanUp) {
    AuthorLink("A");
    AuthorLink("B");
    Author("Assets/Hints.json", TwoLinks);
    Boot();
    auto& owner = NewRetainer().AddComponent<DelegatedBehaviour>();
    const LuaEnvironment lua;
    lua.Global().Set("owner", owner);
    const auto a = lua.DoString("return owner:Load('A')")[0].To<Handle<Object>>();
    const Handle<ChainLink> b = owner.Load<ChainLink>("B");
    const Handle<ChainLink> hint = Await(owner.LoadAsync<ChainLink>("Hints", "hint"));

    // Ends the hold on this one asset; those loaded through Lua and asynchronously remain.
    owner.ReleaseAsset(b.Get());
    assets->CollectAssets();
    EXPECT_TRUE(a && !b && hint);
    // Lets go of the rest although the component itself still exists.
    owner.Dispose();
    assets->CollectAssets();
    EXPECT_FALSE(a || hint);
}

TEST_F(Bundles, AShaderFoundThroughTheIndexStaysLoaded) {
    Author("Assets/Shaders/Glow.glsl", R"(/* {"passes": [{}]} */ vec4 Fragment() { return vec4(1.0); })");
    // The name is listed twice and the later entry counts; the earlier path has no file.
    Author("Assets/Rendering/Shader/index.json", R"({"$type": "VEXA.VFX.ShaderIndex", "m_shaders": [
        {"m_name": "Glow", "m_path": "Shaders/Earlier"}, {"m_name": "Glow", "m_path": "Shaders/Glow"}]})");
    Boot();
    const Handle<Shader> glow = AssetManager::FindShader("Glow");
    assets->CollectAssets();
    EXPECT_TRUE(glow);
    EXPECT_FALSE(AssetManager::FindShader("Dull"));
    // The shader lasts as long as the manager does, and without a manager the search gives none.
    assets->DestroyNow();
    EXPECT_FALSE(glow || AssetManager::FindShader("Glow"));
}

TEST_F(Bundles, ScriptsAskTheShaderIndexForAPathAndNoNameHasNone) {
    Author("Assets/Rendering/Shader/index.json", R"({"$type": "VEXA.VFX.ShaderIndex", "m_shaders": [
        {"m_name": "Glow", "m_path": "Shaders/Earlier"}, {"m_name": "Glow", "m_path": "Shaders/Glow"}]})");
    Boot();
    LuaEnvironment().DoString(R"(
        local index = Host.VEXA.Asset.AssetManager.Instance:LoadAsset("Rendering/Shader/index", nil, nil,
                                                                      Host.VEXA.VFX.ShaderIndex)
        assert(index:GetShaderPath("Glow") == "Shaders/Glow")
        assert(index:GetShaderPath("Dull") == nil and index:GetShaderPath(nil) == nil and index:GetShaderPath() == nil))");
}

TEST_F(Bundles, AWarmUpCompilesEveryShaderOfTheIndexAndHoldsNone) {
    Author("Assets/Shaders/Broken.glsl", R"(/* {"passes": [{}]} */ vec4 Fragment() { return nonsense; })");
    Author("Assets/Rendering/Shader/index.json", R"({"$type": "VEXA.VFX.ShaderIndex", "m_shaders": [
        {"m_name": "Gone", "m_path": "Shaders/Gone"}, {"m_name": "Broken", "m_path": "Shaders/Broken"}]})");
    // Set before Boot, so that the client starts with a device on which shaders can be compiled.
    options.display = {DisplayMode::Offscreen, 8, 8};
    Boot();
    // The first entry has no file; the warm-up goes on to the second, whose compile error is
    // logged.
    assets->LoadAsset<VEXA::VFX::ShaderIndex>("Rendering/Shader/index")->Warmup();
    EXPECT_EQ(log.TakeErrors("does not compile"), 1);
    assets->CollectAssets();
    EXPECT_EQ(log.Take("Unload asset: Shaders/Broken.ab"), 1);
}

TEST_F(Bundles, ThePackerDoesNotWriteOverAnotherSourceTree) {
    AuthorLink("A");
    // A scene source lies in the folder meant for the output. The packer has to name it and leave
    // it in place.
    Files::Write(folder / "game/Scenes/Town/Gate.json", "{}");
    EXPECT_THAT(FailureOf([&] { Pack::PackContent({folder / "source"}, folder / "game"); }), HasSubstr("Gate.json"));
    EXPECT_TRUE(Files::Exists(folder / "game/Scenes/Town/Gate.json"));
}

TEST_F(Bundles, ThePackerRefusesWhatTheClientCouldNotLink) {
    AuthorLink("A", "B");
    AuthorLink("B", "A");
    EXPECT_THAT(FailureOf([&] { Pack(); }), HasSubstr("bundles cannot depend on one another"));

    // Ends the circle and points to a sub asset instead. It exists in the base file but not in the
    // English variant, so the link would fail only in that language.
    AuthorLink("B", "UI/Hints.hint");
    Author("Assets/UI/Hints.json", TwoLinks);
    AuthorLink("UI/i18n/en/Hints");
    EXPECT_THAT(FailureOf([&] { Pack(); }), HasSubstr("'UI/Hints.hint' is no Engine.Asset in 'UI/i18n/en/Hints'"));
}

} // namespace
} // namespace Test
