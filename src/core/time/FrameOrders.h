#pragma once

/// Values of `Component::FrameOrder` for late hooks that depend on each other. All come after the scripts' hooks.
namespace VEXA::FrameOrders {

/// The fight camera comes to rest. Until then it may be far beyond the end of its scene.
inline constexpr int Camera = 100;

/// Whatever is placed by what the camera sees.
inline constexpr int AfterCamera = 200;

/// Whatever is placed by where those have gone.
inline constexpr int AfterFollowers = 300;

} // namespace VEXA::FrameOrders
