/*
 * Reads and writes a material property with the accessors for its value type. `Prepare` claims the
 * property and enables the keywords, `SetTargetValue` writes only while the claim allows it, and
 * `Restore` releases the keywords, puts the value back and gives up the claim. The claim is kept
 * as user data of the context, which ties these calls together.
 */
#include "render/vfx/animation/material/IPPMaterialBase.h"

#include "core/util/Text.h"

namespace VEXA::VFX {

using namespace Engine;

namespace {

template <auto Getter, auto Setter>
struct Accessors {
    static constexpr auto Get = Getter;
    static constexpr auto Set = Setter;
};

// Picks the getter and setter for a value type. It has no general definition, so a type without a
// specialisation does not compile.
template <class V>
struct Safe;

template <>
struct Safe<float> : Accessors<MaterialExtensions::SafeGetFloat, MaterialExtensions::SafeSetFloat> {};

template <>
struct Safe<Color> : Accessors<MaterialExtensions::SafeGetColor, MaterialExtensions::SafeSetColor> {};

template <>
struct Safe<Vector4> : Accessors<MaterialExtensions::SafeGetVector, MaterialExtensions::SafeSetVector> {};

template <>
struct Safe<Handle<Texture>> : Accessors<MaterialExtensions::SafeGetTexture, MaterialExtensions::SafeSetTexture> {};

/// Made at the first use, and kept for every replay.
IPPMaterialContext& ClaimOf(IPPContextBase& context) {
    if (!context.GetUsetData().has_value()) context.SetUserData(IPPMaterialContext());
    return *context.GetUserData<IPPMaterialContext>();
}

} // namespace

template <class V>
PropertyId IPPMaterialBase<V>::backupPropName() {
    // The name is built anew only when `propName` has changed since the last call: "_Color" gives
    // "_Color_Backup", and later calls reuse it.
    if (std::exchange(m_cachedFor, propName) != propName) m_cachedBackupPropName = propName.Name() + "_Backup";
    return m_cachedBackupPropName;
}

template <class V>
void IPPMaterialBase<V>::ParseToggles() {
    // Starting from empty makes a second parse replace the first. "A; !B;" gives A enabled and B
    // disabled, and the blank after the last semicolon adds nothing.
    toggles.clear();
    for (const std::string_view written : Utility::Text::Split(keyword, ';')) {
        const std::string_view part = Utility::Text::Trim(written);
        if (part.starts_with('!')) toggles.push_back({part.substr(1), false});
        else if (!part.empty()) toggles.push_back({part, true});
    }
}

template <class V>
void IPPMaterialBase<V>::Prepare(Base::IPPContext& context) {
    Material* material = context.Target();
    if (!material) return;
    if (toggles.empty() && !keyword.empty()) ParseToggles();
    // `Begin` must come first, as it fills in the variant of the claim that the keyword count is
    // then given.
    ClaimOf(context).Begin(*material, propName, toggles);
    MaterialExtensions::EnableKeywordRefCount(*material, ClaimOf(context));
}

template <class V>
void IPPMaterialBase<V>::Restore(Base::IPPContext& context, V orignalValue) {
    Material* material = context.Target();
    if (!material) return;
    MaterialExtensions::DisableKeywordRefCount(*material, ClaimOf(context));
    Base::Restore(context, orignalValue);
    // Last, because `SetTargetValue` refuses every write once the claim is disabled.
    ClaimOf(context).Disable();
}

template <class V>
V IPPMaterialBase<V>::GetTargetOriginalValue(Material* material) {
    constexpr bool hasBackup = !std::same_as<V, Handle<Texture>>;
    V value{};
    // A backup wins over the live value, which another play may be animating. If the property is
    // 0.2 at the first play, 0.2 is backed up, and a second play that begins while it shows 0.7
    // still gets 0.2.
    if (!material || (hasBackup && Safe<V>::Get(*material, backupPropName(), value))) return value;
    if (Safe<V>::Get(*material, propName, value) && hasBackup) Safe<V>::Set(*material, backupPropName(), value);
    return value;
}

template <class V>
void IPPMaterialBase<V>::SetTargetValue(Base::IPPContext* context, V value) {
    Material* material = context->Target();
    // `Override` also records the write for this frame, so it is asked only when there is a
    // material to write to. A context that was never prepared gets a claim that is not enabled,
    // and nothing is written.
    if (material && ClaimOf(*context).Override()) Safe<V>::Set(*material, propName, value);
}

template <class V>
bool IPPMaterialBase<V>::Equals(const IPP& other) const {
    // The cast below needs a record of this very class, so it waits for the base to agree.
    if (!Base::Equals(other)) return false;
    const auto& that = static_cast<const IPPMaterialBase&>(other);
    return toggles == that.toggles && keyword == that.keyword && propName == that.propName;
}

template <class V>
V IPPMaterialBase<V>::CurrentValue(const Base::IPPContext& context) const {
    // This is the live value, with what other plays have written, and not the backup.
    V value{};
    if (context.Target()) Safe<V>::Get(*context.Target(), propName, value);
    return value;
}

// The members are defined in this file alone, so each value type in use has to be instantiated
// here.
template class IPPMaterialBase<float>;
template class IPPMaterialBase<Color>;
template class IPPMaterialBase<Vector4>;
template class IPPMaterialBase<Handle<Texture>>;

} // namespace VEXA::VFX
