/*
 * Draws a debug shape by moving its own object to the centre and scaling one of two renderers to
 * size. `Init` sets the label and the colour, and the two geometry methods pass through `ShowAt`,
 * which shows the shape in use and hides the other. Each of the parts may be absent and is then
 * skipped.
 */
#include "fight/debug/DebugHitBox.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/text/RichLabel.h"
#include "engine/graphics/Renderer.h"
#include "render/pipeline/ShaderID.h"

namespace VEXA::GamePlay {

using namespace Engine;

ENGINE_REGISTER(DebugHitBox);

void DebugHitBox::Describe(Type<DebugHitBox>& type) {
    type.Base<Component>()
        .Field("m_render", &DebugHitBox::m_render)
        .Field("m_text", &DebugHitBox::m_text)
        .Field("m_circleRender", &DebugHitBox::m_circleRender)
        .Field("fleeting", &DebugHitBox::fleeting)
        .Method("Init(color32)", &DebugHitBox::Init)
        .Method("UpdateGeometry(x, y, w, h, angle = 0)", &DebugHitBox::UpdateGeometry)
        .Method("UpdateGeometryCircle(x, y, r)", &DebugHitBox::UpdateGeometryCircle);
}

void DebugHitBox::Init(std::uint32_t color32) {
    // The name is read once, so renaming the object later does not change the label until `Init`
    // runs again.
    if (m_text) m_text->SetText(Name());
    for (const Handle<Renderer> shape : {m_render, m_circleRender})
        if (Material* material = shape ? shape->OwnMaterial() : nullptr)
            material->SetColor(Render::ShaderID::TintColor, Color::FromRgba(color32));
}

void DebugHitBox::UpdateGeometry(float x, float y, float w, float h, float angle) {
    // Half sizes are doubled because the shapes are one unit across: `w` 0.5 and `h` 1 give a
    // scale of 1 by 2.
    const Vector2 size(2 * w, 2 * h);
    ShowAt(x, y, m_render, size);
    // Only the rectangle's transform is turned, not this object's.
    if (m_render) m_render->GetTransform().SetLocalEulerAngles({0, 0, angle});
    if (m_text) RectangleTransform::Of(m_text->GetSceneObject()).SetSizeDelta(size);
}

void DebugHitBox::UpdateGeometryCircle(float x, float y, float r) {
    // The label is not resized here and keeps the size of the last box.
    ShowAt(x, y, m_circleRender, Vector2(2 * r));
}

void DebugHitBox::ShowAt(float x, float y, Handle<Renderer> shape, Vector2 size) {
    GetTransform().SetPosition({x, y, 0});
    if (shape) shape->GetTransform().SetLocalScale({size, 1});
    // With an empty `shape` neither renderer matches, so both are hidden.
    for (const Handle<Renderer> one : {m_render, m_circleRender})
        if (one) one->GetSceneObject().SetActive(one == shape);
}

} // namespace VEXA::GamePlay
