#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Graphic;
}

namespace VEXA::UI {

/// When enabled, gives a graphic a copy of its material unless it has one, so that changes to that reach no other.
class UIMaterialInstancier final : public Engine::Component {
public:
    static void Describe(Engine::Type<UIMaterialInstancier>& type);

    Engine::Handle<Engine::Graphic> m_target;

private:
    void OnEnable() override;
};

} // namespace VEXA::UI
