#pragma once

#include "render/vfx/components/AutoRegisterableVFX.h"
#include "render/vfx/tinters/MaterialInterpolaters.h"

namespace VEXA::VFX {

/// Animates every material that is drawn with under an object, such as a whole stage. Stopping its effect leaves
/// the animations running.
class BatchMaterialTinter final : public AutoRegisterableVFXList<BatchMaterialTinter> {
public:
    /// Without records it plays its own.
    void Play(const IPPArray<IPPMaterial>& ippParams);

    /// Stops only while these very records are the ones played last.
    void Stop(const IPPArray<IPPMaterial>& ippParams);
    using VFXEffectBase::Stop;

    /// Gathers the materials, inactive renderers' too. The first use does so.
    void BuildMaterials();
    const Materials& distinctMaterials();

    /// Without a target, its own object becomes that. Creation does so.
    void DoValidate();

    /// Gives the renderers under `target` one copy of each material, which they go on sharing among themselves.
    static void InstantiateMaterials(const Engine::SceneObject& target);

    /// Of all tinters with that tag; none when there has never been one. The result is kept until another tinter of
    /// the tag is created or destroyed, or until the cache is cleared.
    static const Materials* GetDistinctMaterials(std::string_view tag);
    static void ClearDistinctMaterials();

    std::string_view Tag() const override { return m_tag; }
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext*) override { Play({}); }
    void Pause(bool pause) override { m_interpolaters.Pause(pause); }
    void Kill() override { m_interpolaters.Kill(); }
    void UpdateTimeScale() override { m_interpolaters.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<BatchMaterialTinter>& type);

    std::string m_tag;

    /// The renderers under its own object are given copies first.
    bool m_instanceMaterial = false;
    Engine::Handle<Engine::SceneObject> m_target;
    IPPArray<IPPMaterial> m_ippParams;

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::optional<Materials> m_distinctMaterials;
    MaterialInterpolaters m_interpolaters;
    IPPArray<IPPMaterial> m_workingParamList;
};

/// Plays its records on the materials of all batch tinters with its tag. It drives them itself, and owns no tinter.
class BatchMaterialTinterProxy final : public VFXEffectBase {
public:
    float Duration() const override { return IPPExtension::GetDuration(m_ippParams); }
    void Restart(IEffectContext* point) override;
    void Stop() override { m_interpolaters.Stop(); }
    void Pause(bool pause) override { m_interpolaters.Pause(pause); }
    void UpdateTimeScale() override { m_interpolaters.SetTimeScale(m_timeScale); }

    static void Describe(Engine::Type<BatchMaterialTinterProxy>& type);

    std::string m_tag;
    IPPArray<IPPMaterial> m_ippParams;

private:
    void OnDestroy() override;

    MaterialInterpolaters m_interpolaters;
};

} // namespace VEXA::VFX
