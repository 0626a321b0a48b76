/*
 * Reuses a fixed set of children for a longer row of cells, the cell index modulo the number of
 * slots choosing the child. `MoveTo` assigns cells and notes which children need showing, hiding
 * or filling; `Flush` carries that out later.
 */
#include "ui/layout/ChildRing.h"

#include "core/log/LogTool.h"
#include "core/util/Extensions.h"

namespace VEXA::UI {

using namespace Engine;

// Placing, showing and filling a child all run scripts, which may rebuild the ring. Hence the walks by index.

void ChildRing::Adopt(const std::vector<Child>& children) {
    // The same children in the same order keep their cells, so nothing is filled again.
    if (std::ranges::equal(m_slots, children, {}, &Slot::child)) return;
    m_slots.clear();
    for (const Child child : children) m_slots.push_back({child});
    m_StartIndex = NoCell;
}

void ChildRing::Forget() {
    for (Slot& slot : m_slots) slot.index = NoCell;
    m_StartIndex = NoCell;
}

void ChildRing::MoveTo(int start, int cellCount, bool cycling, const Placer& place) {
    if (std::exchange(m_StartIndex, start) == start && cycling) return;
    // With five slots, moving the start from 6 to 7 changes only slot 1, from cell 6 to cell 11.
    // The walk stops if a script changes the start meanwhile.
    for (int k = 0; k < std::ssize(m_slots) && m_StartIndex == start; ++k) Assign(start + k, cellCount, cycling, place);
    if (!cycling) PlaceAll(cellCount, place);
}

void ChildRing::PlaceAll(int cellCount, const Placer& place) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (const Slot slot = m_slots[i]; slot.child && slot.index != NoCell && slot.index < cellCount)
            place(*slot.child, slot.index);
}

void ChildRing::Flush(const OnPopulateChild& populate, std::string_view groupName) {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (const auto active = std::exchange(m_slots[i].pendingActive, std::nullopt); active && m_slots[i].child)
            m_slots[i].child->GetSceneObject().SetActive(*active);

    // Swapped out first, so that requests made while filling wait for the next `Flush` instead of
    // altering the list being walked.
    m_populating.swap(m_PendingPopulateList);
    for (const Child child : m_populating) {
        // Looked up afresh, since the child may have left the ring or changed cells since it was
        // queued.
        const auto slot = std::ranges::find(m_slots, child, &Slot::child);
        const int index = child && slot != m_slots.end() ? slot->index : NoCell;
        if (index != NoCell) Utility::Extensions::SafeInvoke(populate, &child->GetSceneObject(), index);
        Debug::LogTool::LogInfo("Layout", "{}.PopulateChild({})", groupName, index);
    }
    m_populating.clear();
}

void ChildRing::Assign(int index, int cellCount, bool cycling, const Placer& place) {
    Slot& slot = m_slots[index % m_slots.size()];
    if (index >= cellCount) {
        // Past the last cell, a slot is hidden only if its old cell is gone too; one that still
        // holds a valid cell stays.
        if (slot.index >= cellCount) slot.index = NoCell;
        if (slot.index == NoCell) slot.pendingActive = false;
        return;
    }
    slot.pendingActive = true;
    // A child that keeps its cell is not filled again.
    if (std::exchange(slot.index, index) == index || !slot.child) return;
    m_PendingPopulateList.push_back(slot.child);
    // Comes last because the script may rebuild the ring, after which `slot` would dangle.
    if (cycling) place(*slot.child, index);
}

} // namespace VEXA::UI
