/*
 * Lets scripts build an AssetReference from a path, and reads a plain text value into m_refPath
 * where a reference is wanted.
 */
#include "content/assets/AssetReference.h"

#include "engine/base/types/Type.h"

namespace VEXA::Asset {

using namespace Engine;

ENGINE_REGISTER(AssetReference);

void AssetReference::Describe(Type<AssetReference>& type) {
    type.Constructor<std::string>("(refPath)")
        .Field("m_refPath", &AssetReference::m_refPath)
        .ReadAlso([](const Value& value, AssetReference& out) { return value.Read(out.m_refPath); });
}

} // namespace VEXA::Asset
