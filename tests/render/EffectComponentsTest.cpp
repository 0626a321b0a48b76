/*
 * Plays effects built from JSON templates on actors, cameras, canvases and particles, and checks
 * what they change while they run and what they put back afterwards. A test adds its templates,
 * calls Boot, makes its targets with Make, and drives the Hub that Play returns through pauses,
 * restarts and stops while Frames or Seconds move time on. The records from Fade and Shove hold
 * their end values until they run out, so exact values can be compared in mid-play. Stopped hubs
 * and finished trail copies are pooled, so several tests play twice to find state left behind.
 */
#include "content/assets/AssetManager.h"
#include "core/time/Timer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleEmitter.h"
#include "render/post/PostProcessStack.h"
#include "render/vfx/components/EffectContext.h"
#include "render/vfx/motion/ActorTrail.h"
#include "render/vfx/motion/ActorTrailPool.h"
#include "render/vfx/motion/TransformMotor.h"
#include "render/vfx/particles/ParticleCollector.h"
#include "render/vfx/particles/ParticleTracker.h"
#include "render/vfx/tinters/BatchMaterialTinter.h"
#include "support/EffectTest.h"
#include "support/Pixels.h"
#include "support/common/Allocations.h"
#include "support/common/Drawing.h"
#include "ui/windows/UIManager.h"

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

/// Records that hold a material's `_Alpha` at 0.25, or move a transform by 8 along x, for that long.
std::string Fade(float seconds) {
    // fmt needs literal braces doubled. Under Fade(1), the alpha reads 0.25 at once and 1 again
    // when its second is over.
    return fmt::format(R"([{{"floatValue": {{"propName": "_Alpha", "duration": {}, "endValue": 0.25}}}}])", seconds);
}

std::string Shove(float seconds) {
    return fmt::format(R"([{{"vectorValue": {{"inner": {{"split": true,
                           "floatValueX": {{"duration": {}, "endValue": 8}}}}}}}}])",
                       seconds);
}

// Supplies the templates shared by the tests. In their JSON, # alone refers to the object that
// holds it, and # with a word to a child of that name or a component with that $id.
class EffectComponents : public EffectTest {
protected:
    // Boot is left to each test, which first adds the effects and templates of its own.
    void SetUp() override {
        AddScene("Elsewhere");
        AddTemplate("Skin", R"({"$type": "Engine.Material", "shader": "Shaders/VEXA/Transparent",
                                "properties": {"_Color": "#00f"}})");
        AddTemplate("Square", R"({"$type": "Engine.Mesh", "triangles": [0, 1, 2, 2, 3, 0],
                                  "positions": [[-2, -2, 0], [-2, 2, 0], [2, 2, 0], [2, -2, 0]]})");
        AddTemplate("Actor", R"({"components": [
                {"$type": "EffectContext", "m_visualController": "#", "m_renderer": "#Body", "m_motor": "#",
                 "m_defaultTrail": "#Body"},
                {"$type": "ActorVisualController", "m_animationBase": "#Body"},
                {"$type": "VEXA.VFX.TransformMotor", "m_target": "#Body"}],
            "children": [{"name": "Body", "components": [
                {"$type": "Engine.MeshSource", "mesh": "Square"},
                {"$type": "Engine.MeshRenderer", "materials": ["Skin"], "sortingOrder": 5},
                {"$type": "PaletteFrameVisual"}, {"$type": "VEXA.VFX.ActorTrail"}]}]})");
    }

    /// An effect of one component, which plays until it is stopped.
    void AddEffectOf(std::string_view name, std::string_view type, std::string_view fields,
                     std::string_view further = "") const {
        AddEffect(
            name, R"("m_alwaysUpdate": false, "m_instantStop": true, "m_vfxEffects": ["#"])",
            fmt::format(R"({{"$type": "VEXA.VFX.{}", {}}}{}{})", type, fields, further.empty() ? "" : ",", further));
    }

    // Each copy fades by ipps1 and is moved by ipps2 for one second, and then returns to the pool;
    // the waits in the tests are measured against that second.
    void AddTrail(std::string_view name, std::string_view fields) const {
        AddEffectOf(name, "ActorTrailProxy",
                    fmt::format(R"({}, "m_ippParams": {{"ipps1": {}, "ipps2": {}}})", fields, Fade(1), Shove(1)));
    }

    static Transform& Make(std::string_view refPath) {
        return VEXA::Asset::AssetManager::Instance()->InstantiateTemplate(refPath)->GetTransform();
    }

    static Transform& BodyOf(Transform& actor) { return *actor.Find("Body"); }
    static float AlphaOf(const Component& shown) {
        return shown.GetComponent<Renderer>()->SharedMaterial()->GetFloat("_Alpha");
    }

    // Gives only copies in use: after all have finished this is empty, although the pool object
    // still has them and the template as children. Copies bound to an actor are under its Body and
    // do not appear here.
    static std::vector<MeshRenderer*> FreeCopies() {
        return ActorTrailPool::Instance().GetSceneObject().GetComponentsInChildren<MeshRenderer>();
    }
};

