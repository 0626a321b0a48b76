#pragma once

#include "engine/scene/Component.h"

namespace Engine {

enum class ClearMode { Sky = 1, SolidColor, DepthOnly, Nothing };

/// How the distance of transparent things is measured: from the camera's position, or along its view direction.
/// The default is what suits the projection.
enum class TransparencySortMode { Default, Perspective, Orthographic };

/// The default is front to back.
enum class OpaqueSortMode { Default, FrontToBack, NoDistanceSort };

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};
};

/// A view of the scene along its object's z axis, which fills the screen.
///
/// The viewport runs from (0, 0) at the lower left to (1, 1), and the screen the same way in pixels. In both, z is
/// the distance in front of the camera in world units.
class Camera final : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";

    /// The first enabled camera whose object has that tag, or none.
    static Camera* Main();

    /// The enabled cameras by their `order`. Copy the list before running anything that may change it.
    static std::span<Camera* const> All();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    bool SeesLayer(int objectLayer) const { return (cullingMask >> objectLayer & 1) != 0; }

    /// False when its numbers enclose no space, as with the far plane before the near one.
    bool HasUsableView() const;

    /// The scale of the camera's object plays no part.
    Matrix4 WorldToView() const;
    Matrix4 Projection() const;

    Vector3 WorldToViewport(Vector3 world) const;
    Vector3 ViewportToWorld(Vector3 viewport) const;
    Vector3 ViewportToScreen(Vector3 viewport) const;
    Vector3 ScreenToViewport(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const { return ViewportToScreen(WorldToViewport(world)); }
    Vector3 ScreenToWorld(Vector3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

    /// Begins on the near plane.
    Ray RayThrough(Vector2 screen) const;

    /// Half the width and the height of what is seen at that distance.
    Vector2 HalfSizeAt(float distance) const;

    static void Describe(Type<Camera>& type);

    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = Color::Black();

    /// One bit for each object layer.
    std::int32_t cullingMask = -1;

    bool orthographic = false;

    /// Half the height seen by an orthographic camera, and the vertical angle of any other.
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearPlane = 0.3f;
    float farPlane = 1000;

    /// A camera draws over those of a lower order.
    int order = 0;

    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    OpaqueSortMode opaqueSortMode = OpaqueSortMode::Default;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
