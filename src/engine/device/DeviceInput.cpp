/*
 * Translates SDL's events into calls of Input's feeding methods. The constructor hands Translate
 * to the window as a listener, and Window::Listen takes none before there is a window, so the
 * window has to be opened first. Mouse and finger places are both turned into screen pixels from
 * the lower left, and m_mouse carries the mouse's last place over to wheel events.
 */
#include "engine/device/DeviceInput.h"

#include "engine/device/Screen.h"
#include "engine/device/Window.h"

#include <SDL.h>

namespace Engine {
namespace {

using Kind = PointerInput::Kind;

// The codes that KeyOf cannot reach by counting. Several may stand for one key, as both Enter keys
// do.
constexpr std::pair<SDL_Keycode, Key> NamedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
};

Key KeyOf(SDL_Keycode code) {
    // Counts along a run that both enumerations keep in the same order: SDLK_c lies 2 after
    // SDLK_a, and so gives Key::C. Reordering such a run in Key would break this.
    const auto after = [code](SDL_Keycode first, Key key) {
        return static_cast<Key>(static_cast<int>(key) + code - first);
    };
    if (code >= SDLK_a && code <= SDLK_z) return after(SDLK_a, Key::A);
    if (code >= SDLK_0 && code <= SDLK_9) return after(SDLK_0, Key::Digit0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return after(SDLK_F1, Key::F1);
    const auto named = std::ranges::find(NamedKeys, code, &std::pair<SDL_Keycode, Key>::first);
    return named == std::end(NamedKeys) ? Key::None : named->second;
}

std::optional<PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::Primary;
    case SDL_BUTTON_RIGHT: return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    default: return std::nullopt;
    }
}

/// The sensor stays open until the window closes.
void OpenAccelerometer() {
    // A device without sensors is no error; otherwise the first accelerometer that opens is used.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) return;
}

/// The sensor measures what holds the device up, along the axes of the device held upright.
Vector3 GravityOnScreen(const float* measured) {
    // Held upright at rest, the sensor reads about +9.8 on y, which becomes (0, -1, 0). The cases
    // below turn the pull to the picture: in landscape, (-1, 0, 0) also becomes (0, -1, 0).
    const Vector3 pull = Vector3(-measured[0], -measured[1], -measured[2]) / SDL_STANDARD_GRAVITY;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return {-pull.y, pull.x, pull.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {pull.y, -pull.x, pull.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-pull.x, -pull.y, pull.z};
    default: return pull;
    }
}

} // namespace

DeviceInput::DeviceInput() {
    // A finger and the mouse would otherwise each be reported as the other as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    OpenAccelerometer();
    Window::Listen([this](const SDL_Event& event) { Translate(event); });
}

void DeviceInput::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    // SDL repeats the key-down event while a key is held. Input ignores a state that it already
    // has, so a repeat is no new press.
    case SDL_KEYUP: return Input::FeedKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    case SDL_MOUSEMOTION:
        m_mouse = Window::ToScreenPoint({event.motion.x, event.motion.y});
        return Input::FeedPointer({.position = m_mouse});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m_mouse = Window::ToScreenPoint({event.button.x, event.button.y});
        if (const auto button = ButtonOf(event.button.button))
            Input::FeedPointer(
                {event.type == SDL_MOUSEBUTTONUP ? Kind::Up : Kind::Down, PointerInput::Mouse, *button, m_mouse});
        return;
    case SDL_MOUSEWHEEL:
        return Input::FeedPointer(
            {.kind = Kind::Wheel, .position = m_mouse, .wheel = {event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN: return TranslateFinger(event, Kind::Down);
    case SDL_FINGERMOTION: return TranslateFinger(event, Kind::Move);
    case SDL_FINGERUP: return TranslateFinger(event, Kind::Up);
    case SDL_SENSORUPDATE: return Input::FeedAcceleration(GravityOnScreen(event.sensor.data));
    default: return;
    }
}

void DeviceInput::TranslateFinger(const SDL_Event& event, Kind kind) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // A laptop's touch pad has fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;

    // A place is emptied rather than erased, so the other fingers keep their numbers: when finger
    // 0 of two lifts, the other stays 1 and the next to come down takes 0. Moves and lifts of a
    // finger without a place are dropped.
    auto place = std::ranges::find(m_fingers, std::optional<std::int64_t>(finger.fingerId));
    if (place == m_fingers.end() && kind != Kind::Down) return;
    if (place == m_fingers.end()) place = std::ranges::find(m_fingers, std::optional<std::int64_t>());
    if (place == m_fingers.end()) place = m_fingers.emplace(place);
    *place = kind == Kind::Up ? std::nullopt : std::optional<std::int64_t>(finger.fingerId);

    // SDL gives fractions from the upper left: (0.25, 0.1) on 1280 by 720 is (320, 648).
    Input::FeedPointer({.kind = kind,
                        .pointer = static_cast<int>(place - m_fingers.begin()),
                        .position = Vector2(finger.x, 1 - finger.y) * Screen::Size(),
                        .pressure = finger.pressure});
}

} // namespace Engine
