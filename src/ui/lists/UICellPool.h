#pragma once

#include "ui/lists/UIWrapCell.h"

#include <map>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

namespace VEXA::UI {

/// The cells of one list, or the items of one grid row: the templates, a cache of idle cells for each, the cells in
/// use by their row, and the rows that must be filled again. A template serves as a cell itself.
/// It never destroys a cell, and forgets one that somebody else has destroyed.
class UICellPool final : public Engine::Component {
public:
    /// The template index for a row.
    using CallFindTemplate = Engine::Callable<int(int index)>;
    using CellHandle = Engine::Handle<UIWrapCell>;

    /// No screen needs more cells of one pool. Sizes close to zero would otherwise ask for any number.
    static constexpr int MostCells = 2000;

    const std::vector<CellHandle>& UsedCells() const { return m_usedCell; }
    const std::map<int, CellHandle>& TemplateCells() const { return m_templateCell; }

    /// Forgets the templates and the caches. Cells in use stay so.
    void Clear();

    /// Clears the pool, and hands each cell among the children to `add` as one that it has never seen.
    void LoadTemplates(const std::function<void(UIWrapCell&)>& add);

    /// The first cell of a template index becomes that template. Any cell goes into the cache.
    void AddTemplateCell(UIWrapCell* cell);

    /// The first cell of a template index becomes that template and is in use at once; a later one is ignored.
    void AddTemplateCellStatic(UIWrapCell* cell);

    /// `call` is asked only when there are several templates. Without it, and when it fails, the answer is 0.
    int GetTemplateIndex(int index, const CallFindTemplate& call) const;
    UIWrapCell* GetTemplateCellByTemplateIndex(int templateIndex) const;
    UIWrapCell* GetTemplateCell(int index, const CallFindTemplate& call) const;

    /// The cell that has been idle longest, or else a new copy; none without such a template. The caller places it
    /// and then calls `AddToUsedCell`.
    UIWrapCell* PopCellFromCache(int templateIndex);
    UIWrapCell* PopCellFromCache(int index, const CallFindTemplate& call);

    /// False, and nothing changes, when another cell shows that row.
    bool AddToUsedCell(UIWrapCell& cell);
    void RecycleCell(UIWrapCell* cell);

    bool HasUsedCell(int index) const { return GetUsedCell(index) != nullptr; }
    UIWrapCell* GetUsedCell(int index) const;

    /// Orders the cells in use by their row.
    void SortCell();

    void InsertDirtyCellIndex(int index) { m_dirtyCell.insert(index); }
    void RemoveDirtyCell(int index) { m_dirtyCell.erase(index); }
    bool HasDirtyCell(int index) const { return m_dirtyCell.contains(index); }
    void ClearDirtyCell() { m_dirtyCell.clear(); }
    void SetAllDirty();

    /// Copies every template until its cache holds `cacheNum` cells.
    void PreLoadCacheCell(int cacheNum);

    /// Preloads as many as it takes to cover `length` with the smallest template, and `spare` more. A template without
    /// a size neither counts nor is copied.
    void PreLoadToCover(Engine::Axis axis, float length, int spare);

    static void Describe(Engine::Type<UICellPool>& type);

    /// That of the list, for scripts to read.
    UIWrapLayoutBase::Direction Direction = UIWrapLayoutBase::Direction::HORIZONTAL;

private:
    void FillCache(int templateIndex, int count);
    UIWrapCell* CreateCacheCell(int templateIndex);
    UIWrapCell* CopyTemplate(int templateIndex);
    bool TakeAsTemplate(const UIWrapCell& cell);

    std::map<int, CellHandle> m_templateCell;
    std::unordered_map<int, std::vector<CellHandle>> m_cachePool;
    std::vector<CellHandle> m_usedCell;

    /// Keeps the nodes of the two tables below, so that scrolling does not allocate.
    std::pmr::unsynchronized_pool_resource m_nodes;
    std::pmr::unordered_map<int, CellHandle> m_mapUsedCell{&m_nodes};
    std::pmr::unordered_set<int> m_dirtyCell{&m_nodes};
};

} // namespace VEXA::UI
