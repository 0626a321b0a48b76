#pragma once

#include "engine/canvas/graphics/PlacedMesh.h"

namespace Engine {

class DrawList;
class Mesh;

/// Joins the meshes of a canvas into few draws. A piece goes into the earliest batch of its surface and clip that
/// is not drawn before anything it covers, so the picture is that of drawing the pieces one by one.
class Batcher {
public:
    /// Between `Begin` and `End` every mesh is added in the order of drawing, and none may change.
    void Begin() { m_used = 0; }
    void Add(const PlacedMesh& mesh);

    /// Fills the meshes of the batches whose pieces differ from last time, and says how many those were.
    std::size_t End();

    void AddDraws(DrawList& list, const Matrix4& canvasToWorld) const;

    /// Around everything that is drawn.
    Rect Extent() const;

private:
    using Piece = PlacedMesh::Piece;

    struct Batch {
        void Begin(const Piece& first);
        bool Takes(const Piece& piece) const;
        void Add(const Piece& piece);
        bool Overlaps(const Rect& rect) const;

        Surface surface;
        std::optional<Rect> clip;
        std::vector<const Piece*> pieces;
        std::size_t vertexCount = 0;

        /// Around all pieces, and around each run of them, so that a search for overlaps can skip most.
        Rect bounds;
        std::vector<Rect> runBounds;

        Owned<Mesh> mesh;
        std::vector<decltype(Piece::stamp)> stampsInMesh;
    };

    std::span<const Batch> Used() const { return std::span(m_batches).first(m_used); }
    Batch& BatchFor(const Piece& piece);
    void Fill(Batch& batch);

    /// Those past `m_used` are kept for their memory.
    std::vector<Batch> m_batches;
    std::size_t m_used = 0;
    std::vector<Vertex> m_vertices;
    std::vector<VertexIndex> m_indices;
};

} // namespace Engine
