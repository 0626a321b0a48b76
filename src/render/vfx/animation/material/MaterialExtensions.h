#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

namespace VEXA::VFX {

class IPPMaterialContext;

struct MaterialExtensions {
    using Material = Engine::Material;
    using PropertyId = Engine::PropertyId;

    /// These write whether or not the shader declares the property, and do nothing for an empty name.
    static void SafeSetFloat(Material& material, PropertyId propName, float value);
    static void SafeSetVector(Material& material, PropertyId propName, Engine::Vector4 value);
    static void SafeSetColor(Material& material, PropertyId propName, Engine::Color value);
    static void SafeSetTexture(Material& material, PropertyId propName, Engine::Handle<Engine::Texture> value);

    /// False, with a zero value, for a property that the material does not have.
    static bool SafeGetFloat(const Material& material, PropertyId propName, float& value);
    static bool SafeGetVector(const Material& material, PropertyId propName, Engine::Vector4& value);
    static bool SafeGetColor(const Material& material, PropertyId propName, Engine::Color& value);
    static bool SafeGetTexture(const Material& material, PropertyId propName, Engine::Handle<Engine::Texture>& value);

    /// The first play that needs a set of keywords on a material switches them, and the last puts them back.
    static void EnableKeywordRefCount(Material& material, const IPPMaterialContext& context);
    static void DisableKeywordRefCount(Material& material, const IPPMaterialContext& context);
};

} // namespace VEXA::VFX
