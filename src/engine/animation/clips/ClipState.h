#pragma once

#include "engine/animation/clips/AnimationClip.h"

namespace Engine {

/// A clip as one component plays it: under which name, how fast, and how far it has come.
class ClipState {
public:
    /// The clip's name unless it has one of its own.
    const std::string& Name() const { return name.empty() && clip ? clip->Name() : name; }

    /// Of one pass at speed 1; 0 without a clip.
    float Length() const { return clip ? clip->Length() : 0; }

    /// From 0 at the start to 1 at the end.
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
    void SetNormalizedTime(float normalized) { time = normalized * Length(); }

    static void Describe(Type<ClipState>& type);

    std::string name;
    Handle<AnimationClip> clip;

    /// Negative plays backwards.
    float speed = 1;

    /// The state that follows when this one ends, if any.
    std::string next;

    float time = 0;

private:
    friend class ClipComponent;

    /// Looks up the tracks' targets that are not known. A track whose target is missing is left out.
    void Bind(Transform& root);

    /// Moves `time` on. False once a clip that does not loop has reached its end.
    bool Advance(float seconds);

    Handle<AnimationClip> m_boundClip;
    std::vector<Handle<Object>> m_targets;
};

} // namespace Engine
