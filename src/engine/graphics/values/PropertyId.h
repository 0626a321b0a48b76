#pragma once

#include "engine/base/types/Value.h"

namespace Engine {

/// A name that shaders know, as a number: a property, a keyword, a pass tag or a temporary target. Making one looks
/// the name up, so what is used every frame belongs in a constant. Scripts and content give the name.
class PropertyId {
public:
    /// The empty name.
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    int Number() const { return m_number; }

    explicit operator bool() const { return m_number != 0; }
    auto operator<=>(const PropertyId&) const = default;

private:
    int m_number = 0;
};

template <>
struct Convert<PropertyId> {
    static std::string Name() { return "text"; }
    static Value Write(PropertyId id) { return Value::Text(id.Name()); }
    static bool Read(const Value& value, PropertyId& out) {
        out = value.AsText();
        return value.IsText();
    }
};

} // namespace Engine
