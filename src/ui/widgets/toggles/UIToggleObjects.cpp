/*
 * Mirrors the state of a toggle onto lists of objects and graphics. Creation subscribes to the
 * toggle's changes, and the first frame applies the state it starts with. Each path ends in
 * ToggleSilent, which does the showing, hiding and colouring; Toggle and Sync add the sound.
 */
#include "ui/widgets/toggles/UIToggleObjects.h"

#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/graphics/Graphic.h"
#include "ui/widgets/events/Feedback.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIToggleObjects);

void UIToggleObjects::Describe(Type<UIToggleObjects>& type) {
    type.Base<Component>()
        .Field("m_activate", &UIToggleObjects::m_activate)
        .Field("m_deactivate", &UIToggleObjects::m_deactivate)
        .Field("m_activeColor", &UIToggleObjects::m_activeColor)
        .Field("m_deactiveColor", &UIToggleObjects::m_deactiveColor)
        .Field("coloredGraphics", &UIToggleObjects::coloredGraphics)
        .Method("Toggle(val)", &UIToggleObjects::Toggle)
        .Method("ToggleSilent(val)", &UIToggleObjects::ToggleSilent)
        .Method("Sync()", &UIToggleObjects::Sync);
}

void UIToggleObjects::OnCreate() {
    m_toggle = GetComponent<Engine::Toggle>();
    // The toggle is required, so a missing one stops creation before anything is subscribed.
    if (!m_toggle) throw Error("{} needs a toggle beside it", ToString());
    m_toggle->onValueChanged.Add({this, &UIToggleObjects::Toggle});
    // A group that is already set is kept.
    if (!m_toggle->Group())
        m_toggle->SetGroup(Utility::Extensions::GetFirstComponentInParent<ToggleGroup>(GetSceneObject()));
}

void UIToggleObjects::OnFirstFrame() {
    // Silent, as no one has touched the toggle yet.
    if (m_toggle) ToggleSilent(m_toggle->IsOn());
}

void UIToggleObjects::Toggle(bool val) {
    if (IsEnabled()) PlayClickSound(GetSceneObject());
    ToggleSilent(val);
}

void UIToggleObjects::ToggleSilent(bool val) {
    if (!IsEnabled()) return;
    // Copies, as activation runs scripts.
    for (const Handle<SceneObject> object : std::vector(m_activate))
        if (object) object->SetActive(val);
    // Runs after the first list, so an object in both ends up by this one: hidden when the toggle
    // is on. Each handle is tested at its turn, as an earlier activation may have removed its
    // object.
    for (const Handle<SceneObject> object : std::vector(m_deactivate))
        if (object) object->SetActive(!val);
    for (const Handle<Graphic> graphic : coloredGraphics)
        if (graphic) graphic->SetColor(val ? m_activeColor : m_deactiveColor);
}

void UIToggleObjects::Sync() {
    if (m_toggle) Toggle(m_toggle->IsOn());
}

} // namespace VEXA::UI
