#pragma once

#include "render/vfx/components/EffectProxy.h"
#include "render/vfx/tinters/MaterialInterpolaters.h"

namespace Engine {
class Graphic;
class Renderer;
} // namespace Engine

namespace VEXA::VFX {

class TinterTargets;

/// Animates the materials of a renderer, of a graphic and of further renderers.
class MaterialTinter final : public VFXEffectBase {
public:
    /// Without records it plays its own.
    void Play(const IPPArray<IPPMaterial>& ippParams, TweenStock* stock = nullptr);

    /// Takes whichever of its three sources are missing from its own object. Creation does so.
    void DoValidate();

    /// Gathered at the first use, and never again.
    const Materials& validMaterials();

    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext*) override { Play({}); }
    void Stop() override { m_interpolaters.Stop(); }
    void Pause(bool pause) override { m_interpolaters.Pause(pause); }
    void Kill() override { m_interpolaters.Kill(); }
    void UpdateTimeScale() override { m_interpolaters.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<MaterialTinter>& type);

    /// Its name on an actor.
    std::optional<std::string> m_tag;

    /// It works on copies, and so leaves alone whatever else is drawn with the same materials.
    bool m_instanceMaterial = false;
    Engine::Handle<Engine::Renderer> m_renderer;
    Engine::Handle<Engine::Graphic> m_graphic;
    Engine::Handle<TinterTargets> m_tinterTargets;
    IPPArray<IPPMaterial> m_ippParams;

private:
    void OnCreate() override;
    Materials GatherMaterials() const;

    MaterialInterpolaters m_interpolaters;
    std::optional<Materials> m_validMaterials;
};

/// Plays its records on the actor's tinter of the same tag.
class MaterialTinterProxy final : public EffectProxy<MaterialTinter> {
public:
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext* point) override;

    static void Describe(Engine::Type<MaterialTinterProxy>& type);

    std::optional<std::string> m_tag;
    IPPArray<IPPMaterial> m_ippParams;

private:
    TweenStock m_stock;
};

} // namespace VEXA::VFX
