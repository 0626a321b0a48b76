/*
 * A press runs from `OnPointerDown` to `OnPointerUp`, with `OnFrame` watching in between for the
 * moment it becomes a hold. `m_isDown` and `m_enterHolding` say how far it has come, and
 * `m_downTime` is what its length is measured from. Both follow scaled time, so a press does not
 * age while that stands still.
 */
#include "ui/widgets/events/ButtonAction.h"

#include "engine/animation/AuthoredTween.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(ButtonAction);
ENGINE_REGISTER_ENUM(ButtonAction::KeyAction, Press, Release, Click, Hold, HoldRelease);

void ButtonAction::Describe(Type<ButtonAction>& type) {
    type.Base<Component>()
        .Field("m_holdTreshold", &ButtonAction::m_holdTreshold)
        .Property("onTrigger", &ButtonAction::onTrigger, &ButtonAction::SetOnTrigger)
        .Method("OnPointerDown(eventData)", [](ButtonAction& self, const Value&) { self.OnPointerDown(); })
        .Method("OnPointerUp(eventData)", [](ButtonAction& self, const Value&) { self.OnPointerUp(); })
        .Method("Release()", &ButtonAction::Release)
        .Method("Reset()", &ButtonAction::Reset);
}

// A script may assign another event, whose listeners are taken over, or one function, or nil.
void ButtonAction::SetOnTrigger(const Value& listeners) {
    // The new listeners are gathered before the old ones are cleared; otherwise assigning the
    // event to itself would lose them all.
    EventHandlers::List next;
    const auto* event = listeners.Instance<EventHandlers>();
    if (event && event->Current()) next = *event->Current();
    else if (!event && !listeners.IsNone()) next = {listeners.To<Function>()};

    onTrigger.Clear();
    for (const Function& listener : next) onTrigger.Handlers()->Add(listener);
}

void ButtonAction::OnCreate() {
    // Looks on this object alone, not below it. If two tweens share an id, the last one is used.
    for (AuthoredTween* tween : GetSceneObject().GetComponents<AuthoredTween>()) {
        if (tween->id == "press") m_pressTween = tween;
        if (tween->id == "release") m_releaseTween = tween;
    }
}

bool ButtonAction::ListensTo(PointerAction action) const {
    return action == PointerAction::Down || action == PointerAction::Up;
}

void ButtonAction::OnPointer(PointerAction action, const PointerEvent&) {
    if (action == PointerAction::Down) OnPointerDown();
    else OnPointerUp();
}

void ButtonAction::OnPointerDown() {
    m_isDown = true;
    m_enterHolding = false;
    m_downTime = Time::ScaledTime();
    onTrigger.Raise(KeyAction::Press);
    if (m_pressTween) m_pressTween->Restart();
}

void ButtonAction::OnFrame() {
    // `m_enterHolding` keeps Hold to one for each press.
    if (!m_isDown || m_enterHolding || !HasPassedThreshold()) return;
    m_enterHolding = true;
    onTrigger.Raise(KeyAction::Hold);
}

void ButtonAction::OnPointerUp() {
    // First, since a listener may fail or call `Release`.
    m_isDown = m_enterHolding = false;
    // Goes by time and not by whether Hold was raised. With a threshold of 0.5, letting go after
    // 0.3 seconds gives Click and after 0.7 HoldRelease; a threshold of 0 always gives Click.
    const bool wasHeld = m_holdTreshold > 0 && HasPassedThreshold();
    onTrigger.Raise(KeyAction::Release);
    onTrigger.Raise(wasHeld ? KeyAction::HoldRelease : KeyAction::Click);
    if (m_releaseTween) m_releaseTween->Restart();
}

void ButtonAction::Release() {
    if (m_isDown) OnPointerUp();
}

void ButtonAction::Reset() {
    m_enterHolding = false;
    // The release tween plays only if a press was under way, to undo the look of the press tween.
    if (std::exchange(m_isDown, false) && m_releaseTween) m_releaseTween->Restart();
}

bool ButtonAction::HasPassedThreshold() const {
    // Subtracts in double and narrows only the small difference, since a float clock grows coarse
    // as the time mounts up.
    return static_cast<float>(Time::ScaledTime() - m_downTime) > m_holdTreshold;
}
