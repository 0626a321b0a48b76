#pragma once

#include "engine/canvas/graphics/MeshEffect.h"

/// Spreads the letters of the plain label beside it. Each line grows away from the side that the label is aligned to.
/// Only line feeds part lines here, so it is not for text that wraps.
class TextSpacing final : public Engine::MeshEffect {
public:
    /// What is added between two letters, in local units.
    void SetSpacing(float spacing);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    static void Describe(Engine::Type<TextSpacing>& type);

private:
    float Spacing = 1;
};
