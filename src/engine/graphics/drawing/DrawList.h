#pragma once

#include "engine/graphics/values/DrawCall.h"
#include "engine/graphics/values/ShaderPass.h"

#include <limits>
#include <span>

namespace Engine {

class Camera;
class Drawable;

/// Both ends belong to it.
struct IntRange {
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();

    bool Contains(int value) const { return value >= min && value <= max; }
};

struct DrawFilter {
    IntRange queues;

    /// By order value.
    IntRange sortingLayers;
};

/// Both go by sorting layer, sorting order and queue; then by distance; then so that materials change seldom.
enum class DrawOrder {
    Opaque,      ///< roughly front to back
    Transparent, ///< back to front
};

/// What one camera sees in one frame. It keeps its memory from frame to frame.
class DrawList {
public:
    // For `Drawable::AddDraws`. A call without triangles or without a shader is dropped.

    /// The call finds its place by its own material.
    void Add(const DrawCall& call);

    /// The calls that a drawable adds this way follow one another in the order of their adding, whatever their
    /// materials, at the place of the usual transparent queue.
    void AddInOrder(const DrawCall& call);

    /// Begins anew with the drawables on the camera's layers whose bounds reach into its view.
    void Gather(const Camera& camera);

    /// Valid until the next call. A call whose mesh or material has been destroyed meanwhile is left out.
    std::span<const DrawCall* const> Select(const DrawFilter& filter, DrawOrder order);

private:
    /// Members compare in order.
    struct Place {
        int layer = 0;
        int order = 0;
        int queue = 0;
        float distance = 0;
        std::uint64_t material = 0;
        std::uint64_t texture = 0;
        std::uint32_t serial = 0;
        std::uint32_t entry = 0;

        auto operator<=>(const Place&) const = default;
    };

    struct Entry {
        DrawCall call;
        Place place;
        int queue;
    };

    void Append(const DrawCall& call, bool keepsOrder);
    float OpaqueDistance(float distance) const;

    std::vector<Entry> m_entries;
    std::vector<Place> m_places;
    std::vector<const DrawCall*> m_selection;
    bool m_sortsOpaqueByDistance = true;

    const Drawable* m_current = nullptr;
    float m_currentDistance = 0;
};

} // namespace Engine
