/*
 * Each play by name finds or makes the group for that name, takes an instance from it and ends in
 * the `PlayEffectSimple` that is given a hub. That one places the instance, lets the sorting hook
 * see it and only then starts it. `m_groups` is the state that plays, time scaling, recycling and
 * release share. The manager also sets up the tween library in `InitSingleton` and from then on
 * advances it by hand in each late frame.
 */
#include "render/vfx/VFXManager.h"

#include "core/log/LogTool.h"
#include "core/time/Timer.h"
#include "engine/animation/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "render/vfx/EffectGroup.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/tinters/BatchMaterialTinter.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

// Only the sum of the two, 2000, reaches the tween library.
constexpr int TweenCapacity = 1000;
constexpr int SequenceCapacity = 1000;

// Names one overload of `PlayEffectSimple` by its result and first parameter, since the address of
// an overloaded method is ambiguous without a type.
template <class Result, class First>
using SimplePlay = Result (VFXManager::*)(First, Vector3, Vector3, Vector3, Transform*, bool, bool, EffectTag,
                                          Layers::SortingLayer, int);

/// A script's record is taken as the class that it is.
template <class Param>
void DescribePlays(Type<VFXManager>& type) {
    // A script can pass nil here, so it is turned into an error before the reference is formed.
    static constexpr auto Require = [](const std::shared_ptr<Param>& param) -> const Param& {
        if (!param) throw Error("VFXManager.PlayEffect: 'param' is nil");
        return *param;
    };
    type.Method("PlayEffect(hub, param)", [](VFXManager& self, VFXEffectHub& hub,
                                             std::shared_ptr<Param> param) { self.PlayEffect(hub, Require(param)); })
        .Method("PlayEffect(param)",
                [](VFXManager& self, std::shared_ptr<Param> param) { return self.PlayEffect(Require(param)); });
}

// Bound, the position is local to the target and follows it. Unbound, it is a point in the
// target's space that is converted once: with an unrotated, unscaled target at (10, 0, 0), a
// position of (1, 0, 0) puts the instance at (11, 0, 0), where it stays when the target moves on.
void Place(Transform& transform, Transform& target, bool bind, Vector3 position, Vector3 rotation, Vector3 scale) {
    if (bind) {
        transform.SetParent(&target, false);
        transform.SetLocalPosition(position);
    } else {
        transform.SetPosition(target.ToWorldPoint(position));
    }
    // Both are relative to the parent, so for an unbound instance the target's own rotation and
    // scale are not added.
    transform.SetLocalEulerAngles(rotation);
    transform.SetLocalScale(scale);
}

} // namespace

ENGINE_REGISTER(VFXManager);

void VFXManager::Describe(Type<VFXManager>& type) {
    const std::string values =
        "localPosition, localRotation, localScale, target, bind, dontStop, tag, sortingLayer, orderInLayer";
    DescribeManager(type)
        .PrivateField("m_recycleRoot", &VFXManager::m_recycleRoot)
        .Property("RecycleRoot", &VFXManager::RecycleRoot)
        .Property("OnPostProcessEffect", &VFXManager::OnPostProcessEffect)
        .Method(fmt::format("PlayEffectSimple(name, {})", values),
                SimplePlay<VFXEffectHub*, std::string_view>(&VFXManager::PlayEffectSimple))
        .Method(fmt::format("PlayEffectSimple(hub, {})", values),
                SimplePlay<void, VFXEffectHub&>(&VFXManager::PlayEffectSimple))
        .Method("StopEffect(hub, immediate = false)", &VFXManager::StopEffect)
        .Method("PauseEffect(hub, pause)", &VFXManager::PauseEffect)
        .Method("UnbindEffect(hub)", &VFXManager::UnbindEffect)
        .Method("SetEffectTimeScale(scale, tag)", &VFXManager::SetEffectTimeScale)
        .Method("RecycleFromGroup(hub)", &VFXManager::RecycleFromGroup)
        .Method("AcquireEffectGroup(name, autoCreate)", &VFXManager::AcquireEffectGroup)
        .Method("IsEffectGroup(name)", &VFXManager::IsEffectGroup);
    DescribePlays<EffectPlayParam>(type);
    DescribePlays<EffectPlayParamEx>(type);
}

// The handle gives none once the instance has been destroyed, which the hook or the start may do,
// so the caller does not get a dangling pointer.
VFXEffectHub* VFXManager::PlayEffect(const EffectPlayParam& param) {
    const Handle<VFXEffectHub> hub = AcquireEffectGroup(param.name, true)->Acquire();
    if (hub) PlayEffect(*hub, param);
    return hub.Get();
}

void VFXManager::PlayEffect(VFXEffectHub& hub, const EffectPlayParam& param) {
    // The sorting hook may change the record.
    const std::optional<std::string> tag = param.tag;
    // Everything but the tag is read after this call, so what the hook changes in the position,
    // target or binding does count for this play.
    const auto [layer, order] = param.GetSorting();
    PlayEffectSimple(hub, param.localPosition, param.localRotation, param.localScale, param.target.Get(), param.bind,
                     param.dontStop, tag, layer, order);
}

