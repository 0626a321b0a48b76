/*
 * Finds in each fixed step which bodies touch which triggers, and turns the difference from the
 * announced pairs into enter and exit calls. Removing a volume ends its pairs without waiting for
 * a step. Listeners run in the middle of this and may change the lists, so membership is checked
 * again around the calls.
 */
#include "engine/scene/volumes/Overlaps.h"

#include "engine/base/Log.h"

namespace Engine {
namespace {

using Notification = void (TriggerListener::*)(Volume&);

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::ranges::find(list, item) != list.end();
}

void Tell(Handle<Volume> volume, Notification notification, Handle<Volume> other) {
    if (!volume || volume->GetSceneObject().IsBeingDestroyed()) return;
    for (Component* component : volume->GetSceneObject().GetComponents<Component>()) {
        auto* listener = dynamic_cast<TriggerListener*>(component);
        // Tested for each component in turn, since an earlier listener may have disabled or
        // destroyed this one, or destroyed the other volume.
        if (listener && component->IsAlive() && component->IsEnabled() && other)
            Contained([&] { (listener->*notification)(*other); });
    }
}

} // namespace

void Overlaps::EndWhere(const auto& matches) {
    // Searched anew each time: a listener may end further overlaps.
    for (auto next = std::ranges::find_if(m_announced, matches); next != m_announced.end();
         next = std::ranges::find_if(m_announced, matches)) {
        // Copied and erased before anyone is told, so a listener that disables a volume in reply
        // cannot end the same pair twice.
        const Pair pair = *next;
        m_announced.erase(next);
        Tell(pair.trigger, &TriggerListener::OnTriggerExit, pair.body);
        Tell(pair.body, &TriggerListener::OnTriggerExit, pair.trigger);
    }
}

void Overlaps::Remove(Volume& volume) {
    // Taken out first, so that a Run in progress skips pairs in m_found that still name this
    // volume.
    std::erase(m_volumes, &volume);
    EndWhere([&](const Pair& pair) { return pair.trigger == &volume || pair.body == &volume; });
}

void Overlaps::Run(FramePhase phase) {
    if (phase != FramePhase::FixedStep) return;
    FindPairs();

    // Entries first, so that a body that steps from one trigger into the next is never outside both.
    for (const Pair& pair : m_found) {
        if (Contains(m_announced, pair) || !Contains(m_volumes, pair.trigger) || !Contains(m_volumes, pair.body))
            continue;
        // Recorded before the calls, so that a listener that disables a volume ends this pair too;
        // the check below then withholds the body's entry.
        m_announced.push_back(pair);
        Tell(pair.trigger, &TriggerListener::OnTriggerEnter, pair.body);
        if (Contains(m_announced, pair)) Tell(pair.body, &TriggerListener::OnTriggerEnter, pair.trigger);
    }
    EndWhere([this](const Pair& pair) { return !Contains(m_found, pair); });
}

// Body shapes are computed once and reused for each trigger: 3 triggers and 5 bodies take 8 shapes
// and 15 tests.
void Overlaps::FindPairs() {
    m_bodies.clear();
    for (const Handle<Volume> volume : m_volumes)
        if (!volume->isTrigger) m_bodies.emplace_back(volume, volume->WorldShape());

    m_found.clear();
    for (const Handle<Volume> volume : m_volumes) {
        if (!volume->isTrigger) continue;
        const VolumeShape shape = volume->WorldShape();
        for (const auto& [body, bodyShape] : m_bodies)
            if (shape.Overlaps(bodyShape)) m_found.push_back({volume, body});
    }
}

} // namespace Engine
