#pragma once

#include "engine/canvas/controls/ScrollView.h"

namespace VEXA::UI {

class UIWrapLayoutBase;

/// Sits beside a scroll view, passes its drags on as events, and scrolls its content to a position in a given time.
class ScrollRectControl final : public Engine::CanvasComponent, public Engine::PointerListener {
public:
    using ScrollDragEvent = Engine::Event<const Engine::PointerEvent&>;

    /// The first list on or below the object.
    UIWrapLayoutBase* WrapLayout();
    Engine::ScrollView* ScrollRect() const { return GetComponent<Engine::ScrollView>(); }
    Engine::RectangleTransform* ContentRectTransform() const;

    /// Moves the content at an even pace, in unscaled time, in place of any timed scroll that is running. It ends
    /// early on reaching an end of the scrollable range, and a vertical one needs a list to tell where those are.
    /// Both do nothing without content.
    void StartAutoScroll(Engine::Vector2 distance, float costTime);
    void StartAutoScrollAbsolute(Engine::Vector2 destination, float costTime);

    /// The content stays where it is, and `OnMoveEnd` is not raised.
    void StopAutoScroll() { m_scrolling = false; }
    void StopRectScroll();
    void StopAllScroll();

    bool ListensTo(Engine::PointerAction action) const override;
    void OnPointer(Engine::PointerAction action, const Engine::PointerEvent& event) override;

    static void Describe(Engine::Type<ScrollRectControl>& type);

    /// Begin and end are raised for any button, what lies between only for the primary one.
    ScrollDragEvent OnDragBegin;
    ScrollDragEvent OnDraging;
    ScrollDragEvent OnDragEnd;

    /// A timed scroll has made its last step.
    Engine::Event<> OnMoveEnd;

private:
    void OnLateFrame() override;
    void OnDestroy() override;

    bool IsCanMove(Engine::Vector2 position);

    Engine::Handle<UIWrapLayoutBase> m_wrapLayout;
    Engine::Vector2 m_autoScrollStartPosition{};
    Engine::Vector2 m_autoScrollDstPosition{};
    float m_autoScrollTotalTime = 0;
    float m_startDeltatime = 0;
    bool m_scrolling = false;
};

} // namespace VEXA::UI
