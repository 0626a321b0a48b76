/*
 * Lays out rows of unknown height by walking from a known row to its neighbours. VisibleRows looks
 * for the first and the last row in view, and each step of that walk goes through Reach, which
 * fills a cell, measures it and stores the row's size and top in m_rows. Tops fall as the rows go
 * down, while the content's y grows as the list scrolls on, so y + top is negative for a row that
 * begins below the viewport's top. Filling runs callbacks that can shorten the list or destroy it,
 * so what was read before a fill is checked again after it.
 */
#include "ui/lists/UIWrapDynamicLayout.h"

#include "engine/animation/SmoothDamp.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasSystem.h"
#include "ui/lists/UICellPool.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIWrapDynamicLayout);
ENGINE_REGISTER_ENUM(UIWrapDynamicLayout::Phase, BeforeLayout, InLayout, AfterLayout);

void UIWrapDynamicLayout::Describe(Type<UIWrapDynamicLayout>& type) {
    using Self = UIWrapDynamicLayout;
    type.Base<UIWrapLayoutBase>()
        .PrivateField("_axis", &Self::_axis)
        .PrivateField("_fillDirection", &Self::_fillDirection)
        .Field("m_bounceSpeed", &Self::m_bounceSpeed)
        .Field("m_decelerationRate", &Self::m_decelerationRate)
        .Property(
            "DisplayMode", [](Self&) { return false; }, &Self::SetDisplayMode)
        .Method("JumpBottom()", &Self::JumpBottom)
        .Method("UpdateCellLayout(index)", &Self::UpdateCellLayout)
        .Method("Rebuild(phase)", &Self::Rebuild)
        .Method("SetContentPosition(position)", &Self::SetContentPosition)
        .Method("OnDrag(event)", &Self::OnDrag);
}

void UIWrapDynamicLayout::SetChildLen(int length, bool forceUpdate) {
    length = CheckedLength(length);
    // The base can handle the change as long as the start row survives. Otherwise every search
    // would enter at a row that is gone: with the start at 8 and the length cut from 20 to 5, the
    // list begins anew with row 4 at the bottom.
    if (length > m_startIndex || length == m_childLen) return UIWrapLayoutBase::SetChildLen(length, forceUpdate);
    m_childLen = length;
    RestartAt(std::max(length - 1, 0), length > 0);
}

void UIWrapDynamicLayout::JumpIndex(int index) {
    if (index >= m_childLen - 1 && index >= 0) JumpBottom();
    else if (index >= 0) RestartAt(index, false);
}

void UIWrapDynamicLayout::UpdateCellLayout(int index) {
    index = std::max(index, 0);
    // Tops above the start row are counted upwards from it, so a changed height at or before it
    // moves them all. With the start at 5 and index 3, rows 0 to 2 keep their sizes but lose their
    // tops, later rows lose both, and row 5 keeps its top as the fixed point.
    const bool movesStart = index <= m_startIndex;
    for (int i = movesStart ? 0 : index; i < std::ssize(m_rows); ++i) {
        if (i >= index) m_rows[i].size.reset();
        if (i != m_startIndex) m_rows[i].top.reset();
    }
    UpdateScroll();
}

void UIWrapDynamicLayout::Rebuild(Phase phase) {
    if (phase != Phase::AfterLayout) return;
    // Only the first layout after enabling matters, so the list stops listening here. OnEnable
    // adds the action again.
    Layout::Settled().Remove(m_onSettled);
    m_previousY = Rectangle().AnchoredPosition().y;
    m_HasRebuiltLayout = true;
}

void UIWrapDynamicLayout::OnCreate() {
    m_axis = Direction::VERTICAL;
    m_bNeedAlign = true;
    if (ScrollView* view = ScrollRect()) {
        view->ScrollOnly(Axis::Vertical);
        // The scroll view can't hold the content between ends that are not known yet;
        // CalculateOffset and EaseBack do that here.
        view->SetMovement(ScrollView::Movement::Unrestricted);
    }
    UIWrapLayoutBase::OnCreate();
}

void UIWrapDynamicLayout::OnEnable() {
    Layout::Settled().Add(m_onSettled);
    UIWrapLayoutBase::OnEnable();
}

void UIWrapDynamicLayout::OnDisable() {
    Layout::Settled().Remove(m_onSettled);
    m_HasRebuiltLayout = false;
    UIWrapLayoutBase::OnDisable();
}

void UIWrapDynamicLayout::OnLateFrame() {
    if (ScrollView* view = CoastingView()) EaseBack(*view);
    // During a drag the old y is kept, so CalculateOffset judges the direction by the whole drag
    // and not by its last step.
    if (!DraggedView()) m_previousY = Rectangle().AnchoredPosition().y;
}

