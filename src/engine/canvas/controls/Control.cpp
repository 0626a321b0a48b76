/*
 * Turns pointer actions into a pressed state, a click and a tint. Clicks and submits both pass
 * through `Click`, which checks that the control may act before it hands over to the derived
 * class, while changes of state end in `ShowState`.
 */
#include "engine/canvas/controls/Control.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

ENGINE_REGISTER(Control);

void Control::Describe(Type<Control>& type) {
    type.Base<CanvasComponent>()
        .Field("interactable", &Control::m_interactable, &Control::SetInteractable)
        .Field("tinted", &Control::m_tinted)
        .Field("pressedTint", &Control::m_pressedTint)
        .Field("disabledTint", &Control::m_disabledTint)
        .Method("Click()", &Control::Click);
}

bool Control::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(GetTransform());
}

void Control::SetInteractable(bool interactable) {
    m_interactable = interactable;
    ShowState();
}

void Control::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick();
}

bool Control::ListensTo(PointerAction action) const {
    using enum PointerAction;
    return action == Down || action == Up || action == PointerAction::Click || action == Submit;
}

void Control::OnPointer(PointerAction action, const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    if (action == PointerAction::Click || action == PointerAction::Submit) return Click();
    // Down and Up both get here: Down presses an interactable control, and Up releases it in
    // either case.
    m_isPressed = action == PointerAction::Down && IsInteractable();
    ShowState();
}

void Control::OnEnable() {
    ShowState();
}

void Control::OnDisable() {
    // The Up may never arrive once the control is off, and it would still look pressed when
    // enabled again.
    m_isPressed = false;
    ShowState();
}

void Control::ShowState() {
    Graphic* graphic = m_tinted ? m_tinted.Get() : GetComponent<Graphic>();
    if (graphic) graphic->SetTint(!m_interactable ? m_disabledTint : m_isPressed ? m_pressedTint : Color::White());
}

} // namespace Engine
