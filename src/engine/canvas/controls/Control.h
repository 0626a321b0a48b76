#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

class Graphic;

/// What buttons and toggles share: they act on a click with the primary button and on a submit, and tint a graphic
/// while they are pressed or out of use.
class Control : public CanvasComponent, public PointerListener {
public:
    /// False also within a canvas group that is not interactable.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    /// Acts as on a click, unless the control is disabled or not interactable.
    void Click();

    bool ListensTo(PointerAction action) const override;
    void OnPointer(PointerAction action, const PointerEvent& event) override;

    static void Describe(Type<Control>& type);

protected:
    virtual void OnClick() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    /// The object's own graphic when none is given.
    Handle<Graphic> m_tinted;
    Color m_pressedTint{0.78f, 0.78f, 0.78f};
    Color m_disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    bool m_interactable = true;
    bool m_isPressed = false;
};

} // namespace Engine