TEST_F(EffectComponents, AHitFromLuaTintsMovesSparksAndTrailsThenLeavesNoTrace) {
    EnableDrawing(*this, 64, 48);
    // The tint and the shove would last 9 seconds, so only the hub's end at 0.3 can undo them
    // within the test.
    AddEffect("Hit", R"("m_duration": 0.3, "m_maxParticleLifetime": 0, "m_particles": ["#"],
                        "m_vfxEffects": ["#trail", "#tint", "#shove"])",
              fmt::format(R"(
        {{"$type": "VEXA.VFX.ActorTrailProxy", "$id": "trail", "m_lifeTime": 0.05, "m_ippParams": {{"ipps1": {}}}}},
        {{"$type": "VEXA.VFX.MaterialTinterProxy", "$id": "tint", "m_ippParams": [{{"type": "Color",
          "colorValue": {{"propName": "_Color", "inner": {{"duration": 9, "endValue": "#f00"}}}}}}]}},
        {{"$type": "VEXA.VFX.TransformMotorProxy", "$id": "shove", "m_ippParams": {}}},
        {{"$type": "Engine.ParticleEmitter", "bursts": [[0, 1]], "size": 4, "color": "#0f0",
          "shape": {{"radius": 10, "spread": 0}}}},
        {{"$type": "Engine.ParticleRenderer"}})",
                          Fade(0.3f), Shove(9)));
    Boot();
    // The view is 2 * 24 = 48 units high for 48 pixels, so a unit is a pixel and the world's
    // origin is at pixel (32, 24).
    RunLua(R"(
        local camera = Host.Engine.SceneObject():AddComponent(Host.Engine.Camera)
        camera.orthographic, camera.orthographicSize, camera.transform.position = true, 24, {0, 0, -10}
        _G.actor = Host.VEXA.Asset.AssetManager.Instance:InstantiateTemplate('Actor').transform)");
    for (int play = 0; play < 2; ++play) {
        const Hub& hub = *RunLua("return vfx:PlayEffect{name = 'Hit', target = actor, bind = true}").To<Hub*>();
        Frames(5);
        // The tinted body has moved 8 to the right, and the particle is 10 above the origin. The
        // copy left at the origin keeps the blue of Skin at an alpha of 0.25 over black, hence
        // 0.25 blue.
        EXPECT_THAT(PixelAt(40, 24), IsColor(Colors::Red));
        EXPECT_THAT(PixelAt(32, 34), IsColor(Colors::Green));
        EXPECT_THAT(PixelAt(32, 24), IsColor(Color(0, 0, 0.25f)));

        Seconds(0.5);
        EXPECT_THAT(PixelAt(32, 24), IsColor(Colors::Blue));
        EXPECT_THAT(PixelAt(40, 24), IsColor(Colors::Black));
        EXPECT_THAT(PixelAt(32, 34), IsColor(Colors::Black));
        EXPECT_THAT(Effects().RecycleRoot()->Children(), testing::ElementsAre(&hub.GetTransform()));
        EXPECT_TRUE(FreeCopies().empty());
    }
}

