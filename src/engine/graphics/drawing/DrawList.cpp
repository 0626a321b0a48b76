/*
 * Collects the draw calls of what a camera sees and hands them out filtered and sorted. Gather
 * culls the drawables by layer and bounds and lets each add its calls, which Append stores with a
 * sorting place made from m_current and m_currentDistance. Add and AddInOrder therefore only make
 * sense while Gather is running. Select can then be called repeatedly on the same entries, with
 * different filters and orders.
 */
#include "engine/graphics/drawing/DrawList.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Transform.h"

#include <glm/matrix.hpp>

namespace Engine {
namespace {

/// The six planes around what a camera sees, facing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip) {
        // Transposed so that rows can be indexed. A point is inside when -w <= x <= w, and
        // likewise for y and z, which gives the planes w + x >= 0 and w - x >= 0. They are not
        // normalised, as only the sign is used.
        const Matrix4 rows = glm::transpose(worldToClip);
        m_planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                    rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    }

    /// False for a box that is not a number, which so never reaches the sorting.
    bool Touches(const Bounds& box) const {
        const Vector4 center(box.Center(), 1);
        const Vector3 half = box.Size() * 0.5f;
        return std::ranges::all_of(m_planes, [&](Vector4 plane) {
            // Tests the box corner that lies furthest along the plane's normal. With the centre at
            // -2 and a reach of 3 the sum is 1, so the box still touches. A comparison with NaN is
            // false.
            return glm::dot(plane, center) + glm::dot(glm::abs(Vector3(plane)), half) >= 0;
        });
    }

private:
    std::array<Vector4, 6> m_planes;
};

bool IsDrawable(const DrawCall& call) {
    // The sum is made in 64 bits, so a large first index cannot wrap round and pass. Select asks
    // again, because a mesh or material may have changed or gone since Append.
    return call.mesh && call.mesh->IsAlive() && call.triangles.count > 0 &&
           std::uint64_t{call.triangles.first} + call.triangles.count <= call.mesh->AllTriangles().count &&
           call.material && call.material->IsAlive() && call.material->GetShader();
}

bool MeasuresAlongView(const Camera& camera) {
    return camera.transparencySortMode == TransparencySortMode::Default
               ? camera.orthographic
               : camera.transparencySortMode == TransparencySortMode::Orthographic;
}

} // namespace

void DrawList::Add(const DrawCall& call) {
    Append(call, false);
}

void DrawList::AddInOrder(const DrawCall& call) {
    Append(call, true);
}

void DrawList::Gather(const Camera& camera) {
    m_entries.clear();
    m_sortsOpaqueByDistance = camera.opaqueSortMode != OpaqueSortMode::NoDistanceSort;
    const Matrix4 worldToView = camera.WorldToView();
    const Frustum frustum(camera.Projection() * worldToView);
    const bool alongView = MeasuresAlongView(camera);

    const std::span<Drawable* const> drawables = Drawable::All();
    const std::span<const int> layers = Drawable::AllLayers();
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        if (!camera.SeesLayer(layers[i])) continue;
        Drawable* drawable = drawables[i];
        if (drawable->DrawsNothing()) continue;
        const Bounds bounds = drawable->WorldBounds();
        if (!frustum.Touches(bounds)) continue;
        const Vector3 center = ApplyToPoint(worldToView, bounds.Center());
        m_current = drawable;
        m_currentDistance = alongView ? center.z : glm::length(center);
        // A NaN distance would break the ordering that the sort relies on.
        if (!std::isnan(m_currentDistance)) drawable->AddDraws(*this);
    }
}

std::span<const DrawCall* const> DrawList::Select(const DrawFilter& filter, DrawOrder order) {
    m_places.clear();
    for (const auto& [call, place, queue] : m_entries) {
        if (!filter.queues.Contains(queue) || !filter.sortingLayers.Contains(place.layer) || !IsDrawable(call))
            continue;
        // Negated, distances 5 and 9 become -5 and -9, so the further one comes first.
        m_places.emplace_back(place).distance =
            order == DrawOrder::Transparent ? -place.distance : OpaqueDistance(place.distance);
    }
    if (!std::ranges::is_sorted(m_places)) std::ranges::sort(m_places);

    m_selection.clear();
    // These pointers lead into m_entries, so Gather ends their validity as well.
    for (const Place& place : m_places) m_selection.push_back(&m_entries[place.entry].call);
    return m_selection;
}

void DrawList::Append(const DrawCall& call, bool keepsOrder) {
    if (!IsDrawable(call)) return;
    const int queue = call.material->Queue();
    // With material and texture at 0, calls added in order tie until serial and entry, which
    // restore the order of adding. The place may then name another queue than the material's; the
    // entry keeps the real one for filtering.
    const Place place{.layer = m_current->GetSortingLayer().OrderValue(),
                      .order = m_current->SortingOrder(),
                      .queue = keepsOrder ? RenderQueue::Transparent : queue,
                      .distance = m_currentDistance,
                      .material = keepsOrder ? 0 : call.material->Id(),
                      .texture = keepsOrder || !call.mainTexture ? 0 : call.mainTexture->Id(),
                      .serial = m_current->Serial(),
                      .entry = static_cast<std::uint32_t>(m_entries.size())};
    DrawCall& added = m_entries.emplace_back(Entry{call, place, queue}).call;
    if (!added.localToWorld) added.localToWorld = &m_current->GetTransform().LocalToWorld();
}

/// In bands that double in depth, within which draws of one material can come together.
float DrawList::OpaqueDistance(float distance) const {
    // Distances below 2 give 0, those from 2 up to 4 give 1, and 10 gives 3.
    return m_sortsOpaqueByDistance ? std::logb(std::max(distance, 1.0f)) : 0;
}

} // namespace Engine
