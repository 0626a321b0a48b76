#pragma once

#include "render/vfx/animation/values/IPPVectorBase.h"

namespace VEXA::VFX {

/// Gives the record class `Outer` a value record that is its `inner`.
template <class Outer, class Inner>
class IPPWithInner : public Outer {
public:
    using InnerType = Inner;

    bool IsWhole() const final { return inner != nullptr; }

    bool Equals(const IPP& other) const override {
        return Outer::Equals(other) && AreEqual(inner.get(), static_cast<const IPPWithInner&>(other).inner.get());
    }

    void AddTo(Fingerprint& print) const final {
        Outer::AddTo(print);
        if (inner) inner->AddTo(print);
    }

    template <class Record>
    static void Describe(Engine::Type<Record>& type) {
        Outer::Describe(type);
        type.Field("inner", &IPPWithInner::inner);
        Engine::Type<Inner>::Register([](Engine::Type<Inner>& innerType) {
            Inner::Describe(innerType.Named(Engine::DottedName(typeid(Record)) + ".InnerType"));
        });
    }

    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
};

/// A record of a vector or a colour. Its `inner` record is the whole animation: start, end, timing, ease and whether
/// to restore. The record itself reads the original value, writes each step to the target and restores it.
template <class Outer>
class IPPAdapter : public IPPWithInner<Outer, IPPVectorBase<typename Outer::Target, typename Outer::Value>> {
public:
    using InnerType = IPPVectorBase<typename Outer::Target, typename Outer::Value>;

    std::shared_ptr<TweenExtend> CreateTweenExtend(Outer::Target* target, Engine::Action onComplete) final {
        const auto context = this->CreateContext(target, std::move(onComplete));
        // The context holds both this action and this record.
        context->OnExternalUpdate = [this, play = context.get(), value = this->inner] { SetDeltaValue(*play, *value); };
        return this->inner->CreateTweenExtend(context);
    }

    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const Outer::SharedContext& context) final {
        return this->inner->CreateUnderlyingTween(context);
    }

protected:
    /// Writes what `value` has come to in this step.
    virtual void SetDeltaValue(Outer::IPPContext& context, InnerType& value) = 0;
};

} // namespace VEXA::VFX
