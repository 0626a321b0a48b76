/*
 * Draws one quad with a chosen part of a texture; changing the texture or the part marks the mesh
 * for rebuilding.
 */
#include "engine/canvas/graphics/RawImage.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Texture.h"

namespace Engine {

ENGINE_REGISTER(RawImage);

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>()
        .Field("texture", &RawImage::m_texture, &RawImage::SetTexture)
        .Field("uvRect", &RawImage::m_uvRect, &RawImage::SetUvRect)
        .Method("SetNativeSize()", &RawImage::SetNativeSize);
}

Texture* RawImage::GetTexture() const {
    return m_texture.Get();
}

void RawImage::SetTexture(Texture* texture) {
    SetMeshField<Handle<Texture>>(m_texture, texture);
}

void RawImage::SetNativeSize() {
    // A uv rectangle may have a negative size, hence the absolute value: a 256 by 128 texture with
    // a uv size of (-0.5, 1) gives 128 by 128.
    if (m_texture) Rectangle().SetSize(m_texture->Size() * glm::abs(m_uvRect.Size()));
}

void RawImage::BuildMesh(MeshBuilder& mesh) {
    mesh.AddQuad(Rectangle().GetRect(), GetColor(), m_uvRect);
}

} // namespace Engine
