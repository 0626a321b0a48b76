/*
 * Writes the small world that the fight tests play in, boots the client into it and hands scripts
 * their helpers. The constructor authors all content as source files, templates and table rows, so
 * a derived test can still alter or remove some of it before Enter boots the client. Enter then
 * loads the scene and defines the Lua globals, which need the scene's camera and the window to
 * exist. EnterAndDraw does the same with real drawing switched on first, and DrawFrame takes a
 * picture of the result.
 */
#include "FightTest.h"

namespace Test {

using namespace Engine;
using namespace Colors;

FightTest::FightTest() {
    AuthorActor();
    AuthorOverhead();
    // An orthographic size of 2.25 is half the height of the view, so the 45 pixels above the
    // centre make 20 pixels per unit. The sizes and positions that tests expect in pixels depend
    // on this number and on CenterY together.
    Author("Scenes/Fight.json", R"({"children": [
        {"name": "Scene", "components": [{"$type": "SceneFight"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [
            {"$type": "Engine.Transform", "localPosition": [0, 0, -10]},
            {"$type": "Engine.Camera", "orthographic": true, "orthographicSize": 2.25},
            {"$type": "CameraFightSingle", "m_mainCamera": "#", "m_fullScreenEffectRoot": "#Front", "m_distance": -10,
             "m_manualRange": [1, 2, 3, 4]}
        ], "children": [{"name": "Front"}]}]})");
}

void FightTest::AuthorActor() {
    // Each row is one palette and each column one colour index. The row at y = 1 is the one an
    // actor starts with, and the row at y = 0 is palette 1.
    Bitmap palette(2, 2);
    palette.Paste(0, 1, Stripes({Red, Green}));
    palette.Paste(0, 0, Stripes({Blue, Yellow}));
    Author("Assets/Art/Palette.png", palette.EncodePng());
    AddTemplate("Art/Body", R"({"$type": "Engine.Material", "shader": "Shaders/VEXA/Palette"})");
    // These textures hold indices and not colours: black picks the left column of the palette and
    // white the right one. Turned swaps the two, so the actor's halves change places when that
    // frame comes up.
    Author("Assets/Clips/Swing.png", Stripes({Black, White}).EncodePng());
    Author("Assets/Art/Turned.png", Stripes({White, Black}).EncodePng());
    // The second picture starts at frame 15 of 30, so a test can tell the first half of the clip
    // from the second by the colours alone.
    AddTemplate("Clips/Swing", R"({"name": "Swing", "components": [{"$type": "VEXA.GamePlay.ActorAnimationClip",
        "m_totalFrames": 30, "m_loop": false,
        "m_context": {"material": "Art/Body", "textures": [{"propertyName": "_PaletteTex", "texture": "Art/Palette"}]},
        "m_frames": [{"mesh": "Rendering/Quad", "texture": ".Swing"},
                     {"mesh": "Rendering/Quad", "texture": "Art/Turned", "startFrame": 15}]}]})");

    // Body and Weapon start without a mesh or material; spawn() adds the Swing clip, whose frames
    // and context name them. The weapon sits 2 units to the side, so its pixels never mix with
    // those of the body, which is 1 unit wide.
    AddTemplate("Actor", R"({"name": "Actor", "components": [
        {"$type": "ActorVisualController", "m_visualTransRoot": "#Model", "m_animationBase": "#Body",
         "m_effectAssociation": "#Point", "m_ActorUIBridge": "#", "m_audioEmitter": "#"},
        {"$type": "ActorUIBridge", "m_targetWindowName": "FloatingUI"}
    ], "children": [
        {"name": "Point", "components": [{"$type": "EffectContext", "m_visualController": "#Actor"}]},
        {"name": "Model", "children": [{"name": "Body", "components": [
            {"$type": "Engine.MeshSource"}, {"$type": "Engine.MeshRenderer", "sortingLayer": "MidActor"},
            {"$type": "VEXA.GamePlay.ActorAnimationClip", "m_loop": false},
            {"$type": "PaletteFrameVisual", "m_currentAnimation": "#", "m_weaponVisual": "#Weapon"}
        ], "children": [{"name": "Weapon", "components": [
            {"$type": "Engine.Transform", "localPosition": [2, 0, 0]},
            {"$type": "Engine.MeshSource"}, {"$type": "Engine.MeshRenderer"}, {"$type": "WeaponFrameVisual"}]}]}]}]})");

    // A small magenta square that also turns its actor white.
    AddTemplate("Effect/Prefab/Spark", R"({"components": [
        {"$type": "VEXA.VFX.VFXEffectHub", "m_isRoot": true, "m_duration": 0.2, "m_maxParticleLifetime": 0.1,
         "m_vfxEffects": ["#flash"], "m_renderers": ["#Picture"]},
        {"$type": "VFXEffectExtension", "m_option": "AfterTargetActor"},
        {"$type": "VEXA.VFX.MaterialTinterProxy", "$id": "flash", "m_ippParams": [
            {"duration": 9, "type": "Color", "colorValue": {"propName": "_AddColor", "inner": {
                "duration": 9, "fromSource": false, "startValue": "#fff", "endValue": "#fff"}}}]}
    ], "children": [{"name": "Picture", "components": [
        {"$type": "Engine.SpriteRenderer", "sprite": ".Spark"}]}]})");
    Author("Assets/Effect/Prefab/Spark.png", Stripes({Magenta}).EncodePng());
    // One pixel at 2.5 pixels per unit is a square of 0.4 units, or 8 pixels on the screen.
    Author("Assets/Effect/Prefab/Spark.png.json", R"({"pixelsPerUnit": 2.5})");
}

