#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class MeshBuilder;

/// Rewrites the mesh of the graphic on its object each time that has been built.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

    static void Describe(Type<MeshEffect>& type);

protected:
    /// For whenever the effect would come out differently.
    void MarkMeshDirty();

    void OnEnable() override { MarkMeshDirty(); }
    void OnDisable() override { MarkMeshDirty(); }
};

} // namespace Engine
