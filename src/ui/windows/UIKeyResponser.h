#pragma once

#include "engine/device/Key.h"
#include "engine/scene/Component.h"

namespace VEXA::UI {

/// Sends the message "OnKey", with the key, to its own object when that key is released. Of all responders that
/// are in sight, only the one enabled first hears a key.
class UIKeyResponser final : public Engine::Component {
public:
    Engine::Key KeyCode() const { return m_keyCode; }
    void SetKeyCode(Engine::Key keyCode) { m_keyCode = keyCode; }
    void Trigger();

    /// No responder ranks above another.
    int CompareTo(const Engine::Value& /*other*/) const { return 0; }

    static void Describe(Engine::Type<UIKeyResponser>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::Key m_keyCode = Engine::Key::None;
};

} // namespace VEXA::UI
