/*
 * Registers the play parameters and their sorting variant with the type system, and formats the
 * former as text.
 */
#include "render/vfx/EffectPlayParam.h"

#include "engine/base/types/Type.h"

using namespace Engine;

namespace VEXA::VFX {

ENGINE_REGISTER(EffectPlayParam);

void EffectPlayParam::Describe(Type<EffectPlayParam>& type) {
    type.Constructor<>("()")
        .Field("name", &EffectPlayParam::name)
        .Field("target", &EffectPlayParam::target)
        .Field("localPosition", &EffectPlayParam::localPosition)
        .Field("localRotation", &EffectPlayParam::localRotation)
        .Field("localScale", &EffectPlayParam::localScale)
        .Field("dontStop", &EffectPlayParam::dontStop)
        .Field("bind", &EffectPlayParam::bind)
        .Field("tag", &EffectPlayParam::tag)
        .Method("ToString()", &EffectPlayParam::ToString);
}

std::string EffectPlayParam::ToString() const {
    // A missing tag prints like an empty one, although the two are different labels, and a missing
    // target prints as nothing. The position, rotation and scale are left out.
    return fmt::format("name : {0}, target : {1}, dontStop : {2}, bind : {3}, tag : {4}", name,
                       target ? target->ToString() : "", dontStop, bind, tag.value_or(""));
}

} // namespace VEXA::VFX

ENGINE_REGISTER(EffectPlayParamEx);

void EffectPlayParamEx::Describe(Type<EffectPlayParamEx>& type) {
    // The inherited fields come from the base registration, so a new field of EffectPlayParam
    // needs no second entry here.
    type.Base<EffectPlayParam>()
        .Constructor<>("()")
        .Field("sortingLayer", &EffectPlayParamEx::sortingLayer)
        .Field("orderInLayer", &EffectPlayParamEx::orderInLayer);
}
