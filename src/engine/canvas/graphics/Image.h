#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"

namespace Engine {

class Sprite;

/// Shows a sprite, or without one its colour. A pixel of a sprite with the usual pixels per unit is one canvas unit.
class Image : public Graphic, public LayoutElement {
public:
    enum class Mode {
        Simple,
        Sliced, ///< the sprite's border keeps its size, for as long as there is room
        Filled, ///< only a fraction shows; filled along a line, it is sliced as well
    };

    /// The two round ones begin at the top.
    enum class FillDirection { Rightwards, Leftwards, Upwards, Downwards, Clockwise, Anticlockwise };

    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);

    /// From 0 to 1.
    float Fill() const { return m_fill > 0 ? std::min(m_fill, 1.0f) : 0; }
    void SetFill(float fraction) { SetMeshField(m_fill, fraction); }
    void SetFillDirection(FillDirection direction) { SetMeshField(m_fillDirection, direction); }

    /// Gives the rectangle the sprite's size. Does nothing without a sprite.
    void SetNativeSize();

    void BuildMesh(MeshBuilder& mesh) override;

    /// It prefers the sprite's size, and when sliced that of the border.
    LayoutSizes Sizes(Axis axis) const override;

    static void Describe(Type<Image>& type);

protected:
    Texture* OwnTexture() const override;
    PixelSnap Snapping() const override { return IsRound() ? PixelSnap::None : PixelSnap::Vertices; }

private:
    bool IsRound() const { return m_mode == Mode::Filled && m_fillDirection >= FillDirection::Clockwise; }
    Rect UvRect() const;
    Rect ShownPart(const Rect& whole) const;
    void AddSlices(MeshBuilder& mesh, const Rect& rect) const;
    void AddSector(MeshBuilder& mesh, const Rect& rect) const;

    Handle<Sprite> m_sprite;
    Mode m_mode = Mode::Simple;
    FillDirection m_fillDirection = FillDirection::Rightwards;
    float m_fill = 1;
};

} // namespace Engine
