/*
 * Makes the stages of a camera's drawing known to the engine's type registry.
 */
#include "render/pipeline/RenderCameraEvent.h"

#include "engine/base/types/Type.h"

namespace VEXA::Render {

ENGINE_REGISTER_ENUM(CameraEventType, BeforeOpaque, AfterOpaque, BeforeTransparent, AfterTransparent, BeforeCanvas,
                     AfterCanvas);

} // namespace VEXA::Render
