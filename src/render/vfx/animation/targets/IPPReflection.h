#pragma once

#include "render/vfx/animation/values/IPPAdapter.h"

namespace VEXA::VFX {

/// Animates the public described field `fieldName` of any object. Without such a field of exactly the type `V`, the
/// original value is zero and the play writes nothing.
template <class V>
class IPPReflectBase : public IPPTemplate<Engine::Object, V> {
    using Base = IPPTemplate<Engine::Object, V>;

public:
    V GetTargetOriginalValue(Engine::Object* target) final { return GetValue(GetField(target), target); }
    void SetTargetValue(Base::IPPContext* context, V value) final { SetValue(*context, value); }

    bool Equals(const IPP& other) const override {
        return Base::Equals(other) && fieldName == static_cast<const IPPReflectBase&>(other).fieldName;
    }

    template <class Record>
    static void Describe(Engine::Type<Record>& type) {
        Base::Describe(type);
        type.Field("fieldName", &IPPReflectBase::fieldName);
    }

    std::string fieldName;

protected:
    V GetValue(Base::IPPContext& context) const { return GetValue(GetCachedField(context), context.Target()); }

    void SetValue(Base::IPPContext& context, V value) const {
        const Engine::Member* field = GetCachedField(context);
        if (field && context.Target()) field->Set(context.Target(), value);
    }

private:
    void OnTargetRead(Base::IPPContext& context) final { context.SetUserData({}); }

    const Engine::Member* GetField(const Engine::Object* target) const {
        const Engine::Member* field = target ? target->GetType().FindField(fieldName) : nullptr;
        return field && field->Holds<V>() ? field : nullptr;
    }

    const Engine::Member* GetCachedField(Base::IPPContext& context) const {
        if (const auto* cached = context.template GetUserData<const Engine::Member*>()) return *cached;
        const Engine::Member* field = GetField(context.Target());
        if (field) context.SetUserData(field);
        return field;
    }

    static V GetValue(const Engine::Member* field, Engine::Object* target) {
        return field && target ? field->Get(target).To<V>() : V{};
    }
};

class IPPReflectionFloat final : public IPPReflectBase<float> {
public:
    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const SharedContext& context) override {
        return CreateValueTween(context);
    }
};

/// A split record keeps the components that it does not animate.
template <class V>
class IPPReflectionVector : public IPPAdapter<IPPReflectBase<V>> {
    void SetDeltaValue(IPPContextTemplate<Engine::Object, V>& context, IPPVectorBase<Engine::Object, V>& value) final {
        this->SetValue(context, value.Resolve(this->GetValue(context)));
    }
};

class IPPReflectionColor final : public IPPReflectionVector<Engine::Color> {};
class IPPReflectionVector2 final : public IPPReflectionVector<Engine::Vector2> {};
class IPPReflectionVector3 final : public IPPReflectionVector<Engine::Vector3> {};
class IPPReflectionVector4 final : public IPPReflectionVector<Engine::Vector4> {};

/// The record that components hold for a field of any object. Plays on one field all write, in the order of their
/// making.
class IPPReflection final : public IPPSelector<Engine::Object> {
public:
    enum class ValueType { Float, Color, Vector2, Vector3, Vector4 };

    IPPCore<Engine::Object>* GetUnderlyingIPP() const override;
    bool Equals(const IPP& other) const override;

    static void Describe(Engine::Type<IPPReflection>& described);

    /// Only compared; the value record goes by its own.
    std::string fieldName;

    ValueType type = ValueType::Float;
    std::shared_ptr<IPPReflectionFloat> floatValue;
    std::shared_ptr<IPPReflectionColor> colorValue;
    std::shared_ptr<IPPReflectionVector2> vector2Value;
    std::shared_ptr<IPPReflectionVector3> vector3Value;
    std::shared_ptr<IPPReflectionVector4> vector4Value;

private:
    /// In the order of `ValueType`.
    std::array<IPPCore<Engine::Object>*, 5> Values() const;
};

} // namespace VEXA::VFX
