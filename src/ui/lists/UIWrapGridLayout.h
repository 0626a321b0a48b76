#pragma once

#include "ui/lists/UIWrapGridCell.h"

namespace VEXA::UI {

/// A vertical list of items that flow from left to right, as many to a row as fit. The cells of the list are its
/// rows, each a `UIWrapGridCell`.
///
/// The length, `JumpIndex`, `ScrollIndex` and the callbacks that choose and fill cells count items. `MoveIndex`,
/// `InsertDirtyCellIndex` and `CallGetCellSizeFun` count rows. `CallWillRecycleCellFun` hears of both.
class UIWrapGridLayout final : public UIWrapLayoutBase {
public:
    UIWrapGridLayout() { m_axis = Direction::VERTICAL; }

    int ChildLen() const override { return _childRealLen; }
    void SetChildLen(int length, bool forceUpdate) override;
    void ReloadData(bool reset) override;
    void UpdateLayout() override { SetChildLen(_childRealLen, true); }

    void JumpIndex(int itemIndex) override { UIWrapLayoutBase::JumpIndex(GetRowIndex(itemIndex)); }
    void ScrollIndex(int itemIndex) override { UIWrapLayoutBase::ScrollIndex(GetRowIndex(itemIndex)); }
    void MoveIndex(int rowIndex, bool instant) override;

    /// 0 for an item that no row holds.
    int GetRowIndex(int itemIndex) const;

    static void Describe(Engine::Type<UIWrapGridLayout>& type);

private:
    /// The items of one row, from `start` up to `end`.
    struct Section {
        int start = 0;
        int end = 0;
        UIWrapGridCell::CellRowInfo info;

        bool operator==(const Section&) const = default;
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnResized() override;
    void FillCell(UIWrapCell& cell, int row) override;

    /// Takes on the rows that the items make now. False when a callback has destroyed the list.
    bool Repack();

    /// Packs the items into rows, marks those that differ, and gives their number.
    int CalculateChildLen();

    int _childRealLen = 0;

    // These replace the base's settings, in the first frame and at creation.
    Direction _axis = Direction::VERTICAL;
    bool _displayMode = false;

    /// Authored, but not followed: `m_fillDirection` is.
    FillDirection _fill = FillDirection::TOP_BOTTOM;

    /// Replaced and never changed, so that a row can go on with its own while a callback packs the list anew.
    std::shared_ptr<const std::vector<Section>> m_sections = std::make_shared<std::vector<Section>>();
};

} // namespace VEXA::UI
