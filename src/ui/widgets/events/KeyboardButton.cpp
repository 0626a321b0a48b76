/*
 * Polls one key in each frame and turns its press or release into a click on the target button.
 * The frame step notes when the key went down, then asks whether the chosen action is met, and
 * only then sends the click.
 */
#include "ui/widgets/events/KeyboardButton.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/controls/Button.h"
#include "engine/device/Input.h"

using namespace Engine;

ENGINE_REGISTER(KeyboardButton);
ENGINE_REGISTER_ENUM(KeyboardButton::KeyAction, Press, Release, PressAndRelease);

void KeyboardButton::Describe(Type<KeyboardButton>& type) {
    type.Base<Component>()
        .Field("m_target", &KeyboardButton::m_target)
        .Field("m_keyCode", &KeyboardButton::m_keyCode)
        .Field("m_triggerAction", &KeyboardButton::m_triggerAction)
        .Field("m_pressAndReleaseTime", &KeyboardButton::m_pressAndReleaseTime)
        .Method("TriggerEvent(eventData)", [](KeyboardButton& self, const std::optional<PointerEvent>& eventData) {
            self.TriggerEvent(eventData.value_or(PointerEvent()));
        });
}

void KeyboardButton::TriggerEvent(const PointerEvent& /*eventData*/) {
    if (m_target) m_target->OnPointer(PointerAction::Click, m_DummyData);
}

void KeyboardButton::OnFrame() {
    // Noted before the test below, so a press and release within one frame count as 0 seconds
    // apart.
    if (Input::WasPressed(m_keyCode)) m_lastPressedTime = Time::ScaledTime();
    if (IsTriggered()) TriggerEvent();
}

bool KeyboardButton::IsTriggered() const {
    if (m_triggerAction == KeyAction::Press) return Input::WasPressed(m_keyCode);
    if (!Input::WasReleased(m_keyCode)) return false;
    // With the default 0.2, a press at 10.0 clicks on a release at 10.15 but not at 10.3. A
    // release with no recorded press does not click in this mode.
    return m_triggerAction == KeyAction::Release ||
           (m_lastPressedTime && static_cast<float>(Time::ScaledTime() - *m_lastPressedTime) <= m_pressAndReleaseTime);
}
