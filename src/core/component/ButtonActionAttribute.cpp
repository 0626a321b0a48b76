/*
 * Registers the attribute, its constructor and its fields by name, so that templates can carry it
 * as data.
 */
#include "core/component/ButtonActionAttribute.h"

#include "engine/base/types/Type.h"

namespace VEXA::Utility {

ENGINE_REGISTER(ButtonActionAttribute);
ENGINE_REGISTER_ENUM(PropertyType, None, ReadOnly);

void ButtonActionAttribute::Describe(Engine::Type<ButtonActionAttribute>& type) {
    type.Constructor<std::string, std::optional<std::string>, PropertyType, float>(
            "(funcName, name, propType = 0, widthPercent = 1)")
        .Field("funcName", &ButtonActionAttribute::funcName)
        .Field("name", &ButtonActionAttribute::name)
        .Field("propType", &ButtonActionAttribute::propType)
        .Field("widthPercent", &ButtonActionAttribute::widthPercent);
}

// The member funcName is declared before name and so is initialized first. The label's fallback
// reads it through this->, because the parameter of the same name has been moved from: ("Play",
// none) gives the label "Play".
ButtonActionAttribute::ButtonActionAttribute(std::string funcName, std::optional<std::string> name,
                                             PropertyType propType, float widthPercent)
    : funcName(std::move(funcName)), name(name.value_or(this->funcName)), propType(propType),
      widthPercent(widthPercent) {}

} // namespace VEXA::Utility
