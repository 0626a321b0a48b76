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

    /// Indexes the context under its bundle path and its objects. A key that is indexed already is logged as a
    /// duplicate and keeps naming the earlier context; the new one is loaded all the same. A context comes in by
    /// value, and so is never in the database already.
    AssetContext& Add(AssetContext context);

    /// Unloads the context and forgets it, and every key of it, whichever context that names by now: a key that
    /// is not indexed is logged. Nothing for none or for a context not in the database.
    void Remove(AssetContext* context);
    void Remove(std::string_view bundlePath) { Remove(Get(bundlePath)); }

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

    /// The contexts that nobody holds any more.
    using Unheld = std::vector<AssetContext*>;

    Unheld FindUnheld();
    bool IsHeld(AssetContext& context) const { return m_c2r.contains(&context); }
    /// One of the context's holders, which held it, lets go.
    void DropHolder(AssetContext& context);
    std::unordered_set<AssetContext*> DropRetainer(const RetainerReference& retainer);
    void Unload(AssetContext& context, Unheld& unheld);
    /// Removes the context from every table, and hands it over to be destroyed once that is done.
    Contexts TakeOut(Contexts::iterator member);

    Contexts m_db;
    std::unordered_map<const AssetContext*, Contexts::iterator> m_members;
    std::unordered_map<std::string_view, AssetContext*> m_byPath;
    std::unordered_map<Engine::Handle<Engine::Object>, AssetContext*> m_byAsset;
    std::unordered_map<RetainerReference, std::unordered_set<AssetContext*>> m_r2c;

    /// How many retainers hold each context, as `m_r2c` has them; no count is 0.
    std::unordered_map<AssetContext*, std::size_t> m_c2r;
};

} // namespace VEXA::Asset
