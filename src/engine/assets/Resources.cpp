/*
 * Finds assets in the bundles of the resources folder. `Load` splits a reference into path and
 * name, `Open` takes the bundle from `m_bundles` or reads it from disk, and the bundle then looks
 * up the asset.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Bundle.h"
#include "engine/base/async/MainThread.h"
#include "engine/base/io/Files.h"
#include "engine/base/types/Type.h"
#include "engine/device/Folders.h"

namespace Engine {

ENGINE_REGISTER(Resources);

void Resources::Describe(Type<Resources>& type) {
    type.Static("Load(path, type = 'Engine.Asset')",
                [](std::string_view path, const TypeInfo* of) { return Load(path, *of); });
}

Object* Resources::Load(std::string_view reference, const TypeInfo& type) {
    const auto [path, name] = SplitReference(reference);
    const Bundle* bundle = Services::Use<Resources>().Open(path);
    return bundle ? bundle->FindAsset(name, type) : nullptr;
}

Task<> Resources::ReleaseUnused() {
    co_await MainThread::NextFrame();
    Services::TrimAll();
}

Bundle* Resources::Open(std::string_view path) {
    // An entry whose handle has become empty counts as unknown, and its file is read again.
    if (const auto known = m_bundles.find(path); known != m_bundles.end() && known->second) return known->second.Get();

    const std::string file = fmt::format("{}/{}/{}{}", Folders::Content(), Folder, path, Extension);
    if (!Files::StaysInside(path) || !Files::Exists(file)) return nullptr;
    Owned<Bundle> bundle(Bundle::LoadFromFile(file));
    // Known before its assets are read, since resources may refer to one another in a circle.
    m_bundles[std::string(path)] = bundle;
    bundle->LoadAllAssets();
    // Ownership is given up only now: if reading the assets throws, `bundle` still owns the
    // half-read bundle.
    return bundle.Release().Get();
}

} // namespace Engine
