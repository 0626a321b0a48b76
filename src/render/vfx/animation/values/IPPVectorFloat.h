#pragma once

#include "render/vfx/animation/values/IPPFloat.h"

namespace VEXA::VFX {

/// For a colour, these are red, green, blue and alpha.
enum class IPPVectorComponent { x, y, z, w };

/// One component of a split vector or colour. Its vector's record decides on restoring and on the time scale, and
/// it always starts from its own `startValue`.
class IPPVectorFloat final : public IPPFloat<Engine::Object> {
public:
    /// Both pass over a component that the vector does not have.
    template <class V>
    void ToVector(V& vector) const {
        if (float* part = PartOf(vector)) *part = data;
    }
    template <class V>
    void FromVector(V vector) {
        if (const float* part = PartOf(vector)) data = *part;
    }

    bool Equals(const IPP& other) const override;
    std::string ToString() const override;

    /// Set by the vector's record.
    IPPVectorComponent component = IPPVectorComponent::x;

private:
    template <class V>
    float* PartOf(V& vector) const {
        const int index = static_cast<int>(component);
        if constexpr (std::same_as<V, Engine::Color>)
            return std::array{&vector.r, &vector.g, &vector.b, &vector.a}[index];
        else return index < V::length() ? &vector[index] : nullptr;
    }
};

} // namespace VEXA::VFX
