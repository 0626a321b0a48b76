/*
 * Declares the conversions as static overloads, chosen by the argument's type, so the class holds
 * no state and calls may come in any order.
 */
#pragma once

#include "engine/base/Math.h"

namespace VEXA::Proto {

// Declarations are enough here, even for results returned by value. Code that calls these
// functions or reads their results must include the generated vector header itself.
class FixedVector2;
class FixedVector3;
class FixedVector4;
class ProtoIntVector2;
class ProtoIntVector3;
class ProtoVector2;
class ProtoVector3;
class ProtoVector4;

/// Between the vector messages and the engine's vectors. Nothing converts to fixed point: that is the scripts' work.
class MapEx {
public:
    static ProtoVector2 ToProtoVector(Engine::Vector2 vector);
    static ProtoVector3 ToProtoVector(Engine::Vector3 vector);
    static ProtoVector4 ToProtoVector(Engine::Vector4 vector);
    // The integer overloads are not among those that Describe registers for scripts.
    static ProtoIntVector2 ToProtoVector(glm::ivec2 vector);
    static ProtoIntVector3 ToProtoVector(glm::ivec3 vector);

    // The plain and the fixed-point message give the same engine type, so callers need not care
    // which one a field uses.
    static Engine::Vector2 ToVector2(const ProtoVector2& vector);
    static Engine::Vector2 ToVector2(const FixedVector2& vector);
    static Engine::Vector3 ToVector3(const ProtoVector3& vector);
    static Engine::Vector3 ToVector3(const FixedVector3& vector);
    static Engine::Vector4 ToVector4(const ProtoVector4& vector);
    static Engine::Vector4 ToVector4(const FixedVector4& vector);
    static glm::ivec2 ToIntVector2(const ProtoIntVector2& vector);
    static glm::ivec3 ToIntVector3(const ProtoIntVector3& vector);

    /// Not normalised.
    static Engine::Quaternion ToQuaternion(const FixedVector4& vector);

    static void Describe(Engine::Type<MapEx>& type);
};

} // namespace VEXA::Proto
