/*
 * Moves the content of a scroll view so that a chosen point of a target meets a chosen point of
 * the viewport. The public snaps work out an offset and hand it to `SnapRelative`, which clamps it
 * if asked and starts a tween on the content's position. `StopSnap` ends a snap, whether it is
 * interrupted or has arrived, and raises `onEndSnap`. With auto snap on, `OnScrolling` starts a
 * snap to the target nearest to where the content would coast, unless a drag, a running snap or a
 * short pause holds it back.
 */
#include "ui/layout/ScrollRectSnap.h"

#include "engine/animation/Tween.h"
#include "engine/base/Time.h"
#include "engine/canvas/layout/GridLayout.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupCycle.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

// Counts the frame in which the snap begins: one begun in frame 100 lets auto snap resume in frame
// 102.
constexpr int PauseFrames = 2;

/// Farther beyond an end than this share of its range, an elastic view is left to spring back.
constexpr float Overshoot = 0.001f;

} // namespace

ENGINE_REGISTER(ScrollRectSnap);

void ScrollRectSnap::Describe(Type<ScrollRectSnap>& type) {
    using Self = ScrollRectSnap;
    type.Base<CanvasComponent>()
        .PrivateField("m_TargetParent", &Self::m_TargetParent)
        .PrivateField("m_ViewSnapPivot", &Self::m_ViewSnapPivot)
        .PrivateField("m_ViewSnapOffset", &Self::m_ViewSnapOffset)
        .PrivateField("m_TargetSnapPivot", &Self::m_TargetSnapPivot)
        .PrivateField("m_TargetSnapOffset", &Self::m_TargetSnapOffset)
        .PrivateField("m_SmoothTime", &Self::m_SmoothTime)
        .PrivateField("m_EaseType", &Self::m_EaseType)
        .PrivateField("m_ClampWithinContent", &Self::m_ClampWithinContent)
        .PrivateField("m_AutoSnap", &Self::m_AutoSnap)
        .PrivateField("m_InertialPredictTime", &Self::m_InertialPredictTime)
        .Field("easeCurve", &Self::easeCurve)
        .Property("onEndSnap", &Self::onEndSnap, &Self::SetOnEndSnap)
        .Property("onDragBegin", &Self::onDragBegin)
        .Property("onDragEnd", &Self::onDragEnd)
        .Property("scrollRect", &Self::ScrollRect)
        .Property("targetParent", &Self::TargetParent,
                  [](Self& self, RectangleTransform* parent) { self.m_TargetParent = parent; })
        .Property("viewSnapPivot", &Self::m_ViewSnapPivot,
                  [](Self& self, float pivot) { self.m_ViewSnapPivot = Clamp01(pivot); })
        .Property("targetSnapPivot", &Self::m_TargetSnapPivot,
                  [](Self& self, float pivot) { self.m_TargetSnapPivot = Clamp01(pivot); })
        .Property("viewSnapOffset", &Self::m_ViewSnapOffset)
        .Property("targetSnapOffset", &Self::m_TargetSnapOffset)
        .Property("smoothTime", &Self::m_SmoothTime)
        .Property("easeType", &Self::m_EaseType)
        .Property("clampWithinContent", &Self::m_ClampWithinContent)
        .Property("autoSnap", &Self::AutoSnaps, &Self::SetAutoSnap)
        .Property("inertialPredictTime", &Self::m_InertialPredictTime)
        .Method("IsActive()", &Self::IsActive)
        .Method("SnapTo(index, duration, ease)",
                static_cast<void (Self::*)(unsigned, Seconds, EaseChoice)>(&Self::SnapTo))
        .Method("SnapTo(target, normalizedOffset, duration, ease)",
                static_cast<void (Self::*)(const RectangleTransform&, Vector2, Seconds, EaseChoice)>(&Self::SnapTo))
        .Method("SnapToStart(duration, ease)", &Self::SnapToStart)
        .Method("SnapToEnd(duration, ease)", &Self::SnapToEnd)
        .Method("ResetToStart()", &Self::ResetToStart)
        .Method("ResetToEnd()", &Self::ResetToEnd)
        .Method("SnapRelative(offset, duration, ease)", &Self::SnapRelative)
        .Method("StopSnap()", &Self::StopSnap)
        .Method("GetSnapOffsetByIndex(index)", &Self::GetSnapOffsetByIndex)
        .Method("GetSnapOffsetToNearestTarget(inertiaOffset)", &Self::GetSnapOffsetToNearestTarget)
        .Method("ClampSnapOffset(offset)", &Self::ClampSnapOffset);
}

