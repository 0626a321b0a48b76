/*
 * Turns throws of the dice into a birth position and a unit direction, both relative to the
 * emitter's centre. The direction is drawn first, because a circle places the particle along it,
 * and a disabled shape still uses it.
 */
#include "engine/particles/EmissionShape.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Mesh.h"

namespace Engine {

ENGINE_REGISTER_ENUM(EmissionShape::Kind, Circle, Box, Vertices);
ENGINE_REGISTER(EmissionShape);

void EmissionShape::Describe(Type<EmissionShape>& type) {
    type.Field("enabled", &EmissionShape::enabled)
        .Field("kind", &EmissionShape::kind)
        .Field("radius", &EmissionShape::radius)
        .Field("size", &EmissionShape::size)
        .Field("mesh", &EmissionShape::mesh)
        .Field("direction", &EmissionShape::direction)
        .Field("spread", &EmissionShape::spread);
}

EmissionShape::Birth EmissionShape::Choose(ParticleDice& dice) const {
    // The angle is in degrees up to the conversion: a direction of 90 with a spread of 60 gives 60
    // to 120.
    const float angle = glm::radians(direction + spread * dice.Between(-0.5f, 0.5f));
    Birth birth{Vector3(0), {std::cos(angle), std::sin(angle), 0}};
    if (!enabled) return birth;

    switch (kind) {
    case Kind::Circle: birth.position = birth.direction * radius; break;
    case Kind::Box: birth.position = {size.x * dice.Between(-0.5f, 0.5f), size.y * dice.Between(-0.5f, 0.5f), 0}; break;
    case Kind::Vertices:
        // `Below` takes a remainder by the count, so an empty mesh must not get that far.
        if (mesh && !mesh->Vertices().empty())
            birth.position = mesh->Vertices()[dice.Below(mesh->Vertices().size())].position;
        break;
    }
    return birth;
}

} // namespace Engine
