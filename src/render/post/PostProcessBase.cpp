/*
 * Carries what the full-screen effects share: recording into a command buffer, and being switched
 * on for the length of an animation. Render notes the buffer and format of the pass and then calls
 * DoRender, whose helpers record with them. Play and Stop only change the asset's state; the
 * drawing follows when a stack next finds the effect enabled.
 */
#include "render/post/PostProcessBase.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/CustomCameraRenderer.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

constexpr std::string_view CenteredTag = "RadialBlur";
const PropertyId s_quadSample = "QUAD_SAMPLE";

} // namespace

ENGINE_REGISTER(PostProcessBase);

void PostProcessBase::Describe(Type<PostProcessBase>& type) {
    using Self = PostProcessBase;
    type.Base<Asset>()
        .Field("enabled", &Self::enabled)
        .Field("shader", &Self::shader)
        .Field("quadSample", &Self::quadSample)
        .Field("center", &Self::center)
        .Field("material", &Self::material)
        .Field("tag", &Self::tag)
        .Property("Tag", &Self::Tag)
        .Property("Material", &Self::Material)
        .Method("Play(targetTransform, ippParams)", &Self::Play)
        .Method("Stop()", &Self::Stop)
        .Method("Pause(pause)", &Self::Pause)
        .Method("SetTimeScale(timeScale)", &Self::SetTimeScale);
}

const std::string& PostProcessBase::Tag() {
    // The class name is written into the field itself, so later calls return the stored tag.
    if (tag.empty()) tag = GetType().Name();
    return tag;
}

void PostProcessBase::Render(CommandBuffer& buffer, TargetRef source, TargetRef destination, int width, int height,
                             TargetFormat format) {
    // Both are set before the early copy, because Blit itself records through m_buffer. They are
    // not reset afterwards, so the helpers belong inside DoRender.
    m_buffer = &buffer;
    m_defaultRTForamt = format;
    if (!material || !material->GetShader()) return Blit(source, destination);
    material->SetKeyword(s_quadSample, quadSample);
    DoRender(source, destination, width, height);
}

void PostProcessBase::Play(const Transform* targetTransform, const VFX::IPPArray<VFX::IPPReflection>& ippParams) {
    // Asked through Tag(), so that an empty field is filled in before the comparison. Effects with
    // another tag keep the center they have.
    if (Tag() == CenteredTag) center = ViewportPositionOf(targetTransform);
    m_interpolater.Play(this, ippParams, m_onComplete);
    enabled = true; // last, since ending the play before switches the effect off
}

void PostProcessBase::Stop() {
    SwitchOff();
    m_interpolater.Stop();
}

void PostProcessBase::GetRT(PropertyId id, int width, int height, TextureFilter filter,
                            std::optional<TargetFormat> format) {
    // A format given by the effect wins over that of the pass, as when Blur asks for Rgb565.
    m_buffer->RequestTarget(id, {width, height, format.value_or(m_defaultRTForamt), filter});
}

void PostProcessBase::Blit(TargetRef source, TargetRef destination, Engine::Material* with, int pass) {
    VEXA::Render::CustomCameraRenderer::Blit(*m_buffer, source, destination, with, pass);
}

Vector2 PostProcessBase::ViewportPositionOf(const Transform* target) {
    // Looked up again only while the handle is empty, so a camera once found is kept even if
    // another becomes the main one.
    if (!m_camera) m_camera = Camera::Main();
    return target && m_camera ? Vector2(m_camera->WorldToViewport(target->Position())) : Middle;
}

} // namespace VEXA::PostProcess
