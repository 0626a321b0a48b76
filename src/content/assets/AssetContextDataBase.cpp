#include "content/assets/AssetContextDataBase.h"

#include "content/assets/AssetLog.h"

namespace VEXA::Asset {

using namespace Engine;
using Debug::LogTool;

namespace {

std::string KeyText(const Handle<Object> key) {
    const Object* object = key.Get();
    return object ? object->ToString() : "a destroyed object";
}

} // namespace

AssetContext* AssetContextDataBase::Get(std::string_view bundlePath) const {
    const auto found = m_byPath.find(bundlePath);
    return found != m_byPath.end() ? found->second : nullptr;
}

AssetContext* AssetContextDataBase::Get(const Object* asset) const {
    const auto found = m_byAsset.find(asset);
    return found != m_byAsset.end() ? found->second : nullptr;
}

AssetContext& AssetContextDataBase::Add(AssetContext context) {
    const auto member = m_db.insert(m_db.end(), std::move(context));
    AssetContext& added = *member;
    m_members.emplace(&added, member);
    if (!m_byPath.emplace(added.RefPath(), &added).second)
        LogTool::LogWarning(LogTag, "Duplicate AssetContext key detected: " + added.RefPath());
    for (const Handle<Object> key : added.GetKeys())
        if (!m_byAsset.emplace(key, &added).second)
            LogTool::LogWarning(LogTag, "Duplicate AssetContext key detected: " + KeyText(key));
    return added;
}

void AssetContextDataBase::Remove(AssetContext* context) {
    if (const auto member = context ? m_members.find(context) : m_members.end(); member != m_members.end())
        TakeOut(member->second);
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
    m_members.clear();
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
            AssetContext* context = unheld[next];
            if (++next == unheld.size()) {
                next = 0;
                unheld.clear();
            }
            // One may be found twice, and is gone the second time.
            if (m_members.contains(context) && !IsHeld(*context)) Unload(*context, unheld);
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
        if (!IsHeld(context)) unheld.push_back(&context);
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

void AssetContextDataBase::Unload(AssetContext& context, Unheld& unheld) {
    LogTool::LogInfo(LogTag, "Unload asset: {} with {} sub assets", context.RefPath(), context.SubAssetCount());
    for (const Handle<Object> key : context.GetKeys())
        for (AssetContext* dependency : DropRetainer(key))
            if (!IsHeld(*dependency)) unheld.push_back(dependency);
    TakeOut(m_members.at(&context));
}

AssetContextDataBase::Contexts AssetContextDataBase::TakeOut(Contexts::iterator member) {
    AssetContext& context = *member;
    m_members.erase(&context);
    if (!m_byPath.erase(context.RefPath()))
        LogTool::LogWarning(LogTag, "Attempt to remove non-exist AssetContext key: " + context.RefPath());
    for (const Handle<Object> key : context.GetKeys())
        if (!m_byAsset.erase(key))
            LogTool::LogWarning(LogTag, "Attempt to remove non-exist AssetContext key: " + KeyText(key));
    if (m_c2r.erase(&context))
        for (auto& [retainer, held] : m_r2c) held.erase(&context);
    Contexts leaving;
    leaving.splice(leaving.end(), m_db, member);
    return leaving;
}

} // namespace VEXA::Asset
