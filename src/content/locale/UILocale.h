#pragma once

#include "engine/scene/Component.h"

namespace VEXA::UI {

/// Puts the localised text of a key into the labels of its object, once, on its first frame.
class UILocale final : public Engine::Component {
public:
    static void Describe(Engine::Type<UILocale>& type);

    std::string m_localeKey;

private:
    void OnFirstFrame() override;
};

} // namespace VEXA::UI
