#pragma once

#include "ui/lists/UIWrapLayoutBase.h"

namespace VEXA::UI {

/// A vertical list of rows whose height is known only once they are filled. A row is measured when the viewport
/// reaches the one before it, and placed against its neighbour: its size is what `CallGetCellSizeFun` says of the
/// filled cell, or else that of the cell's first child.
///
/// As the whole length stays unknown, a jump begins anew from the content's origin, with earlier rows above it, and
/// the list holds the content between its first and last row itself.
class UIWrapDynamicLayout final : public UIWrapLayoutBase {
public:
    /// The steps of a canvas update.
    enum class Phase { BeforeLayout, InLayout, AfterLayout };

    UIWrapDynamicLayout() { m_axis = Direction::VERTICAL; }

    /// The rows that stay keep their sizes. A list that no longer reaches the viewport shows its end.
    void SetChildLen(int length, bool forceUpdate) override;

    /// Shows that row at the top, and the last one at the bottom. A negative index does nothing.
    void JumpIndex(int index) override;
    void JumpBottom() { RestartAt(std::max(m_childLen - 1, 0), true); }

    /// Nothing is known of the way to a row, so these jump too.
    void ScrollIndex(int index) override { JumpIndex(index); }
    void MoveIndex(int index, bool) override { JumpIndex(index); }

    /// Has the rows from `index` on filled and measured again. The first row in view keeps its place.
    void UpdateCellLayout(int index);

    /// `AfterLayout` tells the list that the first layout after its enabling stands; it ignores the other phases.
    void Rebuild(Phase phase);

    void SetDisplayMode(bool) override { m_displayMode = false; }
    void OnDrag(const Engine::PointerEvent&) override { ResistDrag(CalculateOffset()); }

    static void Describe(Engine::Type<UIWrapDynamicLayout>& type);

private:
    struct Row {
        /// Its upper edge in the content.
        std::optional<float> top;
        std::optional<Engine::Vector2> size;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnLayoutSettled() { Rebuild(Phase::AfterLayout); }
    void OnEndDrag(const Engine::PointerEvent&) override {}
    void ResetEditorScrollView() override { CallFindTemplateFun = nullptr; }

    void UpdateCellPosition() override;
    Engine::Vector2 OffsetFromIndex(int index) const override { return {0, RowAt(index).top.value_or(0)}; }
    float ListLength() const override { return m_estimatedLength; }
    bool UpdateContentSize() override;
    RowRange VisibleRows() override;
    bool RecyclesCells() const override { return true; }
    void InitCell(UIWrapCell& cell, int index) override;

    /// Nothing is known of a row that does not exist.
    Row RowAt(int index) const;
    void RestartAt(int index, bool atBottom);
    std::optional<int> IndexFromOffset(float distance, int longestWalk);
    void CloseGapAtTop();

    /// Measures and places a row next to a placed one. False when a callback has taken the ground from under it.
    bool Reach(int index);
    Engine::Vector2 CalculateCellSize(int index);
    std::optional<float> CalculateCellPosition(int index) const;

    /// What brings the content back between the first and the last row, as far as those have been reached.
    float CalculateOffset() const;
    void EaseBack(const Engine::ScrollView& view);

    /// About how many seconds it takes to come back from beyond an end.
    float m_bounceSpeed = 0.1f;

    // Authored, but not followed: the scroll view's rate and the base's directions are.
    float m_decelerationRate = 0.25f;
    Direction _axis = Direction::VERTICAL;
    FillDirection _fillDirection = FillDirection::TOP_BOTTOM;

    /// The placed rows are always one unbroken run, which every search enters at `m_startIndex`.
    std::vector<Row> m_rows;
    int m_startIndex = 0;

    /// The start row is still to be placed, and at the bottom of the viewport instead of its top.
    bool m_startsAtBottom = false;
    float m_estimatedLength = 0;

    float m_previousY = 0;
    float m_Velocity = 0;
    bool m_HasRebuiltLayout = false;
    Engine::Action m_onSettled{this, &UIWrapDynamicLayout::OnLayoutSettled};
};

} // namespace VEXA::UI
