/*
 * Lays out a long list in a scroll view's content and, unless the list is static, keeps cells only
 * near the viewport. `UpdateCellPosition` measures the rows and stores where each begins, with the
 * list's end as one entry more; passes, jumps and searches by distance all read these places.
 * Setters, scroll events and resizes end in `Request`, which runs what is due in a fixed order:
 * recycle, size the content, fill the viewport. New lengths must be measured before a pass is
 * asked for. Callbacks run in between and can change or destroy the list, so its length and life
 * are checked again after them.
 */
#include "ui/lists/UIWrapLayoutBase.h"

#include "core/log/LogTool.h"
#include "core/util/Extensions.h"
#include "engine/animation/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "ui/lists/LayoutRequest.h"
#include "ui/lists/ScrollRectControl.h"
#include "ui/lists/UICellPool.h"

namespace VEXA::UI {
namespace {

using namespace Engine;
using Debug::LogTool;
using Utility::Extensions;

constexpr float MoveSeconds = 0.5f;
constexpr int SpareCells = 2;

/// Callbacks that ask for another pass in every pass get this many.
constexpr int MostPasses = 16;

/// What `DisplayMode` was last set to, on any list.
struct SharedDisplayMode final : Service {
    bool isOn = false;
};

bool& DisplayModeOfAll() {
    return Services::Use<SharedDisplayMode>().isOn;
}

} // namespace

ENGINE_REGISTER(UIWrapLayoutBase);
ENGINE_REGISTER_ENUM(UIWrapLayoutBase::Direction, HORIZONTAL, VERTICAL);
ENGINE_REGISTER_ENUM(UIWrapLayoutBase::FillDirection, TOP_BOTTOM, BOTTOM_TOP);

// A script that assigns `ChildLen` forces the rows in view to be filled again, while `SetChildLen`
// does so only when its second argument asks for it.
void UIWrapLayoutBase::Describe(Type<UIWrapLayoutBase>& type) {
    using Self = UIWrapLayoutBase;
    type.Base<CanvasComponent>()
        .PrivateField("m_axis", &Self::m_axis)
        .PrivateField("m_fillDirection", &Self::m_fillDirection)
        .PrivateField("m_Spacing", &Self::m_Spacing)
        .PrivateField("m_Padding", &Self::m_Padding)
        .PrivateField("m_childLen", &Self::m_childLen)
        .PrivateField("m_displayMode", &Self::m_displayMode)
        .Field("m_jumpScrollTime", &Self::m_jumpScrollTime)
        .Field("m_isCenter", &Self::m_isCenter)
        .Field("m_isPreloadCache", &Self::m_isPreloadCache)
        .Field("m_isStatic", &Self::m_isStatic)
        .Property("CallUpdateCellDataFun", &Self::CallUpdateCellDataFun)
        .Property("CallWillRecycleCellFun", &Self::CallWillRecycleCellFun)
        .Property("CallGetCellSizeFun", &Self::CallGetCellSizeFun)
        .Property("CallFindTemplateFun", &Self::CallFindTemplateFun)
        .Property("CallOnDragEndFun", &Self::CallOnDragEndFun)
        .Property("CallOnScrollingFun", &Self::CallOnScrollingFun)
        .Property("isRebuilding", &Self::IsRebuilding)
        .Property("rectTransform", &Self::Rectangle)
        .Property("cellPool", &Self::CellPool)
        .Property("scrollRect", &Self::ScrollRect)
        .Property("scrollCtrl", &Self::ScrollCtrl)
        .Property("Axis", &Self::GetAxis, &Self::SetAxis)
        .Property("Fill_Direction", &Self::GetFillDirection, &Self::SetFillDirection)
        .Property("spacing", &Self::m_Spacing, &Self::SetSpacing)
        .Property("padding", &Self::m_Padding, &Self::SetPadding)
        .Property("ChildLen", &Self::ChildLen, [](Self& self, int length) { self.SetChildLen(length, true); })
        .Property(
            "DisplayMode", [](Self&) { return true; }, &Self::SetDisplayMode)
        .StaticProperty(
            "gDisplayMode", [] { return DisplayModeOfAll(); }, [](bool on) { DisplayModeOfAll() = on; })
        .Method("IsDisplayMode()", [](Self&) { return true; })
        .Method("ResetEditorScrollView()", &Self::ResetEditorScrollView)
        .Method("SetChildLen(len, bForceUpdate = false)", &Self::SetChildLen)
        .Method("ReloadData(bReset = false)", &Self::ReloadData)
        .Method("UpdateLayout()", &Self::UpdateLayout)
        .Method("UpdateScroll()", &Self::UpdateScroll)
        .Method("OnScrollValueChanged(vec)", &Self::OnScrollValueChanged)
        .Method("UpdateWrapLayout()", &Self::UpdateWrapLayout)
        .Method("ForceUpdateWrapLayout()", &Self::UpdateWrapLayout)
        .Method("UpdateLayoutHorizontal()",
                [](Self& self) {
                    // A call for the other axis is ignored, so a caller that invokes both methods
                    // causes one pass and not two.
                    if (self.m_axis == Direction::HORIZONTAL) self.UpdateWrapLayout();
                })
        .Method("UpdateLayoutVertical()",
                [](Self& self) {
                    if (self.m_axis == Direction::VERTICAL) self.UpdateWrapLayout();
                })
        .Method("InsertDirtyCellIndex(idx)", &Self::InsertDirtyCellIndex)
        .Method("SetAllCellDirty()", &Self::SetAllCellDirty)
        .Method("JumpIndex(index)", &Self::JumpIndex)
        .Method("ScrollIndex(index)", &Self::ScrollIndex)
        .Method("MoveIndex(index, instant = false)", &Self::MoveIndex)
        .Method("GetJumpOffsetFromIndex(index)", &Self::GetJumpOffsetFromIndex)
        .Method("GetWhichTempIndex(index)", &Self::GetWhichTempIndex)
        .Method("GetTemplateCell(idx)", &Self::GetTemplateCell)
        .Method("CalculateContentSize(len = -1)", &Self::CalculateContentSize)
        .Method("PrintLog(str)", [](Self&, std::string_view text) { Log::Information(text); });
}

UICellPool& UIWrapLayoutBase::CellPool() {
    if (m_cellPool) return *m_cellPool;
    m_cellPool = GetSceneObject().GetOrAddComponent<UICellPool>();
    // The pool gets the axis as it is when the pool is found; `SetAxis` has to pass on later
    // changes itself.
    m_cellPool->Direction = m_axis;
    return *m_cellPool;
}

ScrollView* UIWrapLayoutBase::ScrollRect() {
    if (!m_scrollRect) m_scrollRect = Extensions::GetFirstComponentInParent<ScrollView>(GetSceneObject());
    return m_scrollRect.Get();
}

ScrollRectControl* UIWrapLayoutBase::ScrollCtrl() {
    if (!m_scrollCtrl) m_scrollCtrl = Extensions::GetOrAddComponent<ScrollRectControl>(ScrollRect());
    return m_scrollCtrl.Get();
}

void UIWrapLayoutBase::SetAxis(Direction axis) {
    // The pool and the scroll view must know the new axis before `Realign` loads the templates and
    // runs a pass.
    CellPool().Direction = m_axis = axis;
    if (ScrollView* view = ScrollRect()) view->ScrollOnly(MainAxis());
    Realign();
}

void UIWrapLayoutBase::SetFillDirection(FillDirection fill) {
    m_fillDirection = fill;
    Realign();
}

void UIWrapLayoutBase::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) throw Error("a list cannot have the spacing {}", spacing);
    if (std::exchange(m_Spacing, spacing) != spacing) SetDirty();
}

