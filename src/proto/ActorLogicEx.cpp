/*
 * Converts vectors between protobuf messages and engine types, and offers the conversions to
 * scripts as static functions. Two message types carry raw fixed-point components, which pass
 * through `Fixed64`; the third carries components that are handed over unscaled.
 */
#include "proto/ActorLogicEx.h"

#include "engine/base/types/Type.h"
#include "proto/Fixed64.h"
#include "proto/MessageConvert.h"
#include "proto/schemas/actor_logic_data_proto.pb.h"

namespace VEXA::Proto {

using namespace Engine;
using GamePlay::Fixed64;

ENGINE_REGISTER(ActorLogicEx);

void ActorLogicEx::Describe(Type<ActorLogicEx>& type) {
    type.Static("Vector2ProtoToVector2(vector)", &Vector2ProtoToVector2)
        .Static("Vector3ProtoToVector3(vector)", &Vector3ProtoToVector3)
        .Static("ProtoFToVector2(vector)", &ProtoFToVector2)
        .Static("Vector2ToProtoF(vector)", &Vector2ToProtoF);
}

Vector2 ActorLogicEx::Vector2ProtoToVector2(const Vector2Proto* vector) {
    if (!vector) return {0, 0};
    // The components are raw Q32.32 values: an x of 6442450944, which is 1.5 times 2^32, becomes
    // 1.5.
    return {Fixed64::FixedToFloat(vector->x()), Fixed64::FixedToFloat(vector->y())};
}

Vector3 ActorLogicEx::Vector3ProtoToVector3(const Vector3Proto* vector) {
    if (!vector) return {0, 0, 0};
    return {Fixed64::FixedToFloat(vector->x()), Fixed64::FixedToFloat(vector->y()), Fixed64::FixedToFloat(vector->z())};
}

Vector2 ActorLogicEx::ProtoFToVector2(const Vector2ProtoF* vector) {
    if (!vector) return {0, 0};
    // No scaling here: sending these through `FixedToFloat` would shrink them to almost nothing.
    return {vector->x(), vector->y()};
}

Vector2ProtoF ActorLogicEx::Vector2ToProtoF(Vector2 vector) {
    Vector2ProtoF message;
    message.set_x(vector.x);
    message.set_y(vector.y);
    return message;
}

} // namespace VEXA::Proto
