/*
 * Drives the display attached to an actor: health and pick-up bars, name, weapon uses, damage
 * numbers and buff icons. Creation connects the number template to the `HUDText` above it, and
 * damage numbers go through that connection. The other methods push the values they are given
 * straight into their parts, sharing helpers that place a part and switch it on or off. Missing
 * parts are skipped, so a template may leave some out.
 */
#include "fight/hud/ActorUI.h"

#include "content/assets/AssetManager.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/graphics/Sprite.h"
#include "fight/hud/HUDText.h"

using namespace Engine;

namespace {

constexpr int NumbersMadeInAdvance = 5;

// The whole local position is replaced, so a sideways or depth offset set on the part is lost.
// Hidden parts are moved too.
void ShowAt(Handle<SceneObject> part, bool shown, float height) {
    if (!part) return;
    part->GetTransform().SetLocalPosition({0, height, 0});
    part->SetActive(shown);
}

void ShowBar(Handle<SceneObject> bar, Handle<Image> filling, bool visible, float height, float percent) {
    // An empty bar is hidden even when asked to be visible, yet its filling is still updated
    // below.
    ShowAt(bar, visible && !Approximately(percent, 0), height);
    if (filling) filling->SetFill(percent);
}

} // namespace

ENGINE_REGISTER(ActorUI);

void ActorUI::Describe(Type<ActorUI>& type) {
    type.Base<Component>()
        .Field("hpBG", &ActorUI::hpBG)
        .Field("hpVal", &ActorUI::hpVal)
        .Field("hpText", &ActorUI::hpText)
        .Field("pickUpBG", &ActorUI::pickUpBG)
        .Field("pickUpVal", &ActorUI::pickUpVal)
        .Field("pickUpImage", &ActorUI::pickUpImage)
        .Field("nameText", &ActorUI::nameText)
        .Field("m_UIHPNumberTemplate", &ActorUI::m_UIHPNumberTemplate)
        .Field("m_Hud", &ActorUI::m_Hud)
        .Field("weaponBG", &ActorUI::weaponBG)
        .Field("weaponCount", &ActorUI::weaponCount)
        .Field("weaponText", &ActorUI::weaponText)
        .Method("SetTextVal(active, height, val)", &ActorUI::SetTextVal)
        .Method("SetHpVisible(visible, height, percent, hpstring)", &ActorUI::SetHpVisible)
        .Method("SetPickUpVisible(visible, height, percent, tex)", &ActorUI::SetPickUpVisible)
        .Method("SetWeaponUsageVisible(visible, height, maxCount, currentCount)", &ActorUI::SetWeaponUsageVisible)
        .Method("ShowDamageNumber(pos, dir, number, crit, strType, isDamage)",
                [](ActorUI& self, Vector3 pos, int dir, int number, bool crit, Text strType, const Value& /*unused*/) {
                    // The last script argument is accepted and dropped, so its value makes no
                    // difference.
                    self.ShowDamageNumber(pos, dir, number, crit, strType);
                })
        .Method("SetBuffIcon(image, icon)", &ActorUI::SetBuffIcon);
}

void ActorUI::OnCreate() {
    if (!m_UIHPNumberTemplate) return;
    // This replaces whatever `m_Hud` held before; without a template the method has already
    // returned and the field is kept.
    m_Hud = m_UIHPNumberTemplate->GetComponentInParent<HUDText>(true);
    if (m_Hud) m_Hud->Init(NumbersMadeInAdvance, *m_UIHPNumberTemplate);
    // Hidden only after `Init` has received it, so that the template itself does not show as a
    // stray number.
    m_UIHPNumberTemplate->SetActive(false);
}

void ActorUI::SetTextVal(bool active, float height, Text val) {
    if (!nameText) return;
    // An absent or empty text keeps the previous name, so a caller can change height or visibility
    // alone.
    if (val && !val->empty()) nameText->SetText(*val);
    ShowAt(nameText->GetSceneObject(), active, height);
}

void ActorUI::SetHpVisible(bool visible, float height, float percent, Text hpstring) {
    ShowBar(hpBG, hpVal, visible, height, percent);
    // Unlike the name, an absent text clears this label.
    if (hpText) hpText->SetText(hpstring.value_or(""));
}

void ActorUI::SetPickUpVisible(bool visible, float height, float percent, Texture* tex) {
    ShowBar(pickUpBG, pickUpVal, visible, height, percent);
    if (pickUpImage) pickUpImage->SetTexture(tex);
}

void ActorUI::SetWeaponUsageVisible(bool visible, float height, int maxCount, int currentCount) {
    const bool shown = visible && currentCount > 0;
    ShowAt(weaponBG, shown, height);
    // Nothing below runs for a hidden part, so its last fill and text remain until it is shown
    // again.
    if (!shown) return;
    // The casts avoid integer division, which would give 0 for a partly used count: 3 of 12 fills
    // 0.25 and reads "3/12".
    if (weaponCount) weaponCount->SetFill(static_cast<float>(currentCount) / static_cast<float>(maxCount));
    if (weaponText) weaponText->SetText(fmt::format("{}/{}", currentCount, maxCount));
}

void ActorUI::ShowDamageNumber(Vector3 pos, int dir, int number, bool crit, Text strType) {
    // Without a `HUDText` the number is silently dropped. An absent type is passed on as an empty
    // string.
    if (m_Hud) m_Hud->Add(pos, dir, number, crit, strType.value_or(""), Vector3(0), /*world=*/true, /*jump=*/false);
}

void ActorUI::SetBuffIcon(Image& image, int icon) {
    const auto assets = VEXA::Asset::AssetManager::Instance();
    // The icon number selects the sprite by name: 7 asks for "FightBuffHint_7".
    const std::string name = fmt::format("FightBuffHint_{}", icon);
    // Without an asset manager the image is given no sprite, so it does not keep the icon of an
    // earlier buff.
    image.SetSprite(assets ? assets->LoadSubAsset<Sprite>("UI/Sprite/FightBuffHint", name, image) : nullptr);
}
