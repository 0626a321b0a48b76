#pragma once

#include "render/vfx/components/IEffectContext.h"

class ActorVisualController;

/// The effect context of an actor in a fight. A trail or tinter that it adds stays on the actor, for later effects
/// with the same tag.
class EffectContext final : public VEXA::VFX::IEffectContext {
public:
    /// On the renderer's object. No tag, or an empty one, means the default trail.
    VEXA::VFX::ActorTrail* GetTrail(Tag tag) override;

    /// On the object of the actor's animation view.
    VEXA::VFX::MaterialTinter* GetMaterialTinter(Tag tag) override;

    Engine::Renderer* GetRenderer() override;
    VEXA::VFX::TransformMotor* GetMotor() override;
    Engine::Transform* GetTransform() override { return &Component::GetTransform(); }

    static void Describe(Engine::Type<EffectContext>& type);

    Engine::Handle<ActorVisualController> m_visualController;
    Engine::Handle<Engine::Renderer> m_renderer;
    Engine::Handle<VEXA::VFX::TransformMotor> m_motor;
    Engine::Handle<VEXA::VFX::ActorTrail> m_defaultTrail;
};
