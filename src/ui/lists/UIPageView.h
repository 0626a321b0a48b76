#pragma once

#include "ui/lists/UIWrapLayout.h"

namespace VEXA::UI {

/// A list of pages. A quick swipe turns to the next or the previous one, and a slow drag settles on the one nearest
/// to the middle of the viewport.
class UIPageView final : public UIWrapLayout {
public:
    using OnPageEvent = Engine::Callable<void(int page)>;

    static constexpr int NoPage = -1;

    int Page() const { return m_currPage; }

    /// The first pages turn the view to page 0, and the loss of its page to the last one left.
    void SetChildLen(int length, bool forceUpdate) override;

    /// Both turn to the nearest page that exists.
    void JumpIndex(int index) override;
    void ScrollIndex(int index) override;

    static void Describe(Engine::Type<UIPageView>& type);

    /// Told of every turn, also of one to the same page, before the content moves.
    OnPageEvent OnPageCall;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

    /// False when there is no page to go to, before the callback or after it.
    bool TurnTo(int index);

    /// How fast a swipe must be to turn the page, in screen units per second.
    float m_needPageSpeed = 50;

    double m_startBeginTime = 0;
    float m_moveStart = 0;
    int m_currPage = NoPage;
};

} // namespace VEXA::UI
