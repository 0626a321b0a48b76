#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RectangleTransform;
} // namespace Engine

/// A switch whose handle slides from one side of its frame to the other. Bind `Switching` to a click.
class ToggleSlider final : public Engine::Component {
public:
    using OnValueChanged = Engine::Callable<void(bool)>;

    /// Begins a switch, with the click sound. `isOn` changes at its end.
    void Switching();

    /// One frame of the switch that leads away from `toggleStatus`.
    void Toggle(bool toggleStatus);

    static void Describe(Engine::Type<ToggleSlider>& type);

    OnValueChanged OnValueChangedCallback;
    bool isOn = false;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override { OnValueChangedCallback = nullptr; }

    // Each shows one part, at a share of "on" from 0 to 1.
    void ShowBackground(float on);
    void ShowHandleColor(float on);
    void ShowHandlePosition(float on);

    Engine::Color onColorBg, offColorBg, onColorHandle, offColorHandle;
    Engine::Handle<Engine::Image> toggleBgImage;
    Engine::Handle<Engine::Image> toggleHandleImage;
    Engine::Handle<Engine::RectangleTransform> toggle;
    Engine::Handle<Engine::SceneObject> handle;
    float onPosX = 0;
    float handleOffset = 0;
    Engine::Handle<Engine::SceneObject> onIcon;
    Engine::Handle<Engine::SceneObject> offIcon;

    /// Progress per second for each part that moves: the two colours, the handle, and any icons.
    float speed = 1;
    float t = 0;
    bool switching = false;
};
