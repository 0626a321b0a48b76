/*
 * Scrolls the content of the view on the same object over time and hands drags on as events.
 * Starting a scroll only records its start, destination and duration; each late frame then works
 * out a position from the time passed and applies it. The scroll ends when its time is up or when
 * the position just applied is no longer inside the scrollable range.
 */
#include "ui/lists/ScrollRectControl.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"
#include "ui/lists/UIWrapLayoutBase.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(ScrollRectControl);

void ScrollRectControl::Describe(Type<ScrollRectControl>& type) {
    using Self = ScrollRectControl;
    type.Base<CanvasComponent>()
        .Property("OnDragBegin", &Self::OnDragBegin)
        .Property("OnDraging", &Self::OnDraging)
        .Property("OnDragEnd", &Self::OnDragEnd)
        .Property("OnMoveEnd", &Self::OnMoveEnd)
        .Property("wrapLayout", &Self::WrapLayout)
        .Property("scrollRect", &Self::ScrollRect)
        .Property("scrollRectTransform", &Self::Rectangle)
        .Property("contentRectTransform", &Self::ContentRectTransform)
        .Method("StartAutoScroll(vec, costTime)", &Self::StartAutoScroll)
        .Method("StartAutoScrollAbsolute(vec, costTime)", &Self::StartAutoScrollAbsolute)
        .Method("StopAutoScroll()", &Self::StopAutoScroll)
        .Method("StopRectScroll()", &Self::StopRectScroll)
        .Method("StopAllScroll()", &Self::StopAllScroll);
}

UIWrapLayoutBase* ScrollRectControl::WrapLayout() {
    // Searched for again whenever the handle is empty, so a list that is added late or replaced is
    // still found.
    if (!m_wrapLayout) m_wrapLayout = GetSceneObject().GetComponentInChildren<UIWrapLayoutBase>();
    return m_wrapLayout.Get();
}

RectangleTransform* ScrollRectControl::ContentRectTransform() const {
    const ScrollView* view = ScrollRect();
    return view ? view->Content() : nullptr;
}

void ScrollRectControl::StartAutoScroll(Vector2 distance, float costTime) {
    if (const auto* content = ContentRectTransform())
        StartAutoScrollAbsolute(content->AnchoredPosition() + distance, costTime);
}

void ScrollRectControl::StartAutoScrollAbsolute(Vector2 destination, float costTime) {
    // Refused before anything is stored, so a scroll that is already running goes on unchanged.
    if (!IsFinite(destination)) throw Error("cannot scroll to ({}, {})", destination.x, destination.y);
    const RectangleTransform* content = ContentRectTransform();
    if (!content) return;
    m_autoScrollStartPosition = content->AnchoredPosition();
    m_autoScrollDstPosition = destination;
    m_autoScrollTotalTime = costTime;
    m_startDeltatime = 0;
    m_scrolling = true;
}

void ScrollRectControl::StopRectScroll() {
    if (ScrollView* view = ScrollRect()) view->StopMovement();
}

void ScrollRectControl::StopAllScroll() {
    StopAutoScroll();
    StopRectScroll();
}

bool ScrollRectControl::ListensTo(PointerAction action) const {
    // Relies on the drag actions standing side by side in the enumeration, from `BeginDrag` to
    // `EndDrag`.
    return action >= PointerAction::BeginDrag && action <= PointerAction::EndDrag;
}

void ScrollRectControl::OnPointer(PointerAction action, const PointerEvent& event) {
    if (action == PointerAction::BeginDrag) OnDragBegin.Raise(event);
    else if (action == PointerAction::EndDrag) OnDragEnd.Raise(event);
    else if (event.button == PointerButton::Primary && Rectangle().ScreenToLocal(event.position, event.camera.Get()))
        OnDraging.Raise(event);
}

void ScrollRectControl::OnLateFrame() {
    RectangleTransform* content = m_scrolling ? ContentRectTransform() : nullptr;
    if (!content) return;
    m_startDeltatime += Time::UnscaledDeltaTime();
    // Half a second into a scroll of two seconds gives 0.25. A duration of zero or less counts as
    // complete, which puts the content at its destination in this frame and avoids dividing by
    // zero.
    const float progress = m_autoScrollTotalTime > 0 ? m_startDeltatime / m_autoScrollTotalTime : 1;
    // No time has passed, so the content is still at its start. Testing the range there would end
    // a scroll that sets out from position 0, which counts as an end.
    if (progress == 0) return;

    // Progress can overshoot 1 in the last frame, so the destination itself is used then and the
    // content lands on it exactly.
    const Vector2 position =
        progress < 1 ? Lerp(m_autoScrollStartPosition, m_autoScrollDstPosition, progress) : m_autoScrollDstPosition;
    content->SetAnchoredPosition(position);
    m_scrolling = progress < 1 && IsCanMove(position);
    // Last, so that a handler can start the next scroll.
    if (!m_scrolling) OnMoveEnd.Raise();
}

void ScrollRectControl::OnDestroy() {
    for (ScrollDragEvent* event : {&OnDragBegin, &OnDraging, &OnDragEnd}) event->Clear();
    OnMoveEnd.Clear();
}

// Needs a view with content, which the late frame has checked. The range is what the content has
// beyond this rectangle: 1000 units of content in 400 leave 600. In a horizontal view -600 can
// still move, while 0 and -601 cannot.
bool ScrollRectControl::IsCanMove(Vector2 position) {
    const ScrollView& view = *ScrollRect();
    const Vector2 range = view.Content()->Size() - Rectangle().Size();
    if (view.Scrolls(Axis::Horizontal)) {
        if (position.x >= 0) return false;
        if (-position.x <= range.x) return true;
    }
    const UIWrapLayoutBase* list = view.Scrolls(Axis::Vertical) ? WrapLayout() : nullptr;
    if (!list) return false;
    const bool beginsAtTop = list->GetFillDirection() == UIWrapLayoutBase::FillDirection::TOP_BOTTOM;
    // A list that begins at the top scrolls towards positive y, the others towards negative y.
    // Turning the sign makes the distance from the start positive for both.
    const float scrolled = beginsAtTop ? position.y : -position.y;
    return scrolled > 0 && scrolled <= range.y;
}

} // namespace VEXA::UI
