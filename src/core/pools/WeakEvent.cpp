#include "core/pools/WeakEvent.h"

#include "core/log/LogTool.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;

bool IsDead(const std::weak_ptr<FunctionBody>& entry) {
    return !Function(entry.lock());
}

} // namespace

void WeakHandlers::Add(const Function& handler) {
    SyncBackward();
    m_backstageList->push_back(handler.GetBody());
}

void WeakHandlers::Remove(const Function& handler) {
    SyncBackward();
    std::erase_if(*m_backstageList,
                  [&](const auto& entry) { return IsDead(entry) || Function(entry.lock()) == handler; });
}

void WeakHandlers::ForEach(const std::function<void(const Function&)>& call) {
    SyncForward();
    const bool isBeingWalked = m_list.use_count() > 1;
    if (!isBeingWalked) std::erase_if(*m_list, IsDead);

    const auto list = m_list;
    for (const auto& entry : *list) {
        try {
            if (const Function handler(entry.lock()); handler) call(handler);
        } catch (const std::exception& failure) {
            Debug::LogTool::LogError("WeakEvent", failure);
        }
    }
}

void WeakHandlers::SyncBackward() {
    if (m_backstageList) return;
    m_backstageList = std::make_shared<List>(*m_list);
    std::erase_if(*m_backstageList, IsDead);
}

void WeakHandlers::SyncForward() {
    if (m_backstageList) m_list = std::move(m_backstageList);
}

} // namespace VEXA::Utility
