#pragma once

#include "engine/base/Math.h"

namespace Engine {
class Transform;
}

/// The shake of hits and explosions, as an offset and a roll. A shake sets the trauma to 1, and while that decays
/// the motion grows slower and smaller.
class PerlinNoiseShaker {
public:
    static constexpr float SMALL_NUMBER = 0.00001f;

    PerlinNoiseShaker();

    /// Ignored without power or without range. `face` mirrors the direction, so that it follows the attacker.
    void Shake(float power, Engine::Vector2 range, Engine::Vector2 direction, float rollRange, float rollDirection,
               float decayRate, int face);

    /// The same settings, without starting a shake.
    void Set(float power, Engine::Vector2 range, Engine::Vector2 direction, float rollRange, float rollDirection,
             float decayRate);

    /// One step. `pos` and `rotation` are the caller's offset and roll; at rest, what is left of them fades.
    void Update(Engine::Vector3& pos, Engine::Quaternion& rotation, float delta);

    /// One step that puts the transform at the offset itself.
    void Update(Engine::Transform& transform, float delta);

    /// From 0 to 1.
    float Trauma() const { return trauma; }
    void SetTrauma(float value) { trauma = Engine::Clamp01(value); }

    /// The noise of that row at present, from -1 to 1.
    float GetFloat(float seed) const;
    Engine::Vector3 GetVec3() const { return {GetFloat(seedX), GetFloat(seedY), 0}; }

    static void Describe(Engine::Type<PerlinNoiseShaker>& type);

    bool camShakeAcive = true;

    /// How fast the noise passes, and the largest offset and roll.
    float transPower = 16;
    Engine::Vector2 transRange{2, 2};
    float rotateRange = 17;
    float decay = 1;

    /// Which way the next step is to go, by their signs; 0 leaves it to the noise. That step clears them.
    Engine::Vector2 shakeDir{};
    float rotateDir = 0;

private:
    float trauma = 0;
    float timeCounter = 0;

    /// The signs of x, y and the roll that turned the noise the way that was last asked for.
    Engine::Vector3 _dir{1};

    float seedY;
    float seedX;
    float seedR;
};
