/*
 * Loads the client's configuration tables at start-up and finds them by row type. `InitSingleton`
 * registers one loader after another, and each enters the map only once its rows are read. Code
 * looks a table up by its message descriptor, scripts by the message's name.
 */
#include "content/tables/XlsxManager.h"

#include "content/assets/AssetManager.h"
#include "content/tables/XlsxLoaders.h"
#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"

namespace VEXA::Xlsx {

using namespace Engine;

ENGINE_REGISTER(XlsxManager);

void XlsxManager::Describe(Type<XlsxManager>& type) {
    DescribeManager(type)
        .Method("All(rowType)", &XlsxManager::LoaderNamed)
        .Method("Get(rowType, ...)", [](XlsxManager& self, std::string_view rowType, Arguments values) {
            const auto table = self.LoaderNamed(rowType);
            // An unknown row type gives none, just as a key without a row does.
            return table ? table->RowWithKey(values) : nullptr;
        });
}

template <class Loader>
void XlsxManager::RegisterLoader() {
    const auto loader = std::make_shared<Loader>();
    // Uses the message name without its package, as in "Data/Xlsx/ActorConfig".
    const std::string path = "Data/Xlsx/" + loader->TargetType().name();
    try {
        auto assets = Asset::AssetManager::Instance();
        if (!assets) throw Error("there is no asset manager");
        // Bytes that cannot be had count as empty, which loads as a table without rows; malformed
        // bytes throw.
        loader->Load(assets->GetBytes(path).value_or(""));
    } catch (const Error& error) {
        throw Error("cannot load the table '{}': {}", path, error.what());
    }
    // The key is the descriptor's address, so `LoaderOf` finds a table only through that same
    // descriptor object.
    m_loaders[&loader->TargetType()] = loader;
}

Task<> XlsxManager::InitSingleton() {
    co_await SingletonBehaviour::InitSingleton();
    // A table that fails to load throws out of here, and those after it are not registered.
    m_loaders.clear();
    RegisterLoader<XlsxLoader_VEXA_Proto_DeviceLayout>();
    RegisterLoader<XlsxLoader_VEXA_Proto_SceneConfig>();
    RegisterLoader<XlsxLoader_VEXA_Proto_UIWindowConfig>();
    RegisterLoader<XlsxLoader_ActorConfig>();
    RegisterLoader<XlsxLoader_HeroConfig>();
    RegisterLoader<XlsxLoader_ItemConfig>();
    RegisterLoader<XlsxLoader_MonsterConfig>();
}

std::shared_ptr<XlsxLoaderBase> XlsxManager::LoaderOf(const google::protobuf::Descriptor* rowType) const {
    const auto found = m_loaders.find(rowType);
    return found != m_loaders.end() ? found->second : nullptr;
}

/// Scripts name a row message with or without its package.
std::shared_ptr<XlsxLoaderBase> XlsxManager::LoaderNamed(std::string_view rowType) const {
    // The map is keyed by descriptor, so a name has to be searched for. A short name shared by two
    // packages would give whichever table comes first; the full name tells them apart.
    for (const auto& [type, loader] : m_loaders)
        if (type->name() == rowType || type->full_name() == rowType) return loader;
    return nullptr;
}

} // namespace VEXA::Xlsx
