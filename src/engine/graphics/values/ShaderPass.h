#pragma once

#include "engine/base/Math.h"
#include "engine/graphics/values/PropertyId.h"

namespace Engine {

/// Where in a camera's drawing a material comes; lower is earlier.
namespace RenderQueue {
inline constexpr int First = 0;
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int FirstTransparent = 2501;
inline constexpr int Transparent = 3000;
inline constexpr int Last = 5000;
} // namespace RenderQueue

/// What becomes of the colour that a shader gives and the one that the target holds.
enum class BlendMode {
    Off,           ///< given
    Alpha,         ///< from held to given, by its alpha
    Premultiplied, ///< the same, for a colour that has been multiplied by its alpha
    Additive,      ///< held + given * its alpha
    Multiply,      ///< held * given
    Brighten,      ///< held + held * given
    Keep,          ///< held
};

/// The side of triangles that is left out. A material's "_Cull" property, by these numbers, overrides its pass's.
enum class CullMode { None, Front, Back };

/// One way to draw with a shader.
struct ShaderPass {
    static constexpr std::string_view StandardVertex = "Standard";
    static constexpr std::string_view FullScreenVertex = "FullScreen";

    /// By which a pipeline picks the pass.
    PropertyId tag;

    /// The names of the functions that the two stages run.
    std::string vertex{StandardVertex};
    std::string fragment = "Fragment";

    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::None;
    bool depthTest = true;
    bool depthWrite = false;

    static void Describe(Type<ShaderPass>& type);
};

} // namespace Engine
