/*
 * Plays an after-image's animations on the material and transform of its renderer, after ending
 * those of the play before.
 */
#include "render/vfx/motion/TrailContext.h"

namespace VEXA::VFX {

using namespace Engine;

ENGINE_REGISTER(TrailContext::InterpolaterParam);
ENGINE_REGISTER(TrailContext);

void TrailContext::Describe(Type<TrailContext>& type) {
    type.Constructor<MeshRenderer*, MeshSource*>("(renderer, filter)")
        .Property("renderer", &TrailContext::renderer)
        .Property("filter", &TrailContext::filter)
        .Method("Play(param, callback)", [](TrailContext& self, const InterpolaterParam& param,
                                            const Action& callback) { self.Play(param, callback); })
        .Method("Kill()", &TrailContext::Kill)
        .Method("SetTimeScale(timeScale)", &TrailContext::SetTimeScale);
}

void TrailContext::Play(const InterpolaterParam& param, const Action& callback, InterpolaterType::Stocks* stocks) {
    // Holds the copy until the method returns, in case code run by the calls below releases its
    // last other owner. For a copy that no shared pointer owns, `lock` gives null where
    // `shared_from_this` would throw.
    const auto keepAlive = weak_from_this().lock();
    Kill();
    Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    Transform* transform = renderer ? &renderer->GetTransform() : nullptr;
    m_interpolater.Play(material, transform, param, callback, stocks);
}

} // namespace VEXA::VFX
