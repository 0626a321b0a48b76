/*
 * Moves a content rectangle behind a viewport by drag, wheel, normalized position and its own
 * speed. `Measure` takes both rectangles in the viewport's space, and `Correction` tells how far a
 * wanted position lies beyond the ends. Drag, wheel and coasting then write through
 * `MoveContentTo`, which holds a locked axis still. `OnLateFrame` either coasts or learns the
 * speed from a running drag, and then announces bounds that differ from the last ones.
 */
#include "engine/canvas/controls/ScrollView.h"

#include "engine/animation/SmoothDamp.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/graphics/Camera.h"

namespace Engine {
namespace {

/// Less than this beyond an end, in units, is rounding.
constexpr float Slack = 0.01f;

/// How quickly the speed that a release would keep follows the pointer's, per second.
constexpr float DragSpeedResponse = 10;
// The slope of `RubberDelta` at zero: just beyond an end, the content follows the pointer by about
// 0.55 of its way.
constexpr float RubberStiffness = 0.55f;

} // namespace

ENGINE_REGISTER(ScrollView);
ENGINE_REGISTER_ENUM(ScrollView::Movement, Unrestricted, Elastic, Clamped);

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Base<CanvasComponent>()
        .Field("content", &ScrollView::m_content)
        .Field("viewport", &ScrollView::m_viewport)
        .Field("horizontal", &ScrollView::m_horizontal)
        .Field("vertical", &ScrollView::m_vertical)
        .Field("movement", &ScrollView::m_movement)
        .Field("elasticity", &ScrollView::m_elasticity)
        .Field("inertia", &ScrollView::m_inertia)
        .Field("decelerationRate", &ScrollView::m_decelerationRate)
        .Field("wheelStep", &ScrollView::m_wheelStep)
        .Property("velocity", &ScrollView::Velocity, &ScrollView::SetVelocity)
        .Property("isDragging", &ScrollView::IsDragging)
        .Property("normalizedPosition", &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition)
        .Property("onValueChanged", &ScrollView::onValueChanged)
        .Method("SetNormalizedPositionAlong(axis, position)", &ScrollView::SetNormalizedPositionAlong)
        .Method("StopMovement()", &ScrollView::StopMovement);
}

void ScrollView::ScrollOnly(Axis axis) {
    SetScrolls(axis, true);
    SetScrolls(Across(axis), false);
}

Vector2 ScrollView::NormalizedPosition() const {
    if (!m_content) return {};
    const Bounds bounds = Measure();
    Vector2 position = bounds.view.Min() - bounds.content.Min();
    for (const Axis axis : BothAxes) {
        const float hidden = Along(bounds.content.Size() - bounds.view.Size(), axis);
        float& value = Along(position, axis);
        // Content of 300 in a view of 100 hides 200, so a view that starts 50 above the content's
        // lower end is at 0.25. With nothing hidden there is no fraction to take, and the value is
        // 0 or 1.
        value = hidden > Slack ? value / hidden : value > Slack ? 1 : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    for (const Axis axis : BothAxes) SetNormalizedPositionAlong(axis, Along(position, axis));
}

void ScrollView::SetNormalizedPositionAlong(Axis axis, float position) {
    // The sizes must be current before they are measured. The checks come after the flush because
    // it may run code that removes the content or this object.
    Layout::Flush();
    if (!m_content || !IsAlive()) return;
    const Bounds bounds = Measure();
    const Vector2 hidden = bounds.content.Size() - bounds.view.Size();
    // Solves `NormalizedPosition` for the content's lower end: with the view at 0, 200 hidden and
    // position 0.25, that end belongs at -50.
    const float shift = Along(bounds.view.Min() - hidden * position - bounds.content.Min(), axis);
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + With({}, axis, shift));
    // The old speed would otherwise carry the content on from its new place.
    Along(m_velocity, axis) = 0;
}

void ScrollView::MoveContentTo(Vector2 anchoredPosition) {
    if (!m_content) return;
    const Vector2 now = m_content->AnchoredPosition();
    m_content->SetAnchoredPosition(
        {m_horizontal ? anchoredPosition.x : now.x, m_vertical ? anchoredPosition.y : now.y});
}

float ScrollView::RubberDelta(float excess, float viewSize) {
    if (viewSize <= 0) return 0;
    // An excess of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35. However far the pull
    // goes, the view's size is the limit.
    return (1 - 1 / (std::abs(excess) * RubberStiffness / viewSize + 1)) * viewSize * glm::sign(excess);
}

bool ScrollView::ListensTo(PointerAction action) const {
    // Relies on the order of the enumerators: everything from `PrepareDrag` to `Wheel` is taken.
    return action >= PointerAction::PrepareDrag && action <= PointerAction::Wheel;
}

void ScrollView::OnPointer(PointerAction action, const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    // Comes before the check for content, so that a drag ends even if the content has gone. Only
    // the pointer that holds the drag can end it.
    if (action == PointerAction::EndDrag && m_dragPointer == event.pointer) m_dragPointer.reset();
    if (!m_content) return;
    if (action == PointerAction::PrepareDrag) StopMovement();
    if (action == PointerAction::BeginDrag) BeginDrag(event);
    if (action == PointerAction::Drag && m_dragPointer == event.pointer) Drag(event);
    if (action == PointerAction::Wheel && !IsDragging()) TurnWheel(event.wheel);
}

void ScrollView::OnEnable() {
    m_announced.reset();
    Layout::Settled().Add(m_onSettled);
}

void ScrollView::OnDisable() {
    Layout::Settled().Remove(m_onSettled);
    m_dragPointer.reset();
    StopMovement();
}

