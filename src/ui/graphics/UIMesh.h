#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {
class Mesh;
}

namespace VEXA::UI {

/// Has the canvas draw the mesh of its object, which must be readable, in its place among the other graphics.
class UIMesh final : public Engine::Graphic {
public:
    /// Takes the mesh of the object's mesh source and the material of its renderer, which it disables. This happens at
    /// creation, and needs repeating when either has changed.
    void UpdateMesh();

    void BuildMesh(Engine::MeshBuilder& mesh) override;

    static void Describe(Engine::Type<UIMesh>& type);

private:
    void OnCreate() override { UpdateMesh(); }

    Engine::Handle<Engine::Mesh> m_meshForRendering;
};

} // namespace VEXA::UI
