/*
 * Registers the records that animate a described field, one per value type, and implements the
 * outer record that chooses between them. The choice is by position: `Values` lists the five
 * records, and `type` is the index into that list. Selection and comparison both rely on it.
 */
#include "render/vfx/animation/targets/IPPReflection.h"

namespace VEXA::VFX {

ENGINE_REGISTER_ENUM(IPPReflection::ValueType, Float, Color, Vector2, Vector3, Vector4);
ENGINE_REGISTER(IPPReflectionFloat);
ENGINE_REGISTER(IPPReflectionColor);
ENGINE_REGISTER(IPPReflectionVector2);
ENGINE_REGISTER(IPPReflectionVector3);
ENGINE_REGISTER(IPPReflectionVector4);
ENGINE_REGISTER(IPPReflection);

void IPPReflection::Describe(Engine::Type<IPPReflection>& described) {
    described.Base<IPP>()
        .Constructor<>("()")
        .Field("fieldName", &IPPReflection::fieldName)
        .Field("type", &IPPReflection::type)
        .Field("floatValue", &IPPReflection::floatValue)
        .Field("colorValue", &IPPReflection::colorValue)
        .Field("vector2Value", &IPPReflection::vector2Value)
        .Field("vector3Value", &IPPReflection::vector3Value)
        .Field("vector4Value", &IPPReflection::vector4Value);
}

// Vector2 is number 2 and so picks `vector2Value`. A number outside the list, negative ones
// included since the cast makes them huge, gives null.
IPPCore<Engine::Object>* IPPReflection::GetUnderlyingIPP() const {
    const auto index = static_cast<std::size_t>(type);
    return index < Values().size() ? Values()[index] : nullptr;
}

// Compares all five value records, so two records of type Float differ even if only their unused
// colours do.
bool IPPReflection::Equals(const IPP& other) const {
    const auto* that = dynamic_cast<const IPPReflection*>(&other);
    return that && fieldName == that->fieldName && type == that->type &&
           std::ranges::equal(Values(), that->Values(), AreEqual) && IPP::Equals(other);
}

std::array<IPPCore<Engine::Object>*, 5> IPPReflection::Values() const {
    return {floatValue.get(), colorValue.get(), vector2Value.get(), vector3Value.get(), vector4Value.get()};
}

} // namespace VEXA::VFX
