/*
 * Loads assets through the asset manager in the component's name and remembers them for release at
 * clean-up. The component passes itself as the retainer both when loading and when releasing, so
 * the manager can tell its claims from those of others.
 */
#include "content/assets/AssetManager.h"
#include "core/component/DelegatedBehaviour.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {

using namespace Engine;
using VEXA::Asset::AssetManager;
using VEXA::Asset::AssetReference;

void DelegatedBehaviour::DescribeLoads(Type<DelegatedBehaviour>& type) {
    using Self = DelegatedBehaviour;
    using Name = std::optional<std::string_view>;
    // A script may leave out the asset name, which then becomes the empty name. The type is given
    // by name and reaches the loader as type information.
    type.Method("Load(refPath, assetName, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Name name, Function callback, const TypeInfo* of) {
                    return self.LoadOfType(path, name.value_or(""), *of, callback);
                })
        .Method("LoadAsync(refPath, assetName, callback, type = 'Engine.Object')",
                [](Self& self, AssetReference path, Name name, Function callback, const TypeInfo* of) {
                    return self.LoadOfTypeAsync(path, name.value_or(""), *of, callback);
                })
        .Method("ReleaseAsset(asset)", &Self::ReleaseAsset)
        .Method("ReleaseLoadedAssets()", &Self::ReleaseLoadedAssets);
}

void DelegatedBehaviour::ReleaseAsset(const Object* asset) {
    // Clean-up can come when there is no asset manager, and then there is nothing to do.
    if (const auto assets = AssetManager::Instance()) assets->ReleaseAsset(asset, this);
}

void DelegatedBehaviour::ReleaseLoadedAssets() {
    for (const Handle<Object> asset : m_loadedAssets) ReleaseAsset(asset.Get());
}

Object* DelegatedBehaviour::LoadOfType(std::string_view refPath, std::string_view assetName, const TypeInfo& type,
                                       const Function& callback) {
    const auto assets = AssetManager::Instance();
    // The callback goes to the manager with the request and is not called here.
    Object* asset = assets ? assets->Load(refPath, assetName, type, this, callback) : nullptr;
    m_loadedAssets.insert(asset);
    return asset;
}

Task<Handle<Object>> DelegatedBehaviour::LoadOfTypeAsync(std::string_view refPath, std::string_view assetName,
                                                         const TypeInfo& type, const Function& callback) {
    const auto assets = AssetManager::Instance();
    // Ends the task at once with none; no callback is made and nothing is remembered.
    if (!assets) co_return nullptr;
    const Handle<Object> asset = co_await assets->LoadAsync(refPath, assetName, type, this, callback);
    m_loadedAssets.insert(asset);
    co_return asset;
}

} // namespace VEXA::Utility
