#pragma once

#include "engine/animation/TweenSequence.h"
#include "render/vfx/animation/values/IPPVectorFloat.h"

namespace VEXA::VFX {

/// Animates a vector or a colour that it keeps in itself: as a whole, or `split` into components that each have a
/// record of their own. A split record lasts as long as its longest component, and its own ease, duration, start and
/// end play no part.
template <class TargetType, class V>
class IPPVectorBase final : public IPPTemplate<TargetType, V> {
    using Base = IPPTemplate<TargetType, V>;
    static constexpr std::size_t ComponentCount = sizeof(V) / sizeof(float);

public:
    /// The animated value. When split, it is `current` with the enabled components replaced.
    V Resolve(V current = {}) {
        if (!split) return data;
        for (const auto& component : EnabledIpps()) component->ToVector(current);
        return current;
    }

    /// As they were at the first use.
    const IPPArray<IPPVectorFloat>& EnabledIpps() {
        if (!m_enabledIpps) m_enabledIpps = ResolveIPPs();
        return *m_enabledIpps;
    }

    V GetTargetOriginalValue(TargetType*) override { return Resolve(); }

    void SetTargetValue(Base::IPPContext*, V value) override {
        if (split)
            for (const auto& component : EnabledIpps()) component->FromVector(value);
        else data = value;
    }

    void OnInternalUpdate(Base::IPPContext& context) override {
        if (split) SetTargetValue(&context, context.splitValue);
    }

    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const Base::SharedContext& context) override {
        if (!split) return this->CreateValueTween(context);
        const auto sequence = Engine::TweenSequence::Create();
        for (const auto& component : EnabledIpps()) {
            const auto own = component->CreateContext(nullptr, {});
            own->OnExternalUpdate = [component, context] { component->ToVector(context->splitValue); };
            const auto tween = component->CreateUnderlyingTween(own);
            component->ApplyOptions(*tween, own);
            sequence->Insert(0, tween);
        }
        return sequence;
    }

    bool Equals(const IPP& other) const override {
        if (!Base::Equals(other)) return false;
        const auto& that = static_cast<const IPPVectorBase&>(other);
        return split == that.split && IsSameValue(data, that.data) &&
               m_enabledIpps.has_value() == that.m_enabledIpps.has_value() &&
               std::ranges::all_of(Components,
                                   [&](auto one) { return AreEqual((this->*one).get(), (that.*one).get()); });
    }

    void AddTo(Fingerprint& print) const override {
        Base::AddTo(print);
        print.Add(split);
        if (!m_enabledIpps) return;
        for (const auto& component : *m_enabledIpps) {
            component->AddTo(print);
            print.Add(component->startValue);
        }
    }

    std::string ToString() const override {
        if constexpr (ComponentCount != 3) return Base::ToString();
        const auto text = [](const auto& component) { return component ? component->ToString() : ""; };
        return fmt::format("IPPVector3 : data : {}, floatValueX : {}, floatValueY : {}, floatValueZ : {}",
                           Engine::Value(data).ToString(), text(floatValueX), text(floatValueY), text(floatValueZ));
    }

    static void Describe(Engine::Type<IPPVectorBase>& type) {
        Base::Describe(type);
        type.Field("split", &IPPVectorBase::split);
        for (std::size_t i = 0; i < ComponentCount; ++i)
            type.Field(std::string("floatValue") + "XYZW"[i], Components[i]);
    }

    bool split = false;

    /// A component that is absent is not animated, like one that is disabled.
    std::shared_ptr<IPPVectorFloat> floatValueX, floatValueY, floatValueZ, floatValueW;

    /// The value of the last step, unless split.
    V data{};

private:
    static constexpr std::array Components{&IPPVectorBase::floatValueX, &IPPVectorBase::floatValueY,
                                           &IPPVectorBase::floatValueZ, &IPPVectorBase::floatValueW};

    IPPArray<IPPVectorFloat> ResolveIPPs() const {
        IPPArray<IPPVectorFloat> found;
        for (std::size_t i = 0; i < ComponentCount; ++i)
            if (const auto& one = this->*Components[i]; one && one->enabled)
                found.emplace_back(one)->component = static_cast<IPPVectorComponent>(i);
        return found;
    }

    std::optional<IPPArray<IPPVectorFloat>> m_enabledIpps;
};

template <class TargetType>
using IPPVector2 = IPPVectorBase<TargetType, Engine::Vector2>;

template <class TargetType>
using IPPVector3 = IPPVectorBase<TargetType, Engine::Vector3>;

template <class TargetType>
using IPPVector4 = IPPVectorBase<TargetType, Engine::Vector4>;

template <class TargetType>
using IPPColor = IPPVectorBase<TargetType, Engine::Color>;

} // namespace VEXA::VFX
