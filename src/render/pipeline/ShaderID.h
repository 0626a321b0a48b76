/*
 * Keeps the shader property names in one place, so that C++ code refers to an id instead of
 * repeating a string. As inline statics, the ids are single objects shared by every source file
 * that includes them. A property is matched by its name, so a string changed here must change in
 * the shaders as well.
 */
#pragma once

#include "engine/graphics/values/PropertyId.h"

namespace VEXA::Render {

/// The property names that the client's code and shaders share.
struct ShaderID {
    /// The game clock's scaled seconds.
    static inline const Engine::PropertyId Tick = "_Tick";

    // The pipeline's targets. None is made for the positions.
    static inline const Engine::PropertyId ColorTexture = "_ColorTexture";
    static inline const Engine::PropertyId NormalTexture = "_NormalTexture";
    static inline const Engine::PropertyId PositionTexture = "_PositionTexture";
    static inline const Engine::PropertyId DepthTexture = "_DepthTexture";
    // The global that receives the copy asked for by a GrabPass.
    static inline const Engine::PropertyId GrabTexture = "_GrabTexture";

    // The group of pipeline targets ends above this line.
    static inline const Engine::PropertyId Cull = "_Cull";
    static inline const Engine::PropertyId MainTex = "_MainTex";
    static inline const Engine::PropertyId PaletteTex = "_PaletteTex";
    static inline const Engine::PropertyId PaletteIndex = "_PaletteIndex";
    static inline const Engine::PropertyId AlphaScale = "_AlphaScale";
    static inline const Engine::PropertyId AddColor = "_AddColor";
    static inline const Engine::PropertyId TintColor = "_TintColor";
    static inline const Engine::PropertyId LightPosition = "_LightPosition";
    static inline const Engine::PropertyId LightOffset = "_LightOffset";
    static inline const Engine::PropertyId LightRange = "_LightRange";
    static inline const Engine::PropertyId LightColor = "_LightColor";
    static inline const Engine::PropertyId LutTex = "_LutTex";
};

} // namespace VEXA::Render