void UIWrapLayoutBase::SetPadding(float padding) {
    if (!std::isfinite(padding)) throw Error("a list cannot have the padding {}", padding);
    if (std::exchange(m_Padding, padding) != padding) SetDirty();
}

void UIWrapLayoutBase::SetChildLen(int length, bool forceUpdate) {
    // Throws before anything has changed, so a list that refuses a length keeps its old one.
    length = CheckedLength(length);
    // Without `forceUpdate`, rows already in view keep their contents. A list that grows from 3 to
    // 5 rows fills rows 3 and 4, if they are in view, and leaves 0 to 2 alone.
    if (std::exchange(m_childLen, length) == length && !forceUpdate) return;
    // An empty list has nothing to measure, and its cells go back even while it is disabled, since
    // this path does not go through `SetDirty`.
    if (length == 0) return CleanAll();
    if (forceUpdate) SetAllCellDirty();
    UpdateCellPosition();
    SetDirty();
}

void UIWrapLayoutBase::ReloadData(bool reset) {
    UpdateCellPosition();
    // False marks the reset as due; the next layout pass carries it out and sets this to true
    // again.
    m_bInitContent = !reset;
    SetDirty();
}

void UIWrapLayoutBase::InsertDirtyCellIndex(int index) {
    // A row out of view needs no mark, because it is filled anyway when it gets a cell.
    if (CellPool().HasUsedCell(index)) CellPool().InsertDirtyCellIndex(index);
}

