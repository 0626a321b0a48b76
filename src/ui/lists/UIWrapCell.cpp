/*
 * Keeps a list cell's rectangle in the form that layout code counts on. Anchors and pivot decide
 * what an anchored position is measured from, so Init belongs before SetPosition. GetSize gives
 * the room that the cell takes, with the scroll view's width in place of its own if the cell
 * follows that.
 */
#include "ui/lists/UIWrapCell.h"

#include "engine/base/types/Type.h"
#include "ui/lists/ScrollRectControl.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIWrapCell);

void UIWrapCell::Describe(Type<UIWrapCell>& type) {
    using Self = UIWrapCell;
    type.Base<CanvasComponent>()
        .Field("Index", &Self::Index)
        .Field("TemplateIndex", &Self::TemplateIndex)
        .Field("m_widthMatchScrollRect", &Self::m_widthMatchScrollRect)
        .Property("IsRecycle", &Self::IsRecycle)
        .Property("IsDirty", &Self::IsDirty)
        .Property("rectTransform", &Self::Rectangle)
        .Property("scrollRectTransform", &Self::ScrollRectTransform)
        .Property("GetFirstChild", &Self::GetFirstChild)
        .Method("Init(axis, fill)", &Self::Init)
        .Method("SetPosition(pt)", &Self::SetPosition)
        .Method("GetSize()", &Self::GetSize)
        .Method("SetSize(size)", &Self::SetSize);
}

// Only a rectangle that was found is kept. While no ScrollRectControl stands above the cell, each
// call searches again, so asking too early does no lasting harm.
RectangleTransform* UIWrapCell::ScrollRectTransform() {
    if (m_scrollRectTransform) return m_scrollRectTransform.Get();
    const auto* control = GetSceneObject().GetComponentInParent<ScrollRectControl>(true);
    m_scrollRectTransform = control ? &control->Rectangle() : nullptr;
    return m_scrollRectTransform.Get();
}

SceneObject* UIWrapCell::GetFirstChild() const {
    const Transform& transform = GetTransform();
    return transform.ChildCount() > 0 ? &transform.GetChild(0).GetSceneObject() : nullptr;
}

void UIWrapCell::Init(UIWrapLayoutBase::Direction axis, UIWrapLayoutBase::FillDirection fill) {
    const Axis along = UIWrapLayoutBase::AxisOf(axis);
    const float edge = UIWrapLayoutBase::RunsDownwards(axis, fill) ? 1 : 0;
    RectangleTransform& rectangle = Rectangle();
    rectangle.SetPivot({0, edge});
    // Across the list's axis the anchors stay as authored. Downwards, edge is 1: the pivot becomes
    // (0, 1) and both vertical anchors 1.
    rectangle.SetAnchors(With(rectangle.AnchorMin(), along, edge), With(rectangle.AnchorMax(), along, edge));
    rectangle.SetLocalPosition({Vector2(rectangle.LocalPosition()), 0});
    rectangle.SetLocalScale(Vector3(1));
    if (IsAlive()) GetSceneObject().SetActive(true);
}

Vector2 UIWrapCell::GetSize() {
    const Vector2 own = Rectangle().Size();
    const RectangleTransform* view = m_widthMatchScrollRect ? ScrollRectTransform() : nullptr;
    return {view ? view->Size().x : own.x, own.y};
}

} // namespace VEXA::UI
