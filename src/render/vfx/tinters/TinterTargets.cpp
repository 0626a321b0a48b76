/*
 * Collects materials and mesh renderers from a list of renderers, for other components to work on.
 * Both methods append to the caller's list and never clear it, so a caller can add to what it has
 * already gathered.
 */
#include "render/vfx/tinters/TinterTargets.h"

#include "engine/base/types/Type.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(TinterTargets::MeshPair);
ENGINE_REGISTER(TinterTargets);

void TinterTargets::MeshPair::Describe(Type<MeshPair>& type) {
    type.Field("renderer", &MeshPair::renderer).Field("filter", &MeshPair::filter);
}

void TinterTargets::Describe(Type<TinterTargets>& type) {
    type.Base<Component>()
        .Field("m_renderers", &TinterTargets::m_renderers)
        .Property("Renderers", &TinterTargets::Renderers)
        .Method("GatherMaterails(collection, instanceMaterial)", &TinterTargets::GatherMaterails)
        .Method("GatherMeshRenderers(list)", &TinterTargets::GatherMeshRenderers);
}

void TinterTargets::GatherMaterails(std::vector<Handle<Material>>& collection, bool instanceMaterial) const {
    // Empty renderers are skipped, but empty material slots are passed on; `MaterialTinter`
    // removes those itself.
    for (const Handle<Renderer> renderer : m_renderers)
        if (renderer)
            std::ranges::copy(instanceMaterial ? renderer->OwnMaterials() : renderer->SharedMaterials(),
                              std::back_inserter(collection));
}

void TinterTargets::GatherMeshRenderers(std::vector<MeshPair>& list) const {
    // The cast gives null both for an empty handle and for another kind of renderer, so either is
    // left out. The pair's `filter` is empty if the object has no mesh source.
    for (const Handle<Renderer> renderer : m_renderers)
        if (const auto* ofMesh = dynamic_cast<MeshRenderer*>(renderer.Get()))
            list.push_back({ofMesh, ofMesh->GetComponent<MeshSource>()});
}

} // namespace VEXA::VFX
