/*
 * Fades a canvas through the canvas group found on it. IPPCanvas is the outer record, which hands
 * out its alpha record as the one to play. That record reads the opacity straight from the group,
 * but writes through a handle kept in the play's context, which spares a component lookup at each
 * step.
 */
#include "render/vfx/animation/targets/IPPCanvas.h"

#include "engine/canvas/CanvasGroup.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

CanvasGroup* GroupOf(const Canvas* canvas) {
    return canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
}

} // namespace

ENGINE_REGISTER_ENUM(IPPCanvas::Mode, Alpha);
ENGINE_REGISTER(IPPCanvasAlpha);
ENGINE_REGISTER(IPPCanvas);

float IPPCanvasAlpha::GetTargetOriginalValue(Canvas* canvas) {
    const CanvasGroup* group = GroupOf(canvas);
    return group ? group->Alpha() : 0;
}

void IPPCanvasAlpha::SetTargetValue(IPPContext* context, float value) {
    const auto* cached = context->GetUserData<Handle<CanvasGroup>>();
    // An empty handle counts as not cached, so the lookup is repeated at each write until a group
    // turns up.
    if (!cached || !*cached) context->SetUserData(Handle<CanvasGroup>(GroupOf(context->Target())));
    if (const auto group = *context->GetUserData<Handle<CanvasGroup>>()) group->SetAlpha(value);
}

void IPPCanvas::Describe(Type<IPPCanvas>& type) {
    type.Base<IPP>().Constructor<>("()").Field("mode", &IPPCanvas::mode).Field("alphaValue", &IPPCanvas::alphaValue);
}

// Null when no alpha record is set, or for a mode outside the enumeration.
IPPCore<Canvas>* IPPCanvas::GetUnderlyingIPP() const {
    return mode == Mode::Alpha ? alphaValue.get() : nullptr;
}

bool IPPCanvas::Equals(const IPP& other) const {
    const auto* that = dynamic_cast<const IPPCanvas*>(&other);
    return that && mode == that->mode && AreEqual(alphaValue.get(), that->alphaValue.get()) && IPP::Equals(other);
}

} // namespace VEXA::VFX
