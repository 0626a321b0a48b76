#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Transform.h"

/// A point that the fight camera follows, with its say in where the camera looks and how closely.
class TrackingTarget {
public:
    static constexpr float SHRINK_TIME = 0.2f;
    static constexpr float PLAYER_WEIGHT = 50;

    TrackingTarget(Engine::Transform* t, Engine::Vector3 weights, float smoothTime) { Set(t, weights, smoothTime); }

    /// The sum of the weights that the latest averaging has counted.
    static Engine::Vector3& sumWeight();
    static void BeginUpdate() { sumWeight() = {}; }

    /// Throws once the transform has been destroyed.
    Engine::Vector3 position() const { return trans->Position() + offset; }

    void Set(Engine::Transform* t, Engine::Vector3 weights, float smoothTime);
    void SetLimit(float up, float down, float left, float right, std::optional<float> dampingLimit = {});

    static void Describe(Engine::Type<TrackingTarget>& type);

    Engine::Handle<Engine::Transform> trans;
    Engine::Vector3 offset{};

    /// For each axis.
    Engine::Vector3 weight{};

    /// How far the point may get ahead of the camera: up, down, and with the camera on its left and on its right.
    Engine::Vector4 limitUDLR{};

    /// The smooth times with which the limits narrow again after this target has widened them, and of the follow.
    float shrinkTime = SHRINK_TIME;
    float damping = 0;

    // Only carried for the scripts.
    Engine::Vector3 tweenOffset{};
    Engine::Ease ease{};
    float inTime = -1;
};
