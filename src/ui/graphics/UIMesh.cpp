/*
 * Hands an object's mesh to the canvas, using the mesh and material that `UpdateMesh` last picked
 * up.
 */
#include "ui/graphics/UIMesh.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/MeshRenderer.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIMesh);

void UIMesh::Describe(Type<UIMesh>& type) {
    type.Base<Graphic>().Method("UpdateMesh()", &UIMesh::UpdateMesh);
}

void UIMesh::UpdateMesh() {
    const auto* source = GetComponent<MeshSource>();
    // Without a mesh source the handle is cleared, and `BuildMesh` then adds nothing.
    m_meshForRendering = source ? source->SharedMesh() : nullptr;
    MarkMeshDirty();
    // The renderer is switched off so that the mesh is not drawn a second time outside the canvas.
    if (auto* renderer = GetComponent<Renderer>()) {
        SetMaterial(renderer->SharedMaterial());
        renderer->SetEnabled(false);
    }
}

void UIMesh::BuildMesh(MeshBuilder& mesh) {
    if (!m_meshForRendering) return;
    if (!m_meshForRendering->IsReadable()) throw Error("the mesh '{}' is not readable", m_meshForRendering->Name());
    mesh.Add(m_meshForRendering->Vertices(), m_meshForRendering->Indices());
}

} // namespace VEXA::UI
