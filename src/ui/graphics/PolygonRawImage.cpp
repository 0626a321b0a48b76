/*
 * Draws a texture through a free outline instead of a full rectangle. Outline points are kept in
 * design units, in a rectangle of the real width and height laid around the pivot. Drawing turns
 * each point into a position in the actual rectangle and a texture coordinate, then joins the
 * points by the stored index triples. Changes made through the setters pass through
 * `SetMeshField`, while the triangles must be supplied separately whenever the outline changes, as
 * nothing here derives them.
 */
#include "ui/graphics/PolygonRawImage.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasSystem.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(PolygonRawImage);

void PolygonRawImage::Describe(Type<PolygonRawImage>& type) {
    using Self = PolygonRawImage;
    type.Base<RawImage>()
        .Field("m_vertices", &Self::m_vertices, &Self::SetVertices)
        .Field("m_realWidth", &Self::m_realWidth,
               [](Self& self, int width) { self.SetMeshField(self.m_realWidth, width); })
        .Field("m_realHeight", &Self::m_realHeight,
               [](Self& self, int height) { self.SetMeshField(self.m_realHeight, height); })
        .Field("m_offset", &Self::m_offset, &Self::SetOffset)
        .PrivateField("m_editMode", &Self::m_editMode)
        .PrivateField("m_editAddSpan", &Self::m_editAddSpan)
        .PrivateField("m_keepNativeSize", &Self::m_keepNativeSize)
        .Property("m_triangles", &Self::m_triangles, &Self::SetTriangles)
        .Method("SetOffset(x, y)", [](Self& self, int x, int y) { self.SetOffset(Vector2(x, y)); })
        .Method("SetOffset(v)", &Self::SetOffset)
        .Method("SetRealSize()", &Self::SetRealSize)
        .Method("GetOriginalRect()", &Self::GetOriginalRect)
        .Method("GetUVPosition(p, start, width, height)",
                static_cast<Vector2 (Self::*)(Vector2, Vector2, int, int) const>(&Self::GetUVPosition))
        .Method("GetUVPosition(p, start, rect)",
                static_cast<Vector2 (Self::*)(Vector2, Vector2, Rect) const>(&Self::GetUVPosition));
}

void PolygonRawImage::SetTriangles(std::vector<int> triangles) {
    // Checked before anything is stored, because `BuildMesh` reads three indices at a time and
    // relies on the count being a multiple of three.
    if (triangles.size() % 3 != 0) throw Error("{} indices make no whole number of triangles", triangles.size());
    SetMeshField(m_triangles, triangles);
}

Rect PolygonRawImage::GetOriginalRect() const {
    const Vector2 size(m_realWidth, m_realHeight);
    // With a pivot of (0.5, 0.5) and a real size of 100 by 100, the rectangle runs from (-50, -50)
    // to (50, 50).
    const Vector2 start = -Rectangle().Pivot() * size;
    return {start.x, start.y, size.x, size.y};
}

Vector2 PolygonRawImage::GetUVPosition(Vector2 point, Vector2 start, Rect rect) const {
    return UvAt((point - start - m_offset) / rect.Size());
}

Vector2 PolygonRawImage::GetUVPosition(Vector2 point, Vector2 start, int width, int height) const {
    return UvAt((point - start) / Vector2(width, height));
}

void PolygonRawImage::BuildMesh(MeshBuilder& mesh) {
    // A material other than the default counts as a picture too, even with no texture set.
    const bool hasPicture = GetTexture() || &GetMaterial() != &CanvasSystem::DefaultMaterial();
    // The sizes must be positive because both the position and the texture coordinate are divided
    // by them.
    if (!hasPicture || m_vertices.empty() || m_realWidth <= 0 || m_realHeight <= 0) return;

    const Rect design = GetOriginalRect();
    const Rect rect = Rectangle().GetRect();
    // For a design from -50 to 50 and a rectangle from -100 to 100, x = 25 lands at -100 + 2 * 75
    // = 50, with a share of 0.75 across the texture if the offset is zero.
    for (const Vector2 point : m_vertices)
        mesh.AddVertex(rect.Min() + rect.Size() / design.Size() * (point - design.Min()), GetColor(),
                       GetUVPosition(point, design.Min(), design));
    for (std::size_t i = 0; i < m_triangles.size(); i += 3)
        mesh.AddTriangle(m_triangles[i], m_triangles[i + 1], m_triangles[i + 2]);
}

} // namespace VEXA::UI
