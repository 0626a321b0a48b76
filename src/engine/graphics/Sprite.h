#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

namespace Engine {

/// A rectangle of a texture, with a pivot and a size in the world.
class Sprite final : public Asset {
public:
    static constexpr float UsualPixelsPerUnit = 100;

    Sprite() = default;
    Sprite(Texture& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = UsualPixelsPerUnit,
           Vector4 border = {});

    /// None once the texture has been destroyed.
    Texture* GetTexture() const { return m_texture.Get(); }

    /// In pixels of the texture, and in texture coordinates.
    Rect PixelRect() const { return m_rect; }
    Rect UvRect() const;

    /// From (0, 0) at the rectangle's lower left corner to (1, 1).
    Vector2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    /// The margins that keep their size when the sprite is sliced, in pixels: left, bottom, right, top.
    Vector4 Border() const { return m_border; }

    /// A quad in world units, with the pivot at its origin.
    Mesh& GetMesh() const;

    static void Describe(Type<Sprite>& type);

private:
    void OnLoad(Bytes) override { Validate(); }
    void OnDestroy() override { m_mesh.Reset(); }
    void Validate() const;

    /// The setter of a field that the mesh depends on.
    template <auto Field, class T>
    static void Reshaping(Sprite& self, T value);

    Handle<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = UsualPixelsPerUnit;
    Vector4 m_border{};
    mutable Owned<Mesh> m_mesh;
};

} // namespace Engine
