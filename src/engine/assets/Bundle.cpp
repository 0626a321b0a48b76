/*
 * Turns the records of a bundle file into assets, once, and destroys them with the bundle.
 * MakeAssets creates and names the assets, lists the bundle in LoadedBundles, and only then reads
 * documents and data. References starting with a dot are answered by the bundle itself through
 * OwnAssetsFirst; others go to the given resolver, by default LoadedBundles, which falls back on
 * Resources. A failure removes what was made and is kept, so that later calls throw it again.
 */
#include "engine/assets/Bundle.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/async/ThreadPool.h"
#include "engine/base/types/Type.h"

#include <unordered_map>

namespace Engine {
namespace {

/// Lets a table keyed by strings be searched with a view, without making a string.
struct NameHash {
    using is_transparent = void;

    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

/// The bundles whose assets exist, by name.
class LoadedBundles final : public Service, public DocumentReader::Resolver {
public:
    // Several bundles may share a name. Resolve asks the one added last, and removing that one
    // brings the one before it back into use.
    void Add(Bundle& bundle) { m_bundles[bundle.Name()].push_back(&bundle); }

    void Remove(Bundle& bundle) {
        const auto found = m_bundles.find(bundle.Name());
        // A bundle whose assets could not even be created was not listed yet, so finding nothing
        // here is an ordinary case.
        if (found == m_bundles.end()) return;
        std::erase(found->second, &bundle);
        // Resolve calls back() on any list it finds, which is undefined for an empty vector, so an
        // emptied list must not stay.
        if (found->second.empty()) m_bundles.erase(found);
    }

    Object* Resolve(std::string_view reference, const TypeInfo& type) override {
        const auto [path, name] = SplitReference(reference);
        const auto found = m_bundles.find(path);
        // Once a bundle has that path its answer is final, even when it is null; Resources is
        // asked only when no bundle has it.
        return found != m_bundles.end() ? found->second.back()->FindAsset(name, type)
                                        : Resources::Load(reference, type);
    }

private:
    std::unordered_map<std::string, std::vector<Bundle*>, NameHash, std::equal_to<>> m_bundles;
};

/// Finds ".name" in the bundle that is being read, whichever other bundle shares its path.
class OwnAssetsFirst final : public DocumentReader::Resolver {
public:
    OwnAssetsFirst(const Bundle& bundle, Resolver& others) : m_bundle(bundle), m_others(others) {}

    Object* Resolve(std::string_view reference, const TypeInfo& type) override {
        if (!reference.starts_with('.')) return m_others.Resolve(reference, type);
        // The name is looked up without its dot. A miss throws instead of going on to the other
        // resolver.
        if (Object* own = m_bundle.FindAsset(reference.substr(1), type)) return own;
        throw Error("'{}' is no {}", reference, type.FullName());
    }

private:
    const Bundle& m_bundle;
    Resolver& m_others;
};

} // namespace

ENGINE_REGISTER(Bundle);

void Bundle::Describe(Type<Bundle>& type) {
    type.Base<Object>();
}

Bundle& Bundle::LoadFromFile(const std::string& path, std::uint64_t offset) {
    return Create<Bundle>(BundleFile::Read(path, offset));
}

Task<Handle<Bundle>> Bundle::LoadFromFileAsync(std::string path, std::uint64_t offset) {
    // The worker only reads the file into a BundleFile; the Bundle object is created after the
    // await.
    const auto file = co_await ThreadPool::Start(
        [path, offset] { return std::make_unique<BundleFile>(BundleFile::Read(path, offset)); });
    co_return Create<Bundle>(std::move(*file));
}

const Bundle::AssetList& Bundle::LoadAllAssets() {
    return LoadAllAssets(Services::Use<LoadedBundles>());
}

const Bundle::AssetList& Bundle::LoadAllAssets(DocumentReader::Resolver& resolver) {
    if (!IsAlive()) Detail::ThrowMissingObject(typeid(Bundle), Id());
    // The flag is set before the work begins, so a call that comes back in while assets are being
    // read gets the list as it stands and does not make them twice.
    if (!std::exchange(m_hasAssets, true)) {
        try {
            MakeAssets(resolver);
        } catch (const std::exception& error) {
            DestroyAssets();
            m_failure = std::make_exception_ptr(Error("{}: {}", Name(), error.what()));
        }
        // The records are not needed again after either outcome, so their documents and packed
        // bytes are released here.
        m_file.assets = {};
    }
    if (m_failure) std::rethrow_exception(m_failure);
    return m_assets;
}

Object* Bundle::FindAsset(std::string_view name, const TypeInfo& type) const {
    for (const Handle<Asset> asset : m_assets) {
        // Handles of assets destroyed in the meantime are skipped, and an empty name matches any
        // asset.
        if (!asset || (!name.empty() && asset->Name() != name)) continue;
        if (asset->GetType().IsA(type)) return asset.Get();
        const auto* objectTemplate = dynamic_cast<ObjectTemplate*>(asset.Get());
        if (Object* part = objectTemplate ? objectTemplate->PartOfType(type) : nullptr) return part;
    }
    return nullptr;
}

void Bundle::MakeAssets(DocumentReader::Resolver& resolver) {
    // All exist before any is read, so that they can refer to one another.
    for (const AssetRecord& record : m_file.assets) {
        const TypeInfo& type = DocumentReader(resolver).ReadType(record.type, TypeOf<Asset>());
        auto* asset = static_cast<Asset*>(type.NewObject());
        if (!asset) throw Error("{} cannot be made from content", record.type);
        asset->SetName(record.name);
        m_assets.emplace_back(asset);
    }
    Services::Use<LoadedBundles>().Add(*this);

    OwnAssetsFirst references(*this, resolver);
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        // Assets were added in the order of the records, one for each, so the same index gives the
        // record of an asset.
        AssetRecord& record = m_file.assets[i];
        DocumentReader reader(references, i == 0 ? "" : record.name);
        if (!record.document.IsNone()) m_assets[i]->ReadDocument(record.document, reader);
        m_assets[i]->OnLoad(std::move(record.data));
    }
}

void Bundle::DestroyAssets() {
    if (auto* loaded = Services::Find<LoadedBundles>()) loaded->Remove(*this);
    // The list is emptied first, so FindAsset finds nothing here while the assets are being
    // destroyed, and the loop walks a vector that nobody else can change.
    for (const Handle<Asset> asset : std::exchange(m_assets, {}))
        if (asset) asset->DestroyNow();
}

std::pair<std::string_view, std::string_view> SplitReference(std::string_view reference) {
    const std::size_t dot = reference.find('.');
    // "ui/door.open.left" gives "ui/door" and "open.left". Without a dot, substr takes the whole
    // text as the path. The views point into the caller's text, which has to outlive them.
    return {reference.substr(0, dot), dot == std::string_view::npos ? "" : reference.substr(dot + 1)};
}

} // namespace Engine
