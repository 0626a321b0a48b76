#pragma once

#include "render/sound/AudioObject.h"

/// An audio object whose trigger only the hero sets off.
class AudioObjectEx final : public AudioObject {
public:
    /// The hero's bodies are the grandchildren of an object named "HeroRoot".
    bool IsHeroTriggle(const Engine::Volume& other) const;

    void OnTriggerEnter(Engine::Volume& other) override;
    void OnTriggerExit(Engine::Volume& other) override;

    static void Describe(Engine::Type<AudioObjectEx>& type);

private:
    bool mustHeroTrigger = true;
};
