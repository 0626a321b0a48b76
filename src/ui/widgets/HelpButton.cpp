/*
 * A click looks up the text for the authored key at that moment, rather than keeping it, and sends
 * it out as the event's argument.
 */
#include "ui/widgets/HelpButton.h"

#include "content/locale/LocaleManager.h"
#include "engine/base/types/Type.h"

using namespace Engine;

ENGINE_REGISTER(HelpButton);

void HelpButton::Describe(Type<HelpButton>& type) {
    type.Base<DelegatedBehaviour>()
        .Field("m_localiztionKey", &HelpButton::m_localiztionKey)
        .Method("OnButtonClick(go)", &HelpButton::OnButtonClick);
}

void HelpButton::OnButtonClick(SceneObject*) {
    TriggerEvent("ShowMessageOK", VEXA::Locale::LocaleManager::Instance()->GetString(m_localiztionKey));
}
