#pragma once

#include "engine/canvas/graphics/RawImage.h"

namespace VEXA::UI {

/// Shows its texture within an outline. That is drawn in a design rectangle around the pivot, which the texture
/// covers and which is stretched to the image's own. Nothing shows without a texture, or until it is given triangles:
///
///     image.m_triangles = Host.VEXA.UI.Triangulator(image.m_vertices):Triangulate()
class PolygonRawImage final : public Engine::RawImage {
public:
    void SetVertices(std::vector<Engine::Vector2> outline) { SetMeshField(m_vertices, outline); }

    /// Triples of indices into the outline; throws for a part of one. An index out of range is logged at drawing.
    void SetTriangles(std::vector<int> triangles);

    /// Moves the picture within the outline, in design units.
    void SetOffset(Engine::Vector2 offset) { SetMeshField(m_offset, offset); }

    /// Gives the image the size of the design rectangle.
    void SetRealSize() { Rectangle().SetSize(GetOriginalRect().Size()); }
    Engine::Rect GetOriginalRect() const;

    /// The texture coordinate of `point`, when the picture begins at `start` and has that size; the first form
    /// shifts it by the offset.
    Engine::Vector2 GetUVPosition(Engine::Vector2 point, Engine::Vector2 start, Engine::Rect rect) const;
    Engine::Vector2 GetUVPosition(Engine::Vector2 point, Engine::Vector2 start, int width, int height) const;

    void BuildMesh(Engine::MeshBuilder& mesh) override;

    static void Describe(Engine::Type<PolygonRawImage>& type);

private:
    Engine::Vector2 UvAt(Engine::Vector2 share) const { return UvRect().Min() + share * UvRect().Size(); }

    std::vector<Engine::Vector2> m_vertices;
    std::vector<int> m_triangles;
    int m_realWidth = 100;
    int m_realHeight = 100;
    Engine::Vector2 m_offset{};

    // For authoring tools.
    bool m_editMode = false;
    Engine::Vector2 m_editAddSpan{};
    bool m_keepNativeSize = true;
};

} // namespace VEXA::UI
