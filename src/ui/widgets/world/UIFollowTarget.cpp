/*
 * Places an interface element over a point of the world by way of two cameras: the game camera
 * turns the point into a place in the viewport, and the UI camera turns that place into a position
 * for the element. The late frame step feeds the target's position to the same method that scripts
 * can call with a point of their own.
 */
#include "ui/widgets/world/UIFollowTarget.h"

#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"

using namespace Engine;

ENGINE_REGISTER(UIFollowTarget);

void UIFollowTarget::Describe(Type<UIFollowTarget>& type) {
    type.Base<Component>()
        .Field("target", &UIFollowTarget::target)
        .Field("gameCamera", &UIFollowTarget::gameCamera)
        .Field("uiCamera", &UIFollowTarget::uiCamera)
        .Field("mOffset", &UIFollowTarget::mOffset)
        .Method("Init(trans, game, ui, offset)",
                [](UIFollowTarget& self, Transform* trans, Camera* game, Camera* ui, std::optional<Vector3> offset) {
                    self.Init(trans, game, ui, offset.value_or(Vector3{}));
                })
        .Method("RefreshUIPosition(worldPosition)", &UIFollowTarget::RefreshUIPosition)
        .Method("GetTargetPosition()", &UIFollowTarget::GetTargetPosition);
}

void UIFollowTarget::Init(Transform* trans, Camera* game, Camera* ui, Vector3 offset) {
    target = trans;
    gameCamera = game;
    uiCamera = ui;
    mOffset = offset;
}

Vector3 UIFollowTarget::RefreshUIPosition(Vector3 worldPosition) {
    if (!gameCamera || !uiCamera) return {};
    Transform& element = GetTransform();
    // The offset is in world units, as it is added before the projection.
    element.SetPosition(uiCamera->ViewportToWorld(gameCamera->WorldToViewport(worldPosition + mOffset)));
    // Rounds down, not towards zero, and drops the depth: a local (10.7, -3.2, 5) becomes (10, -4,
    // 0).
    const Vector3 snapped(glm::floor(Vector2(element.LocalPosition())), 0);
    element.SetLocalPosition(snapped);
    return snapped;
}

Vector3 UIFollowTarget::GetTargetPosition() const {
    return target ? target->Position() : Vector3{};
}

void UIFollowTarget::OnLateFrame() {
    // Once the target is gone the element stays where it was last put.
    if (target) RefreshUIPosition(target->Position());
}
