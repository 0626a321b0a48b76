#pragma once

#include "engine/animation/Tween.h"

namespace Engine {

/// Tweens on one time line, which plays, loops and completes as one tween. Killing it kills them.
///
/// A child's delay and loops count as they are when it is added. An endless child adds one loop to the sequence's
/// length, and keeps looping for as long as the sequence runs. A child completes whenever time passes its end
/// forwards.
class TweenSequence final : public Tween {
public:
    static std::shared_ptr<TweenSequence> Create();

    /// These three throw for a tween that is in a sequence already, and pass over one that is none or killed.
    TweenSequence& Insert(float time, const std::shared_ptr<Tween>& tween);
    TweenSequence& Append(const std::shared_ptr<Tween>& tween);

    /// Starts together with what was appended last.
    TweenSequence& Join(const std::shared_ptr<Tween>& tween) { return Insert(m_lastAppended, tween); }

    TweenSequence& AppendCallback(Action callback);
    TweenSequence& AppendInterval(float seconds);

    /// Moves everything that has been added so far later.
    TweenSequence& PrependInterval(float seconds);

    static void Describe(Type<TweenSequence>& type);

private:
    struct Child {
        std::shared_ptr<Tween> tween;
        float start = 0;
        bool isReached = false;
    };

    TweenSequence() : Tween(0) {}

    void Show(float time) override;
    void Undo() override { UndoAfter(-1); }
    void LeaveLoop(float edge) override { Show(edge); }
    void BeginLoop() override { Undo(); }
    void StartFrom(const Value&) override;
    void Release() override;
    bool HoldsScriptFunction() const override;

    void UndoAfter(float time);

    /// In the order of their starts.
    std::vector<Child> m_children;
    float m_lastAppended = 0;
    int m_depth = 0;
};

} // namespace Engine
