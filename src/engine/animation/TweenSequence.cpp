/*
 * Plays child tweens on a shared time line by turning the sequence's time into each child's
 * elapsed time. Insert fixes a child's start, and the other adding methods build on it or on the
 * length. Show first resets the children that lie after the new time, then moves those already
 * started, in order. It calls their MoveTo directly, so a child's own time scale has no effect
 * here.
 */
#include "engine/animation/TweenSequence.h"

#include "engine/animation/Timing.h"
#include "engine/animation/Tweens.h"
#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {
namespace {

// Bounds the recursion through Show, Reset and Kill. A sequence without inner ones has depth 0.
constexpr int DeepestNesting = 32;

} // namespace

ENGINE_REGISTER(TweenSequence);

void TweenSequence::Describe(Type<TweenSequence>& type) {
    type.Base<Tween>()
        .Constructor("()", &TweenSequence::Create)
        .Method("Insert(time, tween)", &TweenSequence::Insert)
        .Method("Append(tween)", &TweenSequence::Append)
        .Method("Join(tween)", &TweenSequence::Join)
        .Method("AppendCallback(callback)", &TweenSequence::AppendCallback)
        .Method("AppendInterval(seconds)", &TweenSequence::AppendInterval)
        .Method("PrependInterval(seconds)", &TweenSequence::PrependInterval);
}

std::shared_ptr<TweenSequence> TweenSequence::Create() {
    const std::shared_ptr<TweenSequence> sequence(new TweenSequence);
    Tweens::Get().Add(sequence);
    return sequence;
}

TweenSequence& TweenSequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (!IsAlive() || !tween || !tween->IsAlive()) return *this;
    if (tween.get() == this || tween->IsNested()) throw Error("the tween is in a sequence already");
    // The outer sequence took over this one's length and depth when it was added, and would not
    // notice a change.
    if (IsNested()) throw Error("a sequence inside another takes no more tweens");
    if (const auto* inner = dynamic_cast<const TweenSequence*>(tween.get())) {
        if (inner->m_depth >= DeepestNesting) throw Error("sequences are nested too deeply");
        m_depth = std::max(m_depth, inner->m_depth + 1);
    }

    tween->m_isNested = true;
    // From here on only the sequence moves the child, and it must be able to complete again.
    tween->m_isPlaying = tween->m_isComplete = false;
    // The delay becomes part of the start, since Step never runs for a child: time 1 and delay 0.5
    // start at 1.5, and a length of 2 then ends at 3.5.
    const float start = SaneTime(time) + tween->m_delay;
    m_children.insert(std::ranges::upper_bound(m_children, start, {}, &Child::start), {tween, start});
    m_duration = SaneTime(std::max(m_duration, start + tween->TotalDuration()));
    return *this;
}

TweenSequence& TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    // The old end becomes the start of this tween and of those that Join it.
    m_lastAppended = m_duration;
    return Join(tween);
}

TweenSequence& TweenSequence::AppendCallback(Action callback) {
    // An empty sequence of no duration serves as the moment: it completes as soon as time reaches
    // its start.
    const auto moment = Create();
    Append(moment);
    // One that was not taken would complete on its own.
    if (moment->IsNested()) moment->OnComplete(std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    m_duration = SaneTime(m_duration + SaneTime(seconds));
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    // One shift for every start keeps the order, and with `m_lastAppended` shifted too, Join still
    // lines up.
    for (Child& child : m_children) child.start += SaneTime(seconds);
    m_lastAppended += SaneTime(seconds);
    return AppendInterval(seconds);
}

void TweenSequence::Show(float time) {
    const std::uint32_t move = m_moves;
    UndoAfter(time);
    // By index, and only as far as the sequence went before: a child's callback may add to it.
    for (std::size_t i = 0, count = m_children.size(); m_moves == move && i < count; ++i) {
        if (m_children[i].start > time) return;
        m_children[i].isReached = true;
        // Holds the child, because its callbacks may kill the sequence and empty the list.
        const auto child = m_children[i].tween;
        const float elapsed = time - m_children[i].start;
        // A completed child that is still past its end is left alone, so its update callback does
        // not run on.
        if (!child->IsComplete() || !child->EndsBy(elapsed)) child->MoveTo(elapsed, true);
    }
}

void TweenSequence::UndoAfter(float time) {
    const std::uint32_t move = m_moves;
    // Backwards, so that of two children writing one value the earlier has the last word: after 0
    // to 10 and 10 to 20, it goes to 10 and then to 0.
    for (std::size_t i = m_children.size(); m_moves == move && i-- > 0 && m_children[i].start > time;) {
        const auto child = m_children[i].tween;
        if (std::exchange(m_children[i].isReached, false)) child->Reset();
    }
}

void TweenSequence::StartFrom(const Value&) {
    throw Error("a sequence has no start value");
}

bool TweenSequence::HoldsScriptFunction() const {
    // Children have to be asked here, as Tweens::KillScripted passes over nested tweens.
    return Tween::HoldsScriptFunction() ||
           std::ranges::any_of(m_children, [](const Child& child) { return child.tween->HoldsScriptFunction(); });
}

void TweenSequence::Release() {
    // The list is taken out first, so nothing that runs during the kills finds it half released.
    for (const Child& child : std::exchange(m_children, {})) child.tween->Kill();
}

} // namespace Engine
