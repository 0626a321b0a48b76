#pragma once

#include "engine/scene/Component.h"

namespace VEXA::UI {

/// Gives the rich label beside it a face colour whose channels may exceed 1.
class ScrivTextFaceColorHdr final : public Engine::Component {
public:
    /// Happens at creation.
    void UpdateColor();

    static void Describe(Engine::Type<ScrivTextFaceColorHdr>& type);

    Engine::Color m_hdrColor = Engine::Color::White();

private:
    void OnCreate() override { UpdateColor(); }
};

} // namespace VEXA::UI
