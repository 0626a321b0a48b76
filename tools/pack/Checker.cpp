#include "pack/Checker.h"

#include "engine/assets/Bundle.h"
#include "engine/base/Error.h"
#include "engine/base/types/TypeInfo.h"

namespace Pack {
namespace {

using namespace Engine;

/// Not an `Error`, so that the file which merely refers to a faulty one does not get the blame.
struct FaultyBundle {
    std::string message;
};

class Checker {
public:
    explicit Checker(ContentTree& tree) : m_tree(tree) {
        for (const auto& [key, bundle] : tree.bundles) m_variants[{key.first, bundle.file.name}].push_back(key);
    }

    Bundle& Load(const ContentTree::Key& key) {
        Owned<Bundle>& bundle = m_loaded[key];
        if (bundle) return *bundle;
        const SourceBundle& source = m_tree.bundles.at(key);
        bundle = Owned(Create<Bundle>(source.file));
        m_unfinished.insert(key);
        try {
            References references(*this, key);
            bundle->LoadAllAssets(references);
        } catch (const std::exception& failure) {
            throw FaultyBundle{fmt::format("{}: {}", source.firstFile.string(), failure.what())};
        }
        m_unfinished.erase(key);
        return *bundle;
    }

private:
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

    /// From the name by which bundles are referred to, to all that bear it.
    std::map<ContentTree::Key, std::vector<ContentTree::Key>> m_variants;
};

} // namespace

void CheckAndLink(ContentTree& tree) {
    try {
        Checker checker(tree);
        for (const auto& [key, bundle] : tree.bundles) checker.Load(key);
    } catch (const FaultyBundle& fault) {
        throw Error(fault.message);
    }
}

} // namespace Pack
