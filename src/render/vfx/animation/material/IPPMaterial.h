#pragma once

#include "render/vfx/animation/material/IPPMaterialBase.h"
#include "render/vfx/animation/values/IPPAdapter.h"

namespace VEXA::VFX {

class IPPMaterialFloat final : public IPPMaterialBase<float> {
public:
    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const SharedContext& context) override {
        return CreateValueTween(context);
    }
};

/// A split record leaves the components that it does not animate as the material has them in that frame.
template <class V>
class IPPMaterialComposite : public IPPAdapter<IPPMaterialBase<V>> {
    void SetDeltaValue(IPPContextTemplate<Engine::Material, V>& context,
                       IPPVectorBase<Engine::Material, V>& value) final {
        this->SetTargetValue(&context, value.Resolve(this->CurrentValue(context)));
    }
};

class IPPMaterialColor final : public IPPMaterialComposite<Engine::Color> {};
class IPPMaterialVector final : public IPPMaterialComposite<Engine::Vector4> {};

/// Shows `endValue` while the fraction of the way is above 0, and else the start. Only the duration comes from
/// `inner`; the ease and the loops are the record's own.
class IPPMaterialTexture final
    : public IPPWithInner<IPPMaterialBase<Engine::Handle<Engine::Texture>>, IPPFloat<Engine::Material>> {
public:
    std::shared_ptr<Engine::Tween> CreateUnderlyingTween(const SharedContext& context) override;

private:
    void SetTexture(IPPContext& context, float fraction);
};

/// The record that components hold for a property of a material.
class IPPMaterial final : public IPPSelector<Engine::Material> {
public:
    enum class ValueType { Float, Color, Vector, Texture };

    IPPCore<Engine::Material>* GetUnderlyingIPP() const override;
    bool Equals(const IPP& other) const override;

    static void Describe(Engine::Type<IPPMaterial>& described);

    /// Both are only compared; the value record goes by its own.
    std::string keyword;
    std::string propName;

    ValueType type = ValueType::Float;
    std::shared_ptr<IPPMaterialFloat> floatValue;
    std::shared_ptr<IPPMaterialColor> colorValue;
    std::shared_ptr<IPPMaterialVector> vectorValue;
    std::shared_ptr<IPPMaterialTexture> textureValue;

private:
    /// In the order of `ValueType`.
    std::array<IPPCore<Engine::Material>*, 4> Values() const;
};

} // namespace VEXA::VFX
