#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/graphics/PlacedMesh.h"

namespace Engine {

class Canvas;

/// Something that a canvas draws and pointers can hit; an object shows one. By itself it is a plain rectangle.
/// A subclass overrides `BuildMesh`, and calls `MarkMeshDirty` whenever that or its texture would differ.
class Graphic : public CanvasComponent {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { SetMeshField(m_color, color); }
    void SetAlpha(float alpha) { SetColor({m_color.r, m_color.g, m_color.b, alpha}); }

    /// Multiplies the finished mesh. It is for controls, which must not disturb the colour.
    void SetTint(Color tint) { m_tint = tint; }

    /// Its own, or else the default material of canvases.
    Material& GetMaterial() const;
    void SetMaterial(Material* material);

    /// Replaces the material by a copy that lives as long as the graphic, or until the next call.
    Material& CopyMaterial();
    bool UsesMaterialCopy() const { return m_materialCopy && m_material == m_materialCopy; }

    /// Its own texture, or else the material's main texture, or else a white one.
    Texture& MainTexture() const;

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }

    /// The nearest one, or none.
    Canvas* GetCanvas() const;

    /// Adds the graphic's triangles to an empty `mesh`; anyone may ask for them. Mesh effects come afterwards.
    /// What it throws for the canvas is logged, and nothing is drawn.
    virtual void BuildMesh(MeshBuilder& mesh);

    void MarkMeshDirty() { m_isMeshDirty = true; }

    static void Describe(Type<Graphic>& type);

protected:
    /// None leaves it to the material.
    virtual Texture* OwnTexture() const { return nullptr; }
    virtual PixelSnap Snapping() const { return PixelSnap::None; }

    /// Stores a setting that the mesh depends on.
    template <class T>
    void SetMeshField(T& field, const T& value) {
        if (std::exchange(field, value) != value) MarkMeshDirty();
    }

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnRectChanged() override { MarkMeshDirty(); }
    void TearDown() override;

private:
    friend class CanvasSystem;

    /// What the placed mesh depends on, beside the mesh.
    struct Circumstances {
        std::uint32_t pose = 0;
        Color tint;
        std::optional<Rect> clip;

        bool operator==(const Circumstances&) const = default;
    };

    /// True when the placed mesh has changed.
    bool Refresh(const CanvasFrame& frame, std::uint32_t meshEpoch, float alpha, const std::optional<Rect>& clip);
    const PlacedMesh& Placed() const { return m_placed; }
    void Rebuild();

    Color m_color = Color::White();
    Color m_tint = Color::White();
    Handle<Material> m_material;
    bool m_raycastTarget = true;

    bool m_isMeshDirty = true;
    std::uint32_t m_meshEpoch = 0;
    Circumstances m_placedUnder;
    PlacedMesh m_placed;
    MeshBuilder m_mesh;
    Owned<Material> m_materialCopy;
};

} // namespace Engine
