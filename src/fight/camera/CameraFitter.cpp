/*
 * Adapts a camera's vertical field of view to the screen's shape and works out how much more of
 * the scene that reveals. The designed view and the camera's distance are recorded once at
 * creation, the fit is computed from those records, and the result reaches the camera at the first
 * frame or on `Execute`. Because the fit starts from the records and not from the camera's present
 * value, repeating it does not compound.
 */
#include "fight/camera/CameraFitter.h"

#include "engine/base/types/Type.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"

using namespace Engine;

ENGINE_REGISTER(CameraFitter);
ENGINE_REGISTER_ENUM(CameraFitter::FitMode, FixedHeight, FixedWidth);

void CameraFitter::Describe(Type<CameraFitter>& type) {
    type.Base<Component>()
        .Field("m_fitMode", &CameraFitter::m_fitMode)
        .Field("m_designResolution", &CameraFitter::m_designResolution)
        .Field("m_mainCamera", &CameraFitter::m_mainCamera)
        .Field("m_cameraPosition", &CameraFitter::m_cameraPosition)
        .Property("DeltaWidth", &CameraFitter::DeltaWidth)
        .Property("DeltaHeight", &CameraFitter::DeltaHeight)
        .Method("Execute()", &CameraFitter::Execute);
}

void CameraFitter::Execute() {
    CalculateFov();
    UpdateFov();
}

void CameraFitter::OnCreate() {
    if (!IsSetUp()) return;
    m_originalFov = m_mainCamera->fieldOfView;
    m_cameraDistance = std::abs(m_cameraPosition->Position().z);
    CalculateFov();
}

void CameraFitter::CalculateFov() {
    if (!IsSetUp()) return;
    const float designAspect = m_designResolution.x / m_designResolution.y;
    const float slope = std::tan(glm::radians(m_originalFov / 2));
    if (m_fitMode == FitMode::FixedWidth) {
        // Half the visible width is distance times slope times aspect, so keeping it constant
        // scales the slope by design aspect over screen aspect: a 16:9 design on a 4:3 screen
        // needs 4/3 of the slope.
        const float fittedSlope = slope * designAspect / Screen::Aspect();
        m_fitFov = 2 * glm::degrees(std::atan(fittedSlope));
        m_deltaHeight = m_cameraDistance * (fittedSlope - slope);
    } else {
        m_fitFov = m_originalFov;
        m_deltaWidth = m_cameraDistance * slope * (Screen::Aspect() - designAspect);
    }
}

void CameraFitter::UpdateFov() {
    if (IsSetUp()) m_mainCamera->fieldOfView = m_fitFov;
}
