#pragma once

#include "engine/scene/Transform.h"

namespace Engine {
class Camera;
}

/// Fits a perspective camera to a screen of another shape than the one that the scene was designed for, and tells how
/// much more of the scene shows. It does nothing unless it has both a camera and a position.
class CameraFitter final : public Engine::Component {
public:
    /// Which extent of the design stays in view.
    enum class FitMode { FixedHeight, FixedWidth };

    /// Fits anew, after a change of the screen's size.
    void Execute();

    /// By how much the view reaches further from its centre than designed, in world units at z = 0. The first is for
    /// a fixed height, the second for a fixed width.
    float DeltaWidth() const { return m_deltaWidth; }
    float DeltaHeight() const { return m_deltaHeight; }

    static void Describe(Engine::Type<CameraFitter>& type);

private:
    void OnCreate() override;
    void OnFirstFrame() override { UpdateFov(); }

    bool IsSetUp() const { return m_mainCamera && m_cameraPosition; }
    void CalculateFov();
    void UpdateFov();

    FitMode m_fitMode = FitMode::FixedHeight;
    Engine::Vector2 m_designResolution{1920, 1080};
    Engine::Handle<Engine::Camera> m_mainCamera;
    Engine::Handle<Engine::Transform> m_cameraPosition;

    // Both as they were at creation.
    float m_originalFov = 0;
    float m_cameraDistance = 0;

    float m_fitFov = 0;
    float m_deltaWidth = 0;
    float m_deltaHeight = 0;
};
