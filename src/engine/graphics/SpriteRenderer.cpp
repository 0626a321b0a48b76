/*
 * Submits the sprite's shared quad as one draw call, with the sprite's texture and this renderer's
 * colour passed beside the material.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/drawing/DrawList.h"
#include "engine/graphics/drawing/Graphics.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(SpriteRenderer);

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderer>().Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
}

Bounds SpriteRenderer::WorldBounds() const {
    return (sprite ? sprite->GetMesh().GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::AddDraws(DrawList& list) {
    Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    // A missing sprite and a destroyed texture both end here, before a mesh is built for nothing.
    if (!texture) return;
    Mesh& mesh = sprite->GetMesh();
    list.Add({&mesh, mesh.AllTriangles(), SharedMaterial(), PropertiesInUse(), texture, color});
}

void SpriteRenderer::OnCreate() {
    Renderer::OnCreate();
    // Runs after the base class has dealt with its materials. A list with a single empty slot is
    // not empty, so it is left alone.
    if (SharedMaterials().empty()) SetSharedMaterial(Graphics::DefaultMaterial());
}

} // namespace Engine