void UIWrapLayoutBase::SetAllCellDirty() {
    CellPool().SetAllDirty();
}

void UIWrapLayoutBase::JumpIndex(int index) {
    // A scroll that is still running would carry the content away from the new position.
    StopAllScroll();
    // The target depends on the content's and the viewport's size, so pending layout is settled
    // first. That can run callbacks, hence the check that follows.
    Layout::RebuildNow(Rectangle());
    if (IsAlive()) Rectangle().SetAnchoredPosition(TargetOf(index));
}

void UIWrapLayoutBase::ScrollIndex(int index) {
    StopAllScroll();
    const Vector2 target = -GetJumpOffsetFromIndex(index);
    if (ScrollRectControl* control = ScrollCtrl()) control->StartAutoScrollAbsolute(target, m_jumpScrollTime);
}

void UIWrapLayoutBase::MoveIndex(int index, bool instant) {
    // This calls the virtual `JumpIndex`. A derived list whose `JumpIndex` counts something other
    // than rows needs its own `MoveIndex`, as the grid has.
    if (instant) JumpIndex(index);
    else Tween::Property(Rectangle(), "anchoredPosition", TargetOf(index), MoveSeconds);
}

// Limits the offset so that the viewport does not go past the list's end. With a content of 1000
// and a viewport of 300 the range is 700: a row at 800 gives 700, or -700 in a list that runs
// downwards. The range is never negative, as the content counts as at least as long as the
// viewport.
Vector2 UIWrapLayoutBase::GetJumpOffsetFromIndex(int index) const {
    const float offset = Along(OffsetFromIndex(index), MainAxis()) - m_Padding;
    const float range = GetContentSize() - ViewLength();
    return With({}, MainAxis(), std::abs(offset) > range ? Heading() * range : offset);
}

int UIWrapLayoutBase::GetWhichTempIndex(int index) {
    return CellPool().GetTemplateIndex(index, CallFindTemplateFun);
}

UIWrapCell* UIWrapLayoutBase::GetTemplateCell(int index) {
    return CellPool().GetTemplateCell(index, CallFindTemplateFun);
}

float UIWrapLayoutBase::CalculateContentSize(int length) {
    // -1 has to be caught before the check, which turns negative lengths into 0.
    length = length == -1 ? m_childLen : CheckedLength(length);
    float total = m_Padding * static_cast<float>(std::min(length, 2));
    // Asking for a size runs a script callback, which may destroy the list.
    for (int i = 0; i < length && IsAlive(); ++i)
        total += Along(SizeOfRow(i).value_or(Vector2(0)), MainAxis()) + m_Spacing;
    return total;
}

void UIWrapLayoutBase::SetDisplayMode(bool on) {
    DisplayModeOfAll() = m_displayMode = on;
    if (!on) return ResetEditorScrollView();
    // This replaces the template function that was set before, and turning the mode off does not
    // bring that one back.
    CallFindTemplateFun = [](int) { return 0; };
    SetChildLen(ChildLen(), true);
}

