/*
 * Keeps the triangles of a graphic in two stages, first in local space and then placed in canvas
 * space. Setters and events only mark the mesh dirty. `Refresh` later rebuilds it if needed,
 * places it again if the mesh, pose, tint or clip changed, and tells its caller whether that
 * happened.
 */
#include "engine/canvas/graphics/Graphic.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/graphics/MeshEffect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

namespace Engine {

ENGINE_REGISTER(Graphic);

void Graphic::Describe(Type<Graphic>& type) {
    type.Base<CanvasComponent>()
        .Field("color", &Graphic::m_color, &Graphic::SetColor)
        .Field("material", &Graphic::m_material, &Graphic::SetMaterial)
        .Field("raycastTarget", &Graphic::m_raycastTarget)
        .Property(
            "alpha", [](Graphic& self) { return self.m_color.a; }, &Graphic::SetAlpha)
        .Property("mainTexture", &Graphic::MainTexture)
        .Property("canvas", &Graphic::GetCanvas)
        .Method("MarkMeshDirty()", &Graphic::MarkMeshDirty);
}

Material& Graphic::GetMaterial() const {
    return m_material ? *m_material : CanvasSystem::DefaultMaterial();
}

void Graphic::SetMaterial(Material* material) {
    SetMeshField<Handle<Material>>(m_material, material);
}

Material& Graphic::CopyMaterial() {
    // The new copy is made before the old one is let go, so a second call can start from the first
    // copy, with its changes.
    m_materialCopy = Owned(GetMaterial().Copy());
    SetMaterial(m_materialCopy.Get());
    return *m_materialCopy;
}

Texture& Graphic::MainTexture() const {
    Texture* texture = OwnTexture();
    if (!texture) texture = GetMaterial().MainTexture();
    return texture ? *texture : Texture::White();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Around(&GetTransform());
}

void Graphic::BuildMesh(MeshBuilder& mesh) {
    mesh.AddQuad(Rectangle().GetRect(), m_color);
}

void Graphic::OnEnable() {
    CanvasComponent::OnEnable();
    // Naming the class makes this call non-virtual, so a subclass's own `OnParentChanged` does not
    // run here.
    Graphic::OnParentChanged();
}

void Graphic::OnDisable() {
    CanvasComponent::OnDisable();
    CanvasSystem::MarkHierarchyDirty();
}

void Graphic::OnParentChanged() {
    MarkMeshDirty();
    CanvasSystem::MarkHierarchyDirty();
}

void Graphic::TearDown() {
    CanvasComponent::TearDown();
    m_materialCopy.Reset();
}

bool Graphic::Refresh(const CanvasFrame& frame, std::uint32_t meshEpoch, float alpha, const std::optional<Rect>& clip) {
    const bool needsMesh = m_isMeshDirty || m_meshEpoch != meshEpoch;
    m_meshEpoch = meshEpoch;
    // A rebuilt mesh must also be placed again below, because the placed pieces hold spans of its
    // indices.
    if (needsMesh) Rebuild();

    const Transform& transform = GetTransform();
    // A colour with zero alpha makes the whole tint transparent, and `Place` then yields no
    // pieces, whatever colours the vertices have.
    const Circumstances now{transform.PoseVersion(), m_tint * Color(1, 1, 1, m_color.a > 0 ? alpha : 0), clip};
    if (!needsMesh && now == m_placedUnder) return false;
    m_placedUnder = now;
    // The raised count doubles as the serial of this placement, so it must not go back, or two
    // pieces could share a stamp.
    m_placed.Place(m_mesh, frame, {transform.LocalToWorld(), Snapping(), {m_material, OwnTexture()}, now.tint, clip},
                   ++CanvasSystem::Work().meshesPlaced);
    return true;
}

void Graphic::Rebuild() {
    ++CanvasSystem::Work().meshesBuilt;
    // Cleared before building, so that a mark set during the build survives until the next
    // `Refresh`. A mesh that failed is not tried again before a new mark or epoch.
    m_isMeshDirty = false;
    m_mesh.Clear();
    try {
        BuildMesh(m_mesh);
        for (Component* component : GetSceneObject().Components())
            if (auto* effect = dynamic_cast<MeshEffect*>(component); effect && effect->IsEnabled())
                effect->ModifyMesh(m_mesh);
    } catch (const std::exception& failure) {
        m_mesh.Clear();
        Log::Unhandled(fmt::format("{} cannot be drawn: {}", ToString(), failure.what()));
    }
}

} // namespace Engine