void UIWrapDynamicLayout::UpdateCellPosition() {
    m_rows.resize(m_childLen);
    UICellPool& pool = CellPool();
    UIWrapCell* first = pool.GetTemplateCellByTemplateIndex(0);
    if (!first) return;
    float measured = 0;
    for (int i = 0; i < m_childLen; ++i) measured += m_rows[i].size && !pool.HasDirtyCell(i) ? 1 : 0;
    // Four measured rows without a dirty cell, a template 50 high and a spacing of 10 give 4 * 60
    // - 10 = 230.
    m_estimatedLength = std::abs(measured * (first->GetSize().y + m_Spacing) - m_Spacing);
}

bool UIWrapDynamicLayout::UpdateContentSize() {
    Rectangle().SetPivot({0.5f, 1});
    return true;
}

UIWrapLayoutBase::RowRange UIWrapDynamicLayout::VisibleRows() {
    // Rows are measured by their layout, which must stand first.
    if (!m_HasRebuiltLayout && !Layout::IsRebuilding()) CanvasSystem::Update();
    const RowRange unknown{-1, m_childLen - 1};
    if (!IsAlive() || CellPool().TemplateCells().empty()) return unknown;

    // Copied first, because Reach clears the member as soon as it has placed the start row.
    const bool startsAtBottom = m_startsAtBottom;
    const float scrolled = Rectangle().AnchoredPosition().y;
    const std::optional<int> first = IndexFromOffset(scrolled, MostRows);
    if (!first) return unknown;
    // The next search enters here, so its length depends on how far the list has scrolled since,
    // not on the row's index.
    m_startIndex = *first;
    if (startsAtBottom && *first == 0) CloseGapAtTop();
    const std::optional<int> last = IndexFromOffset(scrolled + ViewLength(), UICellPool::MostCells);
    if (!last) return unknown;
    // One row ahead, so that scripts hear of the last row, and the list knows its end, before that comes into view.
    Reach(*last + 1);
    return {*first, *last};
}

void UIWrapDynamicLayout::InitCell(UIWrapCell& cell, int index) {
    cell.Index = index;
    cell.SetPosition(OffsetFromIndex(index));
    if (const std::optional<Vector2> size = RowAt(index).size) cell.SetSize(*size);
}

UIWrapDynamicLayout::Row UIWrapDynamicLayout::RowAt(int index) const {
    return IsRow(index) && index < std::ssize(m_rows) ? m_rows[index] : Row();
}

void UIWrapDynamicLayout::RestartAt(int index, bool atBottom) {
    StopAllScroll();
    // All old tops are dropped together, since they were counted from another origin. The new
    // start row is placed without a neighbour, and the others follow from it.
    m_rows.assign(m_childLen, {});
    m_startIndex = index;
    m_startsAtBottom = atBottom && m_childLen > 0;
    m_previousY = m_Velocity = 0;
    Rectangle().SetAnchoredPosition({0, 0});
    CleanAll();
    UpdateScroll();
}

// Each of the two walks goes one way only, so the search ends whatever the rows' sizes are.
std::optional<int> UIWrapDynamicLayout::IndexFromOffset(float distance, int longestWalk) {
    int index = m_startIndex;
    const int farthest = index + longestWalk;
    const auto endsAbove = [&](const Row& row) { return distance + *row.top - row.size->y - m_Spacing > 0; };
    if (!Reach(index)) return std::nullopt;
    // With rows 50 high, a spacing of 10 and a distance of 130, row 0 (130 - 60) and row 1 (130 -
    // 60 - 60) end above the line. Row 2 gives 130 - 120 - 60 = -50, so the walk stops there. The
    // last row stops it too.
    while (index < farthest && IsRow(index + 1) && endsAbove(m_rows[index]))
        if (!Reach(++index)) return std::nullopt;
    while (index > 0 && distance + *m_rows[index].top < 0)
        if (!Reach(--index)) return std::nullopt;
    return index;
}

// A list that is shorter than the viewport hangs from the top, also after a jump to its bottom.
void UIWrapDynamicLayout::CloseGapAtTop() {
    // Rows of 200 in all, hung from the bottom of a viewport of 600, put row 0 at -400. Taking
    // that gap from each top brings row 0 to 0. A top above 0 gives no gap.
    const float gap = std::min(RowAt(0).top.value_or(0), 0.0f);
    for (int i = 0; RowAt(i).top; ++i) {
        *m_rows[i].top -= gap;
        if (UIWrapCell* cell = CellPool().GetUsedCell(i)) InitCell(*cell, i);
    }
}