TEST_F(EffectComponents, OnlyTheLatestProxyIsObeyedAndItBringsItsOwnTimeScale) {
    AddEffectOf("Fade", "MaterialTinterProxy", R"("m_tag": "an actor's tinter", "m_ippParams": )" + Fade(1));
    Boot();
    Transform& actor = Make("Actor");
    Hub& older = Play("Fade", &actor);
    older.SetTimeScale(0);
    Hub& newer = Play("Fade", &actor);
    // Neither call comes from the current owner, so the fade goes on: still 0.25 after 0.5
    // seconds, and back at 1 after 1.1, past its length of 1.
    older.Pause(true);
    older.Stop(true, false);
    Seconds(0.5);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 0.25f);
    Seconds(0.6);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 1);

    EXPECT_EQ(AllocationsOf([&] { newer.Reactivate(); }), 0u);
    // At half speed, 1.5 seconds advance the fade by 0.75, short of its end at 1. The pause must
    // then hold it there, as another 0.75 would finish it.
    VEXA::Utility::Timer::SetTimeScalePercent(50);
    Seconds(1.5);
    newer.Pause(true);
    Seconds(1.5);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 0.25f);
    newer.Stop(true, false);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 1);
}

// The context is needed only to find the target. After the first play, the proxy keeps the tinter
// it found.
TEST_F(EffectComponents, AProxyWhoseContextWentKeepsDrivingWhatItFoundThroughIt) {
    AddEffectOf("Fade", "MaterialTinterProxy", R"("m_ippParams": )" + Fade(1));
    Boot();
    Transform& actor = Make("Actor");
    Hub& hub = Play("Fade", &actor);
    Seconds(1.1);
    ASSERT_EQ(AlphaOf(BodyOf(actor)), 1);

    actor.GetComponent<EffectContext>()->DestroyNow();
    hub.Reactivate();
    Seconds(0.5);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 0.25f);
    hub.Stop(true, false);
    EXPECT_EQ(AlphaOf(BodyOf(actor)), 1);
}

TEST_F(EffectComponents, ATinterGathersEverySourceAndLeavesSharedMaterialsAlone) {
    AddTemplate("Knight", R"({"components": [
            {"$type": "Engine.MeshRenderer", "materials": ["Skin", null, "Skin"]},
            {"$type": "VEXA.VFX.TinterTargets", "m_renderers": ["#Sword"]},
            {"$type": "VEXA.VFX.MaterialTinter", "m_autoPlay": true, "m_instanceMaterial": true,
             "m_graphic": "#Name", "m_ippParams": )" +
                              Fade(1) + R"(}],
        "children": [{"name": "Sword", "components": [{"$type": "Engine.MeshRenderer", "materials": ["Skin"]}]},
                     {"name": "Name", "components": [{"$type": "Engine.RectangleTransform"},
                                                     {"$type": "Engine.Image", "material": "Skin"}]}]})");
    Boot();
    // Two filled slots of the root, the sword's and the image's make 2 + 1 + 1 = 4. The null slot
    // is skipped, and the Skin used twice by one renderer counts twice.
    RunLua(R"(
        local assets = Host.VEXA.Asset.AssetManager.Instance
        local tinter = assets:InstantiateTemplate('Knight'):GetComponent(Host.VEXA.VFX.MaterialTinter)
        assert(#tinter.validMaterials == 4)
        for _, material in ipairs(tinter.validMaterials) do assert(material:GetFloat('_Alpha') == 0.25) end
        assert(assets:LoadAsset('Skin'):GetFloat('_Alpha') == 1))");
}

