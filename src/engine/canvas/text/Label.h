#pragma once

#include "engine/canvas/text/TextGraphic.h"

namespace Engine {

/// Shows its text as it stands, in one style.
class Label final : public TextGraphic {
public:
    static void Describe(Type<Label>& type);

private:
    void Shape(TextBlock& block, const TextStyle& style) override { block.Append(Text(), style); }
};

} // namespace Engine
