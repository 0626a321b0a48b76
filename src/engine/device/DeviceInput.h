#pragma once

#include "engine/base/Service.h"
#include "engine/device/Input.h"

union SDL_Event;

namespace Engine {

/// Feeds `Input` with what the window hears of the keyboard, the mouse, the touch screen and the accelerometer.
class DeviceInput final : public Service {
public:
    DeviceInput();

private:
    void Translate(const SDL_Event& event);
    void TranslateFinger(const SDL_Event& event, PointerInput::Kind kind);

    /// The system's ids of the fingers that are down; a finger's place is its pointer number.
    std::vector<std::optional<std::int64_t>> m_fingers;
    Vector2 m_mouse{};
};

} // namespace Engine
