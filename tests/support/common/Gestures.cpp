/*
 * Feeds pointer and key events to the engine's input and runs a frame after each, so that the
 * engine sees them one by one. The last pointer event is kept between calls, which lets a move
 * start, and a release happen, where the pointer was left.
 */
#include "support/common/Gestures.h"

#include "engine/base/Error.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/graphics/Camera.h"

namespace Test {

using namespace Engine;
using namespace std::chrono_literals;
using Kind = PointerInput::Kind;

Vector2 ScreenPointOf(const Component& component) {
    const RectangleTransform& rectangle = RectangleTransform::Of(component.GetSceneObject());
    Canvas* canvas = Canvas::Around(&rectangle);
    if (!canvas || !canvas->GetCamera()) throw Error("'{}' is on no canvas with a camera", component.Name());
    return canvas->GetCamera()->WorldToScreen(rectangle.ToWorldPoint({rectangle.GetRect().Center(), 0}));
}

Hand& Hand::Press(Vector2 point) {
    return Feed(Kind::Down, point);
}

Hand& Hand::MoveTo(Vector2 point, int frames) {
    // Copied, because `Feed` overwrites the position with each step. From y 300 to 100 in 10
    // frames, the steps are 280, 260 and so on, and the last lands on 100 itself.
    const Vector2 from = m_input.position;
    for (int frame = 1; frame <= frames; ++frame)
        Feed(Kind::Move, Lerp(from, point, static_cast<float>(frame) / static_cast<float>(frames)));
    return *this;
}

Hand& Hand::Hold() {
    // No event is fed, while 0.2 s of game time pass in two long frames.
    m_rig.Frames(2, 100ms);
    return *this;
}

Hand& Hand::Release() {
    return Feed(Kind::Up, m_input.position);
}

Hand& Hand::Tap(Key key) {
    for (const bool down : {true, false}) {
        Input::FeedKey(key, down);
        m_rig.Frames();
    }
    return *this;
}

Hand& Hand::Feed(Kind kind, Vector2 point) {
    m_input.kind = kind;
    m_input.position = point;
    Input::FeedPointer(m_input);
    m_rig.Frames();
    return *this;
}

} // namespace Test
