#pragma once

#include "engine/canvas/graphics/Batcher.h"
#include "engine/graphics/Drawable.h"

namespace Engine {

class Camera;
class Graphic;
class RectangleTransform;

/// Draws the graphics on and below its object, a parent before its children and an earlier sibling before a later.
///
/// A canvas with no other above it is a root, and only a root's camera and scaling count. A nested one is drawn as
/// part of its parent unless it overrides the sorting; then its own sorting layer and order place it, and its own
/// object layer says which cameras see it; among equals the older canvas is drawn first. Disabling a canvas hides all
/// below it, nested canvases included, from sight and from pointers, while the objects stay active.
class Canvas final : public Drawable {
public:
    /// A `Screen` root places and sizes its rectangle so that it fills the view of its camera. One that names no
    /// camera keeps its rectangle, as a nested canvas must between being made and being given its parent.
    enum class Space { Screen, World };

    /// How many pixels a unit of a `Screen` root covers: one, or so many that the reference size just fits into
    /// the screen, spans its width or spans its height.
    enum class Scaling { None, Fit, Width, Height };

    /// The canvas on the transform's object or the nearest above it, enabled or not.
    static Canvas* Around(const Transform* transform);

    Canvas& Root();
    Space GetSpace() { return Root().m_space; }

    /// The root's camera, or else the main camera.
    Camera* GetCamera();
    void SetCamera(Camera* camera);

    /// Of the root. For a canvas in the world it is a setting, and says how finely text is drawn.
    float PixelsPerUnit();
    void SetScaling(Scaling scaling, Vector2 referenceSize);

    bool OverridesSorting() const { return m_overrideSorting; }
    void SetOverridesSorting(bool overrides);

    /// The canvas that draws what lies in this one: itself, if it is a root or overrides the sorting.
    Canvas& SortingCanvas();

    Bounds WorldBounds() const override;
    void AddDraws(DrawList& list) override;

    static void Describe(Type<Canvas>& type);

private:
    friend class CanvasSystem;

    /// A graphic that this canvas draws, and which of the system's scopes it lies in.
    struct Item {
        Handle<Graphic> graphic;
        std::size_t scope = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

    Canvas* Outer() const;
    void FitToScreen();

    Space m_space = Space::Screen;
    Handle<Camera> m_camera;
    float m_planeDistance = 10;
    Scaling m_scaling = Scaling::Fit;
    Vector2 m_referenceSize{1280, 720};
    float m_worldPixelsPerUnit = 1;
    bool m_overrideSorting = false;

    /// The screen size and the scale for which the meshes below a root were built.
    Vector3 m_meshedFor{};

    // Set by the system for a canvas that draws.
    Handle<Canvas> m_root;
    std::vector<Item> m_items;
    bool m_hasNewItems = false;
    Batcher m_batcher;
};

} // namespace Engine
