#pragma once

#include "render/vfx/components/AutoRegisterableVFX.h"

namespace VEXA::VFX {

/// A place to which particle trackers pull, such as the counter of coins. Of several with one tag the one enabled
/// last counts, and none once that is disabled.
class ParticleCollector final : public AutoRegisterableVFX<ParticleCollector> {
public:
    static ParticleCollector* GetCollectorTransform(std::string_view tag) { return Find(tag); }

    std::string_view Tag() const override { return m_tag; }

    static void Describe(Engine::Type<ParticleCollector>& type);

    std::string m_tag;

    /// In the world. Unless it is zero, it replaces the offset of a tracker that finds this collector.
    Engine::Vector2 m_offset{};

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace VEXA::VFX
