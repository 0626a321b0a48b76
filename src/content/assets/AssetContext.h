#pragma once

#include "engine/assets/Bundle.h"

namespace VEXA::Asset {

/// One loaded bundle and the objects that it gave. The bundle is unloaded, and they are destroyed, when this goes.
class AssetContext {
public:
    /// `assets` are the bundle's; there is at least one.
    AssetContext(std::string refPath, Engine::Owned<Engine::Bundle> bundle, const Engine::Bundle::AssetList& assets);

    /// The bundle path that was asked for, whichever variant was found.
    const std::string& RefPath() const { return m_refPath; }

    Engine::Handle<Engine::Asset> MainAsset() const { return m_mainAsset; }
    std::size_t SubAssetCount() const { return m_subAssetCount; }

    /// Without a name the main asset, with one the first of that name and type; none unless it is a `type`.
    /// A template answers for its root object and that object's components too.
    Engine::Object* Find(std::string_view assetName, const Engine::TypeInfo& type) const;

    /// Every object that `Find` can give, each of which names this context in the database.
    const std::vector<Engine::Handle<Engine::Object>>& GetKeys() const { return m_keys; }

private:
    void AddKeys(Engine::Asset& asset);

    std::string m_refPath;
    Engine::Owned<Engine::Bundle> m_bundle;
    Engine::Handle<Engine::Asset> m_mainAsset;
    std::vector<Engine::Handle<Engine::Object>> m_keys;
    std::size_t m_subAssetCount = 0;
};

} // namespace VEXA::Asset
