#pragma once

#include "engine/base/types/Callable.h"

namespace VEXA::Utility {

/// How the authoring tool shows a field that carries a `ButtonActionAttribute`.
enum class PropertyType : std::int32_t { None, ReadOnly };

/// Marks a field of a template for the authoring tool, which shows a button beside it that calls the component's
/// method `funcName`. The client itself does nothing with one.
struct ButtonActionAttribute {
    ButtonActionAttribute() = default;
    ButtonActionAttribute(std::string funcName, std::optional<std::string> name, PropertyType propType,
                          float widthPercent);

    std::string funcName;

    /// The button's label; `funcName` when none was given.
    std::string name;

    /// How the field itself is shown.
    PropertyType propType = PropertyType::None;

    /// The button's share of the row.
    float widthPercent = 1;

    static void Describe(Engine::Type<ButtonActionAttribute>& type);
};

} // namespace VEXA::Utility
