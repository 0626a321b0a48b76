#include "content/assets/AssetContextDataBase.h"

#include "content/assets/AssetLog.h"

namespace VEXA::Asset {

using namespace Engine;
using Debug::LogTool;

AssetContext* AssetContextDataBase::Get(std::string_view bundlePath) const {
    const auto found = m_byPath.find(bundlePath);
    return found != m_byPath.end() ? &*found->second : nullptr;
}

AssetContext* AssetContextDataBase::Get(const Object* asset) const {
    const auto found = m_byAsset.find(asset);
    return found != m_byAsset.end() ? found->second : nullptr;
}

AssetContext& AssetContextDataBase::Add(AssetContext context) {
    if (AssetContext* earlier = Get(context.RefPath())) {
        LogTool::LogError(LogTag, "Asset has already been retained: " + context.RefPath());
        return *earlier;
    }
    const auto added = m_db.insert(m_db.end(), std::move(context));
    m_byPath.emplace(added->RefPath(), added);
    for (const Handle<Object> key : added->GetKeys()) m_byAsset.emplace(key, &*added);
    return *added;
}

void AssetContextDataBase::Retain(AssetContext* context, const RetainerReference& retainer) {
    if (!context || retainer.IsNone()) return;
    if (m_r2c[retainer].insert(context).second) ++m_c2r[context];
}

void AssetContextDataBase::Release(AssetContext* context, const RetainerReference& retainer) {
    if (retainer.IsNone()) return LogTool::LogWarning(LogTag, "Can't release asset without retainer");
    LogTool::LogInfo(LogTag, "Going to release asset {} retained by {}", context ? context->RefPath() : "",
                     retainer.ToString());
    if (!context) {
        DropRetainer(retainer);
    } else if (const auto held = m_r2c.find(retainer); held != m_r2c.end() && held->second.erase(context)) {
        DropHolder(*context);
    }
}

void AssetContextDataBase::ReleaseAll() {
    m_byPath.clear();
    m_byAsset.clear();
    m_r2c.clear();
    m_c2r.clear();
    // An asset's destruction hook finds the database empty, not half taken apart.
    const Contexts leaving = std::exchange(m_db, {});
}

void AssetContextDataBase::Collect() {
    // The inner loop follows chains of dependencies, so that a long one takes no more passes than a short one. Once
    // all that it holds has been seen the queue starts again from its front, so that a long chain keeps it short.
    for (Unheld unheld = FindUnheld(); !unheld.empty(); unheld = FindUnheld()) {
        for (std::size_t next = 0; next < unheld.size();) {
            const auto found = m_byPath.find(unheld[next]);
            if (++next == unheld.size()) {
                next = 0;
                unheld.clear();
            }
            if (found != m_byPath.end() && !IsHeld(*found->second)) Unload(found, unheld);
        }
    }
    LogTool::LogInfo(LogTag, "{} assets remain", m_db.size());
}

void AssetContextDataBase::Dump() const {
    for (const AssetContext& context : m_db) LogTool::LogInfo(LogTag, context.RefPath());
}

AssetContextDataBase::Unheld AssetContextDataBase::FindUnheld() {
    std::vector<RetainerReference> dead;
    for (const auto& [retainer, held] : m_r2c)
        if (!retainer.IsAlive()) dead.push_back(retainer);
    for (const RetainerReference& retainer : dead) DropRetainer(retainer);

    Unheld unheld;
    for (AssetContext& context : m_db)
        if (!IsHeld(context)) unheld.push_back(context.RefPath());
    return unheld;
}

void AssetContextDataBase::DropHolder(AssetContext& context) {
    const auto holders = m_c2r.find(&context);
    if (--holders->second == 0) m_c2r.erase(holders);
}

std::unordered_set<AssetContext*> AssetContextDataBase::DropRetainer(const RetainerReference& retainer) {
    auto entry = m_r2c.extract(retainer);
    if (!entry) return {};
    for (AssetContext* context : entry.mapped()) DropHolder(*context);
    return std::move(entry.mapped());
}

void AssetContextDataBase::Unload(ByPath::iterator entry, Unheld& unheld) {
    AssetContext& context = *entry->second;
    LogTool::LogInfo(LogTag, "Unload asset: {} with {} sub assets", context.RefPath(), context.SubAssetCount());
    for (const Handle<Object> key : context.GetKeys()) {
        m_byAsset.erase(key);
        for (AssetContext* dependency : DropRetainer(key))
            if (!IsHeld(*dependency)) unheld.push_back(dependency->RefPath());
    }
    Contexts leaving;
    leaving.splice(leaving.end(), m_db, entry->second);
    m_byPath.erase(entry);
}

} // namespace VEXA::Asset
