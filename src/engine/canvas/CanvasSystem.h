#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/base/types/Event.h"

namespace Engine {

class Camera;
class Canvas;
class CanvasGroup;
class ClipMask;
class Graphic;
class Material;
class Transform;

/// Brings every canvas up to date once a frame, in the layout phase. A graphic's mesh is built when it has been
/// marked, placed when its pose, opacity or clip differs, and copied into a batch when that batch has changed.
class CanvasSystem final : public Service {
public:
    /// How much work has been done since the start.
    struct Counters {
        std::size_t meshesBuilt = 0;
        std::size_t meshesPlaced = 0;
        std::size_t batchesFilled = 0;

        bool operator==(const Counters&) const = default;
    };

    CanvasSystem();

    /// Does now what the layout phase does: fits the roots to the screen, flushes the layouts, and rebuilds meshes
    /// and batches. Does nothing inside itself.
    static void Update();

    /// Raised in each frame's layout phase, just before the canvases are brought up to date for drawing.
    static Event<>& BeforeDrawing() { return Get().m_beforeDrawing; }

    /// What a graphic without a material of its own is drawn with. It may be changed.
    static Material& DefaultMaterial();

    /// Something has changed which graphics a canvas draws, their order, or the groups and masks they lie in.
    static void MarkHierarchyDirty() { Get().m_isHierarchyDirty = true; }
    static void MarkAllMeshesDirty() { ++Get().m_meshEpoch; }

    /// The graphics that their canvas's camera sees, from the one drawn last to the one drawn first, until `visit`
    /// returns true. It must not change the scene.
    static void VisitFrontToBack(const std::function<bool(Graphic&, Camera&)>& visit);

    static Counters& Work() { return Get().m_work; }

private:
    friend class Canvas;

    /// What the groups and masks on and above an object come to, in the space of the root canvas.
    struct Scope {
        std::size_t outer = 0;
        Handle<CanvasGroup> group;
        Handle<ClipMask> mask;
        Handle<Transform> root;
        float alpha = 1;
        std::optional<Rect> clip;
    };

    static CanvasSystem& Get() { return Services::Use<CanvasSystem>(); }
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);

    void Run(FramePhase phase) override;
    void FitRoots();
    void CollectIfDirty();
    void Collect(const Transform& transform, Canvas& root, Canvas* drawing, std::size_t scope);
    void EvaluateScopes();
    void Refresh(Canvas& canvas);

    /// The enabled ones.
    std::vector<Handle<Canvas>> m_canvases;
    std::vector<Handle<Canvas>> m_sorted;
    std::vector<Scope> m_scopes;
    Event<> m_beforeDrawing;
    Owned<Material> m_defaultMaterial;
    Counters m_work;
    std::uint32_t m_meshEpoch = 0;
    std::uint32_t m_seenReorders = 0;
    bool m_isHierarchyDirty = true;
    bool m_isUpdating = false;
};

} // namespace Engine
