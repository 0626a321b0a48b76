#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/canvas/graphics/Graphic.h"

namespace VEXA::UI {

/// Covers its rectangle except for a hole over one element, which stays in sight and within reach of pointers.
/// Pointers find the target wherever it is, but the hole follows it only at `SetTarget` and `Refresh`.
class UIHollowMask final : public Engine::Graphic, public Engine::RaycastFilter {
public:
    /// None closes the hole.
    void SetTarget(Engine::RectangleTransform* target);
    void Refresh();

    void BuildMesh(Engine::MeshBuilder& mesh) override;
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, Engine::Camera* camera) const override;

    static void Describe(Engine::Type<UIHollowMask>& type);

private:
    void OnEnable() override;

    /// The corners of the hole in local space. Both zero is no hole.
    void _SetTarget(Engine::Vector3 min, Engine::Vector3 max);

    Engine::Handle<Engine::RectangleTransform> _target;
    Engine::Rect m_hole;
    bool _canRefresh = true;
};

} // namespace VEXA::UI
