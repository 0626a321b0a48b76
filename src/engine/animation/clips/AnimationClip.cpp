/*
 * Finds the objects that a clip's tracks drive and writes curve values into their properties.
 * OnLoad builds one PropertyPath per track, in the same order, and Apply depends on it having run,
 * since it uses one index for both lists. Looking up a target is separate from writing to it, so a
 * caller can keep the targets between frames.
 */
#include "engine/animation/clips/AnimationClip.h"

#include "engine/animation/Timing.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER(AnimationClip::Track);
ENGINE_REGISTER(AnimationClip);

void AnimationClip::Track::Describe(Type<Track>& type) {
    type.Field("path", &Track::path)
        .Field("component", &Track::component)
        .Field("property", &Track::property)
        .Field("curve", &Track::curve);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Base<Asset>()
        .PrivateField("tracks", &AnimationClip::m_tracks)
        .Field("length", &AnimationClip::m_length,
               [](AnimationClip& self, float length) { self.m_length = SaneTime(length); })
        .Field("loop", &AnimationClip::m_loop);
}

AnimationClip::Track::Track() : component(&TypeOf<Transform>()) {}

Object* AnimationClip::Track::FindTarget(Transform& root) const {
    const Transform* found = path.empty() ? &root : root.Find(path);
    if (!found) return nullptr;
    SceneObject& object = found->GetSceneObject();
    if (component == &TypeOf<SceneObject>()) return &object;
    return object.First(SceneObject::Scope::Self, true, *component);
}

void AnimationClip::Apply(std::size_t track, Object& target, float time) const {
    const PropertyPath& property = m_properties[track];
    const float value = m_tracks[track].curve.Evaluate(time);
    // The kind that the property holds now decides the conversion: a curve value of 2.5 is written
    // as 3 to a whole number, as true to a flag and unchanged to anything else.
    switch (property.Get(target).GetKind()) {
    case Value::Kind::Bool: return property.Set(target, value >= 0.5f);
    case Value::Kind::Integer: return property.Set(target, ToInt(std::round(value)));
    default: return property.Set(target, value);
    }
}

void AnimationClip::OnLoad(Bytes) {
    float lastKey = 0;
    for (const Track& track : m_tracks) {
        m_properties.emplace_back(*track.component, track.property);
        lastKey = std::max(lastKey, track.curve.EndTime());
    }
    // An authored length wins even when it is 0. Without one, tracks ending at 1.5 and 2 give 2.
    m_length = SaneTime(m_length.value_or(lastKey));
}

} // namespace Engine
