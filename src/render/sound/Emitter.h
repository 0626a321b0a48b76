#pragma once

#include "engine/scene/SceneObject.h"

namespace VEXA::SFX {

/// The scene object that a sound belongs to, or none. Sounds outlive what makes them, so a script may pass a
/// destroyed object here, which counts as none, where anywhere else that is an error.
struct Emitter : Engine::Handle<Engine::SceneObject> {
    using Handle::Handle;
    Emitter(Handle object) : Handle(object) {}
};

} // namespace VEXA::SFX

template <>
struct Engine::Convert<VEXA::SFX::Emitter> : Convert<Handle<SceneObject>> {
    static bool Read(const Value& value, VEXA::SFX::Emitter& out) {
        return Convert<Handle<SceneObject>>::Read(value, out) || (value.AsObjectId() != 0 && !value.AsObject());
    }
};
