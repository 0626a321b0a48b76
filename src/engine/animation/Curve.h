#pragma once

#include <vector>

namespace Engine {

template <class T>
class Type;

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;

    bool operator==(const Keyframe&) const = default;

    static void Describe(Type<Keyframe>& type);
};

/// A number as a function of time: cubic between its keys, and held at the first and last value outside them.
/// Two keys of one time make a jump. Content and scripts give it as its list of keys: `[[0, 0], [1, 1]]`.
class Curve {
public:
    Curve() = default;
    explicit Curve(const std::vector<Keyframe>& keys);

    /// The straight line between two points.
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    /// The time of the last key, or 0.
    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    void AddKey(Keyframe key);

    bool operator==(const Curve&) const = default;

    static void Describe(Type<Curve>& type);

private:
    std::vector<Keyframe> m_keys;
};

} // namespace Engine
