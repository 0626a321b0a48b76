#pragma once

#include "engine/graphics/values/Vertex.h"

namespace Engine {

class Material;
class Mesh;
class PropertyBlock;
class Texture;

/// Some triangles with a material. What it points to must stay where it is until the camera has been drawn.
struct DrawCall {
    Mesh* mesh = nullptr;
    IndexRange triangles;
    Material* material = nullptr;

    /// Both hold over the material.
    const PropertyBlock* properties = nullptr;
    Texture* mainTexture = nullptr;

    /// Multiplies the colours of the vertices.
    Color tint = Color::White();

    /// In the mesh's space, at z = 0. Nothing is drawn outside the upright box that it covers on the screen.
    std::optional<Rect> clip;

    /// None stands for the drawable's own transform.
    const Matrix4* localToWorld = nullptr;

    /// For a mesh whose vertices are in world space.
    static constexpr Matrix4 InWorldSpace{1};
};

} // namespace Engine
