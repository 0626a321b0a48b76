#pragma once

#include "engine/graphics/gl/GlMesh.h"
#include "engine/graphics/gl/GlProgram.h"
#include "engine/graphics/values/DrawCall.h"

namespace Engine {

class GlFramebuffers;

/// Turns draw calls into calls to the device, for the current target. `pass` counts the passes of the shader.
class GlPainter {
public:
    using Calls = std::span<const DrawCall* const>;

    explicit GlPainter(const GlFramebuffers& framebuffers);

    void SetWorldToClip(const Matrix4& worldToClip) { m_worldToClip = worldToClip; }

    /// Anything may have changed since the last draw, so the next one sets its material up in full.
    void ForgetMaterial() { m_lastSetUp = {}; }

    void Draw(const DrawCall& call, std::size_t pass);

    // The calls of these two differ in nothing but geometry, pose, tint and the values that their shader takes per
    // draw.
    void DrawBatch(Calls calls, std::size_t pass);
    void DrawCopies(Calls calls, std::size_t pass);

    /// Fills the target with `source`.
    void DrawCopy(Texture& source);

    /// Since it was last taken.
    int TakeDrawCallCount() { return std::exchange(m_drawCallCount, 0); }

private:
    using SetUp = std::tuple<const Material*, std::size_t, const PropertyBlock*, const Texture*>;

    void Prepare(const DrawCall& call, std::size_t pass);
    void SetClip(const DrawCall& call) const;

    const GlFramebuffers& m_framebuffers;
    Matrix4 m_worldToClip{1};
    SetUp m_lastSetUp{};
    int m_drawCallCount = 0;

    std::optional<GlProgram> m_copyProgram;
    GlMesh m_fullScreen;

    GlMesh m_batch;
    std::vector<Vertex> m_batchVertices;
    std::vector<VertexIndex> m_batchIndices;
    std::vector<Vector4> m_batchPerDraw;
    GlBufferName m_instanceBuffer;
    std::vector<Instance> m_instances;
};

} // namespace Engine
