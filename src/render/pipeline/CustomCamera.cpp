/*
 * Holds the per-camera draw settings and answers which sorting layers a camera takes part in.
 * CustomCamera hangs a parameter on a camera and passes layer questions on to it. The camera
 * renderer reads the same parameter for sort modes and mode, and lets it narrow its draw filters.
 */
#include "render/pipeline/CustomCamera.h"

#include "engine/base/types/Type.h"
#include "render/pipeline/ILayerProvider.h"

namespace VEXA::Render {

using namespace Engine;

ENGINE_REGISTER_ENUM(CameraMode, Normal, Canvas);
ENGINE_REGISTER(CustomRenderParameter);
ENGINE_REGISTER(CustomCamera);

void CustomRenderParameter::Describe(Type<CustomRenderParameter>& type) {
    using Self = CustomRenderParameter;
    type.Field("transparencySortMode", &Self::transparencySortMode)
        .Field("opaqueSortMode", &Self::opaqueSortMode)
        .Field("mode", &Self::mode)
        .Field("sortingLayerMin", &Self::sortingLayerMin)
        .Field("sortingLayerMax", &Self::sortingLayerMax)
        .Property("sortingLayerRange", &Self::sortingLayerRange)
        .Property("infinityRange", &Self::infinityRange)
        .Method("SetSortingLayerRange(min, max)", &Self::SetSortingLayerRange)
        .Method("Involves(targetLayer)", &Self::Involves);
}

void CustomRenderParameter::SetSortingLayerRange(int min, int max) {
    sortingLayerMin = min;
    sortingLayerMax = max;
}

bool CustomRenderParameter::Involves(int targetLayer) const {
    // Both ends count: bounds 2 and 4 admit layers 2, 3 and 4, while 0 and 0 admit every layer.
    return infinityRange() || IntRange{sortingLayerMin, sortingLayerMax}.Contains(targetLayer);
}

void CustomRenderParameter::ApplySortingLayerRange(DrawFilter& filter) const {
    if (sortingLayerMin >= 1 && sortingLayerMax >= 1) filter.sortingLayers = {sortingLayerMin, sortingLayerMax};
}

void CustomCamera::Describe(Type<CustomCamera>& type) {
    type.Base<Component>().Field("parameter", &CustomCamera::parameter);
}

bool CustomCamera::Involves(const ILayerProvider& provider) const {
    // A missing parameter stands for the defaults, whose bounds of 0 and 0 exclude no layer.
    return !parameter || parameter->Involves(provider.sortingLayer());
}

} // namespace VEXA::Render
