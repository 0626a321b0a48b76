#pragma once

#include "engine/graphics/values/Bounds.h"
#include "engine/graphics/values/SortingLayer.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawList;

/// A component that cameras draw while it is enabled. What has materials of its own for others to find and change
/// is a `Renderer`; what only gathers the draws of others, as a canvas does, derives from this.
class Drawable : public Component {
public:
    SortingLayer GetSortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(SortingLayer layer) { m_sortingLayer = layer; }

    /// Within a sorting layer, a higher order is drawn later.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Around all that it draws. Cameras cull by the box, and sort by the distance of its centre.
    virtual Bounds WorldBounds() const = 0;

    /// Called once a frame for each camera that sees it and that `DrawsNothing` does not turn away, after the layout
    /// phase. It may rebuild its own meshes, but must not run scripts or change the scene.
    virtual void AddDraws(DrawList& list) = 0;

    /// Asked first, by each camera in each frame: true when `AddDraws` would add nothing, so that neither it nor
    /// `WorldBounds` is called. It must be cheap and change nothing.
    virtual bool DrawsNothing() const { return false; }

    /// Those that are enabled, in no particular order.
    static std::span<Drawable* const> All();

    /// The object layer of each of `All`, index for index, so that a camera passes over what it cannot see without
    /// reaching for the objects.
    static std::span<const int> AllLayers();

    /// Rises with every drawable that is made. Of two that are otherwise equal, the older is drawn first.
    std::uint32_t Serial() const { return m_serial; }

    static void Describe(Type<Drawable>& type);

protected:
    Drawable();

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    SortingLayer m_sortingLayer;
    int m_sortingOrder = 0;
    std::uint32_t m_serial;
    std::optional<std::size_t> m_place;
};

} // namespace Engine
