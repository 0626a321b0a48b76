/*
 * Animates a switch between off and on by blending its background, handle colour, handle position
 * and icons. Switching raises a flag, and each frame then moves the parts on until the shared
 * progress passes 1. Only then are the flag and progress reset, isOn flipped and the callback
 * told.
 */
#include "ui/widgets/toggles/ToggleSlider.h"

#include "engine/base/Time.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "ui/widgets/events/Feedback.h"

using namespace Engine;

namespace {

void SetOpacity(const SceneObject& icon, float alpha) {
    // A graphic on the icon itself comes first; a canvas group is used only where there is none.
    if (auto* graphic = icon.GetComponent<Graphic>()) graphic->SetAlpha(alpha);
    else if (auto* group = icon.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

} // namespace

ENGINE_REGISTER(ToggleSlider);

void ToggleSlider::Describe(Type<ToggleSlider>& type) {
    using Self = ToggleSlider;
    type.Base<Component>()
        .Field("isOn", &Self::isOn)
        .Field("onColorBg", &Self::onColorBg)
        .Field("offColorBg", &Self::offColorBg)
        .Field("onColorHandle", &Self::onColorHandle)
        .Field("offColorHandle", &Self::offColorHandle)
        .Field("toggleBgImage", &Self::toggleBgImage)
        .Field("toggleHandleImage", &Self::toggleHandleImage)
        .Field("toggle", &Self::toggle)
        .Field("handle", &Self::handle)
        .Field("handleOffset", &Self::handleOffset)
        .Field("onIcon", &Self::onIcon)
        .Field("offIcon", &Self::offIcon)
        .Field("speed", &Self::speed)
        .Property("OnValueChangedCallback", &Self::OnValueChangedCallback)
        .Method("Switching()", &Self::Switching)
        .Method("Toggle(toggleStatus)", &Self::Toggle);
}

void ToggleSlider::OnCreate() {
    // Half the free width, less the offset: a frame of 100, a handle of 40 and an offset of 5 give
    // 25, so the handle runs from -25 to 25.
    if (toggle && handle) onPosX = (toggle->Size().x - RectangleTransform::Of(*handle).Size().x) / 2 - handleOffset;
}

void ToggleSlider::OnFirstFrame() {
    const float on = isOn ? 1 : 0;
    ShowBackground(on);
    ShowHandleColor(on);
    ShowHandlePosition(on);
    if (onIcon) onIcon->SetActive(isOn);
    if (offIcon) offIcon->SetActive(!isOn);
}

void ToggleSlider::Switching() {
    // A call during a running switch plays the sound again but neither restarts nor reverses it.
    switching = true;
    VEXA::UI::PlayClickSound(GetSceneObject());
}

void ToggleSlider::OnFrame() {
    // isOn still holds the state being left until the switch ends, as Toggle expects.
    if (switching) Toggle(isOn);
}

void ToggleSlider::Toggle(bool toggleStatus) {
    if (onIcon) onIcon->SetActive(true);
    if (offIcon) offIcon->SetActive(true);

    // Each call adds to the same progress. At speed 1 and 0.02 seconds a frame, with both icons,
    // the parts see 0.02, 0.04, 0.06, 0.08 and 0.1 in the first frame, so fewer icons make the
    // whole switch slower.
    const auto advance = [&] {
        t += speed * Time::DeltaTime();
        return toggleStatus ? 1 - Clamp01(t) : Clamp01(t);
    };
    ShowBackground(advance());
    ShowHandleColor(advance());
    if (onIcon) SetOpacity(*onIcon, advance());
    if (offIcon) SetOpacity(*offIcon, 1 - advance());
    ShowHandlePosition(advance());
    if (!(t > 1)) return;

    // The earlier parts lag behind the handle, and would stop short of their end.
    const float end = toggleStatus ? 0 : 1;
    ShowBackground(end);
    ShowHandleColor(end);
    if (onIcon) SetOpacity(*onIcon, end);
    if (offIcon) SetOpacity(*offIcon, 1 - end);

    // Settled before the callback, so a listener that calls Switching starts a new run that
    // nothing here resets.
    switching = false;
    t = 0;
    isOn = !isOn;
    if (OnValueChangedCallback) OnValueChangedCallback(isOn);
}

void ToggleSlider::ShowBackground(float on) {
    if (toggleBgImage) toggleBgImage->SetColor(Lerp(offColorBg, onColorBg, on));
}

void ToggleSlider::ShowHandleColor(float on) {
    if (toggleHandleImage) toggleHandleImage->SetColor(Lerp(offColorHandle, onColorHandle, on));
}

void ToggleSlider::ShowHandlePosition(float on) {
    if (handle) handle->GetTransform().SetLocalPosition({Lerp(-onPosX, onPosX, on), 0, 0});
}
