/*
 * Collects vertices and indices in flat lists and divides them into sections by surface. Indices
 * count from the start of the whole mesh, and a triangle may only use vertices of the current
 * section.
 */
#include "engine/canvas/graphics/MeshBuilder.h"

#include "engine/base/Error.h"

namespace Engine {

void MeshBuilder::Clear() {
    m_vertices.clear();
    m_indices.clear();
    // One section must exist at all times, since the other methods read the last one.
    m_sections.assign(1, {});
}

void MeshBuilder::UseSurface(const Surface& surface) {
    if (m_sections.back().surface == surface) return;
    // A section without vertices cannot have triangles either, so it is replaced and not kept
    // empty.
    if (m_sections.back().firstVertex == m_vertices.size()) m_sections.pop_back();
    m_sections.push_back(
        {surface, static_cast<std::uint32_t>(m_vertices.size()), static_cast<std::uint32_t>(m_indices.size())});
}

void MeshBuilder::AddVertex(Vector2 position, Color color, Vector2 uv) {
    m_vertices.push_back({{position, 0}, color, {uv, 0, 0}});
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    // All three are checked before one is stored, so a failure leaves no part of a triangle
    // behind.
    for (const int index : {a, b, c})
        if (std::cmp_less(index, m_sections.back().firstVertex) || std::cmp_greater_equal(index, m_vertices.size()))
            throw Error("a triangle names vertex {} of {}", index, m_vertices.size());
    for (const int index : {a, b, c}) m_indices.push_back(static_cast<VertexIndex>(index));
}

void MeshBuilder::AddQuad(const Rect& rect, Color color, const Rect& uv) {
    const auto first = static_cast<VertexIndex>(m_vertices.size());
    AddVertex(rect.Min(), color, uv.Min());
    AddVertex({rect.x, rect.Max().y}, color, {uv.x, uv.Max().y});
    AddVertex(rect.Max(), color, uv.Max());
    AddVertex({rect.Max().x, rect.y}, color, {uv.Max().x, uv.y});
    for (const VertexIndex corner : {0u, 1u, 2u, 2u, 3u, 0u}) m_indices.push_back(first + corner);
}

void MeshBuilder::Add(std::span<const Vertex> vertices, std::span<const VertexIndex> indices) {
    const auto first = static_cast<int>(m_vertices.size());
    const auto at = [&](std::size_t i) {
        // An index out of range becomes one past the last vertex, which `AddTriangle` rejects; a
        // huge one thus cannot wrap round into a valid number.
        return first + static_cast<int>(std::min<std::size_t>(indices[i], vertices.size()));
    };
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) AddTriangle(at(i), at(i + 1), at(i + 2));
}

} // namespace Engine
