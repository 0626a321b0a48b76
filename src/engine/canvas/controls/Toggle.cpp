/*
 * Keeps a toggle's state, its mark and its group in step. `SetOn` and `SetOnSilently` both pass
 * through `Set`, which may refuse the change, then stores it, has the group turn the others off
 * and raises the event last.
 */
#include "engine/canvas/controls/Toggle.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

ENGINE_REGISTER(Toggle);

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Control>()
        .Field("isOn", &Toggle::m_isOn, &Toggle::SetOn)
        .Field("mark", &Toggle::m_mark)
        .Field("group", &Toggle::m_group, &Toggle::SetGroup)
        .Property("onValueChanged", &Toggle::onValueChanged)
        .Method("SetOnSilently(on)", &Toggle::SetOnSilently);
}

ToggleGroup* Toggle::Group() const {
    return m_group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group) m_group->Remove(*this);
    m_group = group;
    if (m_group && IsActiveAndEnabled()) m_group->Add(*this);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    // The value stays the same; storing it again brings the mark in line with it.
    Store(m_isOn);
    if (m_group) m_group->Add(*this);
}

void Toggle::OnDisable() {
    Control::OnDisable();
    if (m_group) m_group->Remove(*this);
}

void Toggle::Set(bool on, bool announce) {
    ToggleGroup* group = IsActiveAndEnabled() ? m_group.Get() : nullptr;
    if (on == m_isOn || (!on && group && group->NeedsOne())) return;
    // Stored before the group acts, because `TurnOffOthers` stops once the toggle to keep is off.
    Store(on);
    if (on && group) group->TurnOffOthers(this, announce);
    // A handler of one of the others may have turned it off again, which has been announced.
    if (announce && m_isOn == on) onValueChanged.Raise(on);
}

void Toggle::Store(bool on) {
    m_isOn = on;
    if (m_mark) m_mark->SetEnabled(on);
}

} // namespace Engine
