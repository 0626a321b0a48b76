#include "pack/Checker.h"

#include "core/lua/LuaInjector.h"
#include "core/lua/LuaManager.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Error.h"
#include "engine/base/types/TypeInfo.h"
#include "engine/base/types/TypeRegistry.h"

namespace Pack {
namespace {

using namespace Engine;

/// Not an `Error`, so that the file which merely refers to a faulty one does not get the blame. The message is
/// empty for a fault that has been reported already.
struct FaultyBundle {
    std::string message;
};

/// Calls `visit(object, place)` for each object of the document whose "$type" is `type` or derives from it, with
/// its place as the client's reading of the document would give it.
template <class Visit>
void ForEachOfType(const Value& document, const TypeInfo& type, const Visit& visit, const std::string& place = "") {
    if (const ValueMap* object = document.AsMap()) {
        const TypeInfo* own = document["$type"].IsText() ? TypeRegistry::Find(document["$type"].AsText()) : nullptr;
        if (own && own->IsA(type)) visit(document, place);
        for (const auto& [key, value] : *object)
            ForEachOfType(value, type, visit, place.empty() ? key : fmt::format("{}.{}", place, key));
    } else if (const ValueList* items = document.AsList()) {
        for (std::size_t i = 0; i < items->size(); ++i)
            ForEachOfType((*items)[i], type, visit, fmt::format("{}[{}]", place, i));
    }
}

class Checker {
public:
    explicit Checker(ContentTree& tree) : m_tree(tree) {
        for (const auto& [key, bundle] : tree.bundles) {
            m_variants[{key.first, bundle.file.name}].push_back(key);
            for (const AssetRecord& asset : bundle.file.assets) AddScriptFolders(asset.document);
        }
    }

    Bundle& Load(const ContentTree::Key& key) {
        if (const auto failed = m_failed.find(key); failed != m_failed.end()) throw failed->second;
        Owned<Bundle>& bundle = m_loaded[key];
        if (bundle) return *bundle;
        const SourceBundle& source = m_tree.bundles.at(key);
        bundle = Owned(Create<Bundle>(source.file));
        m_unfinished.insert(key);
        try {
            References references(*this, key);
            bundle->LoadAllAssets(references);
            // Each asset's place as the client's reading gives it: the first by its bundle's name alone.
            for (std::size_t i = 0; i < source.file.assets.size(); ++i)
                CheckScripts(source.file.assets[i], i == 0 ? "" : source.file.assets[i].name, source.file.name);
        } catch (const FaultyBundle& fault) {
            Fail(key, fault);
        } catch (const std::exception& failure) {
            Fail(key, {fmt::format("{}: {}", source.firstFile.string(), failure.what())});
        }
        m_unfinished.erase(key);
        return *bundle;
    }

private:
    [[noreturn]] void Fail(const ContentTree::Key& key, const FaultyBundle& fault) {
        m_unfinished.erase(key);
        m_failed.emplace(key, FaultyBundle{""});
        throw fault;
    }

    /// Where the client's Lua host looks for a script, as its templates configure it.
    void AddScriptFolders(const Value& document) {
        ForEachOfType(document, TypeOf<VEXA::Lua::LuaManager>(), [&](const Value& manager, const std::string&) {
            for (const std::string& folder : manager["m_bridge"]["m_searchPath"].Or<std::vector<std::string>>())
                if (std::ranges::find(m_scriptFolders, folder) == m_scriptFolders.end())
                    m_scriptFolders.push_back(folder);
        });
    }

    /// The paths of the assets at which the Lua host looks for a script.
    std::vector<std::string> PlacesOf(std::string_view script) const {
        if (script.starts_with('@')) return {std::string(script.substr(1))};
        std::vector<std::string> places;
        for (const std::string& folder : m_scriptFolders) places.push_back(fmt::format("{}/{}", folder, script));
        return places;
    }

    bool HoldsScript(const std::string& place) const {
        const auto [bundlePath, name] = SplitReference(place);
        const auto variants = m_variants.find({Area::Assets, std::string(bundlePath)});
        if (variants == m_variants.end()) return false;
        for (const ContentTree::Key& variant : variants->second)
            for (const AssetRecord& asset : m_tree.bundles.at(variant).file.assets)
                if (asset.type == TypeOf<TextAsset>().FullName() && (name.empty() || asset.name == name)) return true;
        return false;
    }

