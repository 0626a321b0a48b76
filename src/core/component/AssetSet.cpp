/*
 * Registers an asset type that adds nothing to its base.
 */
#include "core/component/AssetSet.h"

#include "engine/base/types/Type.h"

namespace VEXA::Utility {

ENGINE_REGISTER(AssetSet);

void AssetSet::Describe(Engine::Type<AssetSet>& type) {
    type.Base<Engine::Asset>();
}

} // namespace VEXA::Utility
