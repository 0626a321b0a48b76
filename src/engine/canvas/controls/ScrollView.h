#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

/// Lets drags and the wheel move a content rectangle behind a viewport. It runs on unscaled time, and moves the
/// content in a late hook that comes before ordinary ones. Clipping is left to a `ClipMask`.
class ScrollView : public CanvasComponent, public PointerListener {
public:
    /// What happens at the ends of the content: nothing, resistance and a spring back, or a hard stop.
    enum class Movement { Unrestricted, Elastic, Clamped };

    /// Slower than this, in units per second, is rest.
    static constexpr float SlowestSpeed = 1;

    RectangleTransform* Content() const { return m_content.Get(); }
    void SetContent(RectangleTransform* content) { m_content = content; }

    /// The view's own rectangle unless another is set.
    RectangleTransform& Viewport() const { return m_viewport ? *m_viewport : Rectangle(); }
    void SetViewport(RectangleTransform* viewport) { m_viewport = viewport; }

    bool Scrolls(Axis axis) const { return axis == Axis::Vertical ? m_vertical : m_horizontal; }
    void SetScrolls(Axis axis, bool scrolls) { (axis == Axis::Vertical ? m_vertical : m_horizontal) = scrolls; }
    void ScrollOnly(Axis axis);

    Movement GetMovement() const { return m_movement; }
    void SetMovement(Movement movement) { m_movement = movement; }

    bool HasInertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }

    /// The share of its speed that the content keeps after one second of coasting.
    float DecelerationRate() const { return m_decelerationRate; }

    /// Of the content's anchored position, in units per second.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = IsFinite(velocity) ? velocity : Vector2(0); }
    void StopMovement() { m_velocity = Vector2(0); }

    bool IsDragging() const { return m_dragPointer.has_value(); }

    /// (0, 0) shows the lower left of the content and (1, 1) the upper right; past an end it leaves that range.
    /// Content that fits the viewport is at 0, or at 1 once it has been moved down or left.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetNormalizedPositionAlong(Axis axis, float position);

    /// Moves the content on the axes that the view scrolls, and leaves the others.
    void MoveContentTo(Vector2 anchoredPosition);

    /// How far the content follows a pull of `excess` beyond its end: ever less, and never a whole `viewSize`.
    static float RubberDelta(float excess, float viewSize);

    bool ListensTo(PointerAction action) const override;
    void OnPointer(PointerAction action, const PointerEvent& event) override;

    static void Describe(Type<ScrollView>& type);

    /// With the normalised position, whenever the content has moved or it or the viewport has changed its size,
    /// whoever did it. It is raised after the view's own step, and again after layout for what has changed since.
    Event<Vector2> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { onValueChanged.Clear(); }

private:
    /// Both in the viewport's space. Content that is smaller than the view is padded to its size around the pivot.
    struct Bounds {
        Rect view;
        Rect content;

        /// What brings the content, once moved by `shift`, back to cover the view.
        Vector2 Correction(Vector2 shift = {}) const;

        bool operator==(const Bounds&) const = default;
    };

    void OnLateFrame() final;
    int FrameOrder() const override { return -1; }

    Bounds Measure() const;
    Vector2 Correction(Vector2 anchoredPosition) const;
    void BeginDrag(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void TurnWheel(Vector2 notches);
    void Coast(float seconds);
    void AnnounceChange();

    Handle<RectangleTransform> m_content;
    Handle<RectangleTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    Movement m_movement = Movement::Elastic;

    /// About how many seconds the spring back takes.
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_wheelStep = 60;

    Vector2 m_velocity{};
    std::optional<int> m_dragPointer;
    Vector2 m_dragOrigin{};
    Vector2 m_contentOrigin{};
    Vector2 m_previousPosition{};
    std::optional<Bounds> m_announced;
    Action m_onSettled{this, &ScrollView::AnnounceChange};
};

} // namespace Engine
