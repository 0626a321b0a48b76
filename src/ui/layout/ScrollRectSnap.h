#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/canvas/controls/ScrollView.h"

namespace Engine {
class Tween;
}

namespace VEXA::UI {

/// Sits beside a scroll view and brings it to rest with a point of one of the targets on a point of the viewport.
/// Each point is a pivot from 0 to 1 within its rectangle, plus an offset in units.
///
/// Offsets are what the content must move by. A snap without a duration or an ease takes the authored ones, replaces
/// the one that is running, and does nothing on an inactive object.
class ScrollRectSnap final : public Engine::CanvasComponent, public Engine::PointerListener {
public:
    using Seconds = std::optional<float>;
    using EaseChoice = std::optional<Engine::Ease>;

    /// Automatic snapping begins with the first look at the view: a press, a snap or this.
    Engine::ScrollView* ScrollRect();
    bool IsActive() { return IsActiveAndEnabled() && ScrollRect(); }

    /// Its active children are the targets; by default it is the content.
    Engine::RectangleTransform* TargetParent();

    /// Off for the first two frames of a snap, unless it is set meanwhile.
    bool AutoSnaps() const;
    void SetAutoSnap(bool on);

    /// Gives `onEndSnap` the handlers of that event in place of its own; none leaves it without any.
    void SetOnEndSnap(const Engine::EventHandlers* event);

    /// To a target, or to a cell of a cycling group.
    void SnapTo(unsigned index, Seconds duration = {}, EaseChoice ease = {});

    /// Puts `target` at a share of the room that it leaves in the viewport: (0, 0) is the top left.
    void SnapTo(const Engine::RectangleTransform& target, Engine::Vector2 normalizedOffset, Seconds duration = {},
                EaseChoice ease = {});

    /// The start is where the target parent's layout group puts its first child, or else the left or the bottom.
    void SnapToStart(Seconds duration = {}, EaseChoice ease = {}) { SnapToEdge(false, duration, ease); }
    void SnapToEnd(Seconds duration = {}, EaseChoice ease = {}) { SnapToEdge(true, duration, ease); }
    void ResetToStart() { SnapToStart(0.0f); }
    void ResetToEnd() { SnapToEnd(0.0f); }

    void SnapRelative(Engine::Vector2 offset, Seconds duration = {}, EaseChoice ease = {});
    void StopSnap();

    /// Zero for an index without a target.
    Engine::Vector2 GetSnapOffsetByIndex(unsigned index);

    /// To the target that would be nearest once the content had moved by `inertiaOffset`.
    Engine::Vector2 GetSnapOffsetToNearestTarget(Engine::Vector2 inertiaOffset);

    /// Shortened so that the content leaves no gap in the viewport that it could cover.
    Engine::Vector2 ClampSnapOffset(Engine::Vector2 offset);

    bool ListensTo(Engine::PointerAction action) const override;
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<ScrollRectSnap>& type);

    /// Once for every snap, whether it arrives or is stopped.
    Engine::Event<> onEndSnap;
    Engine::Event<const Engine::PointerEvent&> onDragBegin;
    Engine::Event<const Engine::PointerEvent&> onDragEnd;

private:
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnScrolling(Engine::Vector2);
    void OnArrived();

    /// None unless there is a view with content, which all that follows may then rely on.
    Engine::RectangleTransform* Content();
    Engine::Axis ScrollAxis() const;

    /// On the scroll axis, in the space of the content.
    float ViewSnapPoint() const;
    float TargetSnapPoint(const Engine::Transform& space, const Engine::Rect& rect) const;
    Engine::Vector2 SnapPoint(const Engine::Transform& space, const Engine::Rect& rect, float pivot, int offset) const;

    const Engine::RectangleTransform* TargetAt(unsigned index);
    bool StartsAtPivotOne();
    void SnapToEdge(bool isEnd, Seconds duration, EaseChoice ease);

    Engine::Handle<Engine::RectangleTransform> m_TargetParent;
    float m_ViewSnapPivot = 0.5f;
    int m_ViewSnapOffset = 0;
    float m_TargetSnapPivot = 0.5f;
    int m_TargetSnapOffset = 0;
    float m_SmoothTime = 0.1f;
    Engine::Ease m_EaseType = Engine::Ease::Linear;
    Engine::Curve easeCurve = Engine::Curve::Linear(0, 0, 1, 1);
    bool m_ClampWithinContent = true;
    bool m_AutoSnap = true;

    /// How many seconds of coasting are reckoned with in choosing the target.
    float m_InertialPredictTime = 0.2f;

    Engine::Handle<Engine::ScrollView> m_ScrollRect;
    std::shared_ptr<Engine::Tween> m_SnapTween;
    bool m_Dragging = false;
    bool m_wasReleased = false;

    // Before the one frame and during the other, the content's movement is taken for that of a snap.
    int m_autoSnapResumes = 0;
    int m_arrivalFrame = -1;
};

} // namespace VEXA::UI