LayoutSizes UIWrapLayoutBase::Sizes(Axis axis) const {
    // All three values are the current size, so a layout above sees the length that the last pass
    // gave the content.
    const float own = Along(Rectangle().Size(), axis);
    return {own, own, own};
}

// The order matters: the pool can be stocked only after the templates are loaded and the viewport
// is measured. The result of the measurement is ignored here, because the first frame works out
// all places anyway.
void UIWrapLayoutBase::OnCreate() {
    m_childLen = Clamp(m_childLen, 0, MostRows);
    InitEvent();
    LoadTemplateCell();
    MeasureViewport();
    const ScrollView* view = ScrollRect();
    if (!view) return LogTool::LogError("UI", "A list needs a scroll view above it.", this);
    const Axis axis = view->Scrolls(Axis::Horizontal) ? Axis::Horizontal : Axis::Vertical;
    // A view that scrolls both ways counts as horizontal, and for one that scrolls neither way
    // nothing is preloaded.
    if (m_isPreloadCache && view->Scrolls(axis)) CellPool().PreLoadToCover(axis, Along(m_scrollSize, axis), SpareCells);
}

void UIWrapLayoutBase::OnFirstFrame() {
    Rectangle().SetLocalScale(Vector3(1));
    ReloadData(true);
}

// `SetDirty` does nothing on a disabled list, so whatever changed meanwhile is caught up on here.
void UIWrapLayoutBase::OnEnable() {
    NoticeResize();
    SetDirty();
}

// Callbacks can destroy the list in the middle of a pass. With the length at 0, `IsRow` ends the
// loops that are still running, and with the callbacks dropped nobody is called any more.
void UIWrapLayoutBase::OnDestroy() {
    m_childLen = 0;
    CallUpdateCellDataFun = nullptr;
    CallWillRecycleCellFun = nullptr;
    CallGetCellSizeFun = nullptr;
    CallFindTemplateFun = nullptr;
    CallOnDragEndFun = nullptr;
    CallOnScrollingFun = nullptr;
}

// The list's own passes size the content and add cells to it, which is no reason for another.
void UIWrapLayoutBase::OnRectChanged() {
    if (m_isInPass) return;
    const RectangleTransform* parent = Rectangle().ParentRectangle();
    NoticeResize();
    // `NoticeResize` can run callbacks that destroy the parent, so its life is checked before it
    // is used. Under a layout group the places are renewed but no pass is asked for.
    if (!parent || !parent->IsAlive() || !Layout::HasGroup(*parent)) SetDirty();
}

void UIWrapLayoutBase::OnChildrenChanged() {
    if (!m_isInPass) OnEnable();
}

// A viewport can grow along the axis without the content's rectangle hearing of it.
void UIWrapLayoutBase::OnScrollValueChanged(Vector2) {
    if (!MeasureViewport()) return UpdateScroll();
    OnResized();
    SetDirty();
}

void UIWrapLayoutBase::OnEndDrag(const PointerEvent&) {
    // With a content of 1000 and a viewport of 300 this is true beyond 700. A list shorter than
    // the viewport has the limit 0, so any pull past its start counts.
    if (!m_cellPosition.empty() && Scrolled() > GetContentSize() - ViewLength())
        Extensions::SafeInvoke(CallOnDragEndFun);
}

void UIWrapLayoutBase::InitEvent() {
    ScrollRectControl* control = ScrollCtrl();
    if (!control) return;
    ScrollRect()->onValueChanged.Add({this, &UIWrapLayoutBase::OnScrollValueChanged});
    control->OnDragBegin.Add({this, &UIWrapLayoutBase::OnBeginDrag});
    control->OnDraging.Add({this, &UIWrapLayoutBase::OnDrag});
    control->OnDragEnd.Add({this, &UIWrapLayoutBase::OnEndDrag});
}

