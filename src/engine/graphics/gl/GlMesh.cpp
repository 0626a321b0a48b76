/*
 * Holds a mesh in device buffers and draws it once or as many instances. Position, colour and
 * texture coordinates come from the vertex buffer, while the instance's vectors are constants in
 * Draw and arrays in DrawCopies. Because the vertex array remembers which attributes are arrays,
 * DrawCopies has to switch its own off again before the next Draw.
 */
#include "engine/graphics/gl/GlMesh.h"

#include <bit>

namespace Engine {
namespace {

// The locations of the attributes, as in GlProgram's prelude. An instance is six vectors in a row.
enum Attribute : GLuint { Position, VertexColor, Uv, Uv2, FirstOfInstance };
constexpr GLuint InstanceVectors = sizeof(Instance) / sizeof(Vector4);
// The last vector of the instance: 96 bytes make 6 vectors, at locations 4 to 9, and this is 9.
constexpr GLuint PerDraw = FirstOfInstance + InstanceVectors - 1;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void Point(GLuint attribute, GLint floats, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

/// Takes new storage each time, so that the device never has to wait for draws from the old.
template <class T>
void Fill(GLenum kind, GLuint buffer, std::span<const T> items, GLenum usage) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
}

} // namespace

GlMesh::GlMesh() {
    glBindVertexArray(m_layout);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    Point(Position, 3, sizeof(Vertex), offsetof(Vertex, position));
    Point(VertexColor, 4, sizeof(Vertex), offsetof(Vertex, color));
    Point(Uv, 4, sizeof(Vertex), offsetof(Vertex, uv));
    Point(Uv2, 2, sizeof(Vertex), offsetof(Vertex, uv2));
    for (GLuint i = 0; i < InstanceVectors; ++i) glVertexAttribDivisor(FirstOfInstance + i, 1);
}

void GlMesh::Write(std::span<const Vertex> vertices, std::span<const VertexIndex> indices,
                   std::span<const Vector4> perDraw) {
    // The first write is taken to be the lasting one; a mesh written again is expected to go on
    // changing.
    const GLenum usage = std::exchange(m_wasWritten, true) ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Comes before the indices are bound, since that binding belongs to the current vertex array
    // and would otherwise alter another mesh.
    glBindVertexArray(m_layout);
    Fill(GL_ARRAY_BUFFER, m_vertices, vertices, usage);
    Fill(GL_ELEMENT_ARRAY_BUFFER, m_indices, indices, usage);
    // An earlier write may have left the array on, which would hide the instance's constant.
    if (perDraw.empty()) return glDisableVertexAttribArray(PerDraw);
    Fill(GL_ARRAY_BUFFER, m_perDraw, perDraw, usage);
    Point(PerDraw, 4, sizeof(Vector4), 0);
    // Back to one value per vertex, as the constructor set this location to advance per instance.
    glVertexAttribDivisor(PerDraw, 0);
}

void GlMesh::Draw(IndexRange triangles, const Instance& instance) const {
    glBindVertexArray(m_layout);
    const auto vectors = std::bit_cast<std::array<std::array<float, 4>, InstanceVectors>>(instance);
    // Constant attributes belong to the context and not to the vertex array, so they are set for
    // every draw. Where Write supplied per-draw values, that array wins over the constant.
    for (GLuint i = 0; i < InstanceVectors; ++i) glVertexAttrib4fv(FirstOfInstance + i, vectors[i].data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.count), GL_UNSIGNED_INT,
                   Offset(triangles.first * sizeof(VertexIndex)));
}

void GlMesh::DrawCopies(IndexRange triangles, std::span<const Instance> instances, GLuint scratch) const {
    glBindVertexArray(m_layout);
    Fill(GL_ARRAY_BUFFER, scratch, instances, GL_STREAM_DRAW);
    for (GLuint i = 0; i < InstanceVectors; ++i) {
        Point(FirstOfInstance + i, 4, sizeof(Instance), i * sizeof(Vector4));
        glVertexAttribDivisor(FirstOfInstance + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(triangles.count), GL_UNSIGNED_INT,
                            Offset(triangles.first * sizeof(VertexIndex)), static_cast<GLsizei>(instances.size()));
    for (GLuint i = 0; i < InstanceVectors; ++i) glDisableVertexAttribArray(FirstOfInstance + i);
}

} // namespace Engine
