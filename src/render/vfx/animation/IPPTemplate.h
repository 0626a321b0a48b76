#pragma once

#include "engine/base/types/Type.h"
#include "render/vfx/animation/TweenExtend.h"

namespace VEXA::VFX {

template <class TargetType, class ValueType>
class IPPTemplate;

/// Vectors and colours are the same within a hundred-thousandth; anything else only when it is equal.
template <class T>
bool IsSameValue(const T& a, const T& b) {
    if constexpr (std::same_as<T, Engine::Color>) return IsSameValue(Engine::Vector4(a), Engine::Vector4(b));
    else if constexpr (Engine::MathRecord<T>) return glm::dot(a - b, a - b) < 1e-10f;
    else return a == b;
}

/// The original value is read when the context is made or retargeted; every replay restores that one.
template <class TargetType, class ValueType>
class IPPContextTemplate final : public IPPContextBase {
public:
    using Record = IPPTemplate<TargetType, ValueType>;

    IPPContextTemplate(TargetType* target, std::shared_ptr<Record> ipp, Engine::Action onComplete)
        : IPPContextBase(std::move(onComplete)), m_target(target), m_originalValue(ipp->GetTargetOriginalValue(target)),
          m_ipp(std::move(ipp)) {}

    /// None once it has been destroyed. The play then runs to its end and writes nothing.
    TargetType* Target() const { return m_target.Get(); }
    const ValueType& OriginalValue() const { return m_originalValue; }

    void Retarget(Engine::Object* target) override {
        m_target = static_cast<TargetType*>(target);
        m_originalValue = m_ipp->GetTargetOriginalValue(Target());
        splitValue = {};
        m_ipp->OnTargetRead(*this);
        if (startsFromSource) startsFromSource->startValue = m_originalValue;
    }

    void Prepare() override {
        m_shouldRestored = true;
        m_ipp->Prepare(*this);
    }

    void Restore() override {
        if (std::exchange(m_shouldRestored, false)) m_ipp->Restore(*this, m_originalValue);
    }

    /// Where the components of a split record stand in this play. The record's own are those of whichever play
    /// stepped last, and a component that has ended steps no more.
    ValueType splitValue{};

    /// The record that supplies the tween, if that starts from the original value.
    std::shared_ptr<Record> startsFromSource;

private:
    Engine::Handle<TargetType> m_target;
    ValueType m_originalValue;
    std::shared_ptr<Record> m_ipp;
    bool m_shouldRestored = false;
};

/// A record that takes a value of one type from `startValue` to `endValue`.
template <class TargetType, class ValueType>
class IPPTemplate : public IPPCore<TargetType> {
public:
    using Target = TargetType;
    using Value = ValueType;
    using IPPContext = IPPContextTemplate<TargetType, ValueType>;
    using SharedContext = std::shared_ptr<IPPContext>;

    std::shared_ptr<TweenExtend> CreateTweenExtend(TargetType* target, Engine::Action onComplete) override {
        return CreateTweenExtend(CreateContext(target, std::move(onComplete)));
    }

    SharedContext CreateContext(TargetType* target, Engine::Action callback) {
        auto context = std::make_shared<IPPContext>(target, Self(), std::move(callback));
        OnTargetRead(*context);
        return context;
    }

    /// This record supplies the tween and its options; the context's record, which may be another, is the one that
    /// is prepared and restored.
    std::shared_ptr<TweenExtend> CreateTweenExtend(const SharedContext& context) {
        if (fromSource) {
            startValue = context->OriginalValue();
            context->startsFromSource = Self();
        }
        auto wrapper =
            std::make_shared<TweenExtend>(CreateUnderlyingTween(context), context, Options(), this->debugTag);
        wrapper->OnInternalUpdateDelegate = [self = Self()](IPPContextBase* given) { self->InternalUpdate(*given); };
        return wrapper;
    }

