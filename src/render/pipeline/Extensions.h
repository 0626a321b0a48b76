#pragma once

#include <string_view>

namespace Engine {
class Camera;
class Canvas;
class CommandBuffer;
class RenderContext;
class Renderer;
} // namespace Engine

namespace VEXA::Render {

class ILayerProvider;

/// Small helpers of those who draw.
struct Extensions {
    /// Both leave the buffer empty.
    static void Execute(Engine::CommandBuffer& buffer, Engine::RenderContext& context);
    static void ExecuteImmediate(Engine::CommandBuffer& buffer);

    /// True when the camera *keeps* it: by its culling mask, and by its range of sorting layers if it has one.
    static bool Culls(const Engine::Camera& camera, const ILayerProvider* provider);
    static bool Culls(const Engine::Camera& camera, const Engine::Renderer* renderer);
    static bool Culls(const Engine::Camera& camera, const Engine::Canvas* canvas);

    static bool IsTrivial(const Engine::Camera&) { return true; }

    /// Profiling markers, which are switched off.
    static void BeginSampleDebug(Engine::CommandBuffer&, std::string_view /*sample*/) {}
    static void EndSampleDebug(Engine::CommandBuffer&, std::string_view /*sample*/) {}
};

} // namespace VEXA::Render