TEST_F(EffectComponents, BatchTintersShareTheirMaterialsByTagAndOutlastAStop) {
    // Both renderers use Skin, and one of them is on an inactive child, which must be gathered as
    // well.
    const auto addStage = [this](std::string_view name, bool instanceMaterial) {
        AddTemplate(name, fmt::format(R"({{"components": [
            {{"$type": "VEXA.VFX.BatchMaterialTinter", "m_tag": "Stage", "m_instanceMaterial": {}, "m_ippParams": {}}},
            {{"$type": "Engine.MeshRenderer", "materials": ["Skin"]}}],
            "children": [{{"active": false, "components": [{{"$type": "Engine.MeshRenderer", "materials": ["Skin"]}}]}}]}})",
                                      instanceMaterial, Fade(1)));
    };
    addStage("Shared", false);
    addStage("Copied", true);
    AddEffectOf("Dusk", "BatchMaterialTinterProxy", R"("m_tag": "Stage", "m_ippParams": )" + Fade(1));
    Boot();
    Play("Dusk").Stop(true, false);
    EXPECT_EQ(BatchMaterialTinter::GetDistinctMaterials("Stage"), nullptr);
    // Two instances that do not copy share the one Skin, so the set has 1 entry. Copied adds one
    // more, not two, because its two renderers get the same copy.
    Make("Shared");
    Transform& shared = Make("Shared");
    EXPECT_EQ(BatchMaterialTinter::GetDistinctMaterials("Stage")->size(), 1u);
    Transform& copied = Make("Copied");
    EXPECT_EQ(BatchMaterialTinter::GetDistinctMaterials("Stage")->size(), 2u);

    Hub& dusk = Play("Dusk");
    EXPECT_EQ(AlphaOf(shared) + AlphaOf(copied), 0.5f);
    dusk.Stop(true, false);

    auto& tinter = *copied.GetComponent<BatchMaterialTinter>();
    // Null makes the tinter play its own m_ippParams. Neither a stop without records nor one with
    // unrelated records ends them; only the stop that passes those same records does.
    tinter.Restart(nullptr);
    tinter.Stop();
    tinter.Stop({std::make_shared<IPPMaterial>()});
    EXPECT_EQ(AlphaOf(copied.GetChild(0)), 0.25f);
    EXPECT_EQ(AlphaOf(shared), 1);
    tinter.Stop(tinter.m_ippParams);
    EXPECT_EQ(AlphaOf(copied), 1);
}

TEST_F(EffectComponents, FieldsCanvasesAndPostProcessesAreAnimatedUntilTheStop) {
    const auto holding = [](std::string_view field) {
        return fmt::format(
            R"("m_ippParams": [{{"floatValue": {{"fieldName": "{}", "duration": 9, "endValue": 0.25}}}}])", field);
    };
    const std::string dim = R"("m_ippParams": [{"alphaValue": {"duration": 9, "endValue": 0.25}}])";
    AddEffectOf("Zoom", "ReflectionTinter", R"("m_target": "#camera", )" + holding("orthographicSize"),
                R"({"$type": "Engine.Camera", "$id": "camera"})");
    AddEffectOf("DimAll", "CanvasTinter", dim);
    AddEffectOf("DimShop", "CanvasTinter", R"("m_windowName": "Shop", )" + dim);
    AddEffectOf("Drain", "PostProcessPlayer", R"("m_tag": "Grayscale", )" + holding("grayLerp"));
    AddTemplate("Gray", R"({"$type": "VEXA.PostProcess.Grayscale"})");
    AddTemplate("Stack", R"({"components": [
        {"$type": "VEXA.PostProcess.PostProcessStack", "isMain": true, "processes": ["Gray"]}]})");
    Boot();
    Play("Drain").Stop(true, false);

    // The target is looked up after Play, since Zoom's camera is on the hub's own object. Asking
    // for 1 or more after the stop avoids naming each starting value.
    const auto expectHeld = [](std::string_view effect, const auto& targetOf, const char* field) {
        Hub& hub = Play(effect);
        Object* target = targetOf(hub);
        const auto value = [&] { return target->GetType().FindField(field)->Get(target).AsNumber(); };
        EXPECT_EQ(value(), 0.25) << effect;
        hub.Stop(true, false);
        EXPECT_GE(value(), 1) << effect;
    };
    expectHeld("Zoom", [](Hub& hub) { return hub.GetComponent<Camera>(); }, "orthographicSize");

    auto& group = VEXA::UI::UIManager::Instance()->CanvasRoot()->GetSceneObject().GetOrAddComponent<CanvasGroup>();
    // DimShop names a window that is not opened here and goes on playing, so the root canvas
    // reading 1 after DimAll stops also shows that DimShop leaves it alone.
    Play("DimShop");
    expectHeld("DimAll", [&](Hub&) { return &group; }, "alpha");

    const auto gray = Make("Stack").GetComponent<VEXA::PostProcess::PostProcessStack>()->processes[0];
    // The process must be on during the play, or the lookup throws, and off again after the stop.
    expectHeld("Drain", [&](Hub&) { return gray->enabled ? gray.Get() : throw Error("it is off"); }, "grayLerp");
    EXPECT_FALSE(gray->enabled);
}

