/*
 * Passes the scripts' wishes on to the parts of an actor: the view, the mirrored root, the foot
 * effect and the effect manager. The three operations that create effects differ only in how they
 * work out place and scale; they all end in `Play`, which starts the effect at the association
 * point. Parts are optional and tested before use. The one thing that actors share is the static
 * transform of the main controller.
 */
#include "fight/actor/ActorVisualController.h"

#include "engine/base/types/Type.h"
#include "fight/actor/ActorVisualBase.h"
#include "fight/hud/ActorUIBridge.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/actor_logic_data_proto.pb.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"
#include "render/vfx/components/EffectContext.h"
#include "ui/widgets/world/UIBridge.h"

using namespace Engine;
using VEXA::Proto::ActionLogicBasic;
using VEXA::VFX::VFXEffectHub;
using VEXA::VFX::VFXManager;

namespace {

constexpr std::string_view ActorTag = "actor";

// Lets callers leave a scale out by giving 0, which would otherwise shrink the effect to nothing.
float OneForZero(float scale) {
    return scale == 0 ? 1 : scale;
}

} // namespace

ENGINE_REGISTER(ActorVisualController);

void ActorVisualController::Describe(Type<ActorVisualController>& type) {
    using Self = ActorVisualController;
    type.Base<Component>()
        .Field("m_visualTransRoot", &Self::m_visualTransRoot)
        .Field("m_animationBase", &Self::m_animationBase)
        .Field("m_effectAssociation", &Self::m_effectAssociation)
        .Field("m_absorbRoot", &Self::m_absorbRoot)
        .Field("m_audioEmitter", &Self::m_audioEmitter)
        .Field("m_UIBridge", &Self::m_UIBridge)
        .Field("m_ActorUIBridge", &Self::m_ActorUIBridge)
        .Field("m_roleEffect", &Self::m_roleEffect)
        .Property("m_isMainController", [](Self& self) { return self.m_isMainController; })
        .StaticProperty("m_mainControllerTransform", &Self::MainControllerTransform)
        .Property("UIBridge", [](Self& self) { return self.m_UIBridge; })
        .Property("ActorUIBridge", [](Self& self) { return self.m_ActorUIBridge; })
        .Method("GetAudioGameObject()", [](Self& self) { return self.m_audioEmitter; })
        .Method("GetTransform()", &Self::GetTransform)
        .Method("GetAbsorbTransform()", [](Self& self) { return self.m_absorbRoot; })
        .Method("GetEffectAssociation()", [](Self& self) { return self.m_effectAssociation; })
        .Method("InitVisual()", [](Self&) {})
        .Method("SetPosition(x, y, z)", [](Self& self, float x, float y, float z) { self.SetPosition({x, y, z}); })
        .Method("SetPosition(pos)", &Self::SetPosition)
        .Method("GetPosition()", &Self::GetPosition)
        .Method("SetDirection(face)", &Self::SetDirection)
        .Method("SetModelVisible(visible)", &Self::SetModelVisible)
        .Method("SetFootEffectVisible(val)", &Self::SetFootEffectVisible)
        .Method("SetIsMainController(isMainController)", &Self::SetIsMainController)
        .Method("UpdateVisual(delta)", &Self::UpdateVisual)
        .Method("IsActorVisible()", &Self::IsActorVisible)
        .Method("CreateBindEffect(name, x, y, rotation, scaleX, scaleY, dontStop, layer, order)",
                &Self::CreateBindEffect)
        .Method("CreateEffect(name, x, y, rotation, scaleX, scaleY, face, dontStop, layer, order)", &Self::CreateEffect)
        .Method("CreateHitEffect(effName, bind, absolutePos, x, y, rotation, scaleX, scaleY, hitPoint, scaler, face, "
                "dontStop, layer, order)",
                &Self::CreateHitEffect)
        .Method("PreloadEffects(datas)", &Self::PreloadEffects)
        .Method("PreEffectsCache(logicData, allEffect)", &Self::PreEffectsCache);
}

void ActorVisualController::SetDirection(int face) {
    if (!m_visualTransRoot) return;
    Vector3 scale = m_visualTransRoot->LocalScale();
    // The old sign is removed first, so the result depends on `face` alone and repeated calls do
    // not flip the picture back. A scale of -2 becomes 2 for a face of 1, and stays -2 for a face
    // of -1.
    scale.x = std::abs(scale.x) * static_cast<float>(face);
    m_visualTransRoot->SetLocalScale(scale);
}

void ActorVisualController::SetModelVisible(bool visible) {
    if (m_visualTransRoot) m_visualTransRoot->GetSceneObject().SetActive(visible);
}

void ActorVisualController::SetFootEffectVisible(bool val) {
    if (m_roleEffect) m_roleEffect->SetActive(val);
}

void ActorVisualController::SetIsMainController(bool isMainController) {
    m_isMainController = isMainController;
    // The static transform is only ever replaced by the next actor that is marked, so the order of
    // these calls decides which one is known.
    if (isMainController) m_mainControllerTransform = GetTransform();
}

void ActorVisualController::UpdateVisual(float delta) {
    if (m_animationBase) m_animationBase->UpdateRenderPosition(delta);
}

bool ActorVisualController::IsActorVisible() const {
    return m_animationBase && Approximately(m_animationBase->Alpha(), 0);
}

