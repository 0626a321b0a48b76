#pragma once

#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/Layout.h"

namespace VEXA::UI {

class ScrollRectControl;
class UICellPool;
class UIWrapCell;

/// The base of the recycling lists. It sits on the content of a scroll view, whose children are its cell templates,
/// keeps that content as long as all rows together, and gives a cell only to the rows that touch the viewport.
///
///     list.CallUpdateCellDataFun = function(cell, index) ... end
///     list.ChildLen = #items
///
/// Rows count from 0. A pass over the viewport recycles the cells that have left it, fills the rows that are new or
/// dirty in ascending order, and calls `CallOnScrollingFun`. What a callback throws is logged. A callback may change
/// the list or destroy it: passes never nest, and one that is asked for meanwhile follows the running one.
class UIWrapLayoutBase : public Engine::CanvasComponent, public Engine::LayoutElement, public Engine::LayoutController {
public:
    enum class Direction { HORIZONTAL, VERTICAL };

    /// Where a vertical list has its row 0.
    enum class FillDirection { TOP_BOTTOM, BOTTOM_TOP };

    using CallUpdateCellData = Engine::Callable<void(UIWrapCell* cell, int index)>;
    using CallWillRecycleCell = Engine::Callable<void(UIWrapCell* cell)>;

    /// `cell` is the row's template. No answer means the size that this has, which is that of the last row it showed.
    using CallGetCellSize = Engine::Callable<std::optional<Engine::Vector2>(UIWrapCell* cell, int index)>;
    using CallOnDragEnd = Engine::Action;
    using CallOnScrolling = Engine::Callable<void(Engine::SceneObject* list)>;

    static constexpr int MostRows = 1'000'000;

    static Engine::Axis AxisOf(Direction axis) {
        return axis == Direction::VERTICAL ? Engine::Axis::Vertical : Engine::Axis::Horizontal;
    }
    static bool RunsDownwards(Direction axis, FillDirection fill) {
        return axis == Direction::VERTICAL && fill == FillDirection::TOP_BOTTOM;
    }

    /// The pool beside the list, the nearest scroll view above it and the control beside that. The pool and the
    /// control are added if they are missing.
    UICellPool& CellPool();
    Engine::ScrollView* ScrollRect();
    ScrollRectControl* ScrollCtrl();

    /// Both setters load the templates anew and put the content back to its start.
    Direction GetAxis() const { return m_axis; }
    void SetAxis(Direction axis);
    FillDirection GetFillDirection() const { return m_fillDirection; }
    void SetFillDirection(FillDirection fill);

    /// Rows follow either only at the next `SetChildLen` or `ReloadData`.
    void SetSpacing(float spacing);
    void SetPadding(float padding);

    virtual int ChildLen() const { return m_childLen; }

    /// With `forceUpdate` the rows in view are filled again. A negative length is 0; one above `MostRows` throws.
    virtual void SetChildLen(int length, bool forceUpdate);

    /// Works out every row's place and size again. `reset` also sets the content's rectangle up anew.
    virtual void ReloadData(bool reset);
    virtual void UpdateLayout() {}

    /// A pass over the viewport, and one that first sizes the content.
    void UpdateScroll() { Request(&Passes::scroll); }
    void UpdateWrapLayout() { Request(&Passes::layout); }

    /// Whether the second kind is running.
    bool IsRebuilding() const { return m_isRebuilding; }

    /// Has a row that is in view, or all of them, filled again by the next pass.
    void InsertDirtyCellIndex(int index);
    void SetAllCellDirty();

    /// Bring a row to the start of the viewport, as far as the list reaches: at once, within `m_jumpScrollTime`, or
    /// by a tween. An index out of range means the nearer end.
    virtual void JumpIndex(int index);
    virtual void ScrollIndex(int index);
    virtual void MoveIndex(int index, bool instant);

    /// The opposite of where those take the content.
    Engine::Vector2 GetJumpOffsetFromIndex(int index) const;

    int GetWhichTempIndex(int index);
    UIWrapCell* GetTemplateCell(int index);

    /// The length of that many rows, each with the spacing after it, and the padding. -1 stands for all.
    float CalculateContentSize(int length);

    /// For trying a list without data: on shows every row with the first template.
    virtual void SetDisplayMode(bool on);

    Engine::LayoutSizes Sizes(Engine::Axis axis) const final;
    void Arrange(Engine::Axis) final {}
    bool IsGroup() const final { return true; }

    static void Describe(Engine::Type<UIWrapLayoutBase>& type);

    CallUpdateCellData CallUpdateCellDataFun;
    CallWillRecycleCell CallWillRecycleCellFun;
    CallGetCellSize CallGetCellSizeFun;

    /// The template index for a row.
    Engine::Callable<int(int index)> CallFindTemplateFun;

    /// A drag has ended with the content pulled beyond the last row.
    CallOnDragEnd CallOnDragEndFun;
    CallOnScrolling CallOnScrollingFun;

protected:
    /// Both ends count. A `first` of -1 says that the viewport lies beyond the last row.
    struct RowRange {
        int first = 0;
        int last = -1;
    };

    static constexpr float DefaultJumpSeconds = 0.1f;