void UIWrapLayoutBase::LoadTemplateCell() {
    UICellPool& pool = CellPool();
    pool.LoadTemplates([&](UIWrapCell& cell) {
        cell.Init(m_axis, m_fillDirection);
        if (!m_isStatic) return pool.AddTemplateCell(&cell);
        // In a static list the template is itself the cell of its row, so template 2 shows row 2
        // from the start.
        cell.Index = cell.TemplateIndex;
        pool.AddTemplateCellStatic(&cell);
    });
}

// Templates take the axis and fill direction when they are loaded, so a change of either loads
// them again before the places are worked out.
void UIWrapLayoutBase::Realign() {
    m_bNeedAlign = true;
    LoadTemplateCell();
    if (IsAlive()) ReloadData(true);
}

// Stores the new sizes and tells whether they differ from the last ones. The content's length
// along the axis is left out, because the passes set that themselves and would take their own work
// for a resize.
bool UIWrapLayoutBase::MeasureViewport() {
    const ScrollView* view = ScrollRect();
    const std::pair sizes(view ? view->Rectangle().Size() : Vector2(0), Along(Rectangle().Size(), Across(MainAxis())));
    const bool differs = sizes != std::pair(m_scrollSize, m_breadth);
    std::tie(m_scrollSize, m_breadth) = sizes;
    return differs;
}

void UIWrapLayoutBase::NoticeResize() {
    if (MeasureViewport()) OnResized();
}

int UIWrapLayoutBase::CheckedLength(int length) {
    if (length > MostRows) throw Error("a list cannot have {} rows; the limit is {}", length, MostRows);
    return std::max(length, 0);
}

std::optional<Vector2> UIWrapLayoutBase::AskSize(UIWrapCell& cell, int index) const {
    const auto size = Extensions::SafeResult(std::optional<Vector2>(), CallGetCellSizeFun, &cell, index);
    // A negative or infinite size would put the row starts out of order, and the binary searches
    // need them ascending. A size of 0 is accepted.
    if (!size || (IsFinite(*size) && size->x >= 0 && size->y >= 0)) return size;
    LogTool::LogError("UI", "Row {} of '{}' cannot have the size ({}, {}).", index, Name(), size->x, size->y);
    return std::nullopt;
}

std::optional<Vector2> UIWrapLayoutBase::SizeOfRow(int index) {
    UIWrapCell* cell = GetTemplateCell(index);
    if (!cell) return std::nullopt;
    // Read before the callback, which is handed the template and may resize or destroy it.
    const Vector2 own = cell->GetSize();
    return AskSize(*cell, index).value_or(own);
}

// Builds both lists aside and swaps them in at the end, so that callbacks asked for sizes
// meanwhile still see the old, complete ones. For a horizontal list with padding 10, spacing 5 and
// two rows of 100, the places are 10 and 115, and the end is 225.
void UIWrapLayoutBase::UpdateCellPosition() {
    const std::uint32_t measurement = ++m_measurements;
    // A size callback that sets the length or reloads starts a newer run; this one then stops and
    // leaves the result to that run.
    const auto isCurrent = [&] { return measurement == m_measurements && IsAlive(); };
    UICellPool& pool = CellPool();
    std::vector<float> positions;
    std::vector<Vector2> sizes;
    // Without a first template both lists stay empty, and layout passes then end before filling
    // anything.
    if (UIWrapCell* first = pool.GetTemplateCellByTemplateIndex(0)) {
        Vector2 size = first->GetSize();
        float next = m_Padding;
        if (m_isCenter && m_axis == Direction::HORIZONTAL)
            next += std::max(ViewLength() - CalculateContentSize(m_childLen), 0.0f) / 2;
        for (int i = 0; i < m_childLen && isCurrent(); ++i) {
            // A row without a template takes the size of the row before it, and row 0 that of the
            // first template.
            size = SizeOfRow(i).value_or(size);
            positions.push_back(next);
            sizes.push_back(size);
            next += Heading() * (Along(size, MainAxis()) + m_Spacing);
        }
        // The last row has no spacing after it, so the spacing added in the loop is taken off and
        // the closing padding put on.
        positions.push_back(next + Heading() * (m_Padding - m_Spacing));
    }
    if (!isCurrent()) return;
    m_cellPosition = std::move(positions);
    m_cellSize = std::move(sizes);

    // The cells that stay as they are may have to stand elsewhere.
    for (const UICellPool::CellHandle cell : std::vector(pool.UsedCells()))
        if (cell && IsRow(cell->Index)) InitCell(*cell, cell->Index);
}