VFXEffectHub* ActorVisualController::CreateBindEffect(std::string_view name, float x, float y, float rotation,
                                                      float scaleX, float scaleY, bool dontStop, Layer layer,
                                                      int order) {
    // The actor's mirroring is left out, so the sign of `scaleX` alone sets the sign of the
    // effect's scale. With a `scaleX` of 0 and an actor whose world scale is -2 along x, the
    // result is 1 * 2 = 2.
    const Vector3 scale = Vector3(OneForZero(scaleX), OneForZero(scaleY), 1) * UnmirroredScale();
    return Play(name, {x, y, 0}, rotation, scale, /*bind=*/true, dontStop, layer, order);
}

VFXEffectHub* ActorVisualController::CreateEffect(std::string_view name, float x, float y, float rotation, float scaleX,
                                                  float scaleY, int face, bool dontStop, Layer layer, int order) {
    // Here `face` gives the side, and the actor's own sign must not turn it round a second time: a
    // face of -1, a `scaleX` of 2 and an actor at -1.5 give -1 * 2 * 1.5 = -3. A scale of 0 is not
    // replaced, unlike for a bound effect.
    const Vector3 scale = Vector3(static_cast<float>(face) * scaleX, scaleY, 1) * UnmirroredScale();
    return Play(name, {x, y, 0}, rotation, scale, /*bind=*/false, dontStop, layer, order);
}

VFXEffectHub* ActorVisualController::CreateHitEffect(std::optional<std::string_view> effName, bool bind,
                                                     bool absolutePos, float x, float y, float rotation, float scaleX,
                                                     float scaleY, Vector3 hitPoint, const Transform* scaler, int face,
                                                     bool dontStop, Layer layer, int order) {
    // The association point is tested here as well as in `Play`, because the conversion of the hit
    // point below already needs it.
    if (!effName || effName->empty() || !AssociationPoint()) return nullptr;
    // `Play` counts from the association point, so a hit point in the world has to be converted to
    // its space first. The offset (x, y) is then added in that space, not in the world's.
    const Vector3 place = Vector3(x, y, 0) + (absolutePos ? Vector3(0) : AssociationPoint()->ToLocalPoint(hitPoint));
    const Vector3 size = (scaler ? *scaler : GetTransform()).WorldScale();
    // `CreateBindEffect` applies the actor's scale again: without a `scaler`, an actor at 2 and a
    // `scaleX` of 1.5 give 2 * 1.5 = 3, and then 3 * 2 = 6. `face` plays no part on this path, but
    // the sign of `size.x` is kept. Only x and y of the place are passed on, so the effect starts
    // at a depth of 0.
    if (bind)
        return CreateBindEffect(*effName, place.x, place.y, rotation, size.x * scaleX, size.y * scaleY, dontStop, layer,
                                order);
    // Goes straight to `Play`, since `CreateEffect` would multiply by the actor's scale once more.
    // With a size of 2, a face of -1 and a `scaleX` of 1.5, x becomes -3.
    const Vector3 scale(std::abs(size.x) * static_cast<float>(face) * scaleX, size.y * scaleY, 1);
    return Play(*effName, place, rotation, scale, /*bind=*/false, dontStop, layer, order);
}

void ActorVisualController::PreloadEffects(const Table& datas) {
    // The keys are not used. An entry without a "logicData" table is passed over, and the others
    // are still loaded.
    for (const auto& [name, action] : datas.Pairs())
        if (const auto logicData = action.Or<Table>().Get("logicData").Or<Table>())
            PreEffectsCache(ProtoExtension::FromLuaTable<ActionLogicBasic>(logicData), true);
}

void ActorVisualController::PreEffectsCache(const std::shared_ptr<const ActionLogicBasic>& logicData, bool allEffect) {
    const auto manager = VFXManager::Instance();
    if (!logicData || !manager) return;
    // Only the effects of hits depend on the flag; the added ones below are acquired in either
    // case.
    if (allEffect)
        for (const auto& effect : logicData->hiteffects()) manager->AcquireEffectGroup(effect.name(), true);
    for (const auto& effect : logicData->addeffects()) manager->AcquireEffectGroup(effect.name(), true);
}

Transform* ActorVisualController::AssociationPoint() const {
    return m_effectAssociation ? m_effectAssociation->GetTransform() : nullptr;
}

// Only x loses its sign, because `SetDirection` mirrors along x. A negative y or z passes through
// unchanged.
Vector3 ActorVisualController::UnmirroredScale() const {
    const Vector3 scale = GetTransform().WorldScale();
    return {std::abs(scale.x), scale.y, scale.z};
}

VFXEffectHub* ActorVisualController::Play(std::string_view name, Vector3 position, float rotation, Vector3 scale,
                                          bool bind, bool dontStop, Layer layer, int order) const {
    const auto manager = VFXManager::Instance();
    // The single place where a missing manager stops an effect, so callers of the creating
    // operations have to expect null. `rotation` turns about the z axis only.
    if (!manager || !AssociationPoint()) return nullptr;
    return manager->PlayEffectSimple(name, position, {0, 0, rotation}, scale, AssociationPoint(), bind, dontStop,
                                     ActorTag, layer, order);
}
