/*
 * Turns a sprite, or a plain colour, into quads or a fan of triangles. `BuildMesh` picks the way:
 * one quad for a simple image, a fan for a round fill, and a grid of nine slices for the rest,
 * cropped when the fill runs along a line. Setters mark the mesh dirty, and the layout too where
 * `Sizes` depends on the value.
 */
#include "engine/canvas/graphics/Image.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Sprite.h"

namespace Engine {
namespace {

// A sprite with twice the usual pixels per unit gives 0.5, so its pixels take half a canvas unit
// each.
float UnitsPerPixel(const Sprite& sprite) {
    return Sprite::UsualPixelsPerUnit / sprite.PixelsPerUnit();
}

/// Where a rectangle is cut: its lower left corner, the two corners of its middle, and its upper right corner.
std::array<Vector2, 4> CutsOf(const Rect& rect, Vector2 lowMargin, Vector2 highMargin) {
    // A rectangle from (0, 0) to (100, 50) with margins (10, 10) and (20, 5) is cut at (0, 0),
    // (10, 10), (80, 45) and (100, 50).
    return {rect.Min(), rect.Min() + lowMargin, rect.Max() - highMargin, rect.Max()};
}

/// Adds the part of a quad that lies within `shown`.
void AddCropped(MeshBuilder& mesh, const Rect& quad, const Rect& uv, const Rect& shown, Color color) {
    const Rect part = Intersection(quad, shown);
    // Leaving here for an empty part also keeps `uvAt` from dividing by the size of an empty quad.
    if (!(part.width > 0 && part.height > 0)) return;
    // Texture coordinates shrink in step with the quad: if it spans 0 to 10 and only 0 to 4 is
    // shown, a uv range of 0 to 1 becomes 0 to 0.4.
    const auto uvAt = [&](Vector2 point) { return uv.Min() + uv.Size() * (point - quad.Min()) / quad.Size(); };
    mesh.AddQuad(part, color, Rect::Between(uvAt(part.Min()), uvAt(part.Max())));
}

} // namespace

ENGINE_REGISTER(Image);
ENGINE_REGISTER_ENUM(Image::Mode, Simple, Sliced, Filled);
// `IsRound` tests for `Clockwise` or later, so the round directions must stay last in the enum.
ENGINE_REGISTER_ENUM(Image::FillDirection, Rightwards, Leftwards, Upwards, Downwards, Clockwise, Anticlockwise);

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::m_sprite, &Image::SetSprite)
        .Field("mode", &Image::m_mode, &Image::SetMode)
        .Field("fill", &Image::m_fill, &Image::SetFill)
        .Field("fillDirection", &Image::m_fillDirection, &Image::SetFillDirection)
        .Method("SetNativeSize()", &Image::SetNativeSize);
}

Sprite* Image::GetSprite() const {
    return m_sprite.Get();
}

void Image::SetSprite(Sprite* sprite) {
    // Setting the same sprite again must not cause a rebuild or a new layout.
    if (m_sprite == Handle<Sprite>(sprite)) return;
    m_sprite = sprite;
    MarkMeshDirty();
    MarkLayoutDirty();
}

void Image::SetMode(Mode mode) {
    SetLayoutField(m_mode, mode);
    MarkMeshDirty();
}

void Image::SetNativeSize() {
    if (m_sprite) Rectangle().SetSize(m_sprite->PixelRect().Size() * UnitsPerPixel(*m_sprite));
}

void Image::BuildMesh(MeshBuilder& mesh) {
    const Rect rect = Rectangle().GetRect();
    if (m_mode == Mode::Simple) mesh.AddQuad(rect, GetColor(), UvRect());
    else if (IsRound()) AddSector(mesh, rect);
    else AddSlices(mesh, rect);
}

LayoutSizes Image::Sizes(Axis axis) const {
    if (!m_sprite) return {};
    const Vector4 border = m_sprite->Border();
    // Borders are left, bottom, right and top. A sliced sprite with 10 pixels on the left and 20
    // on the right prefers a width of 30 pixels, enough for its border without a middle.
    const Vector2 pixels =
        m_mode == Mode::Sliced ? Vector2(border.x + border.z, border.y + border.w) : m_sprite->PixelRect().Size();
    return {.preferred = Along(pixels, axis) * UnitsPerPixel(*m_sprite)};
}