    UIWrapLayoutBase() = default;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual void OnBeginDrag(const Engine::PointerEvent&) {}
    virtual void OnDrag(const Engine::PointerEvent&) {}
    virtual void OnEndDrag(const Engine::PointerEvent& event);

    /// The viewport, or the content across the axis, has another size.
    virtual void OnResized() { UpdateCellPosition(); }
    virtual void ResetEditorScrollView() {}

    // Where the rows lie.
    virtual void UpdateCellPosition();
    virtual Engine::Vector2 OffsetFromIndex(int index) const;
    virtual float ListLength() const;

    // The steps of a pass.
    virtual void UpdateChildLayout();
    virtual bool UpdateContentSize();
    virtual RowRange VisibleRows();
    virtual bool RecyclesCells() const { return !m_isStatic; }
    virtual void InitCell(UIWrapCell& cell, int index);
    virtual void FillCell(UIWrapCell& cell, int index);

    /// Gives the row a cell, unless it has the right one, and places and fills it. None without a template.
    UIWrapCell* UpdateCellAtIndex(int index);
    void RecycleCell(UIWrapCell* cell);
    void CleanAll() { Request(&Passes::clean); }
    void SetDirty();

    /// False for every row once the list has been destroyed, so this is what to ask after a callback.
    bool IsRow(int index) const { return index >= 0 && index < m_childLen; }
    static int CheckedLength(int length);

    /// What `CallGetCellSizeFun` says, if it says something that can be used.
    std::optional<Engine::Vector2> AskSize(UIWrapCell& cell, int index) const;

    Engine::Axis MainAxis() const { return AxisOf(m_axis); }
    float ViewLength() const { return Along(m_scrollSize, MainAxis()); }

    /// 1 or -1: what turns a coordinate on the axis into a distance from the start of the list, and back.
    float Heading() const { return RunsDownwards(m_axis, m_fillDirection) ? -1 : 1; }

    /// How far the viewport is from the start of the list.
    float Scrolled() const { return -Heading() * Along(Rectangle().AnchoredPosition(), MainAxis()); }

    /// How far from the start of the list a row's start (`share` 0), middle or end (1) is.
    float DistanceTo(int index, float share) const;

    /// The row whose point at `share` lies nearest to `distance`, the later one of two; none without rows.
    std::optional<int> NearestRow(float distance, float share) const;

    /// The scroll view while it is being dragged, or while it moves on by itself; otherwise none.
    Engine::ScrollView* DraggedView();
    Engine::ScrollView* CoastingView();

    /// Only on the axes that the view scrolls.
    void SetContentPosition(Engine::Vector2 position);

    /// For a drag that has taken the content too far: moves it back by `correction`, less what a rubber band gives.
    void ResistDrag(float correction);
    void StopAllScroll();

    Direction m_axis = Direction::HORIZONTAL;
    FillDirection m_fillDirection = FillDirection::TOP_BOTTOM;
    float m_Spacing = 0;
    int m_childLen = 0;
    float m_jumpScrollTime = DefaultJumpSeconds;

    /// A horizontal list that is shorter than the viewport lies in its middle.
    bool m_isCenter = false;
    bool m_isPreloadCache = true;

    /// The templates are the rows, in the order of their template indices, and scrolling recycles nothing.
    bool m_isStatic = false;
    bool m_displayMode = false;

    /// A reset of the content also stretches it across the viewport and moves it to its start.
    bool m_bNeedAlign = false;

private:
    /// What has been asked for and not yet begun.
    struct Passes {
        bool clean = false;
        bool layout = false;
        bool scroll = false;
    };

    void OnRectChanged() final;
    void OnChildrenChanged() final;
    void OnScrollValueChanged(Engine::Vector2);

    void InitEvent();
    void LoadTemplateCell();
    void Realign();
    bool MeasureViewport();
    void NoticeResize();

    int PlacedRows() const { return std::min(m_childLen, static_cast<int>(m_cellSize.size())); }
    std::optional<Engine::Vector2> SizeOfRow(int index);
    int IndexFromOffset(float distance) const;
    float GetContentSize() const { return std::max(ListLength(), ViewLength()); }
    Engine::Vector2 TargetOf(int index) const;

    void Request(bool Passes::* pass);
    void RunPasses(Passes passes);
    void ResetContent();
    void FillViewport();
    void RecycleOutside(RowRange kept);
    UIWrapCell* TakeCell(int index);

    float m_Padding = 0;

    Engine::Handle<UICellPool> m_cellPool;
    Engine::Handle<Engine::ScrollView> m_scrollRect;
    Engine::Handle<ScrollRectControl> m_scrollCtrl;
    Engine::Vector2 m_scrollSize{};
    float m_breadth = 0;

    /// Where each row begins on the axis, and after those where the list ends.
    std::vector<float> m_cellPosition;
    std::vector<Engine::Vector2> m_cellSize;

    /// Counts the times that those were begun, by which one notices that a callback has started it over.
    std::uint32_t m_measurements = 0;

    Passes m_due;
    std::vector<Engine::Handle<UIWrapCell>> m_leaving;
    bool m_isInPass = false;
    bool m_isRebuilding = false;
    bool m_bInitContent = false;
};

} // namespace VEXA::UI
