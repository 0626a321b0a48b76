/*
 * Holds the toggles that have joined and turns off all but one of them. A toggle that is on when
 * it joins turns off the others, so the latest wins.
 */
#include "engine/canvas/controls/ToggleGroup.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/controls/Toggle.h"

namespace Engine {

ENGINE_REGISTER(ToggleGroup);

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Base<Component>()
        .Field("allowsNone", &ToggleGroup::m_allowsNone)
        .Property("toggles", &ToggleGroup::Toggles)
        .Method("TurnAllOff()", &ToggleGroup::TurnAllOff);
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::ranges::count(m_toggles, Handle(toggle)) == 0) m_toggles.emplace_back(toggle);
    if (toggle.IsOn()) TurnOffOthers(&toggle, true);
}

void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase(m_toggles, &toggle);
}

void ToggleGroup::TurnOffOthers(const Toggle* kept, bool announce) {
    if (!IsEnabled()) return;
    // Goes through a copy, since a handler may make toggles join or leave meanwhile.
    for (const Handle<Toggle> toggle : std::vector(m_toggles)) {
        if (kept && !kept->IsOn()) return; // a handler has chosen another
        if (!toggle || toggle == kept || !toggle->IsOn()) continue;
        // `Store` passes by the refusal in `Set`, which would keep the one that the group needs.
        toggle->Store(false);
        if (announce) Contained([&] { toggle->onValueChanged.Raise(false); });
    }
}

} // namespace Engine
