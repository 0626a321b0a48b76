/*
 * Joins pieces of the same surface and clip into batches without changing what covers what. `Add`
 * picks a batch for each piece, `End` refills the meshes of changed batches, and `AddDraws` lists
 * them from back to front. Batches hold plain pointers to the pieces, which must stay in place
 * until `End` is through.
 */
#include "engine/canvas/graphics/Batcher.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Geometry.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/drawing/DrawList.h"

namespace Engine {
namespace {

/// A batch is copied whole when one of its pieces changes, so a few small ones are cheaper than one large one.
constexpr std::size_t MostVertices = 4096;
// A test for overlap can pass over a whole run by its common bounds. 20 pieces make one run of 16
// and one of 4.
constexpr std::size_t PiecesPerRun = 16;

} // namespace

void Batcher::Add(const PlacedMesh& mesh) {
    for (const Piece& piece : mesh.Pieces()) BatchFor(piece).Add(piece);
}

std::size_t Batcher::End() {
    std::size_t filled = 0;
    for (Batch& batch : std::span(m_batches).first(m_used)) {
        // The stamps must agree in number and order as well, since the order of pieces is the
        // order of drawing.
        if (batch.mesh && std::ranges::equal(batch.pieces, batch.stampsInMesh, {}, &Piece::stamp)) continue;
        Fill(batch);
        ++filled;
    }
    return filled;
}

void Batcher::AddDraws(DrawList& list, const Matrix4& canvasToWorld) const {
    for (const Batch& batch : Used()) {
        const auto& [material, texture] = batch.surface;
        // What has been unloaded since is better missing than a white block.
        if (!batch.mesh || (texture.Id() && !texture)) continue;
        list.AddInOrder({.mesh = batch.mesh.Get(),
                         .triangles = batch.mesh->AllTriangles(),
                         .material = material ? material.Get() : &CanvasSystem::DefaultMaterial(),
                         .mainTexture = texture.Get(),
                         .clip = batch.clip,
                         .localToWorld = &canvasToWorld});
    }
}

Rect Batcher::Extent() const {
    Rect extent = m_used > 0 ? m_batches.front().bounds : Rect();
    for (const Batch& batch : Used()) extent = Union(extent, batch.bounds);
    return extent;
}

Batcher::Batch& Batcher::BatchFor(const Piece& piece) {
    Batch* earliest = nullptr;
    // Walks back from the last batch and stops at the first that the piece overlaps, as it must be
    // drawn after that one's pieces. With batches 0, 1 and 2, a piece that overlaps 1 may join 1
    // or 2, but not 0.
    for (std::size_t i = m_used; i-- > 0;) {
        if (m_batches[i].Takes(piece)) earliest = &m_batches[i];
        if (i == 0 || m_batches[i].Overlaps(piece.bounds)) break;
    }
    if (earliest) return *earliest;

    if (m_used == m_batches.size()) m_batches.emplace_back();
    m_batches[m_used].Begin(piece);
    return m_batches[m_used++];
}

void Batcher::Fill(Batch& batch) {
    m_vertices.clear();
    m_indices.clear();
    batch.stampsInMesh.clear();
    for (const Piece* piece : batch.pieces) {
        // Indices count from the piece's own `firstVertex`. With 100 vertices already copied and a
        // `firstVertex` of 30, the shift is 70 and index 32 becomes 102.
        const VertexIndex shift = static_cast<VertexIndex>(m_vertices.size()) - piece->firstVertex;
        m_vertices.insert(m_vertices.end(), piece->vertices.begin(), piece->vertices.end());
        const auto added = m_indices.insert(m_indices.end(), piece->indices.begin(), piece->indices.end());
        std::for_each(added, m_indices.end(), [shift](VertexIndex& index) { index += shift; });
        batch.stampsInMesh.push_back(piece->stamp);
    }
    if (!batch.mesh) batch.mesh = Owned(Create<Mesh>());
    batch.mesh->Set(m_vertices, m_indices);
}

// Leaves `mesh` and `stampsInMesh` alone: `End` compares against them to see whether the old mesh
// still fits.
void Batcher::Batch::Begin(const Piece& first) {
    surface = first.surface;
    clip = first.clip;
    bounds = first.bounds;
    vertexCount = 0;
    pieces.clear();
    runBounds.clear();
}

bool Batcher::Batch::Takes(const Piece& piece) const {
    // A piece with more than `MostVertices` fits no batch, so `BatchFor` opens one for it, which
    // then takes nothing else.
    return surface == piece.surface && clip == piece.clip && vertexCount + piece.vertices.size() <= MostVertices;
}

void Batcher::Batch::Add(const Piece& piece) {
    if (pieces.size() % PiecesPerRun == 0) runBounds.push_back(piece.bounds);
    runBounds.back() = Union(runBounds.back(), piece.bounds);
    bounds = Union(bounds, piece.bounds);
    vertexCount += piece.vertices.size();
    pieces.push_back(&piece);
}

bool Batcher::Batch::Overlaps(const Rect& rect) const {
    if (!Overlap(bounds, rect)) return false;
    // From the back: what a piece covers has most often been added just before it.
    for (std::size_t run = runBounds.size(); run-- > 0;) {
        if (!Overlap(runBounds[run], rect)) continue;
        const std::size_t begin = run * PiecesPerRun;
        // The last run may be short, hence the minimum.
        for (std::size_t i = std::min(begin + PiecesPerRun, pieces.size()); i-- > begin;)
            if (Overlap(pieces[i]->bounds, rect)) return true;
    }
    return false;
}

} // namespace Engine
