/*
 * Draws the mesh named by the `MeshSource` on the same object, adding one draw for each material
 * slot. Bounds and draws both go through `FindMesh`, and without a mesh nothing is added.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/DrawList.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(MeshSource);
ENGINE_REGISTER(MeshRenderer);

void MeshSource::Describe(Type<MeshSource>& type) {
    type.Base<Component>().Field("mesh", &MeshSource::m_mesh);
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Renderer>();
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FindMesh();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::AddDraws(DrawList& list) {
    Mesh* mesh = FindMesh();
    if (!mesh) return;
    int slot = 0;
    // With two sub-meshes and three materials, the slots draw sub-meshes 0, 1 and 1. A mesh
    // without sub-meshes gives index -1, for which `SubMesh` returns an empty range.
    for (const Handle<Material> material : SharedMaterials())
        list.Add({mesh, mesh->SubMesh(std::min(slot++, mesh->SubMeshCount() - 1)), material.Get(), PropertiesInUse()});
}

Mesh* MeshRenderer::FindMesh() const {
    // The source is remembered once found, and looked up again on each call while there is none.
    if (!m_source) m_source = GetComponent<MeshSource>();
    return m_source ? m_source->SharedMesh() : nullptr;
}

} // namespace Engine
