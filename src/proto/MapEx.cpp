/*
 * Copies vectors component by component between the schema's vector messages and the engine's math
 * types, and offers part of this to scripts. Engine vectors all go through one template that sets
 * as many fields as the vector has components. In the other direction, messages of plain numbers
 * are read directly, while fixed-point ones pass each component through ToFloat. Scripts reach the
 * float vectors and the quaternion; the integer vectors are for C++ callers only.
 */
#include "proto/MapEx.h"

#include "engine/base/types/Type.h"
#include "proto/Fixed64.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/vectors.pb.h"

namespace VEXA::Proto {
namespace {

using namespace Engine;

constexpr auto ToFloat = &GamePlay::Fixed64::FixedToFloat;

// The size is known at compile time, so for a vector of two components the calls to set_z and
// set_w are discarded and the message needs no such fields. The caller names the message, as it
// cannot be deduced from the vector.
template <class Message, class Vector>
Message Pack(Vector vector) {
    Message message;
    message.set_x(vector.x);
    message.set_y(vector.y);
    if constexpr (Vector::length() > 2) message.set_z(vector.z);
    if constexpr (Vector::length() > 3) message.set_w(vector.w);
    return message;
}

/// Overloads could not tell the sizes apart, as a script's vector of one size passes for any other.
Value PackBySize(const Value& vector) {
    // Asks which vector the value really holds, and the C++ overload for that type then picks the
    // message: a Vector3 becomes a ProtoVector3.
    if (const auto* two = vector.Instance<Vector2>()) return MapEx::ToProtoVector(*two);
    if (const auto* three = vector.Instance<Vector3>()) return MapEx::ToProtoVector(*three);
    if (const auto* four = vector.Instance<Vector4>()) return MapEx::ToProtoVector(*four);
    // Has to throw, since no value is returned after it.
    vector.ThrowMisfit("a vector");
}

} // namespace

ENGINE_REGISTER(MapEx);

void MapEx::Describe(Type<MapEx>& type) {
    // ToVector2, ToVector3 and ToVector4 are each registered twice under one name, for plain and
    // for fixed-point messages. The lambdas settle which C++ overload is meant, which a bare
    // function pointer would leave open.
    type.Static("ToProtoVector(vector)", &PackBySize)
        .Static("ToVector2(vector)", [](const ProtoVector2& vector) { return ToVector2(vector); })
        .Static("ToVector2(vector)", [](const FixedVector2& vector) { return ToVector2(vector); })
        .Static("ToVector3(vector)", [](const ProtoVector3& vector) { return ToVector3(vector); })
        .Static("ToVector3(vector)", [](const FixedVector3& vector) { return ToVector3(vector); })
        .Static("ToVector4(vector)", [](const ProtoVector4& vector) { return ToVector4(vector); })
        .Static("ToVector4(vector)", [](const FixedVector4& vector) { return ToVector4(vector); })
        .Static("ToQuaternion(vector)", &ToQuaternion);
}

ProtoVector2 MapEx::ToProtoVector(Vector2 vector) {
    return Pack<ProtoVector2>(vector);
}

ProtoVector3 MapEx::ToProtoVector(Vector3 vector) {
    return Pack<ProtoVector3>(vector);
}

ProtoVector4 MapEx::ToProtoVector(Vector4 vector) {
    return Pack<ProtoVector4>(vector);
}

ProtoIntVector2 MapEx::ToProtoVector(glm::ivec2 vector) {
    return Pack<ProtoIntVector2>(vector);
}

ProtoIntVector3 MapEx::ToProtoVector(glm::ivec3 vector) {
    return Pack<ProtoIntVector3>(vector);
}

Vector2 MapEx::ToVector2(const ProtoVector2& vector) {
    return {vector.x(), vector.y()};
}

Vector2 MapEx::ToVector2(const FixedVector2& vector) {
    return {ToFloat(vector.x()), ToFloat(vector.y())};
}

Vector3 MapEx::ToVector3(const ProtoVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

Vector3 MapEx::ToVector3(const FixedVector3& vector) {
    return {ToFloat(vector.x()), ToFloat(vector.y()), ToFloat(vector.z())};
}

Vector4 MapEx::ToVector4(const ProtoVector4& vector) {
    return {vector.x(), vector.y(), vector.z(), vector.w()};
}

Vector4 MapEx::ToVector4(const FixedVector4& vector) {
    return {ToFloat(vector.x()), ToFloat(vector.y()), ToFloat(vector.z()), ToFloat(vector.w())};
}

glm::ivec2 MapEx::ToIntVector2(const ProtoIntVector2& vector) {
    return {vector.x(), vector.y()};
}

glm::ivec3 MapEx::ToIntVector3(const ProtoIntVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

// The message keeps w last, but the quaternion is built with w first. Parts of x 0, y 0, z 0 and w
// 1 are therefore passed as {1, 0, 0, 0}, the rotation that changes nothing; passing them in the
// message's order would give a different rotation.
Quaternion MapEx::ToQuaternion(const FixedVector4& vector) {
    const Vector4 parts = ToVector4(vector);
    return {parts.w, parts.x, parts.y, parts.z};
}

} // namespace VEXA::Proto
