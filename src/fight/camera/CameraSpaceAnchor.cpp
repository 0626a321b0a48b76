/*
 * Shifts an object once, so that it keeps its place near a screen edge when the view is larger or
 * smaller than designed. At the first frame it goes from the fight camera to the fitter on the
 * same object, reads the two gains and scales them by the factors of the chosen anchors. The gains
 * must be computed by then, since a later refit does not move the object again.
 */
#include "fight/camera/CameraSpaceAnchor.h"

#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "engine/graphics/Camera.h"
#include "fight/camera/CameraBase.h"
#include "fight/camera/CameraFitter.h"

using namespace Engine;
using VEXA::Utility::Extensions;

ENGINE_REGISTER(CameraSpaceAnchor);
ENGINE_REGISTER_ENUM(CameraSpaceAnchor::Horizontal, Left, Center, Right);
ENGINE_REGISTER_ENUM(CameraSpaceAnchor::Vertical, Top, Center, Bottom);

void CameraSpaceAnchor::Describe(Type<CameraSpaceAnchor>& type) {
    type.Base<Component>()
        .Field("m_horizontalAnchor", &CameraSpaceAnchor::m_horizontalAnchor)
        .Field("m_verticalAnchor", &CameraSpaceAnchor::m_verticalAnchor)
        .Field("m_horizontalFactor", &CameraSpaceAnchor::m_horizontalFactor)
        .Field("m_vertialFactor", &CameraSpaceAnchor::m_vertialFactor);
}

void CameraSpaceAnchor::OnFirstFrame() {
    const Camera* camera = CameraBase::Instance() ? CameraBase::Instance()->MainCamera() : nullptr;
    const CameraFitter* fitter = camera ? camera->GetComponent<CameraFitter>() : nullptr;
    if (!fitter) return;

    const Vector2 direction(Extensions::GetOrDefault(m_horizontalFactor, static_cast<int>(m_horizontalAnchor)),
                            Extensions::GetOrDefault(m_vertialFactor, static_cast<int>(m_verticalAnchor)));
    const Vector3 shift(Vector2(fitter->DeltaWidth(), fitter->DeltaHeight()) * 0.5f * direction, 0);
    Transform& own = GetTransform();
    // The shift is turned by the object's rotation and so runs along its own axes: a width gain of
    // 2 with a factor of -1 moves it 1 unit towards its negative x.
    own.SetPosition(own.Position() + own.Rotation() * shift);
}
