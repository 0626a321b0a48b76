#pragma once

#include "ui/lists/UIWrapCell.h"

namespace VEXA::UI {

class UIWrapGridLayout;

/// A row of a `UIWrapGridLayout`. Its children are the templates of its items, which it keeps in a pool of its own
/// and fills through the grid's callbacks. An item's `Index` is its place within the row.
class UIWrapGridCell final : public UIWrapCell {
public:
    /// Where the items of one row lie.
    struct CellRowInfo {
        /// The left edge of each item, and after those the right edge of the last.
        std::vector<float> positions;

        /// What the row's alignment adds to each.
        float startOffset = 0;

        bool operator==(const CellRowInfo&) const = default;

        static void Describe(Engine::Type<CellRowInfo>& type);
    };

    UICellPool& CellPool();
    UIWrapGridLayout* GridLayout();
    int TemplateCellCnt();

    /// Either clears the other; with neither the items lie to the left. The grid follows when it next packs its rows.
    void SetAlignCenter(bool on);
    void SetAlignRight(bool on);
    void ClearAlignFlag();

    void SetParentLayout(UIWrapLayoutBase* layout) { m_layoutBase = layout; }
    void LoadTemplateCell();

    /// Packs as many of the items from `start` up to `end` as fit the row's width, and says whether that has changed
    /// `info`. Gives the first item of the next row, or -1 on meeting an item that no row can hold.
    int UpdateCellPosition(int start, int end, CellRowInfo& info, bool& isDirty);

    /// Recycles the row's items, and places and fills new ones from `StartIndex` on.
    void UpdateChildLayout(const CellRowInfo& info);

    /// Destroys the children whose name says that they are copies.
    void ClearClone();

    static void Describe(Engine::Type<UIWrapGridCell>& type);

    /// The grid's index of the first item.
    int StartIndex = 0;

    /// On the template, the row that it last packed.
    int Row = 0;

private:
    void OnCreate() override;

    /// None, with an error in the log, for an item without a template or too wide for the row.
    std::optional<float> WidthOfItem(int index);
    void RecycleItems();
    static void InitCell(UIWrapCell& item, int slot, const CellRowInfo& info);

    /// The gap between two items.
    float m_space = 0;
    bool m_isAlignCenter = false;
    bool m_isAlignRight = false;
    bool m_isPreloadCache = false;

    Engine::Handle<UICellPool> m_cellPool;
    Engine::Handle<UIWrapGridLayout> m_grid;
    Engine::Handle<UIWrapLayoutBase> m_layoutBase;

    /// Only kept for its memory.
    std::vector<Engine::Handle<UIWrapCell>> m_leaving;
};

} // namespace VEXA::UI