Texture* Image::OwnTexture() const {
    return m_sprite ? m_sprite->GetTexture() : nullptr;
}

Rect Image::UvRect() const {
    return m_sprite ? m_sprite->UvRect() : Rect{0, 0, 1, 1};
}

Rect Image::ShownPart(const Rect& whole) const {
    using enum FillDirection;
    if (m_mode != Mode::Filled) return whole;
    const Axis axis = m_fillDirection == Upwards || m_fillDirection == Downwards ? Axis::Vertical : Axis::Horizontal;
    // With a width of 100 and a fill of 0.25, 75 units are hidden: rightwards shows 0 to 25,
    // leftwards 75 to 100.
    const Vector2 hidden = whole.Size() * With({}, axis, 1 - Fill());
    return m_fillDirection == Rightwards || m_fillDirection == Upwards
               ? Rect::Between(whole.Min(), whole.Max() - hidden)
               : Rect::Between(whole.Min() + hidden, whole.Max());
}

// Without a sprite the border is zero, so the middle slice covers the whole rectangle and the
// other eight are empty and dropped by `AddCropped`.
void Image::AddSlices(MeshBuilder& mesh, const Rect& rect) const {
    const Vector4 border = m_sprite ? m_sprite->Border() : Vector4(0);
    const Vector2 low(border.x, border.y);
    const Vector2 high(border.z, border.w);
    const Vector2 uvPerPixel = m_sprite ? UvRect().Size() / m_sprite->PixelRect().Size() : Vector2(0);

    // A border that does not fit shrinks on both axes alike, so that round corners stay round.
    float scale = m_sprite ? UnitsPerPixel(*m_sprite) : 1;
    // Borders of 20 and 20 in a width of 30 give a scale of 0.75, so each takes 15 units. An axis
    // without a border is skipped, which avoids dividing by zero.
    for (const Axis axis : BothAxes)
        if (const float pixels = Along(low + high, axis); pixels > 0)
            scale = std::min(scale, Along(rect.Size(), axis) / pixels);

    const auto cuts = CutsOf(rect, low * scale, high * scale);
    // The texture is cut at the full border even when `scale` has shrunk it on the canvas, so the
    // border is squeezed and not cut off.
    const auto uvCuts = CutsOf(UvRect(), low * uvPerPixel, high * uvPerPixel);
    const Rect shown = ShownPart(rect);
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column) {
            const auto slice = [&](const std::array<Vector2, 4>& at) {
                return Rect::Between({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            AddCropped(mesh, slice(cuts), slice(uvCuts), shown, GetColor());
        }
}

// A fan with a rim point at every eighth of a turn, which takes in the rectangle's corners.
void Image::AddSector(MeshBuilder& mesh, const Rect& rect) const {
    constexpr float Eighth = 45;
    const Rect uv = UvRect();
    // Maps a point of the square from -1 to 1 onto the rectangle and the sprite's uv alike.
    const auto addVertex = [&](Vector2 fromCentre) {
        const Vector2 share = (fromCentre + 1.0f) / 2.0f;
        mesh.AddVertex(rect.Min() + rect.Size() * share, GetColor(), uv.Min() + uv.Size() * share);
    };
    const float sweep = Fill() * 360;
    const float turn = m_fillDirection == FillDirection::Clockwise ? 1 : -1;

    // The centre is vertex 0 and the top of the rim vertex 1. The triangles below rely on these
    // numbers, so the mesh must be empty at the start.
    addVertex({0, 0});
    addVertex({0, 1});
    // A fill of 0.3 sweeps 108 degrees and gives three triangles, ending at 45, 90 and 108
    // degrees. A fill of 0 gives none.
    for (int step = 1; static_cast<float>(step - 1) * Eighth < sweep; ++step) {
        const float angle = glm::radians(std::min(static_cast<float>(step) * Eighth, sweep)) * turn;
        const Vector2 ray(std::sin(angle), std::cos(angle));
        // Dividing by the larger component pushes the ray out to the edge of the square, so 45
        // degrees lands on the corner (1, 1).
        addVertex(ray / std::max(std::abs(ray.x), std::abs(ray.y)));
        mesh.AddTriangle(0, step, step + 1);
    }
}

} // namespace Engine
