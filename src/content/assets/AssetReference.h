#pragma once

#include "engine/base/Object.h"

#include <string>

namespace VEXA::Asset {

/// Names an asset without loading it or making it a dependency. Content and scripts may give it as a plain text.
struct AssetReference {
    AssetReference() = default;
    AssetReference(std::string refPath) : m_refPath(std::move(refPath)) {}
    AssetReference(const char* refPath) : m_refPath(refPath) {}

    /// So that a reference serves wherever a path is asked for.
    operator const std::string&() const { return m_refPath; }
    operator std::string_view() const { return m_refPath; }

    static void Describe(Engine::Type<AssetReference>& type);

    std::string m_refPath;
};

} // namespace VEXA::Asset
