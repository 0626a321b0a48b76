/*
 * Keeps lists for reuse, and hands out one that no one else holds.
 */
#include "render/vfx/animation/TweenStock.h"

namespace VEXA::VFX {

void TweenStock::Add(std::shared_ptr<TweenExtendList> list) {
    // From here on a kill only stops the tweens.
    list->m_isStocked = true;
    m_lists.push_back(std::move(list));
}

std::shared_ptr<TweenExtendList> TweenStock::Take(Engine::Object* target, Fingerprint print) {
    std::erase_if(m_lists, [print](const auto& list) { return list->m_print != print || !list->IsIntact(); });
    // A count of 1 means that only the stock holds the list. Resetting `m_isTargetRead` makes the
    // next restart retarget the wrappers.
    const auto idle = std::ranges::find_if(m_lists, [](const auto& list) { return list.use_count() == 1; });
    if (idle == m_lists.end()) return nullptr;
    (*idle)->m_target = target;
    (*idle)->m_isTargetRead = false;
    return *idle;
}

} // namespace VEXA::VFX
