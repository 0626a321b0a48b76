#pragma once

#include "engine/assets/Asset.h"
#include "engine/graphics/values/Bounds.h"
#include "engine/graphics/values/Vertex.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class GlMesh;

/// Triangles, in one or more sub-meshes that each take a material. A triangle's front is its clockwise side.
///
/// In content it has "positions" and "triangles", and may have "uvs", "colors" and "subMeshSizes".
class Mesh final : public Asset {
public:
    Mesh();
    ~Mesh() override;

    /// Replaces everything. It may be called every frame, and allocates only to grow. `subMeshSizes` divides the
    /// indices in order; without it they are one sub-mesh. Throws, and changes nothing, for an index out of range
    /// or a part of a triangle.
    void Set(std::span<const Vertex> vertices, std::span<const VertexIndex> indices,
             std::span<const std::uint32_t> subMeshSizes = {});
    void Clear() { Set({}, {}); }

    /// Until the next `Set`, the mesh is only for drawing, and keeps no copy in main memory once it has been drawn.
    void MakeUnreadable() { m_isReadable = false; }
    bool IsReadable() const { return m_isReadable; }

    /// Both are empty for a mesh that is not readable.
    std::span<const Vertex> Vertices() const { return m_isReadable ? m_vertices : std::span<const Vertex>(); }
    std::span<const VertexIndex> Indices() const { return m_isReadable ? m_indices : std::span<const VertexIndex>(); }

    IndexRange AllTriangles() const { return {0, m_indexCount}; }
    int SubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }

    /// Empty for an index out of range.
    IndexRange SubMesh(int index) const;
    const Bounds& GetBounds() const { return m_bounds; }

    /// For the drawing code.
    GlMesh& OnDevice();

    static void Describe(Type<Mesh>& type);

private:
    void ReadDocument(const Value& document, DocumentReader& reader) override;

    std::vector<Vertex> m_vertices;
    std::vector<VertexIndex> m_indices;
    std::vector<IndexRange> m_subMeshes;
    std::uint32_t m_indexCount = 0;
    Bounds m_bounds;
    bool m_isReadable = true;
    bool m_hasChanged = true;
    std::unique_ptr<GlMesh> m_onDevice;
};

} // namespace Engine
