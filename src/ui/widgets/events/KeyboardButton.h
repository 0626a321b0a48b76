#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/device/Key.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
}

/// Clicks a button from the keyboard.
class KeyboardButton final : public Engine::Component {
public:
    /// The last clicks on a release that comes within `m_pressAndReleaseTime` of the press.
    enum class KeyAction { Press, Release, PressAndRelease };

    /// Clicks the button as the primary pointer would. What a caller hands over is not used: the button always gets
    /// this component's own event, so that no caller's pointer makes it ignore the click.
    void TriggerEvent(const Engine::PointerEvent& eventData = {});

    static void Describe(Engine::Type<KeyboardButton>& type);

private:
    void OnFrame() override;
    bool IsTriggered() const;

    Engine::Handle<Engine::Button> m_target;
    Engine::Key m_keyCode = Engine::Key::None;
    KeyAction m_triggerAction = KeyAction::Press;
    float m_pressAndReleaseTime = 0.2f;
    std::optional<double> m_lastPressedTime;
    Engine::PointerEvent m_DummyData;
};
