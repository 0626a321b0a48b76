/*
 * Works out each frame whether the target, at the parent's origin, lies beyond the left or right
 * edge of the screen, and places the marker and arrow to match.
 */
#include "ui/widgets/world/Indicator.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "ui/windows/UIUtility.h"

using namespace Engine;

using VEXA::UI::UIUtility;

ENGINE_REGISTER(Indicator);
ENGINE_REGISTER_ENUM(Indicator::Side, Left, Right, Above);

void Indicator::Describe(Type<Indicator>& type) {
    type.Base<Component>().Field("arrow", &Indicator::arrow).Property("callback", &Indicator::callback);
}

void Indicator::OnLateFrame() {
    const RectangleTransform& marker = RectangleTransform::Of(GetSceneObject());
    const RectangleTransform* parent = marker.ParentRectangle();
    if (!parent) return;

    const float halfWidth = marker.Size().x / 2;
    // Edges are in the parent's space, moved in by half the marker. With a width of 100 and the
    // left edge at 30, this is 80, so the marker stands at 80 and its arrow points left.
    const float leftmost = UIUtility::ViewPortToUIPos({0, 0, 0}, *parent).x + halfWidth;
    const float rightmost = UIUtility::ViewPortToUIPos({1, 1, 0}, *parent).x - halfWidth;
    if (leftmost > 0) Place(leftmost, 180, Side::Left);
    else if (rightmost < 0) Place(rightmost, 0, Side::Right);
    else Place(0, -90, Side::Above);
}

void Indicator::Place(float x, float arrowAngle, Side side) {
    if (arrow) arrow->SetLocalEulerAngles({0, 0, arrowAngle});
    if (callback) callback(side);
    // The callback may have destroyed this marker.
    if (!IsAlive()) return;
    RectangleTransform& marker = RectangleTransform::Of(GetSceneObject());
    marker.SetAnchoredPosition({x, marker.AnchoredPosition().y});
}