Vector2 UIWrapLayoutBase::OffsetFromIndex(int index) const {
    if (m_cellPosition.empty()) return {};
    // There is one place more than there are sizes, so an index past the end gives the list's end
    // and a negative one gives row 0.
    return With({}, MainAxis(), m_cellPosition[std::min<std::size_t>(std::max(index, 0), m_cellSize.size())]);
}

float UIWrapLayoutBase::ListLength() const {
    return m_childLen == 0 || m_cellPosition.empty() ? 0 : std::abs(m_cellPosition.back());
}

float UIWrapLayoutBase::DistanceTo(int index, float share) const {
    const float length = index >= 0 && index < PlacedRows() ? Along(m_cellSize[index], MainAxis()) : 0;
    // In a downward list, row 2 that starts at -200 and is 100 long has its middle (`share` 0.5)
    // at 200 + 50 = 250.
    return Heading() * Along(OffsetFromIndex(index), MainAxis()) + share * length;
}

// Searches by the midpoints between neighbours. For starts at 0, 100 and 200, the distance 140
// lies below the midpoint 150 and gives row 1, while 150 itself gives row 2.
std::optional<int> UIWrapLayoutBase::NearestRow(float distance, float share) const {
    if (PlacedRows() == 0) return std::nullopt;
    int low = 0;
    for (int high = PlacedRows() - 1; low < high;) {
        const int middle = low + (high - low) / 2;
        if (distance < (DistanceTo(middle, share) + DistanceTo(middle + 1, share)) / 2) high = middle;
        else low = middle + 1;
    }
    return low;
}

// A row includes the spacing after it. What lies before the first row is row 0, and beyond the last -1.
int UIWrapLayoutBase::IndexFromOffset(float distance) const {
    if (m_cellPosition.empty()) return -1;
    // For rows starting at 0, 100 and 200 with the end at 300, the distance 250 gives row 2, and
    // 350 pushes `low` to 3, past the last row.
    int low = 0;
    for (int high = PlacedRows() - 1; low <= high;) {
        const int middle = low + (high - low) / 2;
        if (distance < Heading() * m_cellPosition[middle]) high = middle - 1;
        else if (distance > Heading() * m_cellPosition[middle + 1]) low = middle + 1;
        else return middle;
    }
    return low > 0 ? -1 : 0;
}

Vector2 UIWrapLayoutBase::TargetOf(int index) const {
    // The content moves against the offset: a row at -300 in a downward list needs the content at
    // 300. The coordinate across the axis stays as it is.
    return With(Rectangle().AnchoredPosition(), MainAxis(), -Along(GetJumpOffsetFromIndex(index), MainAxis()));
}

ScrollView* UIWrapLayoutBase::DraggedView() {
    ScrollView* view = IsActiveAndEnabled() ? ScrollRect() : nullptr;
    return view && view->IsDragging() ? view : nullptr;
}

ScrollView* UIWrapLayoutBase::CoastingView() {
    ScrollView* view = ScrollRect();
    return view && !view->IsDragging() && view->Velocity() != Vector2(0) ? view : nullptr;
}

void UIWrapLayoutBase::SetContentPosition(Vector2 position) {
    if (ScrollView* view = ScrollRect()) view->MoveContentTo(position);
}

void UIWrapLayoutBase::ResistDrag(float correction) {
    const float shift = correction - ScrollView::RubberDelta(correction, ViewLength());
    // Does nothing once the drag has ended.
    if (DraggedView()) SetContentPosition(Rectangle().AnchoredPosition() + With({}, MainAxis(), shift));
}

void UIWrapLayoutBase::StopAllScroll() {
    if (ScrollRectControl* control = ScrollCtrl()) control->StopAllScroll();
}

