/*
 * Gives the material the size of the squares and draws the picture through it once.
 */
#include "render/post/Pixelize.h"

namespace VEXA::PostProcess {
namespace {

using namespace Engine;

const PropertyId s_pixelSize = "_PixelSize";

} // namespace

ENGINE_REGISTER(Pixelize);

void Pixelize::Describe(Type<Pixelize>& type) {
    type.Base<PostProcessBase>().Field("pixelSize", &Pixelize::pixelSize);
}

void Pixelize::DoRender(TargetRef source, TargetRef destination, int, int) {
    // Passed on unclamped, so whoever sets the field must keep to its range.
    material->SetFloat(s_pixelSize, pixelSize);
    Blit(source, destination, Material());
}

} // namespace VEXA::PostProcess