// Each play is stopped before the next, so one instance serves both actors and must take the
// facing afresh at each start.
TEST_F(EffectComponents, OnePooledShoveFollowsTheFacingOfEachActor) {
    AddEffectOf("Shove", "TransformMotorProxy", R"("m_syncFlipAtTransform": true, "m_ippParams": )" + Shove(1));
    Boot();
    Transform &first = Make("Actor"), &second = Make("Actor");
    for (const auto& [actor, facing] : {std::pair{&first, 1.0f}, {&second, -1}, {&first, -1}, {&first, 1}}) {
        actor->SetLocalScale({facing, 1, 1});
        Hub& hub = Play("Shove", actor, true);
        Frames();
        // For a facing of -1 the local x is -8, which the actor's own scale of -1 turns into +8 in
        // the world.
        EXPECT_EQ(BodyOf(*actor).LocalPosition().x, 8 * facing);
        hub.Stop(true, false);
        EXPECT_EQ(BodyOf(*actor).LocalPosition().x, 0);
    }
}

// A tag leads to the last motor made, and destroying an older one must leave that entry in place.
TEST_F(EffectComponents, ATagFindsTheLatestMotorWhichAnOlderOneCannotUnregister) {
    AddTemplate("Shaker",
                R"({"components": [{"$type": "VEXA.VFX.TransformMotor", "m_tag": "Lens", "m_target": "#"}]})");
    AddEffectOf("Shake", "TransformMotorProxy", R"("m_tag": "Lens", "m_ippParams": )" + Shove(1));
    Boot();
    Transform &older = Make("Shaker"), &newer = Make("Shaker"), &actor = Make("Actor");
    older.DestroyNow();
    // The proxy has both a tag and a target; the tagged motor wins, so the actor's body stays at
    // 0.
    Play("Shake", &actor);
    Frames();
    EXPECT_EQ(newer.LocalPosition().x, 8);
    EXPECT_EQ(BodyOf(actor).LocalPosition().x, 0);
    newer.DestroyNow();
    EXPECT_TRUE(RunLua("return Host.VEXA.VFX.TransformMotor.Find('Lens')").IsNone());
}

TEST_F(EffectComponents, ATrailLeavesCopiesWhereTheActorWasAndReusesThem) {
    AddTrail("Dash", R"("m_lifeTime": 0.25, "m_trailDeltaTime": 0.09, "m_tag": "dash")");
    Boot();
    Transform& actor = Make("Actor");
    for (int play = 0; play < 2; ++play) {
        actor.SetLocalPosition({});
        Hub& hub = Play("Dash", &actor);
        // Copies are due at 0, 0.09 and 0.18 seconds; the next, at 0.27, is past the m_lifeTime of
        // 0.25. They find the actor at y 0, 1 and 2, and ipps2 adds 8 to x.
        for (float step = 1; step <= 4; ++step) {
            actor.SetLocalPosition({0, step, 0});
            Frames(6);
        }
        std::vector<Vector3> places;
        for (const MeshRenderer* copy : FreeCopies()) {
            places.push_back(copy->GetTransform().Position());
            EXPECT_EQ(copy->SortingOrder(), 4);
        }
        EXPECT_THAT(places, testing::UnorderedElementsAre(Vector3(8, 0, 0), Vector3(8, 1, 0), Vector3(8, 2, 0)));

        // A pause of the hub reaches copies already made: they outlast 2 seconds although their
        // records last 1.
        hub.Pause(true);
        Seconds(2);
        EXPECT_EQ(FreeCopies().size(), 3u);
        hub.Stop(true, false);
        Seconds(1);
        EXPECT_TRUE(FreeCopies().empty());
    }
    EXPECT_EQ(ActorTrailPool::Instance().GetTransform().ChildCount(), 4); // with the template
    // The ActorTrail of the template and one more for the tag, which the second play found instead
    // of adding a third.
    EXPECT_EQ(BodyOf(actor).GetSceneObject().GetComponents<ActorTrail>().size(), 2u);
}

TEST_F(EffectComponents, ATrailTakenOverRunsAtItsNewOwnersTimeScale) {
    AddTrail("Dash", R"("m_lifeTime": 0.25, "m_trailDeltaTime": 0.09)");
    Boot();
    Transform& actor = Make("Actor");
    Play("Dash", &actor).SetTimeScale(0);
    Play("Dash", &actor);
    Seconds(0.5);
    // One older copy and three newer ones, made at about 0, 0.09 and 0.18. The last ends near
    // 1.18, before the 1.3 seconds of both waits.
    EXPECT_EQ(FreeCopies().size(), 4u) << "the older copy goes on with the newer ones";
    Seconds(0.8);
    EXPECT_TRUE(FreeCopies().empty());
}

TEST_F(EffectComponents, DelayedHitsOnTurningActorsAndTheirGracefulStopsAllocateNothing) {
    AddEffect("Hit", R"("m_delay": 0.03, "m_maxParticleLifetime": 0.05, "m_vfxEffects": ["#trail", "#tint", "#shove"])",
              fmt::format(R"(
        {{"$type": "VEXA.VFX.ActorTrailProxy", "$id": "trail", "m_trailDeltaTime": 0.03,
          "m_ippParams": {{"ipps1": {0}, "ipps2": {1}}}}},
        {{"$type": "VEXA.VFX.MaterialTinterProxy", "$id": "tint", "m_ippParams": {0}}},
        {{"$type": "VEXA.VFX.TransformMotorProxy", "$id": "shove", "m_syncFlipAtTransform": true,
          "m_ippParams": {1}}})",
                          Fade(0.2f), Shove(0.2f)));
    Boot();
    Transform &first = Make("Actor"), &second = Make("Actor");
    const auto brawl = [&] {
        for (const auto& [actor, facing] : {std::pair{&first, 1.0f}, {&second, -1}, {&first, -1}, {&second, 1}}) {
            actor->SetLocalScale({facing, 1, 1});
            Hub& hub = Play("Hit", actor, true);
            Frames(8);
            EXPECT_EQ(BodyOf(*actor).LocalPosition().x, 8 * facing);
            hub.Stop(false, false);
            Frames(2);
        }
    };
    // The warm-up lets pools and buffers grow to the size that brawl needs, so that the measured
    // run finds them ready.
    for (int warmUp = 0; warmUp < 4; ++warmUp) brawl();
    EXPECT_EQ(AllocationsOf(brawl), 0u);
    // Shows that trails really ran, as a zero count would also result from doing nothing.
    EXPECT_FALSE(FreeCopies().empty());
}

