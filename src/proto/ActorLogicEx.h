#pragma once

#include "engine/base/Math.h"

namespace VEXA::Proto {

class Vector2Proto;
class Vector2ProtoF;
class Vector3Proto;

/// Between the vectors of the combat data and the engine's. A missing message is the zero vector.
class ActorLogicEx {
public:
    static Engine::Vector2 Vector2ProtoToVector2(const Vector2Proto* vector);
    static Engine::Vector3 Vector3ProtoToVector3(const Vector3Proto* vector);
    static Engine::Vector2 ProtoFToVector2(const Vector2ProtoF* vector);
    static Vector2ProtoF Vector2ToProtoF(Engine::Vector2 vector);

    static void Describe(Engine::Type<ActorLogicEx>& type);
};

} // namespace VEXA::Proto
