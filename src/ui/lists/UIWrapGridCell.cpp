/*
 * Packs items of differing widths into one row and shows them from the row's own pool. The work
 * has two halves: UpdateCellPosition measures by the templates alone and writes a CellRowInfo, and
 * UpdateChildLayout later takes such a result and places real items by it. StartIndex must be set
 * before the second half, as it turns a slot in the row into the grid's index. Both halves run the
 * grid's callbacks, which may destroy the row or the grid, so both are tested again after such
 * calls.
 */
#include "ui/lists/UIWrapGridCell.h"

#include "core/util/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "ui/lists/LayoutRequest.h"
#include "ui/lists/UICellPool.h"
#include "ui/lists/UIWrapGridLayout.h"

namespace VEXA::UI {
namespace {

using namespace Engine;
using Utility::Extensions;

constexpr int SpareItems = 1;

} // namespace

ENGINE_REGISTER(UIWrapGridCell);
ENGINE_REGISTER(UIWrapGridCell::CellRowInfo);

void UIWrapGridCell::CellRowInfo::Describe(Type<CellRowInfo>& type) {
    type.Constructor<>("()")
        .Field("positions", &CellRowInfo::positions)
        .Field("startOffset", &CellRowInfo::startOffset);
}

void UIWrapGridCell::Describe(Type<UIWrapGridCell>& type) {
    using Self = UIWrapGridCell;
    type.Base<UIWrapCell>()
        .PrivateField("m_space", &Self::m_space)
        .PrivateField("m_isAlignCenter", &Self::m_isAlignCenter)
        .PrivateField("m_isAlignRight", &Self::m_isAlignRight)
        .Field("m_isPreloadCache", &Self::m_isPreloadCache)
        .Property("Space", &Self::m_space)
        .Property("StartIndex", &Self::StartIndex)
        .Property("Row", &Self::Row)
        .Property("AlignCenter", &Self::m_isAlignCenter, &Self::SetAlignCenter)
        .Property("AlignRight", &Self::m_isAlignRight, &Self::SetAlignRight)
        .Property("cellPool", &Self::CellPool)
        .Property("GridLayout", &Self::GridLayout)
        .Property("TemplateCellCnt", &Self::TemplateCellCnt)
        .Method("ClearAlignFlag()", &Self::ClearAlignFlag)
        .Method("SetParentLayout(ob)", &Self::SetParentLayout)
        .Method("LoadTemplateCell()", &Self::LoadTemplateCell)
        .Method("UpdateCellPosition(start, end, cellPosition, bDirty)", &Self::UpdateCellPosition)
        .Method("UpdateChildLayout(cellPosition)",
                [](Self& self, const std::optional<CellRowInfo>& info) {
                    if (info) self.UpdateChildLayout(*info);
                })
        .Method("ClearClone()", &Self::ClearClone);
}

UICellPool& UIWrapGridCell::CellPool() {
    if (!m_cellPool) m_cellPool = GetSceneObject().GetOrAddComponent<UICellPool>();
    return *m_cellPool;
}

// The grid is looked up once and kept while it lives. The result is null for a row outside a grid,
// and callers must allow for that.
UIWrapGridLayout* UIWrapGridCell::GridLayout() {
    if (!m_grid && IsAlive()) m_grid = Extensions::GetFirstComponentInParent<UIWrapGridLayout>(GetSceneObject());
    return m_grid.Get();
}

int UIWrapGridCell::TemplateCellCnt() {
    return static_cast<int>(CellPool().TemplateCells().size());
}

// Turning this off clears the right alignment as well, so the items then lie to the left. Unlike
// ClearAlignFlag, neither setter asks for a new layout.
void UIWrapGridCell::SetAlignCenter(bool on) {
    m_isAlignCenter = on;
    m_isAlignRight = false;
}

void UIWrapGridCell::SetAlignRight(bool on) {
    m_isAlignCenter = false;
    m_isAlignRight = on;
}

void UIWrapGridCell::ClearAlignFlag() {
    m_isAlignCenter = m_isAlignRight = false;
    RequestLayoutRebuild(*this);
}

void UIWrapGridCell::LoadTemplateCell() {
    UICellPool& pool = CellPool();
    pool.LoadTemplates([&](UIWrapCell& item) { pool.AddTemplateCell(&item); });
}

int UIWrapGridCell::UpdateCellPosition(int start, int end, CellRowInfo& info, bool& isDirty) {
    isDirty = false;
    if (!GridLayout() || m_grid->GetAxis() != UIWrapLayoutBase::Direction::VERTICAL) return -1;
    if (TemplateCellCnt() == 0) LoadTemplateCell();

    const float rowWidth = Rectangle().Size().x;
    // The result is built apart, so info still holds the old row for the comparison at the end.
    CellRowInfo packed;
    float x = 0;
    int next = start;
    bool hasFailed = false;
    for (; next < end && std::ssize(packed.positions) < UICellPool::MostCells; ++next) {
        const std::optional<float> width = WidthOfItem(next);
        hasFailed = !width;
        // With a width of 100, a gap of 10 and items of 40, the lefts are 0 and 50; the third
        // would end at 140 and opens the next row. The negated test also stops at a width that is
        // not a number.
        if (hasFailed || !(x + *width <= rowWidth)) break;
        packed.positions.push_back(x);
        x += *width + m_space;
    }
    // Takes off the gap after the last item: 100 - 10 = 90 in that example. The free 10 shift a
    // centred row by 5 and a right-aligned one by 10. If both flags are set, the centre wins.
    packed.positions.push_back(x - m_space);
    const float free = std::max(0.0f, rowWidth - packed.positions.back());
    packed.startOffset = m_isAlignCenter ? free / 2 : m_isAlignRight ? free : 0;

    isDirty = packed != info;
    info = std::move(packed);
    // After a failure info holds the items packed before it, but -1 tells the caller not to go on.
    return hasFailed ? -1 : next;
}

void UIWrapGridCell::UpdateChildLayout(const CellRowInfo& info) {
    const UIWrapGridLayout* grid = GridLayout();
    if (!grid) return;
    UICellPool& pool = CellPool();
    RecycleItems();
    if (IsAlive() && pool.TemplateCells().empty()) LoadTemplateCell();

    // The order counts: m_grid empties when the grid is destroyed, and only while it holds may the
    // plain pointer be used.
    const auto isItem = [&](int slot) { return IsAlive() && m_grid && StartIndex < grid->ChildLen() - slot; };
    // The last position is a right edge and not an item, so three positions make two items.
    for (int slot = 0; slot + 1 < std::ssize(info.positions) && isItem(slot); ++slot) {
        const Handle<UIWrapCell> item = pool.PopCellFromCache(StartIndex + slot, grid->CallFindTemplateFun);
        if (item) InitCell(*item, slot, info);
        // The item is placed and listed as used before the script fills it, so the callback meets
        // it in its final place.
        if (item) pool.AddToUsedCell(*item);
        if (item && isItem(slot)) Extensions::SafeInvoke(grid->CallUpdateCellDataFun, item.Get(), StartIndex + slot);
    }
}

void UIWrapGridCell::ClearClone() {
    // Walks a copy of the child list, because destroying a child changes the list itself. Any name
    // that contains "Clone" counts, wherever it stands.
    for (Transform* child : std::vector(GetTransform().Children()))
        if (child->Name().find("Clone") != std::string::npos) child->DestroyNow();
}

void UIWrapGridCell::OnCreate() {
    // The templates must be in the pool before it is asked to preload.
    LoadTemplateCell();
    if (m_isPreloadCache) CellPool().PreLoadToCover(Axis::Horizontal, Rectangle().Size().x, SpareItems);
}

std::optional<float> UIWrapGridCell::WidthOfItem(int index) {
    UICellPool& pool = CellPool();
    const int templateIndex = pool.GetTemplateIndex(index, m_grid->CallFindTemplateFun);
    // The callback above may have destroyed the row or the grid. The template's width stands for
    // that of its copies, so no item is made for measuring.
    if (!IsAlive() || !m_grid) return std::nullopt;
    UIWrapCell* item = pool.GetTemplateCellByTemplateIndex(templateIndex);
    if (item && item->GetSize().x <= Rectangle().Size().x) return item->GetSize().x;
    Log::Error(item ? "error:The cell is larger than parent" : fmt::format("error:no template {}", templateIndex));
    return std::nullopt;
}

void UIWrapGridCell::RecycleItems() {
    UICellPool& pool = CellPool();
    // Moved out for the loop, so that a callback which recycles this row again can't overwrite the
    // list being walked. The used cells are copied because recycling changes them.
    std::vector<UICellPool::CellHandle> items = std::move(m_leaving);
    items = pool.UsedCells();
    for (const UICellPool::CellHandle item : items) {
        if (item && m_grid) Extensions::SafeInvoke(m_grid->CallWillRecycleCellFun, item.Get());
        pool.RecycleCell(item.Get());
    }
    m_leaving = std::move(items);
}

void UIWrapGridCell::InitCell(UIWrapCell& item, int slot, const CellRowInfo& info) {
    RectangleTransform& rectangle = item.Rectangle();
    item.Index = slot;
    rectangle.SetPivot({0, 1});
    // Horizontally the item hangs from the row's left edge, from which positions are counted; its
    // vertical anchors stay as authored.
    rectangle.SetAnchors({0, rectangle.AnchorMin().y}, {0, rectangle.AnchorMax().y});
    rectangle.SetLocalPosition(Vector3(0));
    rectangle.SetLocalScale(Vector3(1));
    rectangle.SetAnchoredPosition({info.startOffset + info.positions[slot], 0});
}

} // namespace VEXA::UI
