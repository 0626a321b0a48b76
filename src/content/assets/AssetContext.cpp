#include "content/assets/AssetContext.h"

#include "content/assets/AssetLog.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/scene/Component.h"

#include <set>

namespace VEXA::Asset {

using namespace Engine;
using Debug::LogTool;

AssetContext::AssetContext(std::string refPath, Owned<Bundle> bundle, const Bundle::AssetList& assets)
    : m_refPath(std::move(refPath)), m_bundle(std::move(bundle)), m_mainAsset(assets.front()) {
    std::set<std::pair<std::string_view, const TypeInfo*>> subAssets;
    for (const Handle<Engine::Asset> asset : assets) {
        AddKeys(*asset);
        if (!asset->Name().empty() && !subAssets.emplace(asset->Name(), &asset->GetType()).second)
            LogTool::LogWarning(LogTag, "Duplicate asset found in bundle " + m_bundle->Name());
    }
    m_subAssetCount = subAssets.size();
}

Object* AssetContext::Find(std::string_view assetName, const TypeInfo& type) const {
    if (!assetName.empty()) return m_bundle ? m_bundle->FindAsset(assetName, type) : nullptr;
    if (!m_mainAsset || m_mainAsset->GetType().IsA(type)) return m_mainAsset.Get();
    const auto* objectTemplate = dynamic_cast<ObjectTemplate*>(m_mainAsset.Get());
    return objectTemplate ? objectTemplate->PartOfType(type) : nullptr;
}

void AssetContext::AddKeys(Engine::Asset& asset) {
    m_keys.emplace_back(asset);
    const auto* objectTemplate = dynamic_cast<ObjectTemplate*>(&asset);
    const Object* part = objectTemplate ? objectTemplate->PartOfType(TypeOf<SceneObject>()) : nullptr;
    if (!part) return;
    m_keys.emplace_back(part);
    for (const Component* component : objectTemplate->Root().Components()) m_keys.emplace_back(component);
}

} // namespace VEXA::Asset
