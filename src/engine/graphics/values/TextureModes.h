#pragma once

namespace Engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

enum class TargetFormat {
    Rgba8,
    Rgb565,
    PackedFloat, ///< 11, 11 and 10 bits of floating point, for light beyond white; see `GraphicsCapabilities`
    Depth,       ///< 32 bits
    Default = 7, ///< no choice made; as a target, the same as `Rgba8`
};

} // namespace Engine