TEST_F(EffectComponents, AReusedAfterImageStartsFromItsActorAndFollowsChangedRecords) {
    AddEffectOf("Dash", "ActorTrailProxy", R"("m_lifeTime": 0.01, "m_ippParams": {"ipps1": [
        {"floatValue": {"propName": "_Alpha", "duration": 1, "easeType": "Curve", "endValue": 0}}]})");
    Boot();
    Transform& actor = Make("Actor");
    Hub& hub = Play("Dash", &actor);
    // Must not survive Reactivate: at 4 times the speed, the half second below would be 2 and the
    // copy already gone.
    hub.SetTimeScale(4);
    auto& fade = *hub.GetComponent<ActorTrailProxy>()->m_ippParams.ipps1.front()->floatValue;
    // The first wait lets the previous copy end. Half a second into a one-second record, alpha is
    // midway: 0.25 for 0.5 to 0, 0.75 for 0.5 to 1, and 0.6 for 0.2 to 1.
    for (const auto& [start, end] : {std::pair{0.5f, 0.0f}, {0.5f, 1}, {0.2f, 1}}) {
        Seconds(1.1);
        BodyOf(actor).GetComponent<Renderer>()->SharedMaterial()->SetFloat("_Alpha", start);
        fade.endValue = end;
        hub.Reactivate();
        Seconds(0.5);
        ASSERT_EQ(FreeCopies().size(), 1u);
        EXPECT_NEAR(AlphaOf(*FreeCopies().front()), (start + end) / 2, 0.03f);
    }
}

