/*
 * Narrows the audio object's trigger to the hero's bodies, unless `mustHeroTrigger` is off; what
 * passes the test goes on to the base class.
 */
#include "render/sound/AudioObjectEx.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

using namespace Engine;

ENGINE_REGISTER(AudioObjectEx);

void AudioObjectEx::Describe(Type<AudioObjectEx>& type) {
    type.Base<AudioObject>()
        .Field("mustHeroTrigger", &AudioObjectEx::mustHeroTrigger)
        .Method("IsHeroTriggle(other)", &AudioObjectEx::IsHeroTriggle);
}

// Looks exactly two levels up: HeroRoot/Body/Collider passes, HeroRoot/Collider does not, and
// neither does an object with fewer than two ancestors.
bool AudioObjectEx::IsHeroTriggle(const Volume& other) const {
    const Transform* parent = other.GetTransform().Parent();
    return parent && parent->Parent() && parent->Parent()->Name() == "HeroRoot";
}

void AudioObjectEx::OnTriggerEnter(Volume& other) {
    if (!mustHeroTrigger || IsHeroTriggle(other)) AudioObject::OnTriggerEnter(other);
}

void AudioObjectEx::OnTriggerExit(Volume& other) {
    if (!mustHeroTrigger || IsHeroTriggle(other)) AudioObject::OnTriggerExit(other);
}
