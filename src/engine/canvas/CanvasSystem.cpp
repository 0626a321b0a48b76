/*
 * Brings all canvases up to date in the layout phase of a frame: it fits the roots, flushes the
 * layout, collects the graphics if the hierarchy has changed, evaluates the scopes and refreshes
 * the meshes. The walk gives each drawing canvas its graphics in drawing order, each with the
 * index of a scope that carries the alpha and clip of the groups and masks around it. Pointer
 * queries read the same lists backwards, so what is drawn last is met first.
 */
#include "engine/canvas/CanvasSystem.h"

#include "engine/base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ClipMask.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Scene.h"

#include <glm/matrix.hpp>

namespace Engine {
namespace {

constexpr std::string_view DefaultShader = "Canvas/Default";

/// Building a label may fill the glyph atlas, which sends all labels back; that ends once it has its full size.
constexpr int MostPasses = 6;

/// What on one object bears on a canvas: its first canvas, enabled or not, and the first enabled one of the others.
struct CanvasParts {
    Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    const ClipMask* mask = nullptr;
    const Graphic* graphic = nullptr;
};

template <class T>
void Keep(const T* candidate, const T*& found) {
    // The first enabled candidate stays; later ones on the same object are ignored.
    if (!found && candidate->IsActiveAndEnabled()) found = candidate;
}

/// In one walk over the components, as the hierarchy is walked anew whenever it changes.
CanvasParts PartsOn(const Transform& transform) {
    CanvasParts parts;
    for (Component* component : transform.GetSceneObject().Components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            // Kept even if disabled, since Collect must see it to stop there.
            if (!parts.canvas) parts.canvas = canvas;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            Keep(group, parts.group);
        } else if (const auto* mask = dynamic_cast<const ClipMask*>(component)) {
            Keep(mask, parts.mask);
        } else if (const auto* graphic = parts.graphic ? nullptr : dynamic_cast<const Graphic*>(component)) {
            // The other casts are to final classes, and cheap; this one is not, so it stops once it has found one.
            Keep(graphic, parts.graphic);
        }
    }
    return parts;
}

/// Compares as the canvases are drawn.
auto DrawingPlace(Canvas& canvas) {
    // Callers have made sure that there is a camera. A nearer canvas compares greater and is drawn
    // later: distance 5 gives -5, which is above -10. A NaN has no order and would upset the sort,
    // so it counts as 0.
    const Camera& camera = *canvas.GetCamera();
    const float distance = camera.WorldToViewport(canvas.WorldBounds().Center()).z;
    return std::tuple(camera.order, canvas.GetSortingLayer().OrderValue(), canvas.SortingOrder(),
                      std::isnan(distance) ? 0 : -distance, canvas.Serial());
}

} // namespace

CanvasSystem::CanvasSystem() {
    Services::Use<EventSystem>();
}

void CanvasSystem::Update() {
    CanvasSystem& self = Get();
    // A nested call, such as one from a hook that runs during the update, returns at once.
    if (std::exchange(self.m_isUpdating, true)) return;
    // The order matters: the layout needs the sizes of the roots, and the clips need the
    // rectangles that the layout has set.
    self.FitRoots();
    Layout::Flush();
    self.CollectIfDirty();
    // Done at each update, since an alpha or a mask's rectangle can change without a new walk.
    self.EvaluateScopes();
    for (int pass = 0; pass < MostPasses; ++pass) {
        // If the epoch moves on during a pass, meshes refreshed earlier in it are out of date and
        // another pass follows.
        const std::uint32_t epoch = self.m_meshEpoch;
        for (std::size_t i = 0; i < self.m_canvases.size(); ++i) Contained([&] { self.Refresh(*self.m_canvases[i]); });
        if (epoch == self.m_meshEpoch) break;
    }
    self.m_isUpdating = false;
}

Material& CanvasSystem::DefaultMaterial() {
    Owned<Material>& material = Get().m_defaultMaterial;
    // Made at the first request and shared from then on.
    if (material) return *material;
    material = Owned(Create<Material>());
    material->SetName(std::string(DefaultShader));
    material->SetShader(Shader::Find(DefaultShader));
    return *material;
}

void CanvasSystem::VisitFrontToBack(const std::function<bool(Graphic&, Camera&)>& visit) {
    CanvasSystem& self = Get();
    // During an update the lists may be in the middle of a loop, and collecting would clear them.
    if (!self.m_isUpdating) self.CollectIfDirty();
    self.m_sorted.clear();
    for (const Handle<Canvas> canvas : self.m_canvases) {
        // A nested canvas that does not override the sorting has no items, as its graphics lie
        // with the canvas that draws them, so it drops out here.
        const Camera* camera = canvas->m_items.empty() ? nullptr : canvas->GetCamera();
        if (camera && camera->IsActiveAndEnabled() && camera->SeesLayer(canvas->GetSceneObject().Layer()))
            self.m_sorted.push_back(canvas);
    }
    // Greatest first, the reverse of the drawing order; the items below are walked backwards for
    // the same reason.
    std::ranges::sort(self.m_sorted, std::greater(), [](Handle<Canvas> canvas) { return DrawingPlace(*canvas); });

    for (const Handle<Canvas> canvas : self.m_sorted) {
        Camera& camera = *canvas->GetCamera();
        for (auto item = canvas->m_items.rbegin(); item != canvas->m_items.rend(); ++item)
            if (item->graphic && visit(*item->graphic, camera)) return;
    }
}

