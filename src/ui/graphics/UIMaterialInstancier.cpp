/*
 * Asks the target for a material copy on enabling; a copy already in use is kept, and an empty
 * target is skipped.
 */
#include "ui/graphics/UIMaterialInstancier.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/graphics/Graphic.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIMaterialInstancier);

void UIMaterialInstancier::Describe(Type<UIMaterialInstancier>& type) {
    type.Base<Component>().Field("m_target", &UIMaterialInstancier::m_target);
}

void UIMaterialInstancier::OnEnable() {
    if (m_target && !m_target->UsesMaterialCopy()) m_target->CopyMaterial();
}

} // namespace VEXA::UI
