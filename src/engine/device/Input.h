#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/device/Key.h"

#include <bitset>
#include <span>
#include <vector>

namespace Engine {

/// A finger counts as the primary button.
enum class PointerButton { Primary, Secondary, Middle };

/// One thing that the mouse or a finger did. Positions are screen pixels from the lower left.
struct PointerInput {
    enum class Kind { Down, Move, Up, Wheel };

    /// The `pointer` of the mouse; fingers count from 0.
    static constexpr int Mouse = -1;

    Kind kind = Kind::Move;
    int pointer = Mouse;
    PointerButton button = PointerButton::Primary;
    Vector2 position{};

    /// In notches, positive to the right and away from the user.
    Vector2 wheel{};

    /// From 0 to 1, where the device measures it.
    std::optional<float> pressure;
};

/// A finger on the screen.
struct Touch {
    int pointer = 0;
    Vector2 position{};
    std::optional<float> pressure;

    static void Describe(Type<Touch>& type);
};

/// The keyboard, the mouse, the fingers and the accelerometer as they stand in this frame.
///
/// The device, a test and a script all feed it the same way. What is fed takes effect in the next input phase, in
/// order, so a press and its release within one frame are both seen.
class Input final : public Service {
public:
    static bool IsHeld(Key key) { return Get().m_keys.held[Slot(key)]; }
    static bool WasPressed(Key key) { return Get().m_keys.pressed[Slot(key)]; }
    static bool WasReleased(Key key) { return Get().m_keys.released[Slot(key)]; }

    static bool IsHeld(PointerButton button) { return Get().m_buttons.held[Slot(button)]; }
    static bool WasPressed(PointerButton button) { return Get().m_buttons.pressed[Slot(button)]; }
    static bool WasReleased(PointerButton button) { return Get().m_buttons.released[Slot(button)]; }

    /// Where the mouse or a finger was last seen.
    static Vector2 PointerPosition() { return Get().m_position; }

    /// In the order in which they came down.
    static const std::vector<Touch>& Touches() { return Get().m_touches; }

    /// What the pointers did since the last frame. A run of moves counts as one.
    static std::span<const PointerInput> PointerInputs() { return Get().m_current; }

    /// In units of gravity, along the screen's axes: (0, -1, 0) held upright and at rest. Zero without a sensor.
    static Vector3 Acceleration() { return Get().m_acceleration; }

    static void FeedKey(Key key, bool down);

    /// Throws for a position that is not finite.
    static void FeedPointer(const PointerInput& input);
    static void FeedAcceleration(Vector3 acceleration) { Get().m_acceleration = acceleration; }

    static void Describe(Type<Input>& type);

private:
    static constexpr std::size_t ButtonCount = 3;

    /// The last slot stands for whatever names no key or button, and is never set.
    template <std::size_t Count>
    struct Switches {
        std::bitset<Count + 1> held, pressed, released;

        void BeginFrame() { pressed = released = {}; }
        void Set(std::size_t slot, bool down) {
            if (slot == Count || held[slot] == down) return;
            held[slot] = down;
            (down ? pressed : released).set(slot);
        }
    };

    static Input& Get() { return Services::Use<Input>(); }
    static std::size_t Slot(Key key) { return std::min<std::size_t>(static_cast<std::size_t>(key) - 1, KeyCount); }
    static std::size_t Slot(PointerButton button) { return std::min(static_cast<std::size_t>(button), ButtonCount); }

    void Run(FramePhase phase) override;
    void Apply(const PointerInput& input);
    void ApplyToTouches(const PointerInput& input);

    std::vector<std::pair<Key, bool>> m_fedKeys;
    std::vector<PointerInput> m_fed;
    std::vector<PointerInput> m_current;
    Switches<KeyCount> m_keys;
    Switches<ButtonCount> m_buttons;
    std::vector<Touch> m_touches;
    Vector2 m_position{};
    Vector3 m_acceleration{};
};

} // namespace Engine
