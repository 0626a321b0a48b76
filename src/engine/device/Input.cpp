/*
 * Queues what is fed during a frame and replays it in the input phase, keys first, so what the
 * queries tell of keys and pointers stays the same between two such phases. Pointer input passes
 * through Apply, which updates the touches before the buttons, because a finger's button state
 * follows from the touches that are left. Acceleration goes round the queue and is stored as soon
 * as it is fed.
 */
#include "engine/device/Input.h"

#include "engine/base/types/Type.h"

namespace Engine {
namespace {

using Kind = PointerInput::Kind;

// Scripts pass the button before the pointer, the reverse of the order in PointerInput.
template <Kind Of>
void FeedButton(Vector2 position, PointerButton button, int pointer) {
    Input::FeedPointer({Of, pointer, button, position});
}

} // namespace

ENGINE_REGISTER(Input);
ENGINE_REGISTER(Touch);
ENGINE_REGISTER_ENUM(PointerButton, Primary, Secondary, Middle);
ENGINE_REGISTER_ENUM(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0,
                     Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, F1, F2, F3, F4, F5, F6, F7,
                     F8, F9, F10, F11, F12, Escape, Enter, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
                     Left, Right, Up, Down, Shift, Control, Alt);

void Touch::Describe(Type<Touch>& type) {
    type.Field("pointer", &Touch::pointer).Field("position", &Touch::position).Field("pressure", &Touch::pressure);
}

void Input::Describe(Type<Input>& type) {
    type.Static("IsKeyHeld(key)", [](Key key) { return IsHeld(key); })
        .Static("WasKeyPressed(key)", [](Key key) { return WasPressed(key); })
        .Static("WasKeyReleased(key)", [](Key key) { return WasReleased(key); })
        .Static("IsButtonHeld(button = Primary)", [](PointerButton button) { return IsHeld(button); })
        .Static("WasButtonPressed(button = Primary)", [](PointerButton button) { return WasPressed(button); })
        .Static("WasButtonReleased(button = Primary)", [](PointerButton button) { return WasReleased(button); })
        .StaticProperty("pointerPosition", &Input::PointerPosition)
        .StaticProperty("touches", &Input::Touches)
        .StaticProperty("acceleration", &Input::Acceleration)
        .Static("FeedKey(key, down)", &Input::FeedKey)
        .Static("FeedPress(position, button = Primary, pointer = -1)", &FeedButton<Kind::Down>)
        .Static("FeedRelease(position, button = Primary, pointer = -1)", &FeedButton<Kind::Up>)
        .Static("FeedMove(position, pointer = -1)",
                [](Vector2 position, int pointer) { FeedPointer({.pointer = pointer, .position = position}); })
        .Static("FeedWheel(position, notches)",
                [](Vector2 position, Vector2 notches) {
                    FeedPointer({.kind = Kind::Wheel, .position = position, .wheel = notches});
                })
        .Static("FeedAcceleration(acceleration)", &Input::FeedAcceleration);
}

void Input::FeedKey(Key key, bool down) {
    Get().m_fedKeys.emplace_back(key, down);
}

void Input::FeedPointer(const PointerInput& input) {
    // One sum tests four numbers, as an infinity or NaN in any of them makes it non-finite.
    if (!std::isfinite(input.position.x + input.position.y + input.wheel.x + input.wheel.y))
        throw Error("a pointer's position must be finite");
    auto& fed = Get().m_fed;
    // Moves merge per pointer, even with another finger's moves between: moves of 0, 1 and 0 leave
    // two entries, the first with the newest position. A move after a press gets its own entry, so
    // the press is not overwritten.
    const auto previous = std::ranges::find(fed.rbegin(), fed.rend(), input.pointer, &PointerInput::pointer);
    if (input.kind == Kind::Move && previous != fed.rend() && previous->kind == Kind::Move) *previous = input;
    else fed.push_back(input);
}

void Input::Run(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Clears pressed and released but not held. A press and a release fed together then set both
    // marks and leave the key up.
    m_keys.BeginFrame();
    for (const auto& [key, down] : m_fedKeys) m_keys.Set(Slot(key), down);
    m_fedKeys.clear();

    m_buttons.BeginFrame();
    m_current.assign(m_fed.begin(), m_fed.end());
    m_fed.clear();
    for (const PointerInput& input : m_current) Apply(input);
}

void Input::Apply(const PointerInput& input) {
    m_position = input.position;
    if (input.pointer != PointerInput::Mouse) ApplyToTouches(input);
    if (input.kind != Kind::Down && input.kind != Kind::Up) return;
    // The primary button is pressed by every finger, and held for as long as any is down.
    const bool isFinger = input.pointer != PointerInput::Mouse;
    // When the first of two fingers lifts, one touch is left and the button stays held; the second
    // lift releases it.
    m_buttons.Set(Slot(input.button), isFinger ? !m_touches.empty() : input.kind == Kind::Down);
    // Set ignores a second finger's press, as the button is already held, so the press is marked
    // here.
    if (isFinger && input.kind == Kind::Down) m_buttons.pressed.set(Slot(PointerButton::Primary));
}

void Input::ApplyToTouches(const PointerInput& input) {
    const Touch touch{input.pointer, input.position, input.pressure};
    const auto known = std::ranges::find(m_touches, input.pointer, &Touch::pointer);
    // Moves and lifts of unknown pointers are dropped, and a second press of a known one only
    // updates it.
    if (known == m_touches.end()) {
        if (input.kind == Kind::Down) m_touches.push_back(touch);
    } else if (input.kind == Kind::Up) {
        m_touches.erase(known);
    } else {
        *known = touch;
    }
}

} // namespace Engine
