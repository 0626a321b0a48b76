/*
 * Decides where an effect is drawn. The hook `OnPostProcessEffect` walks through the effect's
 * objects, has each hub sorted by `UpdateRenderOrderImpl`, and then moves a full-screen effect to
 * the camera. Effects with a layer of their own take their order from one shared counter, while
 * those tied to an actor are placed next to that actor's order.
 */
#include "fight/actor/ActorVisualHelper.h"

#include "core/util/GameUtility.h"
#include "engine/base/types/Type.h"
#include "fight/camera/CameraBase.h"
#include "render/vfx/VFXEffectExtension.h"
#include "render/vfx/VFXEffectHub.h"

using namespace Engine;
using VEXA::VFX::VFXEffectHub;
using Option = VFXEffectExtension::Option;

namespace {

using OrderLimits = std::numeric_limits<int>;

// Kept as a service, so that all effects draw their numbers from the same sequence.
struct EffectCounter final : Service {
    int mEffectOrder = 0;
};

int NextEffectOrder() {
    int& order = Services::Use<EffectCounter>().mEffectOrder;
    // Runs from 1 to the largest int and then begins at 1 again, without overflowing: the
    // remainder of the maximum by itself is 0, and adding 1 gives 1. After such a wrap, new
    // effects get lower numbers than old ones.
    order = order % OrderLimits::max() + 1;
    return order;
}

bool IsFullScreen(const VFXEffectHub& hub) {
    const auto* extension = hub.GetComponent<VFXEffectExtension>();
    return extension &&
           (extension->m_option == Option::FarFullScreenEffect || extension->m_option == Option::NearFullScreenEffect);
}

} // namespace

ENGINE_REGISTER(ActorVisualHelper);

void ActorVisualHelper::Describe(Type<ActorVisualHelper>& type) {
    type.Static("OnPostProcessEffect(effecthub, sortingLayer, orderInLayer)", &OnPostProcessEffect)
        .Static("UpdateRenderOrderImpl(effecthub, runtimeLayer, runtimeOrder)", &UpdateRenderOrderImpl)
        .Static("GetAddRoleRelativePos(drawOrder, obj)", &GetAddRoleRelativePos);
}

void ActorVisualHelper::OnPostProcessEffect(VFXEffectHub* effecthub, Layers::SortingLayer sortingLayer,
                                            int orderInLayer) {
    if (!effecthub) return;
    effecthub->GetSceneObject().Search(SceneObject::Scope::Down, true, [=](Component& component) {
        if (auto* hub = dynamic_cast<VFXEffectHub*>(&component))
            UpdateRenderOrderImpl(*hub, sortingLayer, orderInLayer);
        // The result is false even for a hub, so that the search goes on to the nested ones.
        return false;
    });
    if (!IsFullScreen(*effecthub)) return;
    // The pose is cleared before the effect changes its parent, and also when there is no camera
    // to move it to.
    effecthub->GetTransform().ResetLocalPose();
    if (const auto camera = CameraBase::Instance())
        effecthub->GetTransform().SetParent(camera->FullScreenEffectRoot(), false);
}

void ActorVisualHelper::UpdateRenderOrderImpl(VFXEffectHub& effecthub, Layers::SortingLayer runtimeLayer,
                                              int runtimeOrder) {
    const auto* extension = effecthub.GetComponent<VFXEffectExtension>();
    if (!extension) return;
    const int newest = NextEffectOrder();
    // Leaves room for the step of 1 in both directions. An order at the largest int is lowered by
    // 1 first, so that adding 1 gives the maximum instead of overflowing.
    const int actorOrder = std::clamp(runtimeOrder, OrderLimits::min() + 1, OrderLimits::max() - 1);
    const auto sort = [&](Layers::SortingLayer layer, int order) {
        GameUtility::SetSortingLayer(&effecthub.GetSceneObject(), layer, order);
    };
    // The actor's layer and order matter only to the first two options. The others ignore both and
    // use the counter, so a later effect lies above an earlier one.
    switch (extension->m_option) {
        using Layer = Layers::SortingLayer;
    case Option::BeforeTargetActor: return sort(runtimeLayer, actorOrder - 1);
    case Option::AfterTargetActor: return sort(runtimeLayer, actorOrder + 1);
    case Option::MidEffectBack: return sort(Layer::MidEffectBack, newest);
    case Option::MidEffectFront: return sort(Layer::MidEffectFront, newest);
    case Option::NearEffect: return sort(Layer::NearEffect, newest);
    case Option::FarFullScreenEffect: return sort(Layer::FarFullScreenEffect, newest);
    case Option::NearFullScreenEffect: return sort(Layer::NearFullScreenEffect, newest);
    }
}
