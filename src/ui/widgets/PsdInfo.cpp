/*
 * Describes the import data to the type system by field name, so that it can be stored with a
 * template.
 */
#include "ui/widgets/PsdInfo.h"

#include "engine/base/types/Type.h"

namespace VEXA::PSD2UI {

using namespace Engine;

ENGINE_REGISTER(LayerName);
ENGINE_REGISTER(PsdInfo);
ENGINE_REGISTER(PsdLayerIdTag);

// Has no base, being a plain value within `PsdInfo::deletedLayers` and not a component.
void LayerName::Describe(Type<LayerName>& type) {
    type.Field("id", &LayerName::id).Field("name", &LayerName::name);
}

void PsdInfo::Describe(Type<PsdInfo>& type) {
    type.Base<Component>().Field("psdPath", &PsdInfo::psdPath).Field("deletedLayers", &PsdInfo::deletedLayers);
}

void PsdLayerIdTag::Describe(Type<PsdLayerIdTag>& type) {
    type.Base<Component>().Field("LayerId", &PsdLayerIdTag::LayerId);
}

} // namespace VEXA::PSD2UI