void UIWrapLayoutBase::SetDirty() {
    // Nothing is remembered here for a disabled list; `OnEnable` asks for the pass instead.
    if (!IsActiveAndEnabled()) return;
    RequestLayoutRebuild(*this);
    UpdateWrapLayout();
}

// Marks a pass and, unless one is running, runs it at once. A call from inside a callback returns
// right after marking, and the loop of the outer call picks the mark up in its next round.
void UIWrapLayoutBase::Request(bool Passes::* pass) {
    m_due.*pass = true;
    if (std::exchange(m_isInPass, true)) return;
    for (int round = 0; round < MostPasses && (m_due.clean || m_due.layout || m_due.scroll); ++round)
        Contained([this] { RunPasses(std::exchange(m_due, {})); });
    m_isInPass = m_isRebuilding = false;
}

void UIWrapLayoutBase::RunPasses(Passes passes) {
    m_isRebuilding = passes.layout;
    // Row indices stay below `MostRows`, so with this range every cell in use lies before it and
    // is recycled.
    if (passes.clean && IsAlive()) RecycleOutside({MostRows, MostRows});
    if (!IsAlive()) return;
    // A layout pass ends by filling the viewport, so it covers a scroll pass that is due as well.
    if (passes.layout) UpdateChildLayout();
    else if (passes.scroll) FillViewport();
}

void UIWrapLayoutBase::UpdateChildLayout() {
    if (!std::exchange(m_bInitContent, true)) ResetContent();
    else if (!UpdateContentSize()) return;
    FillViewport();
}

bool UIWrapLayoutBase::UpdateContentSize() {
    // Each row needs its place and the list its end: 3 rows call for 4 entries. With fewer, the
    // pass stops here, before it fills rows that have no place.
    if (std::cmp_greater_equal(m_childLen, m_cellPosition.size())) return false;
    Rectangle().SetSizeAlong(MainAxis(), GetContentSize());
    return true;
}

void UIWrapLayoutBase::ResetContent() {
    RectangleTransform& content = Rectangle();
    const Axis axis = MainAxis();
    // Pivot and anchors lie at the edge where row 0 is: 1, the top, for a downward list, whose
    // rows then have negative coordinates, and 0 otherwise.
    const float edge = RunsDownwards(m_axis, m_fillDirection) ? 1 : 0;
    // Read before the anchors change, so that the content can be given this breadth again under
    // the new ones.
    const float breadth = Along(m_bNeedAlign ? m_scrollSize : content.Size(), Across(axis));
    const Vector2 anchorMin = m_bNeedAlign ? Vector2(0) : content.AnchorMin();
    const Vector2 anchorMax = m_bNeedAlign ? Vector2(1) : content.AnchorMax();

    if (m_bNeedAlign || axis == Axis::Vertical) content.SetPivot({0, edge});
    content.SetAnchors(With(anchorMin, axis, edge), With(anchorMax, axis, edge));
    if (m_bNeedAlign) content.SetAnchoredPosition({0, 0});
    content.SetSizeAlong(Across(axis), breadth);
    if (axis == Axis::Vertical) content.SetSizeAlong(axis, GetContentSize());
    else content.PlaceFromEdge(RectangleTransform::Edge::Left, 0, GetContentSize());
}

UIWrapLayoutBase::RowRange UIWrapLayoutBase::VisibleRows() {
    // An end beyond the last row means that all rows from `first` on are in view.
    const int last = IndexFromOffset(Scrolled() + ViewLength());
    return {IndexFromOffset(Scrolled()), last < 0 ? m_childLen - 1 : last};
}

