#pragma once

#include "engine/canvas/Canvas.h"
#include "render/vfx/animation/IPPTemplate.h"

namespace VEXA::VFX {

/// Animates the opacity of the canvas group on a canvas's object. Without one, the original opacity is 0 and nothing
/// is written until one is added.
class IPPCanvasAlpha final : public IPPTemplate<Engine::Canvas, float> {
public:
    float GetTargetOriginalValue(Engine::Canvas* canvas) override;
    void SetTargetValue(IPPContext* context, float value) override;

    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const SharedContext& context) override {
        return CreateValueTween(context);
    }
};

/// The record that components hold for a canvas.
class IPPCanvas final : public IPPSelector<Engine::Canvas> {
public:
    enum class Mode { Alpha };

    IPPCore<Engine::Canvas>* GetUnderlyingIPP() const override;
    bool Equals(const IPP& other) const override;

    static void Describe(Engine::Type<IPPCanvas>& type);

    Mode mode = Mode::Alpha;
    std::shared_ptr<IPPCanvasAlpha> alphaValue;
};

} // namespace VEXA::VFX