TEST_F(EffectComponents, BoundCopiesHaveTheActorsScaleLeaveItAndMayGoWithIt) {
    AddTrail("Aura", R"("m_lifeTime": 0.01, "m_bind": true)");
    Boot();
    Transform& actor = Make("Actor");
    actor.SetLocalScale({-2, 2, 1});
    // The second play takes over the trail and the paused copy, so both copies run out within 1.1
    // seconds.
    Play("Aura", &actor).Pause(true);
    Play("Aura", &actor);
    ASSERT_EQ(BodyOf(actor).ChildCount(), 2);
    EXPECT_EQ(BodyOf(actor).GetChild(0).WorldScale(), Vector3(-2, 2, 1));
    Seconds(1.1);
    EXPECT_EQ(BodyOf(actor).ChildCount(), 0);

    Play("Aura", &actor);
    Play("Aura", &actor);
    actor.DestroyNow();
    Seconds(1.1);
    // The pool must not hand out the two copies that died with the previous actor.
    Transform& next = Make("Actor");
    Play("Aura", &next);
    EXPECT_EQ(BodyOf(next).ChildCount(), 1);
}

TEST_F(EffectComponents, AnActorOrItsSceneMayGoInMidPlay) {
    AddTrail("Dash", R"("m_lifeTime": 0)");
    AddEffectOf("Fade", "MaterialTinterProxy", R"("m_ippParams": )" + Fade(9));
    AddEffectOf("Shove", "TransformMotorProxy", R"("m_ippParams": )" + Shove(9));
    Boot();
    for (const bool withScene : {false, true}) {
        Transform& actor = Make("Actor");
        // A Handle, because the material may be destroyed with the scene; if it still exists, its
        // alpha must read 1.
        const Handle<Material> skin = BodyOf(actor).GetComponent<Renderer>()->SharedMaterial();
        const std::array hubs{&Play("Dash", &actor), &Play("Fade", &actor), &Play("Shove", &actor)};
        Frames(10);
        hubs[0]->Pause(true);
        withScene ? ChangeScene("Elsewhere") : actor.DestroyNow();
        EXPECT_TRUE(!skin || skin->GetFloat("_Alpha") == 1);
        Seconds(1.1);
        EXPECT_TRUE(FreeCopies().empty());
        for (Hub* hub : hubs) {
            hub->SetTimeScale(2);
            hub->Reactivate();
            hub->Stop(true, false);
        }
    }
}