bool UIWrapDynamicLayout::Reach(int index) {
    const auto isKnown = [&] { return RowAt(index).top && RowAt(index).size; };
    if (isKnown() || !IsRow(index)) return isKnown();
    // Asked before measuring, which takes a cell itself. Only a cell taken for this step may be
    // given back below.
    const bool hadCell = CellPool().HasUsedCell(index);
    const Vector2 size = RowAt(index).size ? *RowAt(index).size : CalculateCellSize(index);
    if (!IsRow(index)) return false;

    // A callback may have changed the length, so the reference is taken only after this resize.
    // The size must be stored before CalculateCellPosition reads it.
    m_rows.resize(m_childLen);
    Row& row = m_rows[index];
    row.size = size;
    if (!row.top) row.top = CalculateCellPosition(index);
    if (!row.top) return false;
    if (index == m_startIndex) m_startsAtBottom = false;

    // A long way must not take a cell for every row that it passes.
    const float belowViewTop = -*row.top - Rectangle().AnchoredPosition().y;
    // A top of -500 at y 800 lies 300 above the viewport's top. With a height of 50 and a spacing
    // of 10 it ends at -240, so the row is passed: its size and top stay, its new cell goes.
    const bool isPassed = belowViewTop + size.y + m_Spacing < 0 || belowViewTop > ViewLength();
    UIWrapCell* cell = CellPool().GetUsedCell(index);
    if (isPassed && !hadCell) RecycleCell(cell);
    else if (cell) InitCell(*cell, index);
    return isKnown();
}

// A row without a cell takes the room of the first template.
Vector2 UIWrapDynamicLayout::CalculateCellSize(int index) {
    UIWrapCell* first = CellPool().GetTemplateCellByTemplateIndex(0);
    const Vector2 usual = first ? first->GetSize() : Vector2(0);
    // The fill may destroy the cell or remove the row, hence the handle and the second IsRow.
    const Handle<UIWrapCell> cell = UpdateCellAtIndex(index);
    if (const std::optional<Vector2> given = cell && IsRow(index) ? AskSize(*cell, index) : std::nullopt) return *given;
    if (!cell) return usual;

    SceneObject* child = cell->GetFirstChild();
    if (!child) return cell->GetSize();
    RectangleTransform& inner = RectangleTransform::Of(*child);
    // The child has just been filled, and its size is right only once its layout has run.
    Layout::RebuildNow(inner);
    return inner.Size();
}

std::optional<float> UIWrapDynamicLayout::CalculateCellPosition(int index) const {
    const float height = m_rows[index].size->y;
    // Above at -100 with a height of 40 and a spacing of 10 gives -150. From below, -150 + 40 + 10
    // gives -100 again. Only the start row may do without a neighbour, which keeps the placed rows
    // one unbroken run.
    if (const Row above = RowAt(index - 1); above.top && above.size) return *above.top - above.size->y - m_Spacing;
    if (const Row below = RowAt(index + 1); below.top) return *below.top + height + m_Spacing;
    if (index != m_startIndex) return std::nullopt;
    return m_startsAtBottom ? height - ViewLength() : 0;
}

float UIWrapDynamicLayout::CalculateOffset() const {
    const float y = Rectangle().AnchoredPosition().y;
    if (y <= m_previousY) {
        const std::optional<float> top = RowAt(0).top;
        return top ? std::max(-*top - y, 0.0f) : 0;
    }
    const Row last = RowAt(m_childLen - 1);
    if (!last.top || !last.size) return 0;
    // Rows that end within the viewport, as those of a short list do, may stay where they were put.
    const float limit = std::max(last.size->y - *last.top - ViewLength(), std::min(-*last.top, 0.0f));
    // A last row at -900 with a height of 100 in a viewport of 600 gives a limit of 400, so y 450
    // needs -50.
    return std::min(limit - y, 0.0f);
}

void UIWrapDynamicLayout::EaseBack(const ScrollView& view) {
    const float offset = CalculateOffset();
    const float seconds = Time::UnscaledDeltaTime();
    Vector2 position = Rectangle().AnchoredPosition();
    if (offset != 0) position.y = SmoothDamp(position.y, position.y + offset, m_Velocity, m_bounceSpeed, seconds);
    else m_Velocity *= view.HasInertia() ? std::pow(Clamp01(view.DecelerationRate()), seconds) : 0;
    if (std::abs(m_Velocity) < ScrollView::SlowestSpeed) m_Velocity = 0;
    // SmoothDamp has already moved the position when there is an offset, so the speed is added
    // only without one.
    if (offset == 0) position.y += m_Velocity * seconds;
    SetContentPosition(position);
}

} // namespace VEXA::UI
