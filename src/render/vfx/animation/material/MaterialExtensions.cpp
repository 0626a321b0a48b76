/*
 * Reads and writes material properties by name and shares keyword switches between plays. The
 * getters go through one template that looks for the property first, while the setters test only
 * the name. The two keyword functions work as a pair on a use count that IPPMaterialContextCache
 * keeps per variant, next to the keyword states found at the first enable. An enable needs one
 * later disable with an equal variant, or the count stays above zero and those states are not put
 * back.
 */
#include "render/vfx/animation/material/MaterialExtensions.h"

#include "core/log/LogTool.h"
#include "render/vfx/animation/material/IPPMaterialContext.h"

namespace VEXA::VFX {

using namespace Engine;
using Debug::LogTool;

namespace {

// Overwrites `value` even on failure, so a default that the caller put there beforehand is lost.
// An empty name is caught before the material is asked.
template <class V, class Getter>
bool SafeGet(const Material& material, PropertyId propName, V& value, Getter getter) {
    const bool isThere = propName && material.HasProperty(propName);
    value = isThere ? V((material.*getter)(propName)) : V{};
    return isThere;
}

} // namespace

void MaterialExtensions::SafeSetFloat(Material& material, PropertyId propName, float value) {
    if (propName) material.SetFloat(propName, value);
}

void MaterialExtensions::SafeSetVector(Material& material, PropertyId propName, Vector4 value) {
    if (propName) material.SetVector(propName, value);
}

void MaterialExtensions::SafeSetColor(Material& material, PropertyId propName, Color value) {
    if (propName) material.SetColor(propName, value);
}

void MaterialExtensions::SafeSetTexture(Material& material, PropertyId propName, Handle<Texture> value) {
    if (propName) material.SetTexture(propName, value.Get());
}

bool MaterialExtensions::SafeGetFloat(const Material& material, PropertyId propName, float& value) {
    return SafeGet(material, propName, value, &Material::GetFloat);
}

bool MaterialExtensions::SafeGetVector(const Material& material, PropertyId propName, Vector4& value) {
    return SafeGet(material, propName, value, &Material::GetVector);
}

bool MaterialExtensions::SafeGetColor(const Material& material, PropertyId propName, Color& value) {
    return SafeGet(material, propName, value, &Material::GetColor);
}

bool MaterialExtensions::SafeGetTexture(const Material& material, PropertyId propName, Handle<Texture>& value) {
    return SafeGet(material, propName, value, &Material::GetTexture);
}

void MaterialExtensions::EnableKeywordRefCount(Material& material, const IPPMaterialContext& context) {
    const auto& toggles = context.Variant().toggles;
    if (toggles.empty()) return;
    auto& use = IPPMaterialContextCache::KeywordRefCount()[context.Variant()];
    // With two plays, the count goes 0, 1, 2 and back to 0: only the step from 0 to 1 switches,
    // and only the step from 1 to 0 restores.
    if (use.count++ != 0) return;

    // All states are read before any is changed, so a keyword listed twice is still saved as it
    // was at first. The entry outlives its last play, hence the clearing.
    use.wasEnabled.clear();
    for (const IPPVariantToggle& toggle : toggles) use.wasEnabled.push_back(material.IsKeywordEnabled(toggle.keyword));
    for (const IPPVariantToggle& toggle : toggles) material.SetKeyword(toggle.keyword, toggle.enable);
}

void MaterialExtensions::DisableKeywordRefCount(Material& material, const IPPMaterialContext& context) {
    const auto& toggles = context.Variant().toggles;
    if (toggles.empty()) return;
    auto& counts = IPPMaterialContextCache::KeywordRefCount();
    const auto found = counts.find(context.Variant());
    if (!LogTool::Assert(found != counts.end(), "Keyword not enabled yet")) return;

    auto& use = found->second;
    LogTool::Assert(--use.count >= 0, "Ref count out of index");
    if (use.count != 0) return;
    // `wasEnabled[i]` belongs to `toggles[i]`, since both follow the order of the variant's
    // toggles.
    for (std::size_t i = 0; i < toggles.size(); ++i) material.SetKeyword(toggles[i].keyword, use.wasEnabled[i]);
}

} // namespace VEXA::VFX
