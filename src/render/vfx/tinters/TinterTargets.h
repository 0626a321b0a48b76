#pragma once

#include "engine/graphics/MeshRenderer.h"

namespace VEXA::VFX {

/// Further renderers, such as an actor's weapon, for the tinters and trails on the same object.
class TinterTargets final : public Engine::Component {
public:
    struct MeshPair {
        Engine::Handle<Engine::MeshRenderer> renderer;
        Engine::Handle<Engine::MeshSource> filter;

        static void Describe(Engine::Type<MeshPair>& type);
    };

    const std::vector<Engine::Handle<Engine::Renderer>>& Renderers() const { return m_renderers; }

    /// Appends every slot of every renderer: their own copies, or the shared materials.
    void GatherMaterails(std::vector<Engine::Handle<Engine::Material>>& collection, bool instanceMaterial) const;

    /// Appends those that are mesh renderers.
    void GatherMeshRenderers(std::vector<MeshPair>& list) const;

    static void Describe(Engine::Type<TinterTargets>& type);

    std::vector<Engine::Handle<Engine::Renderer>> m_renderers;
};

} // namespace VEXA::VFX
