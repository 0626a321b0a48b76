#pragma once

#include "engine/assets/Asset.h"

namespace VEXA::Utility {

/// A data asset without fields, for authoring tools to group content by. The client does nothing with one.
class AssetSet final : public Engine::Asset {
public:
    static void Describe(Engine::Type<AssetSet>& type);
};

} // namespace VEXA::Utility