ScrollView* ScrollRectSnap::ScrollRect() {
    // The view is looked up on first use and again if the handle has become empty, and the scroll
    // handler is added with it. A component that is no longer alive does not look, so it adds no
    // handler.
    if (m_ScrollRect || !IsAlive()) return m_ScrollRect.Get();
    m_ScrollRect = GetComponent<ScrollView>();
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Add({this, &ScrollRectSnap::OnScrolling});
    return m_ScrollRect.Get();
}

RectangleTransform* ScrollRectSnap::TargetParent() {
    // The content is remembered as the parent, so a later change of content does not replace it
    // while it lives. The result is null when there is no content either, which is why callers
    // check `Content()` first.
    if (!m_TargetParent) m_TargetParent = Content();
    return m_TargetParent.Get();
}

bool ScrollRectSnap::AutoSnaps() const {
    // Reads as off during the pause after a snap, although `m_AutoSnap` stays set.
    return m_AutoSnap && Time::FrameCount() >= m_autoSnapResumes;
}

void ScrollRectSnap::SetAutoSnap(bool on) {
    m_AutoSnap = on;
    // Lifts a pause that is still running, so that switching on takes effect at once.
    m_autoSnapResumes = 0;
}

void ScrollRectSnap::SetOnEndSnap(const EventHandlers* event) {
    // Taken before the clear, since `event` may be `onEndSnap` itself. A null event just leaves
    // `onEndSnap` without handlers.
    const auto handlers = event ? event->Current() : nullptr;
    onEndSnap.Clear();
    if (!handlers) return;
    for (const Function& handler : *handlers) onEndSnap.Handlers()->Add(handler);
}

void ScrollRectSnap::SnapTo(unsigned index, Seconds duration, EaseChoice ease) {
    // An index without a target gives a zero offset. The snap still runs then, and `onEndSnap`
    // follows.
    SnapRelative(GetSnapOffsetByIndex(index), duration, ease);
}

void ScrollRectSnap::SnapTo(const RectangleTransform& target, Vector2 normalizedOffset, Seconds duration,
                            EaseChoice ease) {
    if (!Content()) return;
    const Rect view = m_ScrollRect->Viewport().GetRect();
    const Rect now = target.BoundsIn(&m_ScrollRect->Viewport());
    // The share of the free room to leave at the left and the top: a target 100 wide in a view of
    // 400 with 0.5 gets 150. A target larger than the view has no free room and is aligned at its
    // left or top edge.
    const Vector2 inset = glm::max(normalizedOffset * (view.Size() - target.Size()), Vector2(0));
    SnapRelative({view.x + inset.x - now.x, view.Max().y - inset.y - now.Max().y}, duration, ease);
}

void ScrollRectSnap::SnapRelative(Vector2 offset, Seconds duration, EaseChoice ease) {
    // Tested before anything is stopped, so a bad offset leaves a running snap alone.
    if (!IsFinite(offset)) throw Error("cannot snap by ({}, {})", offset.x, offset.y);
    if (!IsOnActiveObject() || !Content()) return;
    // Ends the view's own coasting, which would otherwise move the content against the tween.
    m_ScrollRect->StopMovement();
    StopSnap();
    // A handler of that may have begun a snap of its own, or taken the view away.
    if (m_SnapTween) m_SnapTween->Kill();
    RectangleTransform* content = IsAlive() ? Content() : nullptr;
    if (!content) return;

    // The position is read after `StopSnap`, because handlers of `onEndSnap` may have moved the
    // content.
    const Vector2 end = content->AnchoredPosition() + (m_ClampWithinContent ? ClampSnapOffset(offset) : offset);
    if (AutoSnaps()) m_autoSnapResumes = Time::FrameCount() + PauseFrames;
    m_SnapTween = Tween::Property(*content, "anchoredPosition", end, duration.value_or(m_SmoothTime));
    m_SnapTween->SetEase(ease.value_or(m_EaseType), easeCurve).OnComplete({this, &ScrollRectSnap::OnArrived});
}

void ScrollRectSnap::StopSnap() {
    // The member is emptied before the event goes out, so a handler can start a new snap, or call
    // this again without a second `onEndSnap`. The local pointer keeps the tween alive until the
    // handlers are done.
    const std::shared_ptr<Tween> tween = std::exchange(m_SnapTween, nullptr);
    if (!tween) return;
    tween->Kill();
    onEndSnap.Raise();
}

Vector2 ScrollRectSnap::GetSnapOffsetByIndex(unsigned index) {
    if (!Content()) return {};
    const RectangleTransform* space = TargetParent();
    std::optional<Rect> rect;
    // A cycling group knows the place of a cell that no child shows at the moment. Elsewhere the
    // child itself is looked up, and `space` changes with it because its rectangle is in its own
    // coordinates.
    if (const auto* group = space->GetComponent<ILayoutGroupCycle>()) rect = group->GetCellRect(index);
    else if ((space = TargetAt(index))) rect = space->GetRect();
    // Only the scroll axis gets a value: a view point at 200 and a target point at 350 give -150.
    return With({}, ScrollAxis(), rect ? ViewSnapPoint() - TargetSnapPoint(*space, *rect) : 0);
}

