/*
 * Registers the record of a single vector component and adds that component to the float record's
 * comparison and text.
 */
#include "render/vfx/animation/values/IPPVectorFloat.h"

namespace VEXA::VFX {

ENGINE_REGISTER_ENUM(IPPVectorComponent, x, y, z, w);
ENGINE_REGISTER(IPPVectorFloat);

bool IPPVectorFloat::Equals(const IPP& other) const {
    return IPPFloat::Equals(other) && component == static_cast<const IPPVectorFloat&>(other).component;
}

std::string IPPVectorFloat::ToString() const {
    // The component's number indexes the letters, so 2 prints as z.
    return fmt::format("IPPVectorFloat : component : {}, data : {}", "xyzw"[static_cast<int>(component)], data);
}

} // namespace VEXA::VFX
