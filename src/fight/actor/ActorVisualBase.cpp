/*
 * Keeps what animated views have in common: the name of the running animation, the callback for
 * its end and whether that end was already reported. `SyncAnimation` arms the report, and
 * `UpdateAnimation` sends it once the state reads 1 or more.
 */
#include "fight/actor/ActorVisualBase.h"

#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(ActorVisualBase);

void ActorVisualBase::Describe(Type<ActorVisualBase>& type) {
    type.Base<DelegatedBehaviour>()
        .Property("animState", &ActorVisualBase::animState)
        .Property("animName", &ActorVisualBase::animName)
        .Property("animEnd", &ActorVisualBase::animEnd)
        .Property("trans", &ActorVisualBase::GetTransform)
        .Property("Alpha", &ActorVisualBase::Alpha, &ActorVisualBase::SetAlpha)
        .Method("Init(animObj, actor, mode)", &ActorVisualBase::Init)
        .Method("SetAnimEndCallback(callback)", &ActorVisualBase::SetAnimEndCallback)
        .Method("UpdateRenderPosition(delta)", &ActorVisualBase::UpdateRenderPosition)
        .Method("UpdateAnimation(delta, force)", &ActorVisualBase::UpdateAnimation)
        .Method("SyncAnimation(sAnimName, speedRate = 1)", &ActorVisualBase::SyncAnimation)
        .Method("SetCountTime(countTime)", &ActorVisualBase::SetCountTime);
}

void ActorVisualBase::UpdateAnimation(float, bool) {
    const bool hasJustEnded = animState && !animEnd && animState->normalizedTime() >= 1;
    if (!hasJustEnded) return;
    // Set before the call, since the callback may start the next animation, for which
    // `SyncAnimation` clears the flag again. Set afterwards, it would swallow the end of that next
    // one.
    animEnd = true;
    if (animEndEvent) animEndEvent(animName);
}

VEXA::GamePlay::IAnimState* ActorVisualBase::SyncAnimation(std::string_view sAnimName, float) {
    animName = sAnimName;
    animEnd = false;
    return animState.Get();
}

void ActorVisualBase::OnDestroy() {
    DelegatedBehaviour::OnDestroy();
    // Without a callback, a late update has nobody to report an end to.
    animEndEvent = nullptr;
}
