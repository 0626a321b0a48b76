/*
 * Holds what one followed point asks of the fight camera, and the sum of weights that all targets
 * share. `BeginUpdate` clears that sum before a new averaging, and `sumWeight` hands out a
 * reference through which it can be added to. Scripts can create targets and change them through
 * the properties registered here.
 */
#include "fight/camera/TrackingTarget.h"

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"

using namespace Engine;

namespace {

// Kept in a service and not in a target, because the sum belongs to a whole round of averaging.
struct Averaging final : Service {
    Vector3 sumWeight{};
};

} // namespace

ENGINE_REGISTER(TrackingTarget);

void TrackingTarget::Describe(Type<TrackingTarget>& type) {
    // This form takes a single number and spreads it over the three axes; the other takes a weight
    // for each axis.
    type.Constructor("(t, weight, damping)",
                     [](Transform* t, float all, float smoothTime) {
                         return std::make_shared<TrackingTarget>(t, Vector3(all), smoothTime);
                     })
        .Constructor<Transform*, Vector3, float>("(t, weight, damping)")
        .StaticProperty("SHRINK_TIME", &SHRINK_TIME)
        .StaticProperty("PLAYER_WEIGHT", &PLAYER_WEIGHT)
        .StaticProperty("sumWeight", [] { return sumWeight(); })
        .Static("BeginUpdate()", &TrackingTarget::BeginUpdate)
        .Property("trans", &TrackingTarget::trans)
        .Property("offset", &TrackingTarget::offset)
        .Property("weight", &TrackingTarget::weight)
        .Property("Weight", nullptr, [](TrackingTarget& self, float all) { self.weight = Vector3(all); })
        .Property("limitUDLR", &TrackingTarget::limitUDLR)
        .Property("shrinkTime", &TrackingTarget::shrinkTime)
        .Property("damping", &TrackingTarget::damping)
        .Property("tweenOffset", &TrackingTarget::tweenOffset)
        .Property("ease", &TrackingTarget::ease)
        .Property("inTime", &TrackingTarget::inTime)
        .Property("position", &TrackingTarget::position)
        .Method("Set(t, weight, damping)", [](TrackingTarget& self, Transform* t, float all,
                                              float smoothTime) { self.Set(t, Vector3(all), smoothTime); })
        .Method("Set(t, weight, damping)", &TrackingTarget::Set)
        .Method("SetLimit(up, down, left, right, dampingLimit)", &TrackingTarget::SetLimit);
}

Vector3& TrackingTarget::sumWeight() {
    return Services::Use<Averaging>().sumWeight;
}

// Offset, limits and shrink time are left alone, so a target pointed at another transform keeps
// them.
void TrackingTarget::Set(Transform* t, Vector3 weights, float smoothTime) {
    trans = t;
    weight = weights;
    damping = smoothTime;
}

void TrackingTarget::SetLimit(float up, float down, float left, float right, std::optional<float> dampingLimit) {
    limitUDLR = {up, down, left, right};
    // Without a damping the earlier shrink time stays in force; it does not return to
    // `SHRINK_TIME`.
    shrinkTime = dampingLimit.value_or(shrinkTime);
}
