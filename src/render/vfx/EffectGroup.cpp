/*
 * Keeps the instances of one effect in two lists, those handed out and those idle, and moves them
 * between the two. Acquire takes from the idle list or else clones the template, Recycle puts an
 * instance back, and CheckInactive recycles those that were switched off elsewhere. The handles in
 * the lists turn null when an instance is destroyed, so nulls are erased before a list is relied
 * on.
 */
#include "render/vfx/EffectGroup.h"

#include "content/assets/AssetManager.h"
#include "engine/base/types/Type.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

constexpr std::size_t InitialCapacity = 5;

void MoveUnderRecycleRoot(VFXEffectHub& hub) {
    if (const auto manager = VFXManager::Instance()) manager->UnbindEffect(&hub);
}

} // namespace

ENGINE_REGISTER(EffectGroup);

void EffectGroup::Describe(Type<EffectGroup>& type) {
    const auto livingInstances = [](EffectGroup& self) {
        Instances living = self.m_activeList;
        std::erase(living, nullptr);
        return living;
    };
    type.Constructor("(name)", &EffectGroup::Create)
        .Method("Spawn()", &EffectGroup::Spawn)
        .Method("Acquire()", &EffectGroup::Acquire)
        .Method("Recycle(hub)", &EffectGroup::Recycle)
        .Method("CheckInactive()", &EffectGroup::CheckInactive)
        .Method("ReleaseCache()", &EffectGroup::ReleaseCache)
        .Method("GetActiveList()", livingInstances);
}

EffectGroup::EffectGroup(std::string_view name) : m_name(name) {
    m_inactiveList.reserve(InitialCapacity);
    m_activeList.reserve(InitialCapacity);
}

std::shared_ptr<EffectGroup> EffectGroup::Create(std::string_view name) {
    const std::shared_ptr<EffectGroup> group(new EffectGroup(name));
    // Loading needs the finished shared pointer to the group, which a constructor could not pass
    // on, so it happens here.
    if (const auto assets = VEXA::Asset::AssetManager::Instance())
        group->m_template = assets->LoadAsset<SceneObject>(fmt::format("Effect/Prefab/{}", name), group);
    return group;
}

VFXEffectHub* EffectGroup::Spawn() const {
    // Checked on the template, so that one without a hub leaves no stray clone behind.
    if (!m_template || !m_template->GetComponent<VFXEffectHub>()) return nullptr;
    SceneObject& object = m_template->Clone();
    object.SetName(m_name);
    const Handle<VFXEffectHub> hub = object.GetComponent<VFXEffectHub>();
    if (!hub) return nullptr;
    hub->hubName = m_name;
    MoveUnderRecycleRoot(*hub);
    return hub.Get();
}

VFXEffectHub* EffectGroup::Acquire() {
    VFXEffectHub* hub = TakeIdle();
    if (!hub) hub = Spawn();
    if (hub) m_activeList.emplace_back(hub);
    return hub;
}

bool EffectGroup::Recycle(VFXEffectHub* hub) {
    // An instance that is already idle is not in the active list, so a second return is refused
    // and it cannot become idle twice.
    if (!hub || std::erase(m_activeList, hub) == 0) return false;
    // From here on the leases taken during the ended play read as none.
    ++hub->m_returnCount;
    m_inactiveList.emplace_back(hub);
    MoveUnderRecycleRoot(*hub);
    return true;
}

void EffectGroup::CheckInactive() {
    std::erase(m_activeList, nullptr);
    // Walks a copy, as Recycle erases from the list itself. The order is reversed: with A, B and C
    // all inactive, the idle list receives C, B, A, and C is the first of them to be handed out
    // again.
    for (const auto hub : Instances(m_activeList.rbegin(), m_activeList.rend()))
        if (hub && !hub->GetSceneObject().IsActiveSelf()) Recycle(hub.Get());
}

bool EffectGroup::ReleaseCache() {
    while (VFXEffectHub* idle = TakeIdle()) idle->GetSceneObject().DestroyNow();
    std::erase(m_activeList, nullptr);
    return m_activeList.empty();
}

VFXEffectHub* EffectGroup::TakeIdle() {
    std::erase(m_inactiveList, nullptr);
    if (m_inactiveList.empty()) return nullptr;
    VFXEffectHub* oldest = m_inactiveList.front().Get();
    m_inactiveList.erase(m_inactiveList.begin());
    return oldest;
}

} // namespace VEXA::VFX
