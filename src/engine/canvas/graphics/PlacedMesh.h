#pragma once

#include "engine/canvas/graphics/MeshBuilder.h"

namespace Engine {

/// The space of a root canvas, in which meshes are batched.
struct CanvasFrame {
    Matrix4 worldToCanvas{1};
    float pixelsPerUnit = 1;

    /// The corner of a pixel, for a canvas that fills the screen.
    std::optional<Vector2> pixelOrigin;
};

/// What is moved to the nearest pixel corner, while a graphic is neither turned nor scaled against the screen.
enum class PixelSnap { None, Origin, Vertices };

/// A graphic's mesh in the space of its root canvas, ready to be batched.
class PlacedMesh {
public:
    /// One section that can be seen. Its indices count from the mesh's first vertex.
    struct Piece {
        Surface surface;
        std::optional<Rect> clip;
        Rect bounds;
        std::uint32_t firstVertex = 0;
        std::span<const Vertex> vertices;
        std::span<const VertexIndex> indices;

        /// Differs whenever anything else does, also from that of every other piece.
        std::pair<std::size_t, std::size_t> stamp;
    };

    struct Placement {
        Matrix4 localToWorld;
        PixelSnap snap;
        Surface surface;
        Color tint;
        std::optional<Rect> clip;
    };

    /// The pieces refer to the indices of `mesh`. `serial` must be a number that no other call was given.
    void Place(const MeshBuilder& mesh, const CanvasFrame& frame, const Placement& placement, std::size_t serial);

    std::span<const Piece> Pieces() const { return m_pieces; }

private:
    void PlaceVertices(std::span<const Vertex> local, const CanvasFrame& frame, const Placement& placement);

    std::vector<Vertex> m_vertices;
    std::vector<Piece> m_pieces;
};

} // namespace Engine
