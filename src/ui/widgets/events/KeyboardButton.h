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
};