VFXEffectHub* VFXManager::PlayEffectSimple(std::string_view name, Vector3 localPosition, Vector3 localRotation,
                                           Vector3 localScale, Transform* target, bool bind, bool dontStop,
                                           EffectTag tag, Layers::SortingLayer sortingLayer, int orderInLayer) {
    const Handle<VFXEffectHub> hub = AcquireEffectGroup(name, true)->Acquire();
    if (hub)
        PlayEffectSimple(*hub, localPosition, localRotation, localScale, target, bind, dontStop, tag, sortingLayer,
                         orderInLayer);
    return hub.Get();
}

// Without a live target nothing is placed here, but the values still go to `Reactivate`.
void VFXManager::PlayEffectSimple(VFXEffectHub& hub, Vector3 localPosition, Vector3 localRotation, Vector3 localScale,
                                  Transform* target, bool bind, bool dontStop, EffectTag tag,
                                  Layers::SortingLayer sortingLayer, int orderInLayer) {
    if (target && target->IsAlive()) Place(hub.GetTransform(), *target, bind, localPosition, localRotation, localScale);
    // An instance that never started would never return to its pool.
    if (OnPostProcessEffect && hub.IsAlive()) Contained([&] { OnPostProcessEffect(&hub, sortingLayer, orderInLayer); });
    // Tested again because the hook may have destroyed the instance.
    if (hub.IsAlive()) hub.Reactivate(localPosition, localRotation, localScale, target, bind, dontStop, tag);
}

bool VFXManager::StopEffect(VFXEffectHub* hub, bool immediate) {
    if (hub) hub->Stop(immediate, false);
    return false;
}

void VFXManager::PauseEffect(VFXEffectHub* hub, bool pause) {
    if (hub) hub->Pause(pause);
}

void VFXManager::UnbindEffect(VFXEffectHub* hub) {
    if (hub) hub->GetTransform().SetParent(RecycleRoot());
}

// The scale is not kept here, so it reaches only instances that are out at the time of the call.
void VFXManager::SetEffectTimeScale(float scale, EffectTag tag) {
    for (const auto& [name, group] : m_groups)
        for (const auto hub : group->GetActiveList())
            if (hub && hub->GetSceneObject().IsActiveSelf() && EffectTag(hub->Param()->tag) == tag)
                hub->SetTimeScale(scale);
}

// Looks the group up by the name that the hub carries and does not create one, so returning an
// instance never loads a template.
bool VFXManager::RecycleFromGroup(VFXEffectHub* hub) {
    const auto group = hub ? AcquireEffectGroup(hub->hubName, false) : nullptr;
    return group && group->Recycle(hub);
}

// The group is made before the map is touched, so if making it throws, no entry is left behind.
// Later calls with the same name share the stored group.
std::shared_ptr<EffectGroup> VFXManager::AcquireEffectGroup(std::string_view name, bool autoCreate) {
    if (const auto found = m_groups.find(name); found != m_groups.end()) return found->second;
    return autoCreate ? m_groups.emplace(name, EffectGroup::Create(name)).first->second : nullptr;
}

// A failed set-up is only logged; the manager becomes the driver either way.
Task<> VFXManager::InitSingleton() {
    if (!Tweens::SetUp(TweenCapacity + SequenceCapacity))
        Debug::LogTool::LogWarning("VFX", "FastMode: Tween may have been initialized.");
    Tweens::SetDriver(this);
    return SingletonBehaviour::InitSingleton();
}

Task<> VFXManager::UninitSingleton() {
    // Cleared first, so that it does not hear of effects that start while the instances below are
    // destroyed. Both loops run over copies, since destroying an instance may change the lists or
    // the map.
    OnPostProcessEffect = nullptr;
    // Instances that are out may hold script functions, and the bound ones would outlive their templates.
    for (const auto& [name, group] : Groups(m_groups))
        for (const auto hub : EffectGroup::Instances(group->GetActiveList()))
            if (hub) hub->GetSceneObject().DestroyNow();
    // Has to follow the loop, which finds the instances through the groups that this may drop.
    co_await ReleaseCache();
    co_await SingletonBehaviour::UninitSingleton();
}

// A group that answers false stays in the map. Name and group come from the copy, so erasing the
// entry destroys neither while the loop still uses them.
Task<> VFXManager::ReleaseCache() {
    // A copy, since what is destroyed may play further effects.
    for (const auto& [name, group] : Groups(m_groups))
        if (group->ReleaseCache()) m_groups.erase(name);
    BatchMaterialTinter::ClearDistinctMaterials();
    return SingletonBehaviour::ReleaseCache();
}

void VFXManager::OnLateFrame() {
    Tweens::AdvanceManual(Utility::Timer::deltaTime(), Utility::Timer::unscaledDeltaTime());
}

// Also covers a manager that is destroyed without `UninitSingleton`. Clearing the map gives up
// only the manager's share of each group.
void VFXManager::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    OnPostProcessEffect = nullptr;
    m_groups.clear();
}

} // namespace VEXA::VFX
