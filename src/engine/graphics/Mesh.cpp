/*
 * Takes mesh data from scripts, content or code, checks it, and hands it to the device when it is
 * first needed for drawing. Content and scripts go through `MeshShape`, whose `ApplyTo` ends in
 * `Mesh::Set` like any direct caller. `Set` only marks the mesh as changed; `OnDevice` does the
 * upload, and then frees the main memory copy of an unreadable mesh. The index count, sub-meshes
 * and bounds are kept apart from the vertices, so they outlive that copy.
 */
#include "engine/graphics/Mesh.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/gl/GlMesh.h"

#include <numeric>

namespace Engine {

/// A mesh as content and scripts write it.
struct MeshShape {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<VertexIndex> triangles;
    std::vector<std::uint32_t> subMeshSizes;
    bool readable = true;

    void ApplyTo(Mesh& mesh) const {
        // An empty list is allowed and leaves its part of each vertex at the default. The check
        // runs before `Set`, so a shape that fails it leaves the mesh as it was.
        for (const std::size_t count : {uvs.size(), colors.size()})
            if (count != 0 && count != positions.size())
                throw Error("a mesh of {} positions cannot have {} uvs or colors", positions.size(), count);

        std::vector<Vertex> vertices(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) vertices[i].position = positions[i];
        for (std::size_t i = 0; i < uvs.size(); ++i) vertices[i].uv = {uvs[i], 0, 0};
        for (std::size_t i = 0; i < colors.size(); ++i) vertices[i].color = colors[i];
        mesh.Set(vertices, triangles, subMeshSizes);
        // This has to follow `Set`, which makes the mesh readable again.
        if (!readable) mesh.MakeUnreadable();
    }

    static void Describe(Type<MeshShape>& type) {
        type.Field("positions", &MeshShape::positions)
            .Field("uvs", &MeshShape::uvs)
            .Field("colors", &MeshShape::colors)
            .Field("triangles", &MeshShape::triangles)
            .Field("subMeshSizes", &MeshShape::subMeshSizes)
            .Field("readable", &MeshShape::readable);
    }
};

namespace {

void Validate(std::size_t vertexCount, std::span<const VertexIndex> indices, std::span<const std::uint32_t> sizes) {
    for (const VertexIndex index : indices)
        if (index >= vertexCount) throw Error("a mesh of {} vertices has no vertex {}", vertexCount, index);
    // Each sub-mesh is tested as well as the total: sizes of 4 and 2 add up to 6 indices, yet
    // would split a triangle between two materials.
    const auto isBroken = [](std::size_t count) { return count % 3 != 0; };
    if (isBroken(indices.size()) || std::ranges::any_of(sizes, isBroken))
        throw Error("a mesh needs three indices for each triangle");
    // The sum is taken in 64 bits, as sizes that wrap around in 32 could otherwise appear to
    // match.
    if (!sizes.empty() && std::accumulate(sizes.begin(), sizes.end(), std::uint64_t{0}) != indices.size())
        throw Error("the sub-meshes do not add up to the mesh's {} indices", indices.size());
}

/// `items` may be a view of `held` itself.
template <class T>
void Replace(std::vector<T>& held, std::span<const T> items) {
    // A view that starts where `held` does is cut to length in place, because `assign` must not
    // read from the vector it is writing to.
    if (items.data() == held.data()) held.resize(items.size());
    else held.assign(items.begin(), items.end());
}

} // namespace

ENGINE_REGISTER(MeshShape);
ENGINE_REGISTER(Mesh);

void Mesh::Describe(Type<Mesh>& type) {
    type.Base<Asset>()
        .Constructor("()", [] { return &Create<Mesh>(); })
        .Property("isReadable", &Mesh::IsReadable)
        .Property("vertexCount", [](Mesh& self) { return self.Vertices().size(); })
        .Property("bounds", &Mesh::GetBounds)
        .Method("Set(shape)", [](Mesh& self, const MeshShape& shape) { shape.ApplyTo(self); })
        .Method("Clear()", &Mesh::Clear);
}

// The constructor and destructor are defined here because `m_onDevice` needs the whole of
// `GlMesh`, which the header only declares.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::Set(std::span<const Vertex> vertices, std::span<const VertexIndex> indices,
               std::span<const std::uint32_t> subMeshSizes) {
    // All checks come before the first write, which is what lets a failed call leave the mesh
    // unchanged.
    Validate(vertices.size(), indices, subMeshSizes);
    Replace(m_vertices, vertices);
    Replace(m_indices, indices);
    m_indexCount = static_cast<std::uint32_t>(indices.size());
    m_isReadable = m_hasChanged = true;

    m_subMeshes.clear();
    std::uint32_t first = 0;
    // `exchange` yields the old start and moves `first` on: sizes 6 and 3 give the ranges {0, 6}
    // and {6, 3}.
    for (const std::uint32_t size : subMeshSizes) m_subMeshes.push_back({std::exchange(first, first + size), size});
    if (subMeshSizes.empty()) m_subMeshes.push_back(AllTriangles());

    // The box starts as a point at the first vertex, so it encloses the vertices and nothing
    // besides.
    m_bounds = m_vertices.empty() ? Bounds() : Bounds{m_vertices[0].position, m_vertices[0].position};
    for (const Vertex& vertex : m_vertices) m_bounds.Include(vertex.position);
}

IndexRange Mesh::SubMesh(int index) const {
    return index >= 0 && index < SubMeshCount() ? m_subMeshes[static_cast<std::size_t>(index)] : IndexRange();
}

GlMesh& Mesh::OnDevice() {
    if (!m_onDevice) m_onDevice = std::make_unique<GlMesh>();
    // Several calls between two `Set`s upload once. The flag starts as true, so a mesh that was
    // never set still writes its empty data.
    if (std::exchange(m_hasChanged, false)) m_onDevice->Write(m_vertices, m_indices);
    if (!m_isReadable) {
        // Only after the upload may these go. Assigning a new vector gives the memory back, where
        // `clear` would keep the capacity.
        m_vertices = std::vector<Vertex>();
        m_indices = std::vector<VertexIndex>();
    }
    return *m_onDevice;
}

void Mesh::ReadDocument(const Value& document, DocumentReader& reader) {
    MeshShape shape;
    reader.Read(shape, document);
    shape.ApplyTo(*this);
}

} // namespace Engine
