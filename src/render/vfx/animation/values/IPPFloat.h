#pragma once

#include "render/vfx/animation/IPPTemplate.h"

namespace VEXA::VFX {

/// Animates a float that it keeps in itself. It never touches its target.
template <class TargetType>
class IPPFloat : public IPPTemplate<TargetType, float> {
    using Base = IPPTemplate<TargetType, float>;

public:
    float GetTargetOriginalValue(TargetType*) final { return data; }
    void SetTargetValue(Base::IPPContext*, float value) final { data = value; }

    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const Base::SharedContext& context) final {
        return this->CreateValueTween(context);
    }

    bool Equals(const IPP& other) const override {
        return Base::Equals(other) && data == static_cast<const IPPFloat&>(other).data;
    }

    /// The value of the last step.
    float data = 0;
};

} // namespace VEXA::VFX