void FightTest::AuthorOverhead() {
    std::string sprites;
    // All names are cut from the same blue pixel, so tests tell them apart by name and not by
    // look. Only these glyphs exist: a test that shows another digit or kind gets no sprite, which
    // the Poison case relies on.
    for (const char* name : {"_0", "_1", "_2", "_3", "_K", "_Dot", "Critr_0", "CritrFlame_1"})
        sprites += fmt::format(R"({}"FightNumber{}": {{"rect": [0, 0, 1, 1]}})", sprites.empty() ? "" : ",", name);
    Author("Assets/UI/Atlas/Fight.png", Stripes({Blue}).EncodePng());
    Author("Assets/UI/Atlas/Fight.png.json", fmt::format(R"({{"pixelsPerUnit": 1.25, "sprites": {{{}}}}})", sprites));

    // The window is kept when the scene changes, so whatever the fight puts into it has to be
    // taken out by the fight.
    AddRows("UIWindowConfig", R"([{"name": "FloatingUI", "dontDestory": true}])");
    AddTemplate("UI/Prefab/Window/FloatingUI/FloatingUI", R"({"components": [
        {"$type": "Engine.RectangleTransform"}, {"$type": "Engine.Canvas"}, {"$type": "VEXA.UI.UIWindow"}]})");

    const auto part = [](std::string_view name, std::string_view type = "Image") {
        return fmt::format(R"({{"name": "{}", "components": [{{"$type": "Engine.RectangleTransform"}},
                                                             {{"$type": "Engine.{}"}}]}})",
                           name, type);
    };
    // Background and fill are the same object for health, and likewise for weapon uses, so hiding
    // one hides both. The health bar of 320 by 32 window units is 2 by 0.2 units of the world.
    // Digit is inserted three times, which limits a number to three glyphs.
    AddTemplate("GamePlay/Logic/Actor/MonsterUIBridgeNew",
                fmt::format(R"({{"components": [{{"$type": "Engine.RectangleTransform"}},
        {{"$type": "ActorUI", "hpBG": "#Health", "hpVal": "#Health", "weaponBG": "#Uses", "weaponCount": "#Uses",
          "m_UIHPNumberTemplate": "#Number"}}
    ], "children": [
        {{"name": "Health", "active": false, "components": [
            {{"$type": "Engine.RectangleTransform", "sizeDelta": [320, 32]}},
            {{"$type": "Engine.Image", "mode": "Filled", "color": "yellow"}}]}},
        {0},
        {{"name": "Numbers", "components": [{{"$type": "HUDText"}}], "children": [
            {{"name": "Number", "children": [{1}, {2}, {{"name": "NumRoot", "children": [{3}, {3}, {3}]}}]}}]}}]}})",
                            part("Uses"), part("MissImage"), part("KillImage"), part("Digit")));
}

void FightTest::EnterAndDraw() {
    // Drawing has to be enabled before Enter, which boots the client.
    EnableDrawing(*this, 2 * CenterX, 2 * CenterY);
    Enter();
}

void FightTest::Enter() {
    Boot();
    ChangeScene("Fight");
    // These are globals on purpose, as later RunLua calls use them. The negated comparison in near
    // makes a NaN fail too, and level 2 blames the caller's line. It takes numbers or anything
    // that can be subtracted and has a length. In spawn the clip is added before InitAnimation2D
    // and SyncAnimation, which starts it at frame 1.
    RunLua(R"(
        V, Layer = Host.Engine.Vector3, Host.Layers.SortingLayer
        assets, camera = Host.VEXA.Asset.AssetManager.Instance, Host.CameraBase.Instance
        window = Host.VEXA.UI.UIManager.Instance:AcquireWindow("FloatingUI")

        function near(a, b, tolerance)
            local gap = type(a) == "number" and math.abs(a - b) or (a - b).length
            if not (gap <= (tolerance or 1e-3)) then error(("%s is not %s"):format(a, b), 2) end
        end

        function spawn()
            local actor = assets:InstantiateTemplate("Actor"):GetComponent(Host.ActorVisualController)
            local view = actor.m_animationBase
            view:SetClipGroup("Square")
            view:AddAnimation("Clips/Swing", "Swing", 0, false)
            view:InitAnimation2D("Square")
            view:SyncAnimation("Swing", 1)
            return actor, view
        end)");
}

Bitmap FightTest::DrawFrame() {
    // Frames run before the capture so that what a script has just changed is in the picture; game
    // time moves on with them.
    Frames();
    return Graphics::CaptureScreen();
}

} // namespace Test