void UIWrapLayoutBase::FillViewport() {
    if (m_childLen == 0) return;
    UICellPool& pool = CellPool();
    const RowRange rows = VisibleRows();
    // When the viewport lies beyond the last row, `first` is -1: the existing rows keep their
    // cells, and the loop below ends at once.
    if (RecyclesCells() && IsAlive()) RecycleOutside(rows);
    // `IsRow` is asked anew for each row because filling one may shorten or destroy the list. The
    // cap keeps very small rows from claiming a cell each without limit.
    for (int i = rows.first; i <= rows.last && IsRow(i) && i - rows.first < UICellPool::MostCells; ++i)
        if (!pool.HasUsedCell(i) || pool.HasDirtyCell(i)) UpdateCellAtIndex(i);
    if (IsAlive()) Extensions::SafeInvoke(CallOnScrollingFun, &GetSceneObject());
}

// From the outside inwards: the rows before the range in ascending order, then those after it in descending order.
void UIWrapLayoutBase::RecycleOutside(RowRange kept) {
    // The two loops below stop at the first cell that stays, so the cells must be in row order.
    CellPool().SortCell();
    const auto& used = CellPool().UsedCells();
    auto begin = used.begin();
    m_leaving.clear();
    while (begin != used.end() && (*begin)->Index < kept.first) m_leaving.push_back(*begin++);
    for (auto end = used.end(); end != begin && end[-1]->Index > kept.last;) m_leaving.push_back(*--end);
    // The cells were gathered first because recycling changes the pool's list of used cells. With
    // rows 2 to 7 in use and 4 to 5 kept, the order is 2, 3, 7, 6.
    for (const UICellPool::CellHandle cell : m_leaving) RecycleCell(cell.Get());
}

void UIWrapLayoutBase::RecycleCell(UIWrapCell* cell) {
    // A cell that is already recycled is passed over, so the callback does not hear of it twice.
    if (!cell || cell->IsRecycle) return;
    // Called before the pool takes the cell back, while the cell still has the index of its row.
    // The callback may destroy the pool, hence the check after it.
    Extensions::SafeInvoke(CallWillRecycleCellFun, cell);
    if (m_cellPool) m_cellPool->RecycleCell(cell);
}

UIWrapCell* UIWrapLayoutBase::UpdateCellAtIndex(int index) {
    UICellPool& pool = CellPool();
    const Handle<UIWrapCell> cell = TakeCell(index);
    if (!cell) return nullptr;
    // The mark goes before the row is filled, so a callback that marks the row dirty again gets
    // another filling.
    pool.RemoveDirtyCell(index);
    InitCell(*cell, index);
    if (cell) pool.AddToUsedCell(*cell);
    // The cell is placed, sized and in use by now, so the callback can work with its final
    // rectangle. Both checks guard against what the steps before have set off.
    if (cell && IsRow(index)) FillCell(*cell, index);
    return cell.Get();
}

UIWrapCell* UIWrapLayoutBase::TakeCell(int index) {
    UICellPool& pool = CellPool();
    if (m_isStatic && pool.HasUsedCell(index)) return pool.GetUsedCell(index);

    // A row that is filled again may have become one of another kind.
    const int templateIndex = GetWhichTempIndex(index);
    UIWrapCell* cell = pool.GetUsedCell(index);
    if (cell && cell->TemplateIndex == templateIndex) return cell;
    // Returns a cell of the wrong kind before a new one is taken. Its callback may shorten the
    // list, so the row is checked again below.
    RecycleCell(cell);

    cell = IsRow(index) ? pool.PopCellFromCache(templateIndex) : nullptr;
    if (cell && cell->Index == UIWrapCell::Unplaced) cell->Init(m_axis, m_fillDirection);
    return cell;
}

void UIWrapLayoutBase::InitCell(UIWrapCell& cell, int index) {
    RectangleTransform& rectangle = cell.Rectangle();
    cell.Index = index;
    cell.SetPosition(With(rectangle.AnchoredPosition(), MainAxis(), Along(OffsetFromIndex(index), MainAxis())));
    // A length that has been raised but not yet measured has rows without a size; their cells keep
    // the one they have.
    if (index < PlacedRows()) cell.SetSize(m_cellSize[index]);
}

void UIWrapLayoutBase::FillCell(UIWrapCell& cell, int index) {
    Extensions::SafeInvoke(CallUpdateCellDataFun, &cell, index);
}

} // namespace VEXA::UI
