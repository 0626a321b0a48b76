/*
 * Looks up the key, trimmed of surrounding blanks, and sets the text on the object's text
 * graphics. The locale manager must exist by the first frame. An empty key leaves the labels
 * untouched.
 */
#include "content/locale/UILocale.h"

#include "content/locale/LocaleManager.h"
#include "core/util/Text.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/text/TextGraphic.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UILocale);

void UILocale::Describe(Type<UILocale>& type) {
    type.Base<Component>().Field("m_localeKey", &UILocale::m_localeKey);
}

void UILocale::OnFirstFrame() {
    if (m_localeKey.empty()) return;
    const std::string text = Locale::LocaleManager::Instance()->GetString(Utility::Text::Trim(m_localeKey));
    for (TextGraphic* label : GetSceneObject().GetComponents<TextGraphic>()) label->SetText(text);
}

} // namespace VEXA::UI
