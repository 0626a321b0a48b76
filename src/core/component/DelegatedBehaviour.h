#pragma once

#include "engine/base/async/Task.h"
#include "engine/scene/Transform.h"

namespace VEXA::Utility {

/// The base of the framework's components. Whatever a component acquires through it is released by `CleanUp`,
/// at destruction at the latest. A subclass that overrides a hook calls the base's.
class DelegatedBehaviour : public Engine::Component {
public:
    using Action = Engine::Action;
    using FrameRoutine = Engine::FrameRoutine;

    /// Harmless when repeated. Delayed invokes and pending disables go on, and the component stays usable.
    virtual void CleanUp();
    virtual void Dispose() { CleanUp(); }

    // Delayed invokes are frame routines: they end when the object is deactivated or the component destroyed, or
    // when the result is stopped. A delay of 0 or less in frames or game time calls back inside the call.

    FrameRoutine DelayInvokeInFrames(int frames, Action callback);
    FrameRoutine DelayInvokeEndOfFrame(Action callback);

    /// By the game clock, whose frames count 30 ms at most: without its time scale, and with it.
    FrameRoutine DelayInvokeInSeconds(float seconds, Action callback);
    FrameRoutine DelayInvokeInScaledSeconds(float seconds, Action callback);
    FrameRoutine DelayInvokeInRealSeconds(float seconds, Action callback);

    /// Calls back at once and then after each of `times` intervals; never for 0, and without end for less.
    FrameRoutine RepeatInvokeInSeconds(float seconds, Action callback, int times);
    FrameRoutine RepeatInvokeInScaledSeconds(float seconds, Action callback, int times);

    // There is one pending disable, which each of these replaces. It counts as pending until it is cancelled,
    // even when it has fired.
    void DisableInFrames(int frames);
    void DisableInSeconds(float seconds);
    void DisableInScaledSeconds(float seconds);
    void CancelDisable();
    bool IsPendingDisable() const { return static_cast<bool>(m_disableRoutine); }

    /// Disables the component now, unless a disable is pending.
    void TryToDisable();

    // The same for deactivating the scene object, which cannot be cancelled. `callback` follows the deactivation.
    void DisableObjectInFrames(int frames);
    void DisableObjectInSeconds(float seconds);
    void DisableObjectInScaledSeconds(float seconds, Action callback = nullptr);
    bool IsPendingDisableObject() const { return static_cast<bool>(m_deactivateRoutine); }

    static void Describe(Engine::Type<DelegatedBehaviour>& type);

protected:
    void OnDestroy() override;

private:
    static void DescribeDelays(Engine::Type<DelegatedBehaviour>& type);

    void Replace(FrameRoutine& pending, FrameRoutine next);
    Action Disabling();
    Action Deactivating(Action then = nullptr);

    FrameRoutine m_disableRoutine;
    FrameRoutine m_deactivateRoutine;
};

} // namespace VEXA::Utility
