/*
 * Builds a tween from a component's fields when it is first needed and keeps it for later plays.
 * `Restart`, and `OnEnable` through it, get the tween from `GetTween`; its completion comes back
 * as the `completed` event. The fields are read only while the tween is made, so later changes to
 * them wait until it has been killed and made anew.
 */
#include "engine/animation/AuthoredTween.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(AuthoredTween);

void AuthoredTween::Describe(Type<AuthoredTween>& type) {
    type.Base<Component>()
        .Field("id", &AuthoredTween::id)
        .Field("target", &AuthoredTween::target)
        .Field("property", &AuthoredTween::property)
        .Field("from", &AuthoredTween::from)
        .Field("to", &AuthoredTween::to)
        .Field("relative", &AuthoredTween::relative)
        .Field("duration", &AuthoredTween::duration)
        .Field("delay", &AuthoredTween::delay)
        .Field("ease", &AuthoredTween::ease)
        .Field("curve", &AuthoredTween::curve)
        .Field("loops", &AuthoredTween::loops)
        .Field("loopMode", &AuthoredTween::loopMode)
        .Field("unscaled", &AuthoredTween::unscaled)
        .Field("playOnEnable", &AuthoredTween::playOnEnable)
        .Property("completed", &AuthoredTween::completed)
        .Property("tween", &AuthoredTween::GetTween)
        .Static("Find(object, id)", &AuthoredTween::Find)
        .Method("Restart()", &AuthoredTween::Restart);
}

AuthoredTween* AuthoredTween::Find(const SceneObject& object, std::string_view id) {
    for (Component* component : object.Components())
        if (auto* authored = dynamic_cast<AuthoredTween*>(component); authored && authored->id == id) return authored;
    return nullptr;
}

const std::shared_ptr<Tween>& AuthoredTween::GetTween() {
    if (m_tween && m_tween->IsAlive()) return m_tween;
    // Asks for an id and not whether the target is alive, so one that was set but is gone is not
    // quietly replaced by the transform.
    m_tween = Tween::Property(target.Id() ? *target : GetTransform(), property, to, duration);
    // Without the auto-kill turned off, the tween would end with its first play.
    m_tween->Pause().SetAutoKill(false).SetTarget(this).OnComplete({this, &AuthoredTween::RaiseCompleted});
    m_tween->SetRelative(relative).SetDelay(delay).SetEase(ease, curve).SetLoops(loops, loopMode).SetUnscaled(unscaled);
    if (!from.IsNone()) m_tween->From(from);
    return m_tween;
}

void AuthoredTween::OnEnable() {
    if (playOnEnable) Restart();
}

void AuthoredTween::OnDestroy() {
    // Others may share the tween, and it calls back into this component, so letting go of the
    // pointer would not be enough.
    if (m_tween) m_tween->Kill();
    completed.Clear();
}

} // namespace Engine
