/*
 * Keeps a rectangle of a texture and builds the quad that shows it. The mesh is made at the first
 * GetMesh and then shared by all callers, until a described setter that changes its shape drops it
 * or the sprite is destroyed.
 */
#include "engine/graphics/Sprite.h"

#include "engine/base/types/Type.h"

namespace Engine {

template <auto Field, class T>
void Sprite::Reshaping(Sprite& self, T value) {
    // Dropping the mesh is enough: the next GetMesh builds it from the new value. The border has
    // no such setter, as the quad does not depend on it.
    self.*Field = value;
    self.m_mesh.Reset();
}

ENGINE_REGISTER(Sprite);

void Sprite::Describe(Type<Sprite>& type) {
    type.Base<Asset>()
        .Constructor("(texture, rect, pivot, pixelsPerUnit = 100)",
                     [](Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
                         return &Create<Sprite>(texture, rect, pivot, pixelsPerUnit);
                     })
        .Field("texture", &Sprite::m_texture, Reshaping<&Sprite::m_texture, Handle<Texture>>)
        .Field("rect", &Sprite::m_rect, Reshaping<&Sprite::m_rect, Rect>)
        .Field("pivot", &Sprite::m_pivot, Reshaping<&Sprite::m_pivot, Vector2>)
        .Field("pixelsPerUnit", &Sprite::m_pixelsPerUnit, Reshaping<&Sprite::m_pixelsPerUnit, float>)
        .Field("border", &Sprite::m_border);
}

Sprite::Sprite(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : m_texture(texture), m_rect(rect), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit), m_border(border) {
    Validate();
}

Rect Sprite::UvRect() const {
    // Without a texture the rectangle's far corner counts as the size. The lower limit of 1
    // prevents a division by zero.
    const Vector2 size = glm::max(m_texture ? m_texture->Size() : m_rect.Max(), 1.0f);
    return Rect::Between(m_rect.Min() / size, m_rect.Max() / size);
}

Mesh& Sprite::GetMesh() const {
    if (m_mesh) return *m_mesh;
    const Rect uv = UvRect();
    // Takes a corner in units of the rectangle. For 200 by 100 pixels, a centred pivot and 100
    // pixels per unit, (0, 0) lands at (-1, -0.5) and (1, 1) at (1, 0.5).
    const auto corner = [&](Vector2 at) {
        return Vertex{.position = {(at - m_pivot) * m_rect.Size() / m_pixelsPerUnit, 0},
                      .uv = {uv.Min() + at * uv.Size(), 0, 0}};
    };
    m_mesh = Owned(Create<Mesh>());
    m_mesh->SetName(Name());
    m_mesh->Set(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})},
                std::array<VertexIndex, 6>{0, 1, 2, 2, 3, 0});
    return *m_mesh;
}

void Sprite::Validate() const {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(m_pixelsPerUnit > 0)) throw Error("a sprite cannot have {} pixels per unit", m_pixelsPerUnit);
}

} // namespace Engine