    /// The client would run a missing script as nothing, and only log its path. Where no template gives the Lua
    /// host folders to look in, not even the first script is found, and the client fails as it starts.
    void CheckScripts(const AssetRecord& asset, const std::string& assetPlace, std::string_view bundleName) const {
        ForEachOfType(
            asset.document, TypeOf<VEXA::Lua::LuaInjector>(),
            [&](const Value& injector, const std::string& place) {
                const std::string_view script = injector["m_luaScriptPath"].AsText();
                const std::vector<std::string> places = PlacesOf(script);
                if (script.empty() || places.empty() ||
                    std::ranges::any_of(places, [&](const std::string& at) { return HoldsScript(at); }))
                    return;
                const std::string where = fmt::format("Assets/{}", fmt::join(places, " or Assets/"));
                throw Error("{}: {}{}m_luaScriptPath: there is no script '{}' at {}", bundleName, place,
                            place.empty() ? "" : ".", script, where);
            },
            assetPlace);
    }

    class References final : public DocumentReader::Resolver {
    public:
        References(Checker& checker, const ContentTree::Key& from) : m_checker(checker), m_from(from) {}

        Object* Resolve(std::string_view reference, const TypeInfo& type) override {
            const auto [path, name] = SplitReference(reference);
            const ContentTree::Key target = Locate(std::string(path));
            SourceBundle& own = m_checker.m_tree.bundles.at(m_from);
            const bool isOwn = target == ContentTree::Key(m_from.first, own.file.name);
            const bool isDependency = target.first == Area::Assets && !isOwn;
            if (isDependency) own.dependencies.insert(target.second);

            // Whichever variant the client comes to load must have the asset.
            Object* found = nullptr;
            for (const ContentTree::Key& variant : isOwn ? std::vector{m_from} : m_checker.m_variants.at(target)) {
                if (isDependency && m_checker.m_unfinished.contains(variant))
                    throw Error("'{}' leads back here, and bundles cannot depend on one another", reference);
                found = m_checker.Load(variant).FindAsset(name, type);
                if (found) continue;
                const std::string where = variant == target ? "" : fmt::format(" in '{}'", variant.second);
                throw Error("'{}' is no {}{}", reference, type.FullName(), where);
            }
            return found;
        }

    private:
        ContentTree::Key Locate(const std::string& path) const {
            // Its own fault has been reported, and what it would have held is unknown.
            const auto& unread = m_checker.m_tree.unread;
            for (const Area area : {Area::Assets, Area::Resources})
                if ((area == Area::Resources || m_from.first == Area::Assets) && unread.contains({area, path}))
                    throw FaultyBundle{""};

            const auto& bundles = m_checker.m_variants;
            const bool isAsset = bundles.contains({Area::Assets, path});
            if (isAsset && m_from.first == Area::Assets) return {Area::Assets, path};
            if (bundles.contains({Area::Resources, path})) return {Area::Resources, path};
            if (isAsset) throw Error("'{}' is an asset, and scenes and resources can refer only to resources", path);
            throw Error("there is nothing at '{}'", path);
        }

        Checker& m_checker;
        const ContentTree::Key& m_from;
    };

    ContentTree& m_tree;
    std::map<ContentTree::Key, Owned<Bundle>> m_loaded;
    std::set<ContentTree::Key> m_unfinished;

    /// Those that failed; a later load fails alike and reports nothing new.
    std::map<ContentTree::Key, FaultyBundle> m_failed;

    /// From the name by which bundles are referred to, to all that bear it.
    std::map<ContentTree::Key, std::vector<ContentTree::Key>> m_variants;

    std::vector<std::string> m_scriptFolders;
};

} // namespace

void CheckAndLink(ContentTree& tree, Faults& faults) {
    Checker checker(tree);
    for (const auto& [key, bundle] : tree.bundles) {
        if (tree.unread.contains({key.first, bundle.file.name})) continue;
        try {
            checker.Load(key);
        } catch (const FaultyBundle& fault) {
            if (!fault.message.empty()) faults.Add(fault.message);
        }
    }
}

} // namespace Pack
