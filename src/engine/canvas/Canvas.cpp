/*
 * Finds the canvas that governs a transform by walking up its parents, and fits a root's rectangle
 * to the view of its camera. Camera, space and scaling are read through the root, so those of a
 * nested canvas lie idle. The CanvasSystem assigns m_root and the items when it walks the
 * hierarchy; until then the bounds are empty and nothing is drawn. Changes of parent, sorting or
 * enabled state therefore ask for a new walk.
 */
#include "engine/canvas/Canvas.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"

namespace Engine {
namespace {

constexpr float FewestPixelsPerUnit = 0.001f;

/// A rotation does not read back exactly as it was set, and setting it again would move every graphic.
constexpr float RotationNoise = 1e-6f;

} // namespace

ENGINE_REGISTER(Canvas);
ENGINE_REGISTER_ENUM(Canvas::Space, Screen, World);
ENGINE_REGISTER_ENUM(Canvas::Scaling, None, Fit, Width, Height);

void Canvas::Describe(Type<Canvas>& type) {
    type.Base<Drawable>()
        .Field("space", &Canvas::m_space)
        .Field("camera", &Canvas::m_camera)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("scaling", &Canvas::m_scaling)
        .Field("referenceSize", &Canvas::m_referenceSize)
        .Field("worldPixelsPerUnit", &Canvas::m_worldPixelsPerUnit)
        .Field("overrideSorting", &Canvas::m_overrideSorting, &Canvas::SetOverridesSorting)
        .Property("root", &Canvas::Root)
        .Property("pixelsPerUnit", &Canvas::PixelsPerUnit)
        .Static("Around(transform)", &Canvas::Around)
        .Static("UpdateAll()", &CanvasSystem::Update);
}

Canvas* Canvas::Around(const Transform* transform) {
    for (; transform; transform = transform->Parent())
        if (Canvas* canvas = transform->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Canvas& Canvas::Root() {
    Canvas* outer = Outer();
    return outer ? outer->Root() : *this;
}

Camera* Canvas::GetCamera() {
    Camera* camera = Root().m_camera.Get();
    return camera ? camera : Camera::Main();
}

void Canvas::SetCamera(Camera* camera) {
    m_camera = camera;
}

float Canvas::PixelsPerUnit() {
    const Canvas& root = Root();
    // On a 1920x1200 screen the default reference size of 1280x720 gives ratios of 1.5 and 1.67:
    // Fit takes 1.5, Height 1.67.
    const Vector2 ratio = Screen::Size() / root.m_referenceSize;
    float pixels = 1;
    if (root.m_space == Space::World) pixels = root.m_worldPixelsPerUnit;
    else if (root.m_scaling == Scaling::Fit) pixels = std::min(ratio.x, ratio.y);
    else if (root.m_scaling != Scaling::None) pixels = root.m_scaling == Scaling::Width ? ratio.x : ratio.y;
    // A reference size of zero gives no finite ratio and a screen of zero size gives 0; both fall
    // back to 1.
    return std::isfinite(pixels) && pixels >= FewestPixelsPerUnit ? pixels : 1;
}

void Canvas::SetScaling(Scaling scaling, Vector2 referenceSize) {
    m_scaling = scaling;
    m_referenceSize = referenceSize;
}

void Canvas::SetOverridesSorting(bool overrides) {
    // A new walk covers the whole hierarchy, so setting the same value again does not ask for one.
    if (std::exchange(m_overrideSorting, overrides) != overrides) CanvasSystem::MarkHierarchyDirty();
}

Canvas& Canvas::SortingCanvas() {
    Canvas* outer = m_overrideSorting ? nullptr : Outer();
    return outer ? outer->SortingCanvas() : *this;
}

// All the canvases of one root lie equally far from the camera, so that distance never reorders them.
Bounds Canvas::WorldBounds() const {
    if (!m_root) return {};
    const RectangleTransform* frame = RectangleTransform::From(&m_root->GetTransform());
    // A world root is not fitted to a view, so the extent of this canvas's own batches serves
    // instead.
    const Rect rect = frame && m_root->m_space == Space::Screen ? frame->GetRect() : m_batcher.Extent();
    return Bounds{{rect.Min(), 0}, {rect.Max(), 0}}.Transformed(m_root->GetTransform().LocalToWorld());
}

void Canvas::AddDraws(DrawList& list) {
    if (m_root) m_batcher.AddDraws(list, m_root->GetTransform().LocalToWorld());
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    CanvasSystem::Add(*this);
    if (!Outer()) FitToScreen();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    CanvasSystem::Remove(*this);
}

void Canvas::OnDestroy() {
    m_batcher = {};
    // Outer finds disabled canvases too, so even the end of a disabled one can give those below it
    // another root.
    CanvasSystem::MarkHierarchyDirty();
}

void Canvas::OnParentChanged() {
    CanvasSystem::MarkHierarchyDirty();
}

Canvas* Canvas::Outer() const {
    return Around(GetTransform().Parent());
}

void Canvas::FitToScreen() {
    const float pixelsPerUnit = PixelsPerUnit();
    const Vector3 wanted(Screen::Size(), pixelsPerUnit);
    // The first fit, told by the zero value, replaces no earlier scale and so marks nothing.
    if (const Vector3 before = std::exchange(m_meshedFor, wanted); before != wanted && before != Vector3(0))
        CanvasSystem::MarkAllMeshesDirty();
    if (m_space != Space::Screen || !m_camera) return;

    RectangleTransform& frame = RectangleTransform::Of(GetSceneObject());
    const Vector2 size = Screen::Size() / pixelsPerUnit;
    if (m_camera->HasUsableView()) {
        const Transform& eye = m_camera->GetTransform();
        // The canvas is moved to the camera at each fit; a camera below it would move along and
        // never be reached.
        if (eye.IsWithin(frame)) throw Error("the canvas '{}' cannot follow a camera that hangs below it", Name());
        // The world length of one canvas unit: a view 10 high at the plane and a size of 720 units
        // give 0.0139. Dividing by the parent's scale then keeps that length in the world.
        const float unit = 2 * m_camera->HalfSizeAt(m_planeDistance).y / size.y;
        frame.SetLocalScale(unit / (frame.Parent() ? frame.Parent()->WorldScale() : Vector3(1)));
        if (glm::length(frame.Rotation() - eye.Rotation()) > RotationNoise) frame.SetRotation(eye.Rotation());
        // The pivot doubles as the viewport point, so the rectangle covers the view whatever its
        // pivot; (0.5, 0.5) lands in the centre.
        frame.SetPosition(m_camera->ViewportToWorld({frame.Pivot(), m_planeDistance}));
    }
    frame.SetSize(size);
}

} // namespace Engine
