#pragma once

#include "content/assets/AssetContext.h"
#include "content/assets/RetainerReference.h"

#include <list>
#include <unordered_map>
#include <unordered_set>

namespace VEXA::Asset {

/// Which bundles are loaded, and who needs them.
///
/// A retainer holds a bundle or it does not: retaining twice is retaining once, and one release ends the hold.
/// Letting go unloads nothing; that waits for `Collect`, which runs when a frame may be long.
class AssetContextDataBase {
public:
    /// By bundle path, or by any object that the bundle gave; none when that is not loaded.
    AssetContext* Get(std::string_view bundlePath) const;
    AssetContext* Get(const Engine::Object* asset) const;

    /// A second context for one bundle path is logged and dropped; the first is then the result.
    AssetContext& Add(AssetContext context);

    /// Does nothing when either is none.
    void Retain(AssetContext* context, const RetainerReference& retainer);

    /// Without a context, releases everything that the retainer holds.
    void Release(AssetContext* context, const RetainerReference& retainer);

    /// Unloads every bundle and forgets every retainer.
    void ReleaseAll();

    /// Unloads every bundle that no live retainer holds, and then those that only these held, down the whole chain.
    void Collect();

    /// Logs the path of every loaded bundle.
    void Dump() const;

private:
    using Contexts = std::list<AssetContext>;
    using ByPath = std::unordered_map<std::string_view, Contexts::iterator>;

    /// The bundle paths of the contexts that nobody holds any more.
    using Unheld = std::vector<std::string>;

    Unheld FindUnheld();
    bool IsHeld(AssetContext& context) const { return m_c2r.contains(&context); }
    /// One of the context's holders, which held it, lets go.
    void DropHolder(AssetContext& context);
    std::unordered_set<AssetContext*> DropRetainer(const RetainerReference& retainer);
    void Unload(ByPath::iterator entry, Unheld& unheld);

    Contexts m_db;
    ByPath m_byPath;
    std::unordered_map<Engine::Handle<Engine::Object>, AssetContext*> m_byAsset;
    std::unordered_map<RetainerReference, std::unordered_set<AssetContext*>> m_r2c;

    /// How many retainers hold each context, as `m_r2c` has them; no count is 0.
    std::unordered_map<AssetContext*, std::size_t> m_c2r;
};

} // namespace VEXA::Asset
