#pragma once

#include "engine/animation/clips/ClipState.h"
#include "engine/scene/Component.h"

namespace Engine {

/// What `ClipPlayer` and `Animator` share: named states, one of which plays on the component's hierarchy with the
/// engine's time. Disabling the component pauses it; deactivating its object makes it start afresh.
/// A state that has ended leaves its last pose and writes no more.
class ClipComponent : public Component {
public:
    /// None when there is no state of that name.
    std::shared_ptr<ClipState> GetState(std::string_view name);
    bool HasState(std::string_view name) { return GetState(name) != nullptr; }

    /// Makes that state the current one and shows its pose at once. False, and no change, when there is none.
    bool Play(std::string_view name, float normalizedTime = 0);

    /// Leaves the pose as it is.
    void Stop() { m_isPlaying = false; }
    bool IsPlaying() const { return m_isPlaying; }

    /// The state played last, also when it has ended.
    const std::shared_ptr<ClipState>& CurrentState() const { return m_current; }

    /// What every frame does; `speed` applies.
    void Advance(float seconds);

    static void Describe(Type<ClipComponent>& type);

    /// A factor on the speed of every state.
    float speed = 1;
    bool unscaled = false;

protected:
    using States = std::vector<std::shared_ptr<ClipState>>;

    virtual const States& GetStates() = 0;

    /// Runs when the component is first enabled on a newly activated object, unless something has been played.
    virtual void PlayOnActivation() = 0;

private:
    class Ticker;

    void OnEnable() final;
    void OnDisable() final;
    void ShowPose();

    std::shared_ptr<ClipState> m_current;
    std::uint32_t m_poses = 0;
    bool m_isPlaying = false;
    bool m_isListed = false;
};

} // namespace Engine
