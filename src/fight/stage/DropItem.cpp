/*
 * Ties one effect at a time to a drop item through an EffectLease. PlayEffect first lets
 * StopEffect release the old effect, then asks VFXManager for one bound to the item's transform;
 * without a manager the item has no effect.
 */
#include "fight/stage/DropItem.h"

#include "engine/base/types/Type.h"
#include "render/vfx/VFXManager.h"

using namespace Engine;
using namespace VEXA::VFX;

ENGINE_REGISTER(DropItem);

void DropItem::Describe(Type<DropItem>& type) {
    type.Base<DelegatedBehaviour>()
        .Property("effect", [](DropItem& self) { return self.effect.Get(); })
        .Method("PlayEffect(effectName, loop)", &DropItem::PlayEffect)
        .Method("StopEffect()", &DropItem::StopEffect);
}

void DropItem::PlayEffect(std::string effectName, bool loop) {
    StopEffect();
    EffectPlayParamEx param;
    param.name = std::move(effectName);
    param.target = GetTransform();
    param.bind = true;
    param.dontStop = loop;
    if (const auto manager = VFXManager::Instance()) effect = manager->PlayEffect(param);
}

void DropItem::StopEffect() {
    // The member is emptied first, so a repeated call finds no effect, while `ending` holds the
    // lease until the function returns.
    const EffectLease ending = std::exchange(effect, {});
    // Under an item that is then deactivated, it would never get to the end of its fading.
    if (const auto manager = VFXManager::Instance()) manager->UnbindEffect(ending.Get());
    if (VFXEffectHub* hub = ending.Get()) hub->Stop(false, false);
}
