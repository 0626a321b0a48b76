/*
 * Plays animation records on materials and checks what the materials show while the records run
 * and once they end. The records come from Lua tables or from an authored JSON template, are
 * handed to an interpolater's Play together with a material, and then move on as the test steps
 * through seconds or frames. Several plays may hold one property or keyword at the same time, so
 * the expected values depend on the order of the Play calls and on their durations.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Component.h"
#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/material/IPPMaterial.h"
#include "support/RecordTest.h"
#include "support/common/Allocations.h"

namespace Probe {

// Carries records through a template: the JSON further down names this type as "Probe.Flash", and
// the registration below is what lets that name be found.
class Flash final : public Engine::Component {
public:
    VEXA::VFX::IPPArray<VEXA::VFX::IPPMaterial> records;

    static void Describe(Engine::Type<Flash>& type) { type.Base<Component>().Field("records", &Flash::records); }
};

ENGINE_REGISTER(Flash);

} // namespace Probe

namespace Test {
namespace {

using namespace Engine;
using namespace VEXA::VFX;

class MaterialAnimation : public RecordTest {
protected:
    IPPArray<IPPMaterial> Tint(std::string_view inner) {
        // Doubled braces are literal ones to fmt, so `inner` lands in the one real placeholder and
        // three closing braces follow it.
        return Records<IPPMaterial>(
            fmt::format("{{type = 'Color', colorValue = {{propName = '_Tint', inner = {{{}}}}}}}", inner));
    }

    IPPArray<IPPMaterial> Switching(std::string_view keywords, float duration) {
        return Records<IPPMaterial>(
            fmt::format("{{floatValue = {{keyword = '{}', duration = {}}}}}", keywords, duration));
    }

    static Material& NewMaterial() {
        Material& material = Create<Material>();
        material.SetColor("_Tint", Color::White());
        return material;
    }

    static constexpr Color Red{1, 0, 0}, Blue{0, 0, 1};
    IPPCore<Material>::Interpolater first, second;
};

TEST_F(MaterialAnimation, TheLatestPlayShowsAndAllRestoreThePristineValue) {
    Material& material = NewMaterial();
    const auto red = Tint("duration = 1, endValue = 'red'");
    first.Play(&material, red);
    Seconds(0.2);
    second.Play(&material, Tint("duration = 0.4, endValue = 'blue'"));
    // Blue starts at 0.2 s and lasts until 0.6 s. On the frame where it ends the material shows
    // White, the value from before both plays, and red, which runs until 1 s, writes again one
    // frame later.
    Seconds(0.2);
    EXPECT_EQ(material.GetColor("_Tint"), Blue);
    Seconds(0.2);
    EXPECT_EQ(material.GetColor("_Tint"), Color::White());
    Frames();
    EXPECT_EQ(material.GetColor("_Tint"), Red);

    // The replay outranks a tween that moves after it, and that one's restore.
    second.Play(&material, Tint("duration = 0.4, endValue = 'blue'"));
    first.Play(&material, red);
    // A tween of one second takes fifty frames here. Blue ends within the loop, at 0.4 s, and
    // neither its writes nor its restore may show through the later play.
    for (int frame = 0; frame < 49; ++frame) {
        Frames();
        ASSERT_EQ(material.GetColor("_Tint"), Red) << frame;
    }
    Frames();
    EXPECT_EQ(material.GetColor("_Tint"), Color::White());
}

TEST_F(MaterialAnimation, SplitColourLeavesTheOtherChannelsToTheMaterial) {
    Material& material = NewMaterial();
    first.Play(&material, Tint("split = true, floatValueW = {duration = 1, startValue = 1, easeType = 'Curve'}"));
    // Set after Play on purpose: x, y and z must follow the material, while W has gone from 1 to
    // 0.5 at half time.
    material.SetColor("_Tint", Blue);
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(material.GetVector("_Tint"), {0, 0, 1, 0.5f}), 0, Close);

    // The tween is still running when its material goes, so both the next frame and Stop meet a
    // destroyed target.
    material.DestroyNow();
    Frames();
    first.Stop();
}

TEST_F(MaterialAnimation, TheLastPlayOfAVariantPutsEachMaterialsOwnKeywordsBack) {
    Material &plain = NewMaterial(), &glowing = NewMaterial();
    plain.SetKeyword("B", true);
    glowing.SetKeyword("A", true);
    const auto keywords = [](const Material& material) {
        return std::string(material.IsKeywordEnabled("A") ? "A" : "") + (material.IsKeywordEnabled("B") ? "B" : "");
    };

    IPPCore<Material>::Interpolater third;
    // The stray spaces and the last semicolon must not matter: this has to count as the same
    // variant as "A;!B" below. A leading "!" switches a keyword off.
    const auto shared = Switching(" A; !B;", 1);
    first.Play(&plain, shared);
    second.Play(&glowing, shared);
    third.Play(&plain, Switching("A;!B", 2));
    // At 1.5 s the shared play has ended but the third still holds the variant on `plain`. Its own
    // B returns at 2 s, when the last holder ends.
    Seconds(1.5);
    EXPECT_EQ(keywords(plain), "A");
    Seconds(0.5);
    EXPECT_EQ(keywords(plain), "B");
    EXPECT_EQ(keywords(glowing), "A");

    first.Play(&plain, shared);
    // With the contexts gone, Stop finds no record of the keywords it has to put back and logs one
    // error.
    IPPMaterialContextCache::Clear();
    first.Stop();
    EXPECT_EQ(log.TakeErrors("Keyword not enabled yet"), 1);
}

TEST_F(MaterialAnimation, TextureSwitchesFromEachMaterialsOwnWhenTheCurveRises) {
    Material &a = NewMaterial(), &b = NewMaterial();
    Texture &ofA = Create<Texture>(), &ofB = Create<Texture>(), &next = Create<Texture>();
    a.SetMainTexture(&ofA);
    b.SetMainTexture(&ofB);
    lua.Global().Set("next", &next);
    // The curve stays at 0 up to half time. At 0.6 s it lies between its keys, and that already
    // shows the new texture; at 1 s the play ends and the material's own returns.
    const auto records = Records<IPPMaterial>(R"({type = 'Texture', textureValue = {propName = '_MainTex',
        endValue = next, easeType = 'Curve', curve = {{0.5, 0}, {1, 1}}, inner = {duration = 1}}})");
    first.Play(&a, records);
    second.Play(&b, records);
    Seconds(0.4);
    EXPECT_EQ(a.MainTexture(), &ofA);
    Seconds(0.2);
    EXPECT_EQ(a.MainTexture(), &next);
    Seconds(0.4);
    EXPECT_EQ(a.MainTexture(), &ofA);
    EXPECT_EQ(b.MainTexture(), &ofB);
}

TEST_F(MaterialAnimation, AuthoredRecordsPlayFromACopyAndReplayWithoutAllocating) {
    // The record of type 9 must be passed over without touching the material. The second gives no
    // type and is played as a float.
    Author("Resources/Hit.json", R"({"components": [{"$type": "Probe.Flash", "records": [
        {"type": 9, "floatValue": {"propName": "_Never", "endValue": 1}},
        {"floatValue": {"propName": "_Flash", "keyword": "FLASH", "duration": 0.2, "endValue": 3}},
        {"type": "Vector", "vectorValue": {"propName": "_Tint", "inner": {"split": true,
            "floatValueY": {"duration": 0.2, "endValue": 4, "easeType": "Curve", "curve": [[0, 0], [1, 1]]}}}}]}]})");
    Start();
    const auto& records = Resources::Load<ObjectTemplate>("Hit")->Instantiate().GetComponent<Probe::Flash>()->records;
    Material& material = NewMaterial();
    const auto play = [&] {
        first.Play(&material, records);
        Seconds(0.1);
    };
    // The first play may allocate, the second may not. It starts while the first is half done and
    // begins anew, so Y is again 4 * 0.5 = 2.
    play();
    EXPECT_EQ(AllocationsOf(play), 0u);
    EXPECT_EQ(material.GetFloat("_Flash"), 3);
    EXPECT_NEAR(glm::distance(material.GetVector("_Tint"), {1, 2, 1, 1}), 0, Close);
    EXPECT_TRUE(material.IsKeywordEnabled("FLASH"));
    EXPECT_FALSE(material.HasProperty("_Never"));
}

} // namespace
} // namespace Test
