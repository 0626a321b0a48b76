/*
 * Plays one named state at a time on a hierarchy. Enabling a component lists it with the Ticker,
 * which calls Advance in the Animation phase; Advance moves the state's time and ShowPose writes
 * its tracks to their targets. Those writes can call back into this component, so both methods
 * hold their own pointer to the state and check afterwards whether it still applies.
 */
#include "engine/animation/clips/ClipComponent.h"

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// Advances the enabled components once a frame.
class ClipComponent::Ticker final : public Service {
public:
    void Add(ClipComponent& component) {
        // The flag keeps a component that is disabled and enabled again within a frame from being
        // advanced twice.
        if (!std::exchange(component.m_isListed, true)) m_components.emplace_back(component);
    }

private:
    void Run(FramePhase phase) override {
        if (phase != FramePhase::Animation) return;
        // Advancing may enable other components and so grow the vector, which would invalidate
        // iterators. The count is fixed first, so newcomers wait for the next frame.
        for (std::size_t i = 0, count = m_components.size(); i < count; ++i)
            if (ClipComponent* component = m_components[i].Get(); component && component->IsActiveAndEnabled())
                component->Advance(component->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        std::erase_if(m_components, [](Handle<ClipComponent> component) {
            if (!component) return true;
            component->m_isListed = component->IsActiveAndEnabled();
            return !component->m_isListed;
        });
    }

    std::vector<Handle<ClipComponent>> m_components;
};

ENGINE_REGISTER(ClipComponent);

void ClipComponent::Describe(Type<ClipComponent>& type) {
    type.Base<Component>()
        .Field("speed", &ClipComponent::speed)
        .Field("unscaled", &ClipComponent::unscaled)
        .Property("isPlaying", &ClipComponent::IsPlaying)
        .Property("currentState", &ClipComponent::CurrentState)
        .Method("GetState(name)", &ClipComponent::GetState)
        .Method("HasState(name)", &ClipComponent::HasState)
        .Method("Play(name, normalizedTime = 0)", &ClipComponent::Play)
        .Method("Stop()", &ClipComponent::Stop)
        .Method("Advance(seconds)", &ClipComponent::Advance);
}

std::shared_ptr<ClipState> ClipComponent::GetState(std::string_view name) {
    for (const auto& state : GetStates())
        if (state && state->Name() == name) return state;
    return nullptr;
}

bool ClipComponent::Play(std::string_view name, float normalizedTime) {
    auto state = GetState(name);
    if (!state) return false;
    m_current = std::move(state);
    m_current->SetNormalizedTime(normalizedTime);
    m_current->Bind(GetTransform());
    // Set before the pose is shown, so that a Stop called from a track's hook is not undone.
    m_isPlaying = true;
    ShowPose();
    return true;
}

void ClipComponent::Advance(float seconds) {
    if (!m_isPlaying) return;
    const auto state = m_current;
    const bool ends = !state->Advance(seconds * speed);
    if (ends) m_isPlaying = false;
    ShowPose();
    // A hook may have destroyed the component or played something else, and then the next state
    // must not take over. Time left over is dropped: the next state starts at 0.
    if (ends && IsAlive() && !m_isPlaying && m_current == state && !state->next.empty()) Play(state->next);
}

void ClipComponent::OnEnable() {
    Services::Use<Ticker>().Add(*this);
    if (!m_current) PlayOnActivation();
}

void ClipComponent::OnDisable() {
    if (IsOnActiveObject()) return;
    m_current = nullptr;
    m_isPlaying = false;
}

void ClipComponent::ShowPose() {
    // A track may run hooks, which may play something else, destroy the targets or unload the clip.
    const std::uint32_t pose = ++m_poses;
    const auto state = m_current;
    // A nested ShowPose raises m_poses, which stops this loop before it writes older values over
    // the newer pose.
    for (std::size_t i = 0; m_poses == pose && state->m_boundClip && i < state->m_targets.size(); ++i) {
        Object* target = state->m_targets[i].Get();
        if (!target) continue;
        try {
            state->m_boundClip->Apply(i, *target, state->time);
        } catch (const std::exception& failure) {
            Log::Unhandled(fmt::format("clip '{}': {}", state->Name(), failure.what()));
            // Dropping the target keeps a failing track from being logged every frame; Bind looks
            // it up again at the next Play. After a nested pose the index may belong to another
            // clip, so the target stays.
            if (m_poses == pose) state->m_targets[i] = nullptr;
        }
    }
}

} // namespace Engine
