#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Renderer;
}

namespace VEXA::VFX {

class ActorTrail;
class MaterialTinter;
class TransformMotor;

/// How an effect reaches the actor on which it plays. A hub takes the first one on its target's object or below it.
/// Each operation gives none for what the actor does not have.
class IEffectContext : public Engine::Component {
public:
    using Tag = std::optional<std::string_view>;

    virtual ActorTrail* GetTrail(Tag /*tag*/) { return nullptr; }
    virtual MaterialTinter* GetMaterialTinter(Tag /*tag*/) { return nullptr; }
    virtual Engine::Renderer* GetRenderer() { return nullptr; }
    virtual TransformMotor* GetMotor() { return nullptr; }

    /// Where the actor is. The context's own transform is `Component::GetTransform`.
    virtual Engine::Transform* GetTransform() { return nullptr; }

    static void Describe(Engine::Type<IEffectContext>& type);

protected:
    IEffectContext() = default;
};

} // namespace VEXA::VFX
