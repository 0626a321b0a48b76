#pragma once

#include "render/post/PostProcessBase.h"

namespace VEXA::PostProcess {

/// Multiplies the picture by one colour, and then adds another.
class Tint final : public PostProcessBase {
public:
    static void Describe(Engine::Type<Tint>& type);

    Engine::Color tintColor = Engine::Color::White();
    Engine::Color addColor;

private:
    void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) override;
};

} // namespace VEXA::PostProcess
