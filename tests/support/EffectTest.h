#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "render/vfx/VFXEffectHub.h"
#include "render/vfx/VFXManager.h"
#include "support/ClientTest.h"

namespace Test {

/// A test of effects in the whole client. Scripts have the manager as `vfx`.
class EffectTest : public ClientTest {
protected:
    using Hub = VEXA::VFX::VFXEffectHub;

    static constexpr float Close = 1e-3f;

    /// An effect whose root hub has those fields, with further components beside it and children below it.
    void AddEffect(std::string_view name, std::string_view hubFields, std::string_view components = "",
                   std::string_view children = "") const {
        AddTemplate(fmt::format("Effect/Prefab/{}", name),
                    fmt::format(R"({{"components": [{{"$type": "VEXA.VFX.VFXEffectHub", "m_isRoot": true, {}}}{}{}],
                                     "children": [{}]}})",
                                hubFields, components.empty() ? "" : ",", components, children));
    }

    void Boot() {
        ClientTest::Boot();
        RunLua("_G.vfx = Host.VEXA.VFX.VFXManager.Instance");
    }

    static VEXA::VFX::VFXManager& Effects() { return *VEXA::VFX::VFXManager::Instance(); }

    static Hub& Play(std::string_view name, Engine::Transform* target = nullptr, bool bind = false) {
        VEXA::VFX::EffectPlayParam param;
        param.name = name;
        param.target = target;
        param.bind = bind;
        return *Engine::Handle<Hub>(Effects().PlayEffect(param));
    }
};

} // namespace Test
