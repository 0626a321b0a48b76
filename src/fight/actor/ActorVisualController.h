#pragma once

#include "core/util/Layers.h"
#include "engine/base/types/Table.h"
#include "engine/scene/Transform.h"

class ActorUIBridge;
class ActorVisualBase;
class EffectContext;

namespace VEXA::Proto {
class ActionLogicBasic;
}
namespace VEXA::UI {
class UIBridge;
}
namespace VEXA::VFX {
class VFXEffectHub;
}

/// The root of an actor's objects, through which the fight's scripts move and decorate its picture. It keeps no state
/// of the fight. An operation that needs a part which the actor lacks does nothing.
class ActorVisualController final : public Engine::Component {
public:
    using Effect = VEXA::VFX::VFXEffectHub;
    using Layer = Layers::SortingLayer;

    void SetPosition(Engine::Vector3 pos) { GetTransform().SetPosition(pos); }
    Engine::Vector3 GetPosition() const { return GetTransform().Position(); }

    /// 1 is right and -1 left.
    void SetDirection(int face);
    void SetModelVisible(bool visible);
    void SetFootEffectVisible(bool val);

    /// The actor that was last marked as the player's stays known, even when the mark is taken off.
    void SetIsMainController(bool isMainController);
    static Engine::Transform* MainControllerTransform() { return m_mainControllerTransform.Get(); }

    /// Lets the view spin; its animation is advanced apart from this.
    void UpdateVisual(float delta);

    /// Despite its name, true when the view is fully transparent.
    bool IsActorVisible() const;

    // Effects play with the tag "actor" at (x, y) from the association point, and grow with the actor. Each operation
    // gives none when nothing plays.

    /// It follows the actor. A scale of 0 stands for 1.
    Effect* CreateBindEffect(std::string_view name, float x, float y, float rotation, float scaleX, float scaleY,
                             bool dontStop, Layer layer, int order);

    /// It stays where it began.
    Effect* CreateEffect(std::string_view name, float x, float y, float rotation, float scaleX, float scaleY, int face,
                         bool dontStop, Layer layer, int order);

    /// Unless `absolutePos` is set, (x, y) counts from `hitPoint`, which is in the world. The effect grows with
    /// `scaler`, by default the actor; a bound one then grows with the actor once more.
    Effect* CreateHitEffect(std::optional<std::string_view> effName, bool bind, bool absolutePos, float x, float y,
                            float rotation, float scaleX, float scaleY, Engine::Vector3 hitPoint,
                            const Engine::Transform* scaler, int face, bool dontStop, Layer layer, int order);

    /// Loads all effects of the actions in a table whose entries hold an `ActionLogicBasic` as "logicData".
    void PreloadEffects(const Engine::Table& datas);

    /// Loads the effects that an action adds, and with `allEffect` those of its hits.
    void PreEffectsCache(const std::shared_ptr<const VEXA::Proto::ActionLogicBasic>& logicData, bool allEffect);

    static void Describe(Engine::Type<ActorVisualController>& type);

    Engine::Handle<ActorVisualBase> m_animationBase;
    Engine::Handle<EffectContext> m_effectAssociation;

private:
    Engine::Transform* AssociationPoint() const;
    Engine::Vector3 UnmirroredScale() const;
    Effect* Play(std::string_view name, Engine::Vector3 position, float rotation, Engine::Vector3 scale, bool bind,
                 bool dontStop, Layer layer, int order) const;

    /// What is shown, hidden and mirrored.
    Engine::Handle<Engine::Transform> m_visualTransRoot;
    Engine::Handle<Engine::SceneObject> m_roleEffect;

    // Only handed out.
    Engine::Handle<Engine::Transform> m_absorbRoot;
    Engine::Handle<Engine::SceneObject> m_audioEmitter;
    Engine::Handle<VEXA::UI::UIBridge> m_UIBridge;
    Engine::Handle<ActorUIBridge> m_ActorUIBridge;

    bool m_isMainController = false;
    static inline Engine::Handle<Engine::Transform> m_mainControllerTransform;
};
