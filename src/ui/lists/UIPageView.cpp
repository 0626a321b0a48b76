/*
 * Makes a wrapping list rest on whole pages. `TurnTo` clamps a requested page, stores it and
 * reports it, and only then does the base list move there. The end of a drag chooses between the
 * neighbouring page, after a fast swipe, and the page nearest to the middle of the view.
 */
#include "ui/lists/UIPageView.h"

#include "core/util/Extensions.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

constexpr float Middle = 0.5f;
constexpr float ShortestSwipe = 0.0001f;

} // namespace

ENGINE_REGISTER(UIPageView);

void UIPageView::Describe(Type<UIPageView>& type) {
    type.Base<UIWrapLayout>()
        .Field("m_needPageSpeed", &UIPageView::m_needPageSpeed)
        .Property("OnPageCall", &UIPageView::OnPageCall)
        .Property("Page", &UIPageView::Page, &UIPageView::ScrollIndex);
}

void UIPageView::SetChildLen(int length, bool forceUpdate) {
    UIWrapLayout::SetChildLen(length, forceUpdate);
    // The base must have taken the new length by now. The first rows bring the view to page 0, and
    // a page beyond the end is clamped: page 7 becomes page 4 when 5 pages are left.
    if (m_childLen == 0) m_currPage = NoPage;
    else if (m_currPage == NoPage) ScrollIndex(0);
    else if (!IsRow(m_currPage)) JumpIndex(m_currPage);
}

void UIPageView::JumpIndex(int index) {
    if (TurnTo(index)) UIWrapLayout::JumpIndex(m_currPage);
}

void UIPageView::ScrollIndex(int index) {
    if (TurnTo(index)) UIWrapLayout::ScrollIndex(m_currPage);
}

// The first frame puts the content back to its start, which a page chosen before then must survive.
void UIPageView::OnFirstFrame() {
    UIWrapLayout::OnFirstFrame();
    // Calls the base directly, so the page is not reported a second time.
    if (m_currPage > 0 && IsRow(m_currPage)) UIWrapLayout::JumpIndex(m_currPage);
}

void UIPageView::OnDestroy() {
    OnPageCall = nullptr;
    UIWrapLayout::OnDestroy();
}

void UIPageView::OnBeginDrag(const PointerEvent& event) {
    StopAllScroll();
    m_startBeginTime = Time::RealTime();
    m_moveStart = Along(event.position, MainAxis());
}

void UIPageView::OnEndDrag(const PointerEvent& event) {
    if (ScrollView* view = ScrollRect()) view->StopMovement();
    UIWrapLayout::OnEndDrag(event);
    if (!IsRow(m_currPage)) return;

    // Both are positive towards the later pages.
    const float swipe = Heading() * (m_moveStart - Along(event.position, MainAxis()));
    const float centre = Scrolled() + ViewLength() * Middle;
    const float strayed = centre - DistanceTo(m_currPage, Middle);

    const auto seconds = static_cast<float>(Time::RealTime() - m_startBeginTime);
    // The lower limit on the time also guards the division. A swipe of 300 units in 0.2 seconds
    // has a speed of 1500.
    const bool isFast = seconds > ShortestSwipe && std::abs(swipe) / seconds >= m_needPageSpeed;
    // The swipe must agree with the side to which the view has strayed from the current page. A
    // quick flick back towards that page has the opposite sign and settles on the nearest page
    // instead.
    if (isFast && swipe * strayed > 0) ScrollIndex(m_currPage + (swipe > 0 ? 1 : -1));
    else ScrollIndex(NearestRow(centre, Middle).value_or(0));
}

bool UIPageView::TurnTo(int index) {
    if (m_childLen == 0) return false;
    m_currPage = Clamp(index, 0, m_childLen - 1);
    Utility::Extensions::SafeInvoke(OnPageCall, m_currPage);
    // The handler may have changed the number of pages, so the page is tested again before the
    // caller moves to it.
    return IsRow(m_currPage);
}

} // namespace VEXA::UI
