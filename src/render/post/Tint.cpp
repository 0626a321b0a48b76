/*
 * Recolours the picture in a single pass; both colours are written to the material on each render,
 * so a change to either field shows at the next one.
 */
#include "render/post/Tint.h"

#include "render/pipeline/ShaderID.h"

namespace VEXA::PostProcess {

using namespace Engine;
using Render::ShaderID;

ENGINE_REGISTER(Tint);

void Tint::Describe(Type<Tint>& type) {
    type.Base<PostProcessBase>().Field("tintColor", &Tint::tintColor).Field("addColor", &Tint::addColor);
}

void Tint::DoRender(TargetRef source, TargetRef destination, int, int) {
    material->SetColor(ShaderID::TintColor, tintColor);
    material->SetColor(ShaderID::AddColor, addColor);
    Blit(source, destination, Material());
}

} // namespace VEXA::PostProcess
