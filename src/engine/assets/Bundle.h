#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/async/Task.h"
#include "engine/base/types/Fields.h"

namespace Engine {

/// A loaded bundle file and the owner of the assets made from it.
///
/// A document refers to another bundle's asset as "Path" or "Path.name". It is looked for, when the assets are
/// made, among the bundles whose assets exist and then in the resources folder; load dependencies first.
/// One that is not there reads as none. An asset of the same bundle may be named as ".name".
class Bundle final : public Object {
public:
    using AssetList = std::vector<Handle<Asset>>;

    explicit Bundle(BundleFile file) : m_file(std::move(file)) {}

    /// The bundle begins `offset` bytes into the file. Throws, naming the file, when it cannot be read.
    static Bundle& LoadFromFile(const std::string& path, std::uint64_t offset = 0);

    /// Reads and unpacks on the thread pool.
    static Task<Handle<Bundle>> LoadFromFileAsync(std::string path, std::uint64_t offset = 0);

    /// The reference path of the bundle.
    const std::string& Name() const override { return m_file.name; }

    /// Makes the assets, the first time, and gives them in the order in which they were packed. For an unknown
    /// class, a field of the wrong type or unusable data it throws, naming the place, and leaves no asset behind.
    const AssetList& LoadAllAssets();

    /// The same, with references found by `resolver` instead.
    const AssetList& LoadAllAssets(DocumentReader::Resolver& resolver);

    /// The first asset that is a `type` and, unless `name` is empty, has that name.
    /// A template answers for its root object and that object's components too.
    Object* FindAsset(std::string_view name, const TypeInfo& type) const;

    /// Destroys the bundle with its assets.
    void Unload() { DestroyNow(); }

    static void Describe(Type<Bundle>& type);

private:
    void MakeAssets(DocumentReader::Resolver& resolver);
    void DestroyAssets();
    void TearDown() override { DestroyAssets(); }

    BundleFile m_file;
    AssetList m_assets;
    std::exception_ptr m_failure;
    bool m_hasAssets = false;
};

/// "Path.name" taken apart at its first dot; the name is empty when there is none.
std::pair<std::string_view, std::string_view> SplitReference(std::string_view reference);

} // namespace Engine
