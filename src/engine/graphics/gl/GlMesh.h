#pragma once

#include "engine/graphics/gl/GlName.h"
#include "engine/graphics/values/Vertex.h"

#include <span>

namespace Engine {

/// What differs between the copies of a mesh. Shaders always read it as vertex attributes, which are constant for
/// a single copy, so one compiled shader serves single, batched and instanced draws alike.
struct Instance {
    Matrix4 localToWorld{1};
    Color tint = Color::White();

    /// The values that the shader takes per draw.
    Vector4 perDraw{};
};

/// Vertices and indices on the device.
class GlMesh {
public:
    GlMesh();

    /// With `perDraw`, one for each vertex, those stand in for the instance's.
    void Write(std::span<const Vertex> vertices, std::span<const VertexIndex> indices,
               std::span<const Vector4> perDraw = {});
    void Draw(IndexRange triangles, const Instance& instance) const;

    /// The instances travel through `scratch`.
    void DrawCopies(IndexRange triangles, std::span<const Instance> instances, GLuint scratch) const;

private:
    GlVertexArrayName m_layout;
    GlBufferName m_vertices;
    GlBufferName m_indices;
    GlBufferName m_perDraw;
    bool m_wasWritten = false;
};

} // namespace Engine
