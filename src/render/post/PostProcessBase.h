#pragma once

#include "engine/graphics/drawing/CommandBuffer.h"
#include "render/vfx/animation/TInterpolater.h"
#include "render/vfx/animation/targets/IPPReflection.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace VEXA::PostProcess {

/// One full-screen effect: a data asset, shared by every stack that lists it. It is usually off, and `Play` switches
/// it on for the length of an animation of its fields.
///
/// The material's values are read when the recorded commands run, so each effect of a stack needs its own.
class PostProcessBase : public Engine::Asset {
public:
    /// `tag`; an empty one becomes the name of the class, such as "RadialBlur".
    const std::string& Tag();
    Engine::Material* Material() const { return material.Get(); }

    /// Records the effect. It always writes `destination`: with nothing to do, or no material, it copies `source`.
    void Render(Engine::CommandBuffer& buffer, Engine::TargetRef source, Engine::TargetRef destination, int width,
                int height, Engine::TargetFormat format);

    /// Switches the effect on until the records have completed. The effect tagged "RadialBlur" is centred on where
    /// the main camera sees `targetTransform`, or without either on the middle of the screen.
    void Play(const Engine::Transform* targetTransform, const VFX::IPPArray<VFX::IPPReflection>& ippParams);
    void Stop();
    void Pause(bool pause) { m_interpolater.Pause(pause); }
    void SetTimeScale(float timeScale) { m_interpolater.SetTimeScale(timeScale); }

    static void Describe(Engine::Type<PostProcessBase>& type);

    bool enabled = false;

    /// Only kept with the asset; the material's shader draws.
    Engine::Handle<Engine::Shader> shader;

    /// The keyword "QUAD_SAMPLE": the blurs take four times as many samples, and come out smoother.
    bool quadSample = true;

    /// In the viewport.
    Engine::Vector2 center = Middle;
    Engine::Handle<Engine::Material> material;
    std::string tag;

protected:
    /// The global under which a later pass finds the picture that the effect began with.
    static inline const Engine::PropertyId SourceTex = "_SourceTex";

    /// Called only with a material that has a shader.
    virtual void DoRender(Engine::TargetRef source, Engine::TargetRef destination, int width, int height) = 0;

    // For `DoRender`: each records on the buffer of the pass.

    /// Without a format, in that of the pass.
    void GetRT(Engine::PropertyId id, int width, int height, Engine::TextureFilter filter,
               std::optional<Engine::TargetFormat> format = std::nullopt);
    void ReleaseRT(Engine::PropertyId id) { m_buffer->ReleaseTarget(id); }

    /// Without a material, a plain copy.
    void Blit(Engine::TargetRef source, Engine::TargetRef destination, Engine::Material* with = nullptr, int pass = 0);
    void SetGlobalTexture(Engine::PropertyId id, Engine::TargetRef target) { m_buffer->SetGlobalTexture(id, target); }

private:
    static constexpr Engine::Vector2 Middle{0.5f, 0.5f};

    void OnDestroy() override { m_interpolater.Kill(); }
    void SwitchOff() { enabled = false; }
    Engine::Vector2 ViewportPositionOf(const Engine::Transform* target);

    // Of the pass that is being recorded.
    Engine::TargetFormat m_defaultRTForamt = Engine::TargetFormat::Default;
    Engine::CommandBuffer* m_buffer = nullptr;

    VFX::TInterpolater<Engine::Object> m_interpolater;
    Engine::Action m_onComplete{this, &PostProcessBase::SwitchOff};
    Engine::Handle<Engine::Camera> m_camera;
};

} // namespace VEXA::PostProcess
