#pragma once

#include "engine/base/Math.h"

#include <cstdint>

namespace Engine {

struct Vertex {
    Vector3 position{};
    Color color = Color::White();

    /// Texture coordinates in x and y; the rest, like `uv2`, means what the shader makes of it.
    Vector4 uv{};
    Vector2 uv2{};
};

using VertexIndex = std::uint32_t;

/// Some of a mesh's triangles, counted in indices.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    bool operator==(const IndexRange&) const = default;
};

} // namespace Engine