    /// Does for a tween without a wrapper what a wrapper would.
    void ApplyOptions(Engine::Tween& tween, const SharedContext& context) {
        Options().ApplyTo(tween);
        if (!context) return;
        tween.OnComplete([context, restores = this->autoRestore] { context->Finish(restores); });
        tween.OnUpdate([context, self = Self()] {
            self->OnInternalUpdate(*context);
            context->ExternalUpdate();
        });
    }

    /// Throws for a context of another type.
    void InternalUpdate(IPPContextBase& context) { OnInternalUpdate(dynamic_cast<IPPContext&>(context)); }

    /// The context has just read the original value of its target.
    virtual void OnTargetRead(IPPContext&) {}
    virtual void Prepare(IPPContext&) {}
    virtual void Restore(IPPContext& context, ValueType orignalValue) { SetTargetValue(&context, orignalValue); }
    virtual ValueType GetTargetOriginalValue(TargetType* target) = 0;

    /// Only a record that keeps its value in itself may be given no context.
    virtual void SetTargetValue(IPPContext* context, ValueType value) = 0;
    virtual void OnInternalUpdate(IPPContext&) {}
    virtual std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const SharedContext& context) = 0;

    /// True only for a record of the same class, so an override may cast `other` once this has agreed.
    bool Equals(const IPP& other) const override {
        if (typeid(other) != typeid(*this)) return false;
        const auto& that = static_cast<const IPPTemplate&>(other);
        return fromSource == that.fromSource && easeType == that.easeType && absoluteCurve == that.absoluteCurve &&
               curve == that.curve && IsSameValue(startValue, that.startValue) &&
               IsSameValue(endValue, that.endValue) && IPP::Equals(other);
    }

    void AddTo(Fingerprint& print) const override {
        IPP::AddTo(print);
        print.Add(fromSource, easeType, absoluteCurve, curve.has_value(), endValue);
        if (!fromSource) print.Add(startValue);
        if (curve)
            for (const auto& key : curve->Keys()) print.Add(key);
    }

    /// The templates of this family are not described themselves; each gives its fields to the concrete record.
    template <class Record>
    static void Describe(Engine::Type<Record>& type) {
        type.template Base<IPP>()
            .template Constructor<>("()")
            .Field("fromSource", &IPPTemplate::fromSource)
            .Field("easeType", &IPPTemplate::easeType)
            .Field("curve", &IPPTemplate::curve)
            .Field("absoluteCurve", &IPPTemplate::absoluteCurve)
            .Field("startValue", &IPPTemplate::startValue)
            .Field("endValue", &IPPTemplate::endValue);
    }

    /// Making a tween overwrites `startValue` with the target's original value.
    bool fromSource = true;

    /// `Const` holds `endValue` for the whole play.
    IPPEaseType easeType = IPPEaseType::Const;

    /// The fraction of the way from start to end, read from 0 to 1 over a loop or, if absolute, at its seconds.
    std::optional<Engine::Curve> curve;
    bool absoluteCurve = false;

    ValueType startValue{};
    ValueType endValue{};

protected:
    /// The plain tween, whose steps go to `SetTargetValue`.
    std::shared_ptr<Engine::Tween> CreateValueTween(const SharedContext& context) {
        // It moves a fraction, so that a retargeted context can give it another start.
        const auto step = [context, self = Self(), authored = startValue, end = endValue](float fraction) {
            const ValueType start = context && context->startsFromSource ? context->OriginalValue() : authored;
            self->SetTargetValue(context.get(), fraction == 1 ? end : start + (end - start) * fraction);
        };
        return Engine::Tween::To<float>([] { return 0.0f; }, step, 1, this->duration);
    }

private:
    std::shared_ptr<IPPTemplate> Self() { return std::static_pointer_cast<IPPTemplate>(this->shared_from_this()); }

    TweenExtend::Options Options() const {
        return {absoluteCurve, curve, this->autoRestore, easeType, this->ignoreTimeScale, this->loops, this->loopType};
    }
};

} // namespace VEXA::VFX
