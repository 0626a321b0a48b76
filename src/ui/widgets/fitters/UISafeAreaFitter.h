#pragma once

#include "engine/scene/Component.h"
#include "render/pipeline/RenderManager.h"

namespace VEXA::UI {

/// Keeps a panel that fills the screen within the margins of the device's layout.
class UISafeAreaFitter final : public Engine::Component {
public:
    static void Describe(Engine::Type<UISafeAreaFitter>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Fit(Render::RenderManager::Layout layout);

    bool m_fitLeft = true;
    bool m_fitRight = true;
    bool m_fitTop = true;
    bool m_fitBottom = true;
};

} // namespace VEXA::UI
