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
    explicit Checker(ContentTree& tree) : m_tree(tree) {}

    Bundle& Load(const ContentTree::Key& key) {
        Owned<Bundle>& bundle = m_loaded[key];
        if (bundle) return *bundle;
        const SourceBundle& source = m_tree.bundles.at(key);
        bundle = Owned(Create<Bundle>(source.file));
        try {
            References references(*this, key);
            bundle->LoadAllAssets(references);
        } catch (const std::exception& failure) {
            throw FaultyBundle{fmt::format("{}: {}", source.firstFile.string(), failure.what())};
        }
        return *bundle;
    }

private:
    class References final : public DocumentReader::Resolver {
    public:
        References(Checker& checker, const ContentTree::Key& from) : m_checker(checker), m_from(from) {}

        Object* Resolve(std::string_view reference, const TypeInfo& type) override {
            const auto [path, name] = SplitReference(reference);
            const ContentTree::Key target = Locate(std::string(path));
            Object* found = m_checker.Load(target).FindAsset(name, type);
            if (!found) throw Error("'{}' is no {}", reference, type.FullName());
            if (target.first == Area::Assets && target != m_from)
                m_checker.m_tree.bundles.at(m_from).dependencies.insert(target.second);
            return found;
        }

    private:
        ContentTree::Key Locate(const std::string& path) const {
            const auto& bundles = m_checker.m_tree.bundles;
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
