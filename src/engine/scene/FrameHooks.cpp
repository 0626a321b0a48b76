/*
 * Keeps one list of components for each frame hook, in frame order, and calls them in the matching
 * phase. Newly enabled components first wait in a queue, from which the first-frame phase enlists
 * them. Each component remembers its place in each list, so that leaving needs no search. Leaving
 * only blanks the entry; `Tidy` later drops the blanks, sorts, and renews the places.
 */
#include "engine/scene/FrameHooks.h"

#include "engine/base/Log.h"

namespace Engine {

void FrameHooks::Add(Component& component) {
    // A component enabled again after its first frame skips the queue.
    if (component.m_hadFirstFrame) Enlist(component);
    else m_awaitingFirstFrame.emplace_back(component);
}

void FrameHooks::Remove(Component& component) {
    // An entry in the queue stays; `RunFirstFrames` skips it if the component is not running by
    // then.
    for (std::size_t hook = 0; hook < m_lists.size(); ++hook) Delist(component, hook);
}

void FrameHooks::Lacks(Component& component, Component::FrameHook hook) {
    component.m_lacksHook[static_cast<std::size_t>(hook)] = true;
    Delist(component, static_cast<std::size_t>(hook));
}

void FrameHooks::Run(FramePhase phase) {
    using enum Component::FrameHook;
    switch (phase) {
    case FramePhase::FirstFrame: return RunFirstFrames();
    case FramePhase::FixedStep: return RunHook(FixedStep, &Component::OnFixedStep);
    case FramePhase::Frame: return RunHook(Frame, &Component::OnFrame);
    case FramePhase::LateFrame: return RunHook(LateFrame, &Component::OnLateFrame);
    // No fixed step comes while time stands still, and the list must not grow meanwhile.
    case FramePhase::EndOfFrame: return Tidy(static_cast<std::size_t>(FixedStep));
    default: return;
    }
}

void FrameHooks::Enlist(Component& component) {
    const int order = component.FrameOrder();
    for (std::size_t hook = 0; hook < m_lists.size(); ++hook) {
        if (component.m_lacksHook[hook]) continue;
        List& list = m_lists[hook];
        // Appending order 5 after 5 leaves the list sorted; appending 3 after 5 calls for a sort.
        list.isUntidy |= !list.entries.empty() && list.entries.back().order > order;
        component.m_hookPlaces[hook] = static_cast<std::int32_t>(list.entries.size());
        list.entries.push_back({&component, order});
    }
}

void FrameHooks::Delist(Component& component, std::size_t hook) {
    const std::int32_t place = std::exchange(component.m_hookPlaces[hook], -1);
    if (place < 0) return;
    // Blanked, not erased: `RunHook` may be walking this list, and erasing would shift the places
    // of others.
    m_lists[hook].entries[static_cast<std::size_t>(place)].component = nullptr;
    m_lists[hook].isUntidy = true;
}

void FrameHooks::Tidy(std::size_t hook) {
    if (!std::exchange(m_lists[hook].isUntidy, false)) return;
    auto& entries = m_lists[hook].entries;
    // Blanks must go first, as the last loop dereferences every entry.
    std::erase_if(entries, [](const List::Entry& entry) { return !entry.component; });
    // An insertion sort: stable, free of allocation, and linear for a list that is nearly in order.
    for (std::size_t i = 1; i < entries.size(); ++i)
        for (std::size_t j = i; j > 0 && entries[j - 1].order > entries[j].order; --j)
            std::swap(entries[j - 1], entries[j]);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].component->m_hookPlaces[hook] = static_cast<std::int32_t>(i);
}

void FrameHooks::RunFirstFrames() {
    // By index: a hook may enable further components, which get theirs in this frame too.
    for (std::size_t i = 0; i < m_awaitingFirstFrame.size(); ++i) {
        Component* component = m_awaitingFirstFrame[i].Get();
        // A component that was disabled and enabled again while waiting is queued twice; the flag
        // skips its second entry.
        if (!component || !component->m_running || component->m_hadFirstFrame) continue;
        // Flag and lists come before the hook, so that a component which disables itself there is
        // found and removed.
        component->m_hadFirstFrame = true;
        Enlist(*component);
        Contained([component] { component->OnFirstFrame(); });
    }
    m_awaitingFirstFrame.clear();
}

void FrameHooks::RunHook(Component::FrameHook hook, void (Component::*call)()) {
    Tidy(static_cast<std::size_t>(hook));
    // Refers to the vector, not to an element, because a hook may append and make it reallocate.
    const auto& entries = m_lists[static_cast<std::size_t>(hook)].entries;
    // Components that join meanwhile lie beyond `count` and wait for the next round.
    for (std::size_t i = 0, count = entries.size(); i < count; ++i)
        if (Component* component = entries[i].component) Contained([&] { (component->*call)(); });
}

} // namespace Engine
