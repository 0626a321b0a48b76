/*
 * Registers the material records and implements the two that need more than a plain value tween. A
 * texture cannot be blended here, so its record runs a float from 0 to 1 and switches on it.
 * `IPPMaterial` picks one of its four value records by `type`.
 */
#include "render/vfx/animation/material/IPPMaterial.h"

namespace VEXA::VFX {

ENGINE_REGISTER_ENUM(IPPMaterial::ValueType, Float, Color, Vector, Texture);
ENGINE_REGISTER(IPPMaterialFloat);
ENGINE_REGISTER(IPPMaterialColor);
ENGINE_REGISTER(IPPMaterialVector);
ENGINE_REGISTER(IPPMaterialTexture);
ENGINE_REGISTER(IPPMaterial);

std::shared_ptr<Engine::Tween> IPPMaterialTexture::CreateUnderlyingTween(const SharedContext& context) {
    // The context holds both this action and this record.
    context->OnExternalUpdate = [this, play = context.get(), value = inner] { SetTexture(*play, value->data); };
    // These bounds make the value of `inner` a fraction. Its tween gets no context and so no
    // material; the hook above turns the fraction into a texture.
    inner->startValue = 0;
    inner->endValue = 1;
    return inner->CreateUnderlyingTween(nullptr);
}

void IPPMaterialTexture::SetTexture(IPPContext& context, float fraction) {
    // `startValue` holds the source of whichever material the record played on last.
    const auto start = fromSource ? context.OriginalValue() : startValue;
    // A fraction of 0.01 already shows `endValue`, and a yoyo that comes back to 0 shows the start
    // again.
    SetTargetValue(&context, fraction > 0 ? endValue : start);
}

void IPPMaterial::Describe(Engine::Type<IPPMaterial>& described) {
    described.Base<IPP>()
        .Constructor<>("()")
        .Field("keyword", &IPPMaterial::keyword)
        .Field("propName", &IPPMaterial::propName)
        .Field("type", &IPPMaterial::type)
        .Field("floatValue", &IPPMaterial::floatValue)
        .Field("colorValue", &IPPMaterial::colorValue)
        .Field("vectorValue", &IPPMaterial::vectorValue)
        .Field("textureValue", &IPPMaterial::textureValue);
}

IPPCore<Engine::Material>* IPPMaterial::GetUnderlyingIPP() const {
    const auto index = static_cast<std::size_t>(type);
    // A negative `type` turns into a huge index, so this one check covers both ends. The result is
    // also null when the chosen record is not set.
    return index < Values().size() ? Values()[index] : nullptr;
}

bool IPPMaterial::Equals(const IPP& other) const {
    const auto* that = dynamic_cast<const IPPMaterial*>(&other);
    // All four value records count, so two records that differ only in one that `type` does not
    // select are unequal.
    return that && keyword == that->keyword && propName == that->propName && type == that->type &&
           std::ranges::equal(Values(), that->Values(), AreEqual) && IPP::Equals(other);
}

std::array<IPPCore<Engine::Material>*, 4> IPPMaterial::Values() const {
    // `type` is the index: `Vector` is 2 and must find `vectorValue` third. The pointers are
    // borrowed from the fields.
    return {floatValue.get(), colorValue.get(), vectorValue.get(), textureValue.get()};
}

} // namespace VEXA::VFX