void CanvasSystem::Add(Canvas& canvas) {
    Get().m_canvases.emplace_back(canvas);
    MarkHierarchyDirty();
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(Get().m_canvases, &canvas);
    MarkHierarchyDirty();
}

void CanvasSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Layout) return;
    // Raised before the update, so that what the listeners change is still drawn in this frame.
    Contained([this] { m_beforeDrawing.Raise(); });
    Update();
}

void CanvasSystem::FitRoots() {
    // By index: a new size runs hooks.
    for (std::size_t i = 0; i < m_canvases.size(); ++i)
        if (Canvas& canvas = *m_canvases[i]; !canvas.Outer()) Contained([&] { canvas.FitToScreen(); });
}

void CanvasSystem::CollectIfDirty() {
    const std::uint32_t reorders = Scene::Get().ReorderCount();
    // The exchange stands first so that the new count is stored even when the flag is set too;
    // otherwise the next call would walk again for nothing.
    if (std::exchange(m_seenReorders, reorders) == reorders && !m_isHierarchyDirty) return;
    m_isHierarchyDirty = false;
    // Scope 0 stands for no group and no mask, and outlasts each walk.
    m_scopes.resize(1);
    // All canvases are cleared before any is collected, because the walk from one root also fills
    // the nested canvases below it.
    for (const Handle<Canvas> canvas : m_canvases) {
        canvas->m_root = nullptr;
        canvas->m_items.clear();
        canvas->m_hasNewItems = true;
    }
    // A canvas below a disabled one is no root either, so no walk starts from it and it stays
    // hidden.
    for (const Handle<Canvas> canvas : m_canvases)
        if (!canvas->Outer()) Collect(canvas->GetTransform(), *canvas, nullptr, 0);
}

void CanvasSystem::Collect(const Transform& transform, Canvas& root, Canvas* drawing, std::size_t scope) {
    if (!transform.IsOnActiveObject()) return;
    const auto [canvas, group, mask, graphic] = PartsOn(transform);
    if (canvas) {
        // Leaves out the whole branch, nested canvases included.
        if (!canvas->IsActiveAndEnabled()) return;
        // Null only at the root, which thus draws for itself. A nested canvas that does not take
        // over keeps a null m_root.
        if (!drawing || canvas->OverridesSorting()) drawing = canvas;
        drawing->m_root = root;
    }
    if (group || mask) {
        // A scope is added after the one around it, so its outer index is always smaller: a group
        // gets 1, a mask below it 2 with outer 1. EvaluateScopes relies on this to finish in one
        // pass.
        m_scopes.push_back({scope, group, mask, root.GetTransform()});
        scope = m_scopes.size() - 1;
    }
    // Comes after the new scope, so a group or mask also acts on the graphic of its own object.
    if (graphic) drawing->m_items.push_back({graphic, scope});
    for (const Transform* child : transform.Children()) Collect(*child, root, drawing, scope);
}

void CanvasSystem::EvaluateScopes() {
    for (Scope& scope : std::span(m_scopes).subspan(1)) {
        const Scope& outer = m_scopes[scope.outer];
        // Alphas multiply: 0.5 within 0.5 gives 0.25.
        scope.alpha = outer.alpha * (scope.group ? scope.group->Alpha() : 1);
        scope.clip = outer.clip;
        if (!scope.mask) continue;
        // Measured in the root's space, which lets nested masks be intersected whatever their own
        // transforms.
        const Rect own = scope.mask->Rectangle().BoundsIn(scope.root.Get());
        scope.clip = outer.clip ? Intersection(*outer.clip, own) : own;
    }
}

void CanvasSystem::Refresh(Canvas& canvas) {
    bool hasChanged = std::exchange(canvas.m_hasNewItems, false);
    if (Canvas* root = canvas.m_root.Get()) {
        // The inverse takes world positions into the space of the root, in which the batches are
        // kept.
        CanvasFrame frame{glm::inverse(root->GetTransform().LocalToWorld()), root->PixelsPerUnit()};
        if (root->m_space == Canvas::Space::Screen)
            frame.pixelOrigin = RectangleTransform::Of(root->GetSceneObject()).GetRect().Min();
        // The compound assignment evaluates its right side each time, so every live graphic is
        // refreshed even once a change is known. A graphic that is gone counts as a change, which
        // takes its mesh out of the batches.
        for (const auto& [graphic, scope] : canvas.m_items)
            hasChanged |= !graphic || graphic->Refresh(frame, m_meshEpoch, m_scopes[scope].alpha, m_scopes[scope].clip);
    }
    // Without a change the old batches stay. A canvas that has lost its root still gets here with
    // new items set, and is rebuilt empty.
    if (!hasChanged) return;

    canvas.m_batcher.Begin();
    for (const Canvas::Item& item : canvas.m_items)
        if (item.graphic) canvas.m_batcher.Add(item.graphic->Placed());
    m_work.batchesFilled += canvas.m_batcher.End();
}

} // namespace Engine
