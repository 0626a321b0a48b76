#pragma once

#include "render/vfx/animation/IPPTemplate.h"
#include "render/vfx/animation/material/IPPMaterialContext.h"
#include "render/vfx/animation/material/MaterialExtensions.h"

namespace VEXA::VFX {

/// Animates the property `propName` of a material; `V` is a float, a colour, a four-component vector or a texture.
///
/// Several plays may share a property. The latest has the last word in each frame, and all restore the value from
/// before the first, which the material keeps in the backup property. A texture has no backup.
template <class V>
class IPPMaterialBase : public IPPTemplate<Engine::Material, V> {
    using Base = IPPTemplate<Engine::Material, V>;

public:
    /// `propName` followed by "_Backup".
    Engine::PropertyId backupPropName();

    /// Derives `toggles` from `keyword`: "A; !B" enables A and disables B. A play does so when there are none.
    void ParseToggles();

    void Prepare(Base::IPPContext& context) final;
    void Restore(Base::IPPContext& context, V orignalValue) final;
    V GetTargetOriginalValue(Engine::Material* material) final;
    void SetTargetValue(Base::IPPContext* context, V value) final;
    bool Equals(const IPP& other) const override;

    template <class Record>
    static void Describe(Engine::Type<Record>& type) {
        Base::Describe(type);
        const auto setKeyword = [](Record& self, std::string text) {
            self.keyword = std::move(text);
            self.ParseToggles();
        };
        type.Field("keyword", &IPPMaterialBase::keyword, setKeyword)
            .Field("propName", &IPPMaterialBase::propName)
            .Field("toggles", &IPPMaterialBase::toggles);
    }

    std::string keyword;
    Engine::PropertyId propName;
    std::vector<IPPVariantToggle> toggles;

protected:
    /// Zero for a material that is gone or lacks the property.
    V CurrentValue(const Base::IPPContext& context) const;

private:
    Engine::PropertyId m_cachedBackupPropName;
    Engine::PropertyId m_cachedFor;
};

} // namespace VEXA::VFX
