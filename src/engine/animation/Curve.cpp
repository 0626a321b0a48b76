/*
 * Keeps keys sorted by time and blends between the two neighbours of a requested time. The
 * constructor, Linear and the reflected field insert through AddKey, and Evaluate needs that order
 * for its binary search.
 */
#include "engine/animation/Curve.h"

#include "engine/base/types/Type.h"

#include <algorithm>

namespace Engine {
namespace {

// An empty list of keys is accepted only when the value itself is a list.
bool ReadKeys(const Value& value, Curve& out) {
    std::vector<Keyframe> keys;
    if (value.IsNone() || !value.Read(keys)) return false;
    out = Curve(keys);
    return !keys.empty() || value.AsList();
}

float Between(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    if (!(span > 0)) return right.value;
    const float t = (time - left.time) / span;
    const float rest = 1 - t;
    const float bend = span * t * rest * (left.outSlope * rest - right.inSlope * t);
    return left.value + (right.value - left.value) * t * t * (3 - 2 * t) + bend;
}

} // namespace

ENGINE_REGISTER(Keyframe);
ENGINE_REGISTER(Curve);

void Keyframe::Describe(Type<Keyframe>& type) {
    type.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inSlope", &Keyframe::inSlope)
        .Field("outSlope", &Keyframe::outSlope)
        .Constructor<float, float, float, float>("(time, value, inSlope = 0, outSlope = 0)");
}

void Curve::Describe(Type<Curve>& type) {
    // Assigning goes through the constructor, because the given keys may be out of order.
    type.Field("keys", &Curve::m_keys, [](Curve& self, const std::vector<Keyframe>& keys) { self = Curve(keys); })
        .Constructor<const std::vector<Keyframe>&>("(keys)")
        .Static("Linear(startTime, startValue, endTime, endValue)", &Curve::Linear)
        .Property("endTime", &Curve::EndTime)
        .Method("Evaluate(time)", &Curve::Evaluate)
        .Method("AddKey(key)", &Curve::AddKey)
        .Method("operator==(other)", [](const Curve& a, const Curve& b) { return a == b; })
        .ReadAlso(ReadKeys);
}

Curve::Curve(const std::vector<Keyframe>& keys) {
    m_keys.reserve(keys.size());
    for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // The first key later than `time`, so at a jump the last key of that time is the left one: (1,
    // 1), (1, 5), (2, 5) give 5 at time 1.
    const auto right = std::ranges::upper_bound(m_keys, time, {}, &Keyframe::time);
    if (right == m_keys.begin()) return right->value;
    if (right == m_keys.end()) return m_keys.back().value;
    return Between(right[-1], *right, time);
}

void Curve::AddKey(Keyframe key) {
    // A key goes behind those of equal time, so the order of adding decides the two sides of a
    // jump.
    m_keys.insert(std::ranges::upper_bound(m_keys, key.time, {}, &Keyframe::time), key);
}

} // namespace Engine
