/*
 * Registers the marker with just an empty constructor, as it has no fields to describe.
 */
#include "core/util/SortingLayerMenuAttribute.h"

#include "engine/base/types/Type.h"

namespace VEXA::Utility {

ENGINE_REGISTER(SortingLayerMenuAttribute);

void SortingLayerMenuAttribute::Describe(Engine::Type<SortingLayerMenuAttribute>& type) {
    type.Constructor<>("()");
}

} // namespace VEXA::Utility
