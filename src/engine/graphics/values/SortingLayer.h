#pragma once

#include "engine/base/types/Value.h"

namespace Engine {

/// One of the application's named layers, which are drawn one over the other in the order of their declaration.
/// Scripts and content give its id or its name, and are given the id.
class SortingLayer {
public:
    /// "Default", which has the id 0 and lies lowest.
    SortingLayer() = default;

    /// An id that has not been declared is drawn like the default.
    explicit SortingLayer(int id);

    /// From the application's own enumeration of the ids.
    template <class Enum>
        requires std::is_enum_v<Enum>
    SortingLayer(Enum id) : SortingLayer(static_cast<int>(id)) {}

    static std::optional<SortingLayer> Named(std::string_view name);

    /// For the application, before any content is read: adds a layer above all others.
    static void Declare(std::string name, int id);

    /// The order value of the topmost layer.
    static int HighestOrderValue();

    int Id() const { return m_id; }

    /// The order value: 0 for the default, and one more for each layer above it.
    int OrderValue() const { return m_orderValue; }
    const std::string& Name() const;

    bool operator==(const SortingLayer&) const = default;

private:
    int m_id = 0;
    int m_orderValue = 0;
};

template <>
struct Convert<SortingLayer> {
    static std::string Name() { return "sorting layer"; }
    static Value Write(SortingLayer layer) { return Value::Integer(layer.Id()); }
    static bool Read(const Value& value, SortingLayer& out);
};

} // namespace Engine
