/*
 * Divides a run of items into rows by width and lets the base class scroll those rows as its
 * children. _childRealLen counts items and m_childLen rows, so the two must not be mixed. A change
 * of length, a reload or a resize packs the rows first and goes on to the base only if the list
 * has outlived the callbacks. The packed rows are replaced as a whole and not edited, so a holder
 * of the old pointer keeps a consistent set.
 */
#include "ui/lists/UIWrapGridLayout.h"

#include "engine/base/types/Type.h"
#include "ui/lists/UICellPool.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIWrapGridLayout);

void UIWrapGridLayout::Describe(Type<UIWrapGridLayout>& type) {
    using Self = UIWrapGridLayout;
    type.Base<UIWrapLayoutBase>()
        .PrivateField("_childRealLen", &Self::_childRealLen)
        .PrivateField("_axis", &Self::_axis)
        .PrivateField("_fill", &Self::_fill)
        .PrivateField("_displayMode", &Self::_displayMode)
        .Method("GetRowIndex(cellIndex)", &Self::GetRowIndex);
}

void UIWrapGridLayout::SetChildLen(int length, bool forceUpdate) {
    length = CheckedLength(length);
    // The new length is stored even when nothing else is done.
    if (std::exchange(_childRealLen, length) == length && !forceUpdate) return;
    const int rows = CalculateChildLen();
    if (IsAlive()) UIWrapLayoutBase::SetChildLen(rows, forceUpdate);
}

void UIWrapGridLayout::ReloadData(bool reset) {
    if (Repack()) UIWrapLayoutBase::ReloadData(reset);
}

void UIWrapGridLayout::MoveIndex(int rowIndex, bool instant) {
    if (instant) UIWrapLayoutBase::JumpIndex(rowIndex);
    else UIWrapLayoutBase::MoveIndex(rowIndex, false);
}

int UIWrapGridLayout::GetRowIndex(int itemIndex) const {
    // Finds the first row whose end lies beyond the item. With ends 3, 5 and 9, item 3 is in row
    // 1; item 9 is past them all and gives 0.
    const auto found = std::ranges::upper_bound(*m_sections, itemIndex, {}, &Section::end);
    return found == m_sections->end() ? 0 : static_cast<int>(found - m_sections->begin());
}

void UIWrapGridLayout::OnCreate() {
    m_childLen = _childRealLen = 0;
    m_displayMode = _displayMode;
    UIWrapLayoutBase::OnCreate();
}

void UIWrapGridLayout::OnFirstFrame() {
    m_axis = _axis;
    UIWrapLayoutBase::OnFirstFrame();
}

void UIWrapGridLayout::OnResized() {
    if (Repack()) UIWrapLayoutBase::OnResized();
}

void UIWrapGridLayout::FillCell(UIWrapCell& cell, int row) {
    auto* gridCell = dynamic_cast<UIWrapGridCell*>(&cell);
    if (!gridCell) return UIWrapLayoutBase::FillCell(cell, row);
    // Holds on to these rows, as filling runs callbacks that may pack the list anew.
    const auto sections = m_sections;
    if (row >= std::ssize(*sections)) return;
    gridCell->StartIndex = (*sections)[row].start;
    gridCell->UpdateChildLayout((*sections)[row].info);
}

bool UIWrapGridLayout::Repack() {
    m_childLen = CalculateChildLen();
    if (m_childLen == 0) CleanAll();
    return IsAlive();
}

int UIWrapGridLayout::CalculateChildLen() {
    const auto before = m_sections;
    const Handle<UIWrapGridCell> row = dynamic_cast<UIWrapGridCell*>(CellPool().GetTemplateCellByTemplateIndex(0));
    std::vector<Section> sections;
    // Packing stops once a callback has put other rows in place. A first template that is no
    // UIWrapGridCell gives no rows.
    for (int start = 0; start < _childRealLen && row && m_sections == before; start = sections.back().end) {
        row->SetParentLayout(this);
        row->Row = static_cast<int>(sections.size());
        Section section{start};
        bool isDirty = false;
        section.end = row->UpdateCellPosition(start, _childRealLen, section.info, isDirty);
        // An item that can't be placed returns -1, and the list ends with the row before it.
        if (section.end <= start) break;
        sections.push_back(std::move(section));
    }
    if (!IsAlive()) return 0;

    // Unless a callback has packed the list meanwhile, for a later length.
    if (m_sections == before) {
        // Only new or changed rows are marked: from three rows to four with row 1 changed, these
        // are 1 and 3.
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (i >= before->size() || sections[i] != (*before)[i]) InsertDirtyCellIndex(static_cast<int>(i));
        m_sections = std::make_shared<std::vector<Section>>(std::move(sections));
    }
    return static_cast<int>(m_sections->size());
}

} // namespace VEXA::UI
