/*
 * Projects the screen point into the world through the object's rectangle and accepts it if it
 * falls within the volume. Both are looked up once, in `OnCreate`; without a volume, or when the
 * projection gives no point, the object cannot be hit.
 */
#include "ui/widgets/events/Collider2DRaycastFilter.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/volumes/Volume.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(Collider2DRaycastFilter);

void Collider2DRaycastFilter::Describe(Type<Collider2DRaycastFilter>& type) {
    type.Base<Component>().Method("IsRaycastLocationValid(screenPoint, eventCamera)",
                                  &Collider2DRaycastFilter::IsRaycastLocationValid);
}

void Collider2DRaycastFilter::OnCreate() {
    m_collider = GetComponent<Volume>();
    m_rectTransform = RectangleTransform::Of(GetSceneObject());
}

bool Collider2DRaycastFilter::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const {
    const auto point = m_collider ? m_rectTransform->ScreenToWorld(screenPoint, eventCamera) : std::nullopt;
    if (!point) return false;
    const VolumeShape shape = m_collider->WorldShape();
    // A sphere of radius 0 is a point. It takes the shape's own depth, so only x and y decide: a
    // volume centred at z 40 is tested at z 40.
    return shape.Overlaps(VolumeShape::Sphere({point->x, point->y, shape.center.z}, 0));
}

} // namespace VEXA::UI
