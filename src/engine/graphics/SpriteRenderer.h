#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

namespace Engine {

/// Draws a sprite, whose texture stands in for the material's main texture. One that is created without a material
/// takes the default one.
class SpriteRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void AddDraws(DrawList& list) override;

    static void Describe(Type<SpriteRenderer>& type);

    Handle<Sprite> sprite;
    Color color = Color::White();

private:
    void OnCreate() override;
};

} // namespace Engine
