#pragma once

#include "engine/scene/Transform.h"
#include "render/vfx/animation/values/IPPAdapter.h"

namespace VEXA::VFX {

enum class IPPTransformField { Position, Rotation, Scale };

template <class V>
using IPPTransformBase = IPPTemplate<Engine::Transform, V>;

/// Animates an offset from the local value that the transform had when the tween was made: added to its position or
/// its Euler angles, or multiplied with its scale. The original value is the offset that changes nothing.
class IPPTransformVector final : public IPPAdapter<IPPTransformBase<Engine::Vector3>> {
public:
    Engine::Vector3 GetBaseValue(const Engine::Transform& transform) const;
    Engine::Vector3 GetTargetOriginalValue(Engine::Transform* transform) override;

    /// Puts the base value back, whatever is given.
    void SetTargetValue(IPPContext* context, Engine::Vector3) override;

    bool Equals(const IPP& other) const override;
    std::string ToString() const override;

    static void Describe(Engine::Type<IPPTransformVector>& type);

    IPPTransformField field = IPPTransformField::Position;

    /// Of the latest target. Each play goes by a copy in its context.
    Engine::Vector3 baseValue{};

private:
    void OnTargetRead(IPPContext& context) override;
    void SetDeltaValue(IPPContext& context, InnerType& value) override;

    Engine::Vector3 NeutralOffset() const { return Engine::Vector3(field == IPPTransformField::Scale ? 1 : 0); }
    void ApplyOffset(IPPContext& context, Engine::Vector3 offset) const;
};

/// The record that components hold for a transform.
class IPPTransform final : public IPPSelector<Engine::Transform> {
public:
    IPPCore<Engine::Transform>* GetUnderlyingIPP() const override { return vectorValue.get(); }

    bool Equals(const IPP& other) const override;
    std::string ToString() const override;

    static void Describe(Engine::Type<IPPTransform>& type);

    /// Tells the record's users what it animates; the value record goes by its own.
    IPPTransformField field = IPPTransformField::Position;
    std::shared_ptr<IPPTransformVector> vectorValue;
};

} // namespace VEXA::VFX
