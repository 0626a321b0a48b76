/*
 * Carries a finished mesh from local space into the space of its root canvas and splits it into
 * pieces that can be batched. `Place` first moves, snaps and tints all vertices, then makes a
 * piece of each section that has triangles and a visible area. The pieces hold spans of this
 * object's vertices and of the builder's indices, so they are good only until either changes.
 */
#include "engine/canvas/graphics/PlacedMesh.h"

#include "engine/canvas/Geometry.h"

namespace Engine {
namespace {

/// What the way through world space may have added to a matrix.
constexpr float MatrixTolerance = 1e-4f;

/// A little over a half: centred things often lie exactly between two pixels, and must not waver between them.
constexpr float RoundingPoint = 0.52f;

// Looks at the x and y axes only; the translation may be anything.
bool OnlyMoves(const Matrix4& matrix) {
    return glm::distance(Vector3(matrix[0]), Vector3(1, 0, 0)) < MatrixTolerance &&
           glm::distance(Vector3(matrix[1]), Vector3(0, 1, 0)) < MatrixTolerance;
}

Vector3 Snapped(Vector3 point, const CanvasFrame& frame) {
    // At one pixel per unit and an origin of zero, 2.499 and 2.501 both go to 3, while 2.47 goes
    // to 2.
    const Vector2 pixel = glm::floor((Vector2(point) - *frame.pixelOrigin) * frame.pixelsPerUnit + RoundingPoint);
    return {*frame.pixelOrigin + pixel / frame.pixelsPerUnit, point.z};
}

// Needs at least one vertex. `Place` ensures it by skipping sections without triangles first.
Rect BoundsOf(std::span<const Vertex> vertices) {
    Vector2 min = vertices.front().position;
    Vector2 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, Vector2(vertex.position));
        max = glm::max(max, Vector2(vertex.position));
    }
    return Rect::Between(min, max);
}

} // namespace

void PlacedMesh::Place(const MeshBuilder& mesh, const CanvasFrame& frame, const Placement& placement,
                       std::size_t serial) {
    m_pieces.clear();
    // Written as a negation so that an alpha that is not a number also draws nothing.
    if (!(placement.tint.a > 0)) return;
    PlaceVertices(mesh.Vertices(), frame, placement);

    const auto sections = mesh.Sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto& [surface, firstVertex, firstIndex] = sections[i];
        const bool isLast = i + 1 == sections.size();
        const std::size_t endVertex = isLast ? m_vertices.size() : sections[i + 1].firstVertex;
        const std::size_t endIndex = isLast ? mesh.Indices().size() : sections[i + 1].firstIndex;
        if (endIndex == firstIndex) continue;

        const auto vertices = std::span(m_vertices).subspan(firstVertex, endVertex - firstVertex);
        const Rect bounds = placement.clip ? Intersection(BoundsOf(vertices), *placement.clip) : BoundsOf(vertices);
        // The comparisons also fail for sizes that are not numbers, so such sections are dropped
        // along with those that are clipped away or have no area.
        if (!(bounds.width > 0 && bounds.height > 0) || !IsFinite(bounds.Max())) continue;
        // Material and texture fall back separately, so a section may name just one of them.
        const Surface used{surface.material ? surface.material : placement.surface.material,
                           surface.texture ? surface.texture : placement.surface.texture};
        m_pieces.push_back({used,
                            placement.clip,
                            bounds,
                            firstVertex,
                            vertices,
                            mesh.Indices().subspan(firstIndex, endIndex - firstIndex),
                            {serial, i}});
    }
}

void PlacedMesh::PlaceVertices(std::span<const Vertex> local, const CanvasFrame& frame, const Placement& placement) {
    Matrix4 matrix = frame.worldToCanvas * placement.localToWorld;
    const PixelSnap snap = frame.pixelOrigin && OnlyMoves(matrix) ? placement.snap : PixelSnap::None;
    // The whole mesh shifts by one amount, so the distances between its vertices stay as they
    // were.
    if (snap == PixelSnap::Origin) matrix = Compose(Snapped(matrix[3], frame), NoRotation, Vector3(1));

    m_vertices.assign(local.begin(), local.end());
    for (Vertex& vertex : m_vertices) {
        vertex.position = ApplyToPoint(matrix, vertex.position);
        // Each vertex goes to its own nearest corner, so sizes can change: at one pixel per unit,
        // edges at 10.3 and 20.6 become 10 and 21.
        if (snap == PixelSnap::Vertices) vertex.position = Snapped(vertex.position, frame);
        vertex.color = vertex.color * placement.tint;
    }
}

} // namespace Engine
