#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

/// Stretches a part of a texture, which may be a render target, over its rectangle.
class RawImage : public Graphic {
public:
    Texture* GetTexture() const;
    void SetTexture(Texture* texture);

    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(Rect uv) { SetMeshField(m_uvRect, uv); }

    /// One unit for each pixel shown. Does nothing without a texture.
    void SetNativeSize();

    void BuildMesh(MeshBuilder& mesh) override;

    static void Describe(Type<RawImage>& type);

protected:
    Texture* OwnTexture() const override { return GetTexture(); }

private:
    Handle<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace Engine
