/*
 * Passes changes of an effect on to the graphic beside it, whose next rebuild runs the effects
 * again.
 */
#include "engine/canvas/graphics/MeshEffect.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

ENGINE_REGISTER(MeshEffect);

void MeshEffect::Describe(Type<MeshEffect>& type) {
    type.Base<Component>();
}

void MeshEffect::MarkMeshDirty() {
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

} // namespace Engine
