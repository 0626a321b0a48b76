#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class TweenSequence;
}

/// Gathers the `AuthoredTween`s on and below its object into one sequence for each configured id, and plays these
/// in unscaled time. A tween starts `childDelay` later for every one before it in the hierarchy, whatever their ids.
class TweenGroup final : public Engine::Component {
public:
    using Ids = std::vector<std::string>;

    enum class Operation { Restart, Rewind, TogglePause, Complete, Pause, Play };

    struct TweenConfig {
        std::string id;
        float startDelay = 0;
        float childDelay = 0;
        Engine::Action onFinished;

        static void Describe(Engine::Type<TweenConfig>& type);
    };

    /// Builds every configured sequence, paused. The first frame does so if nothing else has.
    void Init();

    // No ids means all. The first two build the group if need be: one plays from the start, the other goes on.
    void Play(const Ids& ids = {});
    void PlayContinue(const Ids& ids = {});
    void TogglePause(const Ids& ids = {}) { DoBatch(Operation::TogglePause, ids); }
    void Pause(const Ids& ids = {}) { DoBatch(Operation::Pause, ids); }
    void Complete(const Ids& ids = {}) { DoBatch(Operation::Complete, ids); }
    void Rewind(const Ids& ids = {}) { DoBatch(Operation::Rewind, ids); }

    /// Builds the sequence anew, unless it is configured with these very delays. The second then plays it.
    void SetSequence(const std::string& id, float startDelay, float childDelay);
    void PlayNew(const std::string& id, float startDelay, float childDelay);

    static void Describe(Engine::Type<TweenGroup>& type);

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;
    void InitSequence(std::shared_ptr<TweenConfig> config);
    void DoBatch(Operation operation, const Ids& ids);
    void ApplyWhereBuilt(Operation operation, Ids ids);

    /// False when there is no such sequence.
    bool Apply(Operation operation, const std::string& id);

    Ids m_playOnStart;
    Ids m_playOnActive;
    std::vector<std::shared_ptr<TweenConfig>> m_groups;
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::TweenSequence>> m_sequenceMap;
    bool m_isInited = false;
};