void ScrollView::OnLateFrame() {
    // Until the first layout the content's size says nothing about where its ends are.
    if (!m_content || !m_announced) return;
    const float seconds = Time::UnscaledDeltaTime();
    if (seconds > 0 && !IsDragging()) {
        Coast(seconds);
    } else if (seconds > 0 && m_inertia) {
        const Vector2 speed = (m_content->AnchoredPosition() - m_previousPosition) / seconds;
        // A frame of 0.02 seconds moves the speed a fifth of the way, so one uneven frame before
        // the release does not decide the throw.
        SetVelocity(Lerp(m_velocity, speed, seconds * DragSpeedResponse));
    }
    m_previousPosition = m_content->AnchoredPosition();
    AnnounceChange();
}

Vector2 ScrollView::Bounds::Correction(Vector2 shift) const {
    // `low` is negative when the content's lower end has come inside the view, and `high` is
    // positive when the upper one has. Content 0 to 300 shifted by 20 in a view 0 to 100 gives
    // -20, the way back.
    const Vector2 low = view.Min() - (content.Min() + shift);
    const Vector2 high = view.Max() - (content.Max() + shift);
    const auto pick = [](float down, float up) { return down < -Slack ? down : up > Slack ? up : 0; };
    return {pick(low.x, high.x), pick(low.y, high.y)};
}

ScrollView::Bounds ScrollView::Measure() const {
    const Rect view = Viewport().GetRect();
    const Rect content = m_content->BoundsIn(&Viewport());
    // Content smaller than the view is padded to its size, shared out by the pivot. For 60 in 100
    // with pivot 1 all 40 go below, so the content rests against the upper end.
    const Vector2 lacking = glm::max(view.Size() - content.Size(), Vector2(0));
    const Vector2 min = content.Min() - lacking * m_content->Pivot();
    return {view, Rect::Between(min, min + content.Size() + lacking)};
}

Vector2 ScrollView::Correction(Vector2 anchoredPosition) const {
    if (m_movement == Movement::Unrestricted) return {};
    return Measure().Correction(anchoredPosition - m_content->AnchoredPosition()) * Vector2(m_horizontal, m_vertical);
}

// A second finger takes the drag over.
void ScrollView::BeginDrag(const PointerEvent& event) {
    const std::optional<Vector2> origin = Viewport().ScreenToLocal(event.pressPosition, event.camera.Get());
    if (!origin) return;
    m_dragPointer = event.pointer;
    m_dragOrigin = *origin;
    // `Drag` adds the pointer's whole way since the press to this origin, so the rubber's give
    // does not build up from frame to frame. Resetting the previous position keeps older movement
    // out of the drag's speed.
    m_contentOrigin = m_previousPosition = m_content->AnchoredPosition();
}

void ScrollView::Drag(const PointerEvent& event) {
    const std::optional<Vector2> pointer = Viewport().ScreenToLocal(event.position, event.camera.Get());
    if (!pointer) return;
    const Vector2 wanted = m_contentOrigin + *pointer - m_dragOrigin;
    const Vector2 correction = Correction(wanted);
    const Vector2 view = Viewport().Size();
    const Vector2 give(RubberDelta(correction.x, view.x), RubberDelta(correction.y, view.y));
    // The correction leads back to the end, and elastic movement gives up part of it: 100 beyond
    // the end of a view of 100 comes to rest about 35 beyond.
    MoveContentTo(wanted + correction - (m_movement == Movement::Elastic ? give : Vector2(0)));
}

void ScrollView::TurnWheel(Vector2 notches) {
    // Most wheels turn one way only, so that way serves a view which scrolls sideways as well.
    if (!m_vertical && notches.x == 0) notches = {-notches.y, 0};
    const Vector2 wanted = m_content->AnchoredPosition() - notches * m_wheelStep;
    StopMovement();
    // The wheel stops at the end even in elastic movement, without any give.
    MoveContentTo(wanted + Correction(wanted));
}

void ScrollView::Coast(float seconds) {
    Vector2 position = m_content->AnchoredPosition();
    const Vector2 correction = Correction(position);
    if (correction == Vector2(0) && m_velocity == Vector2(0)) return;

    for (const Axis axis : BothAxes) {
        float& place = Along(position, axis);
        float& speed = Along(m_velocity, axis);
        const float target = place + Along(correction, axis);
        const bool springs = m_movement == Movement::Elastic && target != place;
        // A spring pulls only on an axis that is beyond its end. Elsewhere the speed decays
        // independently of the frame rate: a rate of 0.1 leaves a tenth after one second, in
        // however many frames.
        if (springs) place = SmoothDamp(place, target, speed, m_elasticity, seconds);
        else speed *= m_inertia && Scrolls(axis) ? std::pow(Clamp01(m_decelerationRate), seconds) : 0;
        // `SmoothDamp` nears its target ever more slowly, so a crawl counts as standing still, and
        // a spring within one unit of the end is then set onto it.
        if (std::abs(speed) < SlowestSpeed) speed = 0;
        if (!springs) place += speed * seconds;
        else if (speed == 0 && std::abs(target - place) < 1) place = target;
    }
    if (m_movement == Movement::Clamped) {
        const Vector2 stop = Correction(position);
        position += stop;
        // Only the axis that has hit its end loses its speed: a stop of {-5, 0} clears x and keeps
        // y.
        m_velocity *= Vector2(stop.x == 0, stop.y == 0);
    }
    MoveContentTo(position);
}

void ScrollView::AnnounceChange() {
    if (!m_content) return;
    const Bounds bounds = Measure();
    // The new bounds are stored before the listeners run, so coming back here with the same bounds
    // raises nothing. After `OnEnable` the stored value is empty and differs from any bounds, so
    // the first call raises the event.
    if (std::exchange(m_announced, bounds) != bounds) Contained([this] { onValueChanged.Raise(NormalizedPosition()); });
}

} // namespace Engine