Vector2 ScrollRectSnap::GetSnapOffsetToNearestTarget(Vector2 inertiaOffset) {
    RectangleTransform* content = Content();
    if (!content) return {};
    const RectangleTransform& parent = *TargetParent();
    const Vector2 position = content->AnchoredPosition();
    // Moves the content to where it would coast, measures there, and puts it back below. If
    // inertia brings -100 and the nearest target is then 20 away, the result along the scroll axis
    // is -80.
    content->SetAnchoredPosition(position + inertiaOffset);

    // Must follow the move, as the point is expressed in the content's own space and shifts when
    // the content does.
    const float view = ViewSnapPoint();
    std::optional<float> nearest;
    for (Transform* child : parent.Children()) {
        const RectangleTransform* target = RectangleTransform::From(child);
        if (!target || !target->GetSceneObject().IsActiveSelf()) continue;
        const float offset = view - TargetSnapPoint(*target, target->GetRect());
        if (!nearest || std::abs(offset) < std::abs(*nearest)) nearest = offset;
    }
    // Without an active child, the parent's own rectangle serves as the target.
    const float offset = nearest.value_or(view - TargetSnapPoint(parent, parent.GetRect()));

    content->SetAnchoredPosition(position);
    return With({}, ScrollAxis(), offset) + inertiaOffset;
}

Vector2 ScrollRectSnap::ClampSnapOffset(Vector2 offset) {
    if (!Content()) return offset;
    const Rect view = m_ScrollRect->Viewport().GetRect();
    const Rect content = Content()->BoundsIn(&m_ScrollRect->Viewport());
    for (const Axis axis : BothAxes) {
        const float low = Along(view.Min() - content.Min() - offset, axis);
        const float high = Along(view.Max() - content.Max() - offset, axis);
        // Both differences have the same sign when the content could move back without opening a
        // gap at the other end, and the smaller correction is taken. For a view of 0 to 400 and
        // content of 0 to 1000, an offset of 50 gives -50 and -650, and goes back to 0. Content
        // smaller than the view may rest anywhere inside it.
        if (low < 0 && high < 0) Along(offset, axis) += std::max(low, high);
        if (low > 0 && high > 0) Along(offset, axis) += std::min(low, high);
    }
    return offset;
}

bool ScrollRectSnap::ListensTo(PointerAction action) const {
    // Relies on the drag actions standing next to each other in the enumeration, from
    // `PrepareDrag` to `EndDrag`.
    return action >= PointerAction::PrepareDrag && action <= PointerAction::EndDrag;
}

void ScrollRectSnap::OnPointer(PointerAction action, const PointerEvent& event) {
    if (!IsActive() || action == PointerAction::Drag) return;
    if (action != PointerAction::PrepareDrag && event.button != PointerButton::Primary) return;
    m_wasReleased = action == PointerAction::EndDrag;
    m_Dragging = !m_wasReleased;
    // A running snap ends as soon as a drag is prepared, before the content follows the pointer.
    if (action == PointerAction::PrepareDrag) StopSnap();
    else (m_wasReleased ? onDragEnd : onDragBegin).Raise(event);
}

// Content that is let go at rest does not move again, so the view would never tell of it.
void ScrollRectSnap::OnLateFrame() {
    // The flag is consumed, so one release leads to one check. If a handler of `onDragEnd` has
    // begun a snap, `OnScrolling` sees its tween and leaves it alone.
    if (std::exchange(m_wasReleased, false)) OnScrolling({});
}

void ScrollRectSnap::OnDestroy() {
    onEndSnap.Clear();
    onDragBegin.Clear();
    onDragEnd.Clear();
    // Comes after the events are cleared, so killing the last tween notifies no handler.
    StopSnap();
}

void ScrollRectSnap::OnScrolling(Vector2) {
    const bool isSnapping = (m_SnapTween && m_SnapTween->IsAlive()) || Time::FrameCount() == m_arrivalFrame;
    if (!AutoSnaps() || m_Dragging || isSnapping || !IsOnActiveObject() || !Content()) return;
    const ScrollView& view = *m_ScrollRect;
    const float position = Along(view.NormalizedPosition(), ScrollAxis());
    // The spring moves the content back by itself, and a snap would work against it. Slight
    // overshoot, such as a position of -0.0005, still snaps.
    if (view.GetMovement() == ScrollView::Movement::Elastic && (position <= -Overshoot || position >= 1 + Overshoot))
        return;

    const bool coasts = view.HasInertia() && view.DecelerationRate() > 0;
    const float speed = coasts ? Along(view.Velocity(), ScrollAxis()) : 0;
    // The speed decays by the rate for each second, and the distance is taken as the mean of first
    // and last speed times the time. A speed of 1000, a rate of 0.25 and 0.5 seconds end at 500,
    // so the distance is 375.
    const float endSpeed = coasts ? speed * std::pow(view.DecelerationRate(), m_InertialPredictTime) : 0;
    SnapRelative(GetSnapOffsetToNearestTarget(With({}, ScrollAxis(), m_InertialPredictTime * (speed + endSpeed) / 2)));
}

