#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/drawing/DrawList.h"

namespace VEXA::Render {

class ILayerProvider;

enum class CameraMode {
    Normal, ///< a scene: opaque, lights, transparent
    Canvas, ///< the UI: only what is transparent, one sorting layer after the other
};

/// How one camera is drawn. Sorting layers are given by their order values.
struct CustomRenderParameter {
    Engine::TransparencySortMode transparencySortMode = Engine::TransparencySortMode::Orthographic;
    Engine::OpaqueSortMode opaqueSortMode = Engine::OpaqueSortMode::Default;
    CameraMode mode = CameraMode::Normal;
    int sortingLayerMin = 0;
    int sortingLayerMax = 0;

    std::int64_t sortingLayerRange() const { return std::int64_t{sortingLayerMax} - sortingLayerMin + 1; }
    bool infinityRange() const { return sortingLayerMin <= 0 && sortingLayerMax <= 0; }

    void SetSortingLayerRange(int min, int max);
    bool Involves(int targetLayer) const;

    /// Restricts the filter only when both bounds are 1 or more.
    void ApplySortingLayerRange(Engine::DrawFilter& filter) const;

    static void Describe(Engine::Type<CustomRenderParameter>& type);
};

/// Gives the camera beside it parameters of its own.
class CustomCamera final : public Engine::Component {
public:
    bool Involves(const ILayerProvider& provider) const;

    static void Describe(Engine::Type<CustomCamera>& type);

    /// Set to none, it stands for the defaults.
    std::shared_ptr<CustomRenderParameter> parameter = std::make_shared<CustomRenderParameter>();
};

} // namespace VEXA::Render