TEST_F(EffectComponents, ATrackerPullsToTheLatestCollectorAfterItsDelay) {
    AddTemplate("Purse", R"({"components": [{"$type": "Engine.Transform", "localPosition": [11, 0, 0]},
        {"$type": "VEXA.VFX.ParticleCollector", "m_tag": "Coins", "m_offset": [1, 8]}]})");
    AddEffectOf("Coins", "ParticleTracker",
                R"("m_tag": "Coins", "m_delay": 0.2, "m_offset": [50, 50], "m_curve": [[0, 0.25]])",
                R"({"$type": "Engine.Transform", "localPosition": [4, 0, 0]},
                   {"$type": "Engine.ParticleEmitter", "lifetime": 99, "bursts": [[0, 1]]})");
    Boot();
    Transform& older = Make("Purse");
    Transform& newer = Make("Purse");
    // Moved far away so that choosing the wrong collector would show, and switched off to check
    // that this does not unregister newer.
    older.SetLocalPosition({-100, 0, 0});
    older.GetSceneObject().SetActive(false);

    Hub& hub = Play("Coins");
    // A restart begins the delay anew: 14 frames have passed by the check, but only 7 since
    // Reactivate.
    Frames(7);
    hub.Reactivate();
    Frames(7);
    const Vector3& position = hub.GetComponent<ParticleEmitter>()->Particles()[0].position;
    EXPECT_EQ(position, Vector3(0));
    for (int frame = 0; frame < 5 && position == Vector3(0); ++frame) Frames();
    // The collector at (11, 0) plus its offset (1, 8) is (12, 8), or (8, 8) as seen from the
    // effect at x 4. The constant curve value of 0.25 covers a quarter of that, (2, 2). The
    // tracker's own offset of 50 plays no part while a collector is found.
    EXPECT_EQ(position, Vector3(2, 2, 0));

    hub.Reactivate();
    // The wait is longer than the delay of 0.2, so a pull left pending by this stop would have had
    // time to begin.
    hub.GetComponent<ParticleTracker>()->Stop();
    Seconds(0.5);
    EXPECT_EQ(position, Vector3(2, 2, 0));
    newer.GetSceneObject().SetActive(false);
    EXPECT_EQ(ParticleCollector::GetCollectorTransform("Coins"), nullptr);
}

TEST_F(EffectComponents, ParticlesAreBornOnTheActorsCurrentMesh) {
    AddEffectOf("Burn", "SyncSpriteToParticle", R"("m_particleSystem": "#")",
                R"({"$type": "Engine.ParticleEmitter", "space": "World"})");
    Boot();
    Transform& actor = Make("Actor");
    Hub& hub = Play("Burn", &actor);
    auto& emitter = *hub.GetComponent<ParticleEmitter>();
    const auto nextBirth = [&] {
        Frames();
        emitter.Emit(1);
        return emitter.Particles().back().position;
    };
    EXPECT_EQ(glm::abs(nextBirth()), Vector3(2, 2, 0));

    const Owned<Mesh> frame(Create<Mesh>());
    frame->Set(std::array{Vertex{{1, 5, 0}}}, {});
    BodyOf(actor).GetComponent<MeshSource>()->SetSharedMesh(frame.Get());
    actor.SetLocalPosition({10, 0, 0});
    EXPECT_EQ(nextBirth(), Vector3(11, 5, 0));
    // A mesh of this name counts as none, and particles are born at the body's own position.
    frame->SetName("Renderer");
    EXPECT_EQ(nextBirth(), Vector3(10, 0, 0));
}

TEST_F(EffectComponents, ACaptureShowsTheFrameWithoutItsOwnEffect) {
    EnableDrawing(*this, 64, 48);
    AddTemplate("Shard", R"({"$type": "Engine.Material", "shader": "Shaders/VEXA/Transparent"})");
    AddEffectOf("Shatter", "FrameCaptureForMaterial", R"("m_materials": ["Shard"])",
                R"({"$type": "Engine.MeshSource", "mesh": "Square"},
                   {"$type": "Engine.Transform", "localPosition": [-30, -22, 0]},
                   {"$type": "Engine.MeshRenderer", "materials": ["Shard"]})");
    Boot();
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 24;
    camera.backgroundColor = Colors::Green;
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    Frames();

    // The square has no texture coordinates, and so shows the corner that it covers itself.
    Hub& hub = Play("Shatter");
    Frames();
    // With red behind it now, green at (2, 2) can only come from the earlier capture, while (10,
    // 10) shows the live background.
    camera.backgroundColor = Colors::Red;
    Frames();
    EXPECT_THAT(PixelAt(2, 2), IsColor(Colors::Green));
    EXPECT_THAT(PixelAt(10, 10), IsColor(Colors::Red));

    hub.Stop(true, false);
    EXPECT_EQ(hub.GetComponent<Renderer>()->SharedMaterial()->MainTexture(), nullptr);
}

} // namespace
} // namespace Test
