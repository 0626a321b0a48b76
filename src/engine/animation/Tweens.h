#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/Service.h"

namespace Engine {

/// Every living tween. An update moves them in the order of their making, each with all its callbacks before the
/// next. One that is made, restarted or sent to a time during an update waits for the following one.
class Tweens final : public Service {
public:
    /// Makes room for that many tweens. False when it has been called before.
    static bool SetUp(int capacity);

    /// Moves the tweens of `TweenUpdate::Manual`. Throws when called from a tween's callback in an update.
    static void AdvanceManual(float delta, float unscaledDelta);

    /// Names the object that calls `AdvanceManual` every frame for as long as it lives, so that others can tell
    /// whether a manual tween would move.
    static void SetDriver(const Object* driver) { Get().m_driver = driver; }
    static bool HasDriver() { return static_cast<bool>(Get().m_driver); }

    /// Kills the tweens of that target, except those in sequences.
    static void Kill(Object& target, bool complete = false);
    static void KillAll();

    /// Kills those that hold a script's function, which would keep its environment from closing.
    static void KillScripted();

    /// Playing or not, and without those in sequences.
    static int Count();

    static void Describe(Type<Tweens>& type);

private:
    friend class Tween;
    friend class TweenSequence;

    static Tweens& Get() { return Services::Use<Tweens>(); }

    template <class Test>
    static void KillWhere(bool complete, Test test);

    void Add(std::shared_ptr<Tween> tween);
    void Update(TweenUpdate update, float delta, float unscaledDelta);
    void Run(FramePhase phase) override;
    void Stop() override { KillAll(); }

    /// Only the end of a frame's own update takes tweens out, so a killed one stays valid through any callback.
    std::vector<std::shared_ptr<Tween>> m_tweens;
    Handle<Object> m_driver;
    std::uint32_t m_updateCount = 0;
    bool m_isUpdating = false;
    bool m_isSetUp = false;
};

} // namespace Engine
