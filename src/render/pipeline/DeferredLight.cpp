/*
 * Feeds a light's position, offset, range and colour into its renderer's material once per frame.
 * The renderer is settled on creation, and the late frame step then only writes values.
 */
#include "render/pipeline/DeferredLight.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/ShaderID.h"

namespace VEXA::Render {

using namespace Engine;

ENGINE_REGISTER(DeferredLight);

void DeferredLight::Describe(Type<DeferredLight>& type) {
    type.Base<Component>()
        .Field("targetRenderer", &DeferredLight::targetRenderer)
        .Field("lightColor", &DeferredLight::lightColor)
        .Field("lightRange", &DeferredLight::lightRange)
        .Field("lightOffset", &DeferredLight::lightOffset);
}

void DeferredLight::OnCreate() {
    if (!targetRenderer) targetRenderer = GetComponent<Renderer>();
    // The light's values live in the material. Were it shared by several lights, the one written
    // last would decide for all.
    if (targetRenderer) targetRenderer->OwnMaterial();
}

// Late, so that the light does not trail a frame behind what carries it.
void DeferredLight::OnLateFrame() {
    // Checked each frame, because the renderer may be missing or destroyed after creation.
    Material* material = targetRenderer ? targetRenderer->SharedMaterial() : nullptr;
    if (!material) return;
    material->SetVector(ShaderID::LightPosition, {GetTransform().Position(), 0});
    material->SetVector(ShaderID::LightOffset, {lightOffset, 0});
    material->SetFloat(ShaderID::LightRange, lightRange);
    material->SetColor(ShaderID::LightColor, lightColor);
}

} // namespace VEXA::Render
