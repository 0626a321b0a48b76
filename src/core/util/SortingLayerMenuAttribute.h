#pragma once

namespace Engine {
template <class T>
class Type;
}

namespace VEXA::Utility {

/// Marks a field that holds a sorting layer, for the authoring tool to offer the project's layers. The client itself
/// does nothing with one.
struct SortingLayerMenuAttribute {
    static void Describe(Engine::Type<SortingLayerMenuAttribute>& type);
};

} // namespace VEXA::Utility
