/*
 * Enters volumes into the overlap search while they are enabled, and computes their world shapes
 * from the current transform whenever asked.
 */
#include "engine/scene/volumes/Volume.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "engine/scene/volumes/Overlaps.h"

namespace Engine {

ENGINE_REGISTER(Volume);
ENGINE_REGISTER(BoxVolume);
ENGINE_REGISTER(SphereVolume);

void Volume::Describe(Type<Volume>& type) {
    type.Base<Component>().Field("isTrigger", &Volume::isTrigger).Field("center", &Volume::center);
}

void Volume::OnEnable() {
    Services::Use<Overlaps>().Add(*this);
}

void Volume::OnDisable() {
    // Exit listeners run inside this call, before it returns.
    Services::Use<Overlaps>().Remove(*this);
}

void BoxVolume::Describe(Type<BoxVolume>& type) {
    type.Base<Volume>().Field("size", &BoxVolume::size);
}

VolumeShape BoxVolume::WorldShape() const {
    const Transform& transform = GetTransform();
    // A mirrored axis makes its size negative here; VolumeShape::Box takes the absolute value.
    return VolumeShape::Box(transform.ToWorldPoint(center), transform.Rotation(), size * transform.WorldScale());
}

void SphereVolume::Describe(Type<SphereVolume>& type) {
    type.Base<Volume>().Field("radius", &SphereVolume::radius);
}

VolumeShape SphereVolume::WorldShape() const {
    // Without abs a mirrored axis could lose to a smaller one: radius 0.5 under scale (1, -3, 2)
    // gives 1.5, not 1.
    const Vector3 scale = abs(GetTransform().WorldScale());
    return VolumeShape::Sphere(GetTransform().ToWorldPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace Engine
