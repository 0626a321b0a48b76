#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RawImage;
class TextGraphic;
class Texture;
} // namespace Engine

class HUDText;

/// The block over an actor's head: its name, its bars and its damage numbers. A `height` is in the window's units above
/// the actor. What the block's template leaves out is skipped.
class ActorUI final : public Engine::Component {
public:
    using Text = std::optional<std::string_view>;

    /// No text, or an empty one, keeps the name.
    void SetTextVal(bool active, float height, Text val);

    // An empty bar is hidden.
    void SetHpVisible(bool visible, float height, float percent, Text hpstring);
    void SetPickUpVisible(bool visible, float height, float percent, Engine::Texture* tex);
    void SetWeaponUsageVisible(bool visible, float height, int maxCount, int currentCount);

    /// The number rises from `pos` in the world; see `HUDText::Add`.
    void ShowDamageNumber(Engine::Vector3 pos, int dir, int number, bool crit, Text strType);

    /// Shows the sprite "FightBuffHint_<icon>" of "UI/Sprite/FightBuffHint".
    void SetBuffIcon(Engine::Image& image, int icon);

    static void Describe(Engine::Type<ActorUI>& type);

private:
    void OnCreate() override;

    Engine::Handle<Engine::SceneObject> hpBG;
    Engine::Handle<Engine::Image> hpVal;
    Engine::Handle<Engine::TextGraphic> hpText;
    Engine::Handle<Engine::SceneObject> pickUpBG;
    Engine::Handle<Engine::Image> pickUpVal;
    Engine::Handle<Engine::RawImage> pickUpImage;
    Engine::Handle<Engine::TextGraphic> nameText;
    Engine::Handle<Engine::SceneObject> weaponBG;
    Engine::Handle<Engine::Image> weaponCount;
    Engine::Handle<Engine::TextGraphic> weaponText;

    /// It lies under the `HUDText` that is to copy it.
    Engine::Handle<Engine::SceneObject> m_UIHPNumberTemplate;
    Engine::Handle<HUDText> m_Hud;
};
