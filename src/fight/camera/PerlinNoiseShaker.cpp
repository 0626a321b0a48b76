/*
 * Turns a decaying trauma value and three rows of Perlin noise into a camera offset and roll.
 * `Shake` raises the trauma and stores the settings; each `Update` then advances the noise,
 * applies any direction asked for, writes the new pose and lowers the trauma. Once the trauma is
 * 0, or while shaking is switched off, `Update` brings the pose back to rest instead. The shakers
 * draw their noise rows from one shared random generator.
 */
#include "fight/camera/PerlinNoiseShaker.h"

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/noise.hpp>

#include <ctime>
#include <random>

using namespace Engine;

namespace {

/// The noise slows down later than it shrinks.
constexpr float SpeedExponent = 0.3f;

/// Without it the trauma would only ever approach 0.
constexpr float DecayBias = 0.3f;

struct Seeds final : Service {
    std::mt19937 rand{static_cast<unsigned>(std::time(nullptr) % 60)};
};

// The upper bound is excluded, so `DrawSeed(1, 50)` gives a whole number from 1 to 49.
float DrawSeed(int from, int before) {
    return static_cast<float>(std::uniform_int_distribution(from, before - 1)(Services::Use<Seeds>().rand));
}

// Zero counts as positive. The result is never 0, so a product of signs cannot cancel an axis.
float Sign(float value) {
    return value < 0 ? -1 : 1;
}

} // namespace

ENGINE_REGISTER(PerlinNoiseShaker);

void PerlinNoiseShaker::Describe(Type<PerlinNoiseShaker>& type) {
    type.Constructor<>("()")
        .StaticProperty("SMALL_NUMBER", &SMALL_NUMBER)
        .Field("camShakeAcive", &PerlinNoiseShaker::camShakeAcive)
        .Field("transPower", &PerlinNoiseShaker::transPower)
        .Field("transRange", &PerlinNoiseShaker::transRange)
        .Field("rotateRange", &PerlinNoiseShaker::rotateRange)
        .Field("decay", &PerlinNoiseShaker::decay)
        .Field("shakeDir", &PerlinNoiseShaker::shakeDir)
        .Field("rotateDir", &PerlinNoiseShaker::rotateDir)
        .Property("Trauma", &PerlinNoiseShaker::Trauma, &PerlinNoiseShaker::SetTrauma)
        .Method("Shake(transPower, transRange, shakeDir, rotateRange, rotateDir, decay, face)",
                &PerlinNoiseShaker::Shake)
        .Method("Set(transPower, transRange, shakeDir, rotateRange, rotateDir, decay)", &PerlinNoiseShaker::Set)
        .Method("Update(transform, delta)",
                [](PerlinNoiseShaker& self, Transform& transform, float delta) { self.Update(transform, delta); })
        .Method("Update(pos, rotation, delta, newPos, newRotation)",
                [](PerlinNoiseShaker& self, Vector3 pos, Quaternion rotation, float delta, Vector3& newPos,
                   Quaternion& newRotation) { self.Update(newPos = pos, newRotation = rotation, delta); })
        .Method("GetFloat(seed)", &PerlinNoiseShaker::GetFloat)
        .Method("GetVec3()", &PerlinNoiseShaker::GetVec3);
}

// The three ranges do not overlap, so x, y and roll never read the same row of noise and do not
// move in step.
PerlinNoiseShaker::PerlinNoiseShaker() : seedY(DrawSeed(1, 50)), seedX(DrawSeed(151, 200)), seedR(DrawSeed(301, 350)) {}

void PerlinNoiseShaker::Shake(float power, Vector2 range, Vector2 direction, float rollRange, float rollDirection,
                              float decayRate, int face) {
    // Range on one axis is enough, but roll range alone starts nothing. An ignored call also
    // leaves a running shake and its settings untouched.
    if (power < SMALL_NUMBER || (range.x < SMALL_NUMBER && range.y < SMALL_NUMBER)) return;
    trauma = 1;
    Set(power, range, {direction.x * static_cast<float>(face), direction.y}, rollRange, rollDirection, decayRate);
}

void PerlinNoiseShaker::Set(float power, Vector2 range, Vector2 direction, float rollRange, float rollDirection,
                            float decayRate) {
    transPower = power;
    transRange = range;
    shakeDir = direction;
    rotateRange = rollRange;
    rotateDir = rollDirection;
    decay = decayRate;
}

void PerlinNoiseShaker::Update(Vector3& pos, Quaternion& rotation, float delta) {
    if (!(camShakeAcive && trauma > 0)) {
        // The offset fades over several steps, while the roll is dropped at once.
        pos = Lerp(pos, Vector3(0), delta);
        rotation = NoRotation;
        return;
    }
    // The exponent keeps the noise quick while the swing shrinks: at a trauma of 0.1 it still runs
    // at about half speed, though the swing is down to a tenth.
    timeCounter += std::pow(trauma, SpeedExponent) * delta * transPower;

    // Here z stands for the roll.
    const Vector3 noise(GetFloat(seedX), GetFloat(seedY), GetFloat(seedR));
    // Reading the directions also clears them, so they steer one step only and the noise swings
    // freely afterwards.
    const Vector3 wanted(std::exchange(shakeDir, {}), std::exchange(rotateDir, 0));
    // Multiplying both signs makes this step's swing point the wanted way. Wanted -1 with noise
    // 0.4 stores -1 and swings to the negative side; if the noise later turns to -0.2, the stored
    // -1 swings it to the positive side.
    for (int axis = 0; axis < Vector3::length(); ++axis)
        if (std::abs(wanted[axis]) > SMALL_NUMBER) _dir[axis] = Sign(wanted[axis]) * Sign(noise[axis]);
    const Vector3 swing = noise * Vector3(transRange, rotateRange) * trauma * _dir;
    if (!std::isfinite(glm::length(swing) + timeCounter)) {
        // Neither the noise nor the camera would recover from a setting that is no number.
        trauma = timeCounter = 0;
        // The caller's offset and roll stay as they were for this step; with the trauma at 0, the
        // next one takes the resting path.
        return;
    }

    pos = {swing.x, swing.y, 0};
    rotation = FromEuler({0, 0, swing.z});
    // `SetTrauma` clamps, so the trauma ends at exactly 0. With a decay of 1 it falls from 1 to 0
    // in roughly 1.5 seconds.
    SetTrauma(trauma - (trauma + DecayBias) * (decay * delta));
}

// The pose starts from zero on each call, so at rest the transform is put straight at the origin
// without a fade.
void PerlinNoiseShaker::Update(Transform& transform, float delta) {
    Vector3 pos{};
    Quaternion rotation = NoRotation;
    Update(pos, rotation, delta);
    transform.SetPosition(pos);
    transform.SetRotation(rotation);
}

float PerlinNoiseShaker::GetFloat(float seed) const {
    // Between the rows of the noise's lattice: on one, it would pass through 0 at every whole time.
    return Clamp(glm::perlin(Vector2(seed + 0.5f, timeCounter)), -1.0f, 1.0f);
}
