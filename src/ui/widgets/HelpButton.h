#pragma once

#include "core/component/DelegatedBehaviour.h"

/// Asks the scripts, with "ShowMessageOK", to show a localised text.
class HelpButton final : public VEXA::Utility::DelegatedBehaviour {
public:
    void OnButtonClick(Engine::SceneObject* go = nullptr);

    static void Describe(Engine::Type<HelpButton>& type);

private:
    std::string m_localiztionKey;
};
