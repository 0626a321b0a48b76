#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace Engine {

/// Names the mesh of a scene object, for its mesh renderer and for whatever else wants the object's shape.
class MeshSource final : public Component {
public:
    Mesh* SharedMesh() const { return m_mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { m_mesh = mesh; }

    bool CanBeDisabled() const override { return false; }

    static void Describe(Type<MeshSource>& type);

private:
    Handle<Mesh> m_mesh;
};

/// Draws the mesh of the `MeshSource` beside it, each sub-mesh with the material of its slot. Further materials
/// draw the last sub-mesh again.
class MeshRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void AddDraws(DrawList& list) override;

    static void Describe(Type<MeshRenderer>& type);

private:
    Mesh* FindMesh() const;

    mutable Handle<MeshSource> m_source;
};

} // namespace Engine
