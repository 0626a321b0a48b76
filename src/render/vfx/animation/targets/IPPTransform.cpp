/*
 * Animates a transform's local position, Euler angles or scale as an offset from a base value.
 * GetTargetOriginalValue reads the base into the record, then OnTargetRead copies it into the
 * play's context, and from there ApplyOffset combines it with the offset of each step. Writes thus
 * start from the base and not from the last result, so steps do not add up. IPPTransform is the
 * outer record that holds the vector record.
 */
#include "render/vfx/animation/targets/IPPTransform.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

// A value without an enumerator is given as its number, so 7 becomes "7".
std::string NameOf(IPPTransformField field) {
    const auto number = static_cast<std::int64_t>(field);
    for (const auto& [name, value] : TypeOf<IPPTransformField>().Enumerators())
        if (value == number) return name;
    return std::to_string(number);
}

} // namespace

ENGINE_REGISTER_ENUM(IPPTransformField, Position, Rotation, Scale);
ENGINE_REGISTER(IPPTransformVector);
ENGINE_REGISTER(IPPTransform);

void IPPTransformVector::Describe(Type<IPPTransformVector>& type) {
    IPPAdapter::Describe(type);
    type.Field("field", &IPPTransformVector::field);
}

Vector3 IPPTransformVector::GetBaseValue(const Transform& transform) const {
    switch (field) {
    case IPPTransformField::Position: return transform.LocalPosition();
    case IPPTransformField::Rotation: return transform.LocalEulerAngles();
    case IPPTransformField::Scale: return transform.LocalScale();
    }
    return {};
}

// Leaves the base in the record as a side effect, zero for a null transform, and returns 0 or, for
// a scale, 1 in each component.
Vector3 IPPTransformVector::GetTargetOriginalValue(Transform* transform) {
    baseValue = transform ? GetBaseValue(*transform) : Vector3{};
    return NeutralOffset();
}

void IPPTransformVector::SetTargetValue(IPPContext* context, Vector3) {
    ApplyOffset(*context, NeutralOffset());
}

bool IPPTransformVector::Equals(const IPP& other) const {
    if (!IPPAdapter::Equals(other)) return false;
    const auto& that = static_cast<const IPPTransformVector&>(other);
    // `baseValue` changes with each target read, so records with the same settings can differ once
    // they have read different transforms.
    return field == that.field && baseValue == that.baseValue;
}

std::string IPPTransformVector::ToString() const {
    return fmt::format("IPPTransformVector : field : {}, baseValue : {}, inner : {}", NameOf(field),
                       Engine::Value(baseValue).ToString(), inner ? inner->ToString() : "");
}

// Must follow GetTargetOriginalValue for the same target, as it copies what that left in
// `baseValue`. With its own copy, a play keeps its base when the record is next used on another
// transform.
void IPPTransformVector::OnTargetRead(IPPContext& context) {
    if (Vector3* base = context.GetUserData<Vector3>()) *base = baseValue;
    else context.SetUserData(baseValue);
}

// Components that a split record does not animate stay neutral: a scale with only x animated, at
// 2, gives the offset (2, 1, 1), which leaves y and z at their base.
void IPPTransformVector::SetDeltaValue(IPPContext& context, InnerType& value) {
    ApplyOffset(context, value.Resolve(NeutralOffset()));
}

void IPPTransformVector::ApplyOffset(IPPContext& context, Vector3 offset) const {
    Transform* transform = context.Target();
    if (!transform) return;
    // Relies on OnTargetRead having stored the base, since the pointer is not tested.
    const Vector3 base = *context.GetUserData<Vector3>();
    switch (field) {
    case IPPTransformField::Position: return transform->SetLocalPosition(base + offset);
    case IPPTransformField::Rotation: return transform->SetLocalEulerAngles(base + offset);
    // Scale is multiplied: a base of 2 and an offset of 1.5 give 3, where a position would give
    // 3.5.
    case IPPTransformField::Scale: return transform->SetLocalScale(base * offset);
    }
}

void IPPTransform::Describe(Type<IPPTransform>& type) {
    type.Base<IPP>()
        .Constructor<>("()")
        .Field("field", &IPPTransform::field)
        .Field("vectorValue", &IPPTransform::vectorValue);
}

bool IPPTransform::Equals(const IPP& other) const {
    const auto* that = dynamic_cast<const IPPTransform*>(&other);
    return that && field == that->field && AreEqual(vectorValue.get(), that->vectorValue.get()) && IPP::Equals(other);
}

std::string IPPTransform::ToString() const {
    return fmt::format("IPPTransform : \n field : {} \n vectorValue : {}", NameOf(field),
                       vectorValue ? vectorValue->ToString() : "");
}

} // namespace VEXA::VFX
