#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/values/Vertex.h"

#include <span>
#include <vector>

namespace Engine {

class Material;
class Texture;

/// What triangles are drawn with. None stands for the graphic's own.
struct Surface {
    Handle<Material> material;
    Handle<Texture> texture;

    bool operator==(const Surface&) const = default;
};

/// The triangles of a graphic in its local space, while they are being made. Clearing keeps the memory.
class MeshBuilder {
public:
    /// A run of vertices and the triangles made of them, up to where the next section begins.
    struct Section {
        Surface surface;
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
    };

    void Clear();

    /// What is added from now on is drawn with `surface`, and cannot use the vertices added before.
    void UseSurface(const Surface& surface);

    void AddVertex(Vector2 position, Color color, Vector2 uv = {});

    /// Throws for an index that names no vertex.
    void AddTriangle(int a, int b, int c);

    /// Four vertices, from the lower left corner clockwise, and two triangles.
    void AddQuad(const Rect& rect, Color color, const Rect& uv = {0, 0, 1, 1});

    /// `indices` count from the first of `vertices`. Throws for one out of range.
    void Add(std::span<const Vertex> vertices, std::span<const VertexIndex> indices);

    std::span<Vertex> Vertices() { return m_vertices; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const VertexIndex> Indices() const { return m_indices; }
    std::span<const Section> Sections() const { return m_sections; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<VertexIndex> m_indices;
    std::vector<Section> m_sections{Section{}};
};

} // namespace Engine