// The view tells of the tween's last step later in this frame.
void ScrollRectSnap::OnArrived() {
    // Noted before `StopSnap`, so that `OnScrolling` already holds back while the handlers run.
    // Without it, the view's report of the last step could start another snap.
    m_arrivalFrame = Time::FrameCount();
    StopSnap();
}

RectangleTransform* ScrollRectSnap::Content() {
    // Looks up the view as well, so a result other than null means that `m_ScrollRect` is set. The
    // helpers below use that pointer unchecked and need this call first.
    return ScrollRect() ? m_ScrollRect->Content() : nullptr;
}

Axis ScrollRectSnap::ScrollAxis() const {
    // A view that scrolls both ways counts as vertical.
    return m_ScrollRect->Scrolls(Axis::Vertical) ? Axis::Vertical : Axis::Horizontal;
}

float ScrollRectSnap::ViewSnapPoint() const {
    const RectangleTransform& viewport = m_ScrollRect->Viewport();
    return Along(SnapPoint(viewport, viewport.GetRect(), m_ViewSnapPivot, m_ViewSnapOffset), ScrollAxis());
}

float ScrollRectSnap::TargetSnapPoint(const Transform& space, const Rect& rect) const {
    return Along(SnapPoint(space, rect, m_TargetSnapPivot, m_TargetSnapOffset), ScrollAxis());
}

Vector2 ScrollRectSnap::SnapPoint(const Transform& space, const Rect& rect, float pivot, int offset) const {
    // The offset is in units of `space`, added before the conversion: 0 to 400 with pivot 0.5 and
    // offset 10 gives 210. Going through world space to the content's makes points of the viewport
    // and of targets comparable.
    const Vector2 point = Lerp(rect.Min(), rect.Max(), pivot) + static_cast<float>(offset);
    return m_ScrollRect->Content()->ToLocalPoint(space.ToWorldPoint({point, 0}));
}

const RectangleTransform* ScrollRectSnap::TargetAt(unsigned index) {
    const RectangleTransform& parent = *TargetParent();
    const bool hasGroup = parent.GetComponent<LayoutGroup>() != nullptr;
    for (Transform* child : parent.Children()) {
        const RectangleTransform* target = RectangleTransform::From(child);
        const bool counts = target && target->IsOnActiveObject() && !(hasGroup && Layout::IsIgnored(*target));
        // The index counts down only on children that count: with the second of three hidden,
        // index 1 finds the third. In a layout group, children that the layout ignores are passed
        // over too.
        if (counts && index-- == 0) return target;
    }
    return nullptr;
}

bool ScrollRectSnap::StartsAtPivotOne() {
    const Axis axis = ScrollAxis();
    const bool isVertical = axis == Axis::Vertical;
    // Pivot 1 is the top or the right edge. A vertical grid that does not start at the far end
    // begins at the top and gives true, while a horizontal one begins at the left and gives false.
    if (const auto* grid = TargetParent()->GetComponent<GridLayout>()) return grid->StartsAtFarEnd(axis) != isVertical;
    const auto* line = TargetParent()->GetComponent<LineLayout>();
    // Without a line along the scroll axis, the start is taken to be at pivot 0.
    if (!line || line->MainAxis() != axis) return false;
    const auto* cycle = dynamic_cast<const HorizontalOrVerticalLayoutGroupCycle*>(line);
    return (cycle && cycle->IsReversed()) != isVertical;
}

void ScrollRectSnap::SnapToEdge(bool isEnd, Seconds duration, EaseChoice ease) {
    const RectangleTransform* content = Content();
    if (!content) return;
    const RectangleTransform& viewport = m_ScrollRect->Viewport();
    // The end lies opposite the start: a column that begins at the top uses 1 for its start and 0
    // for its end. Taking the same pivot on the viewport and the content brings matching edges
    // together.
    const float pivot = StartsAtPivotOne() != isEnd ? 1 : 0;
    SnapRelative(SnapPoint(viewport, viewport.GetRect(), pivot, 0) - SnapPoint(*content, content->GetRect(), pivot, 0),
                 duration, ease);
}

} // namespace VEXA::UI
