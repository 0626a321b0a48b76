#pragma once

#include "core/managers/ShortTermSingleton.h"
#include "render/vfx/motion/TrailContext.h"

namespace VEXA::VFX {

/// The after-images of a scene. Without a template and a material it makes none.
class ActorTrailPool final : public Utility::ShortTermSingleton<ActorTrailPool> {
public:
    /// A copy that looks and stands like the tracked renderer, just behind it, under `parent` or else under the pool.
    /// None when there is no material or no mesh to copy.
    std::shared_ptr<TrailContext> Aquire(Engine::Renderer* trackRenderer, Engine::MeshSource* trackFilter,
                                         Engine::Transform* parent);

    /// Ignores a copy that is not out.
    void Recycle(std::shared_ptr<TrailContext> context);

    static void Describe(Engine::Type<ActorTrailPool>& type);

    /// Each copy has this material's shader, and the values of the tracked one.
    Engine::Handle<Engine::Material> m_material;

    /// An object with a mesh renderer and a mesh source.
    Engine::Handle<Engine::SceneObject> m_template;

private:
    using Copies = std::vector<std::shared_ptr<TrailContext>>;

    void OnDestroy() override;

    std::shared_ptr<TrailContext> TakeIdle();
    std::shared_ptr<TrailContext> Spawn();

    Copies m_activeList;
    Copies m_inactiveList;
};

} // namespace VEXA::VFX
