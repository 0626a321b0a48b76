#include "render/vfx/motion/TrailContext.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(TrailContext::InterpolaterParam);
ENGINE_REGISTER(TrailContext);

void TrailContext::Describe(Type<TrailContext>& type) {
    type.Constructor<MeshRenderer*, MeshSource*>("(renderer, filter)")
        .Property("renderer", &TrailContext::renderer)
        .Property("filter", &TrailContext::filter)
        .Method("Play(param, callback)", &TrailContext::Play)
        .Method("Kill()", &TrailContext::Kill)
        .Method("SetTimeScale(timeScale)", &TrailContext::SetTimeScale);
}

void TrailContext::Play(const InterpolaterParam& param, const Action& callback) {
    Kill();
    Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    Transform* transform = renderer ? &renderer->GetTransform() : nullptr;
    // A new one each time, as the copy has another look and pose to start from. The callback may let go of it.
    const auto interpolater = m_interpolater = std::make_shared<InterpolaterType>();
    interpolater->Play(material, transform, param, callback);
}

void TrailContext::Pause(bool pause) {
    if (m_interpolater) m_interpolater->Pause(pause);
}

void TrailContext::Kill() {
    if (const auto interpolater = std::exchange(m_interpolater, nullptr)) interpolater->Kill();
}

void TrailContext::SetTimeScale(float timeScale) {
    if (m_interpolater) m_interpolater->SetTimeScale(timeScale);
}

} // namespace VEXA::VFX
