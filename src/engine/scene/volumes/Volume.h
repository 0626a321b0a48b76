#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/volumes/VolumeShape.h"

namespace Engine {

/// A region of space that moves with its object: a trigger, or a body that sets triggers off. Only a trigger and a
/// body notice each other, so triggers may overlap freely, and nothing is ever pushed aside.
///
/// Overlaps are looked for in every fixed step. One also ends, at once, when either volume is disabled or destroyed.
class Volume : public Component {
public:
    bool isTrigger = true;

    /// In the object's own space.
    Vector3 center{};

    virtual VolumeShape WorldShape() const = 0;

    static void Describe(Type<Volume>& type);

private:
    void OnEnable() final;
    void OnDisable() final;
};

/// For an enabled component beside a volume, trigger or body, that wants to hear of its overlaps.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Volume& other) = 0;
    virtual void OnTriggerExit(Volume& other) = 0;

protected:
    ~TriggerListener() = default;
};

class BoxVolume final : public Volume {
public:
    Vector3 size{1};

    VolumeShape WorldShape() const override;

    static void Describe(Type<BoxVolume>& type);
};

/// It stays round, and grows with the largest of its object's scales.
class SphereVolume final : public Volume {
public:
    float radius = 0.5f;

    VolumeShape WorldShape() const override;

    static void Describe(Type<SphereVolume>& type);
};

} // namespace Engine
