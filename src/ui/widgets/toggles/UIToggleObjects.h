#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Graphic;
class Toggle;
} // namespace Engine

namespace VEXA::UI {

/// Shows, hides and colours objects with the state of the toggle beside it. A toggle without a group joins the
/// nearest one above it.
class UIToggleObjects final : public Engine::Component {
public:
    /// None of these changes the toggle, or does anything while the component is disabled.
    /// The first and the last play the click sound.
    void Toggle(bool val);
    void ToggleSilent(bool val);
    void Sync();

    static void Describe(Engine::Type<UIToggleObjects>& type);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    std::vector<Engine::Handle<Engine::SceneObject>> m_activate;
    std::vector<Engine::Handle<Engine::SceneObject>> m_deactivate;
    Engine::Color m_activeColor = Engine::Color::White();
    Engine::Color m_deactiveColor = Engine::Color::White();
    std::vector<Engine::Handle<Engine::Graphic>> coloredGraphics;
    Engine::Handle<Engine::Toggle> m_toggle;
};

} // namespace VEXA::UI
