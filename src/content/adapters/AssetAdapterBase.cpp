/*
 * Registers the adapter base with the engine's type system, giving its fields and methods the
 * names under which they can be found; derived adapters name it as their base.
 */
#include "content/adapters/AssetAdapterBase.h"

#include "engine/base/types/Type.h"

namespace VEXA::Asset {

using namespace Engine;

ENGINE_REGISTER(AssetAdapterBase);

void AssetAdapterBase::Describe(Type<AssetAdapterBase>& type) {
    type.Base<Component>()
        .Field("m_refPath", &AssetAdapterBase::m_refPath)
        .Field("m_autoResize", &AssetAdapterBase::m_autoResize)
        .Method("Sanitize()", &AssetAdapterBase::Sanitize)
        .Method("Bind()", &AssetAdapterBase::Bind)
        .Method("Unbind()", &AssetAdapterBase::Unbind);
}

} // namespace VEXA::Asset
