/*
 * Supplies a list with cells by copying templates, and keeps cells that are no longer shown for
 * reuse. Templates are loaded first; the list then pops a cell, gives it its row and adds it to
 * the cells in use, and recycling hides it and puts it into the cache of its template. The cells
 * in use are held twice, in a vector for walking and in a table for finding them by row, and
 * adding and recycling change both. Handles can go empty at any time, so lookups may give null.
 */
#include "ui/lists/UICellPool.h"

#include "core/util/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace VEXA::UI {
namespace {

using namespace Engine;

// Null stands both for a missing number and for a cell that has since been destroyed, so callers
// need only one test.
template <class Cells>
UIWrapCell* FindIn(const Cells& cellsByNumber, int number) {
    const auto found = cellsByNumber.find(number);
    return found == cellsByNumber.end() ? nullptr : found->second.Get();
}

} // namespace

/// What scripts get of a table of cells: a copy that they can index, count and walk.
struct CellTable {
    std::map<int, UICellPool::CellHandle> cells;

    static void Describe(Type<CellTable>& type) {
        type.Method("operator[](number)", [](const CellTable& self, int number) { return FindIn(self.cells, number); })
            .Method("operator#()", [](const CellTable& self) { return self.cells.size(); })
            .Method("operator pairs()", [](const CellTable& self) {
                std::vector<int> numbers;
                for (const auto& [number, cell] : self.cells) numbers.push_back(number);
                return numbers;
            });
    }
};

ENGINE_REGISTER(CellTable);
ENGINE_REGISTER(UICellPool);

void UICellPool::Describe(Type<UICellPool>& type) {
    using Self = UICellPool;
    type.Base<Component>()
        .Property("Direction", &Self::Direction)
        .Property("UsedCells", &Self::UsedCells)
        .Property("MapUsedCell",
                  [](Self& self) { return CellTable{{self.m_mapUsedCell.begin(), self.m_mapUsedCell.end()}}; })
        .Property("TemplateCells", [](Self& self) { return CellTable{self.m_templateCell}; })
        .Property("DirtyCells",
                  [](Self& self) { return std::vector(self.m_dirtyCell.begin(), self.m_dirtyCell.end()); })
        .Method("Clear()", &Self::Clear)
        .Method("AddTemplateCell(cell)", &Self::AddTemplateCell)
        .Method("AddTemplateCellStatic(cell)", &Self::AddTemplateCellStatic)
        .Method("GetTemplateIndex(index, call)", &Self::GetTemplateIndex)
        .Method("GetTemplateCellByTemplateIndex(templateIndex)", &Self::GetTemplateCellByTemplateIndex)
        .Method("GetTemplateCell(index, call)", &Self::GetTemplateCell)
        .Method("PopCellFromCache(...)",
                [](Self& self, Arguments given) {
                    // The meaning of the first argument depends on the count: alone it is a
                    // template index, and with a function after it, it is a row for which that
                    // function finds the template.
                    const int index = given[0].To<int>();
                    return given.size() > 1 ? self.PopCellFromCache(index, given[1].To<CallFindTemplate>())
                                            : self.PopCellFromCache(index);
                })
        .Method("AddToUsedCell(cell)", &Self::AddToUsedCell)
        .Method("RecycleCell(cell)", &Self::RecycleCell)
        .Method("HasUsedCell(index)", &Self::HasUsedCell)
        .Method("GetUsedCell(index)", &Self::GetUsedCell)
        .Method("SortCell()", &Self::SortCell)
        .Method("InsertDirtyCellIndex(index)", &Self::InsertDirtyCellIndex)
        .Method("RemoveDirtyCell(index)", &Self::RemoveDirtyCell)
        .Method("HasDirtyCell(index)", &Self::HasDirtyCell)
        .Method("ClearDirtyCell()", &Self::ClearDirtyCell)
        .Method("SetAllDirty()", &Self::SetAllDirty)
        .Method("PreLoadCacheCell(cacheNum)", &Self::PreLoadCacheCell)
        .Method("PrintLog(str)", [](Self&, std::string_view text) { Log::Information(text); });
}

void UICellPool::Clear() {
    m_cachePool.clear();
    m_templateCell.clear();
}

void UICellPool::LoadTemplates(const std::function<void(UIWrapCell&)>& add) {
    Clear();
    // Walks a copy of the children, as `add` may change the original while the loop runs.
    for (const Transform* child : std::vector(GetTransform().Children())) {
        auto* cell = child->IsAlive() ? child->GetComponent<UIWrapCell>() : nullptr;
        if (!cell) continue;
        // `RecycleCell` ignores a cell that bears this mark, so one left idle by an earlier load
        // would otherwise never reach the new cache.
        cell->IsRecycle = false;
        add(*cell);
    }
}

void UICellPool::AddTemplateCell(UIWrapCell* cell) {
    if (cell) TakeAsTemplate(*cell);
    RecycleCell(cell);
}

void UICellPool::AddTemplateCellStatic(UIWrapCell* cell) {
    if (cell && TakeAsTemplate(*cell)) AddToUsedCell(*cell);
}

int UICellPool::GetTemplateIndex(int index, const CallFindTemplate& call) const {
    return m_templateCell.size() > 1 ? Utility::Extensions::SafeResult(0, call, index) : 0;
}

UIWrapCell* UICellPool::GetTemplateCellByTemplateIndex(int templateIndex) const {
    return FindIn(m_templateCell, templateIndex);
}

