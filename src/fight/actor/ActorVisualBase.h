#pragma once

#include "core/component/DelegatedBehaviour.h"
#include "fight/actor/IAnimState.h"

using CallBackAnimEnd = Engine::Callable<void(const std::string& name)>;

/// The animated picture of an actor. It moves only by the deltas that the fight's scripts give it.
class ActorVisualBase : public VEXA::Utility::DelegatedBehaviour {
public:
    virtual void Init(Engine::SceneObject* /*animObj*/, std::string_view /*actor*/, int /*mode*/) {}

    /// Called once for each animation that reaches its end, which a looping one never does.
    virtual void SetAnimEndCallback(CallBackAnimEnd callback) { animEndEvent = std::move(callback); }

    virtual void UpdateRenderPosition(float delta) = 0;
    virtual float Alpha() const { return 1; }
    virtual void SetAlpha(float /*alpha*/) {}

    /// The base reports the end. An override calls it last, as the callback may destroy the actor.
    virtual void UpdateAnimation(float delta, bool force);

    /// Starts an animation.
    virtual VEXA::GamePlay::IAnimState* SyncAnimation(std::string_view sAnimName, float speedRate);
    virtual void SetCountTime(float /*countTime*/) {}

    static void Describe(Engine::Type<ActorVisualBase>& type);

protected:
    void OnDestroy() override;

    Engine::Handle<VEXA::GamePlay::IAnimState> animState;

private:
    CallBackAnimEnd animEndEvent;
    std::string animName;
    bool animEnd = false;
};
