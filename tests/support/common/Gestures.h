#pragma once

#include "engine/device/Input.h"
#include "engine/scene/Component.h"
#include "support/common/EngineRig.h"

namespace Test {

/// Where the centre of the component's rectangle is on the screen.
Engine::Vector2 ScreenPointOf(const Engine::Component& component);

/// A hand on the mouse or on the screen. Each press, move and release takes one frame.
///
///     Hand(*this).Click(button);
///     Hand(*this).Press({100, 300}).MoveTo({100, 100}, 10).Hold().Release();
class Hand {
public:
    explicit Hand(EngineRig& rig, Engine::PointerButton button = Engine::PointerButton::Primary,
                  int pointer = Engine::PointerInput::Mouse)
        : m_rig(rig), m_input{.pointer = pointer, .button = button} {}

    Hand& Press(Engine::Vector2 point);
    Hand& MoveTo(Engine::Vector2 point, int frames = 1);

    /// Keeps still until a scroll view has forgotten the speed of the drag.
    Hand& Hold();
    Hand& Release();

    Hand& Click(Engine::Vector2 point) { return Press(point).Release(); }
    Hand& Click(const Engine::Component& component) { return Click(ScreenPointOf(component)); }

    /// Lets go while still moving.
    Hand& Fling(Engine::Vector2 from, Engine::Vector2 to, int frames = 5) {
        return Press(from).MoveTo(to, frames).Release();
    }

    /// Lets go at rest.
    Hand& Drag(Engine::Vector2 from, Engine::Vector2 to) { return Press(from).MoveTo(to, 2).Hold().Release(); }

    /// Presses the key for one frame, and releases it in the next.
    Hand& Tap(Engine::Key key);

private:
    Hand& Feed(Engine::PointerInput::Kind kind, Engine::Vector2 point);

    EngineRig& m_rig;
    Engine::PointerInput m_input;
};

} // namespace Test