UIWrapCell* UICellPool::GetTemplateCell(int index, const CallFindTemplate& call) const {
    return GetTemplateCellByTemplateIndex(GetTemplateIndex(index, call));
}

UIWrapCell* UICellPool::PopCellFromCache(int templateIndex) {
    // Creates an empty cache for an index seen for the first time. An index without a template
    // then ends in `CreateCacheCell`, which gives null.
    std::vector<CellHandle>& cache = m_cachePool[templateIndex];
    if (cache.empty()) return CreateCacheCell(templateIndex);
    // Recycled cells join at the back, so the front has waited longest. If it was destroyed while
    // idle, its entry is dropped and a new copy takes its place.
    UIWrapCell* oldest = cache.front().Get();
    cache.erase(cache.begin());
    return oldest ? oldest : CreateCacheCell(templateIndex);
}

UIWrapCell* UICellPool::PopCellFromCache(int index, const CallFindTemplate& call) {
    return PopCellFromCache(GetTemplateIndex(index, call));
}

bool UICellPool::AddToUsedCell(UIWrapCell& cell) {
    // The row is read from the cell, so `Index` must be set before this call.
    if (!cell.IsAlive() || HasUsedCell(cell.Index)) return false;
    // Assigned rather than inserted, because the row may still have an entry whose cell was
    // destroyed. `HasUsedCell` takes such a row for free, and the entry must be overwritten.
    m_mapUsedCell[cell.Index] = cell;
    m_usedCell.emplace_back(cell);
    cell.IsRecycle = false;
    cell.GetSceneObject().SetActive(true);
    return true;
}

void UICellPool::RecycleCell(UIWrapCell* cell) {
    // The mark keeps a cell from entering the cache twice, which would later hand the same cell
    // out for two rows.
    if (!cell || !cell->IsAlive() || cell->IsRecycle) return;
    m_cachePool[cell->TemplateIndex].emplace_back(cell);
    // Not by its index: a fresh copy bears that of its template, which may be showing that very row.
    std::erase_if(m_mapUsedCell, [cell](const auto& entry) { return entry.second == cell; });
    std::erase(m_usedCell, cell);
    cell->IsDirty = false;
    cell->IsRecycle = true;
    cell->GetSceneObject().SetActive(false);
}

UIWrapCell* UICellPool::GetUsedCell(int index) const {
    return FindIn(m_mapUsedCell, index);
}

void UICellPool::SortCell() {
    // Empty handles must go first, since the ordering below reads the row through each handle.
    std::erase(m_usedCell, nullptr);
    const auto row = [](CellHandle cell) { return cell->Index; };
    if (!std::ranges::is_sorted(m_usedCell, {}, row)) std::ranges::sort(m_usedCell, {}, row);
}

void UICellPool::SetAllDirty() {
    for (const CellHandle cell : m_usedCell)
        if (cell) m_dirtyCell.insert(cell->Index);
}

void UICellPool::PreLoadCacheCell(int cacheNum) {
    for (const auto& [templateIndex, cell] : std::map(m_templateCell)) FillCache(templateIndex, cacheNum);
}

void UICellPool::PreLoadToCover(Axis axis, float length, int spare) {
    // Gathered first, because copying can begin only when the largest count among all templates is
    // known.
    std::vector<int> sized;
    int count = 0;
    for (const auto& [templateIndex, cell] : m_templateCell) {
        const float size = cell ? Along(cell->GetSize(), axis) : 0;
        if (size <= 0) continue;
        sized.push_back(templateIndex);
        // For a length of 500, sizes of 100 and 60 need 5 and 9 cells. With 2 to spare that makes
        // 7 and 11, and each of the two caches is then filled to 11.
        count = std::max(count, std::min(ToInt(std::ceil(length / size)), MostCells) + spare);
    }
    for (const int templateIndex : sized) FillCache(templateIndex, count);
}

void UICellPool::FillCache(int templateIndex, int count) {
    // Counts its own steps instead of looking at the cache again, so it ends even if no copy can
    // be made; `RecycleCell` ignores the null. With 3 cells cached and 5 wanted it takes two
    // steps.
    for (auto cached = std::ssize(m_cachePool[templateIndex]); cached < std::min(count, MostCells); ++cached)
        RecycleCell(CopyTemplate(templateIndex));
}

UIWrapCell* UICellPool::CreateCacheCell(int templateIndex) {
    UIWrapCell* cell = CopyTemplate(templateIndex);
    if (!cell) return nullptr;
    cell->GetSceneObject().SetName(fmt::format("Cell Clone {}", templateIndex));
    // The copy must not pass for the row of its template before the caller places it. Copies made
    // by `FillCache` do not come through here and keep that row while they are idle.
    cell->Index = UIWrapCell::Unplaced;
    return cell;
}

UIWrapCell* UICellPool::CopyTemplate(int templateIndex) {
    const UIWrapCell* original = GetTemplateCellByTemplateIndex(templateIndex);
    // The copy becomes a child of the pool's object, so none is made once the pool itself is gone.
    if (!original || !IsAlive()) return nullptr;
    return original->GetSceneObject().Clone(&GetTransform()).GetComponent<UIWrapCell>();
}

bool UICellPool::TakeAsTemplate(const UIWrapCell& cell) {
    // False if the index is taken, and the earlier template stays. That holds even if its cell has
    // been destroyed, until `Clear` empties the table.
    return m_templateCell.try_emplace(cell.TemplateIndex, cell).second;
}

} // namespace VEXA::UI
