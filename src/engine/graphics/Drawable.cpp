/*
 * Keeps the enabled drawables and the layers of their objects in two parallel lists, held by one
 * service. Enabling appends to both and notes the index in `m_place`; disabling and a change of
 * layer go straight to that index, so neither has to search. An empty `m_place` means that the
 * drawable is in neither list.
 */
#include "engine/graphics/Drawable.h"

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"

namespace Engine {
namespace {

struct Drawables final : Service {
    std::vector<Drawable*> enabled;
    std::vector<int> layers;
    std::uint32_t nextSerial = 0;
};

} // namespace

ENGINE_REGISTER(Drawable);

void Drawable::Describe(Type<Drawable>& type) {
    type.Base<Component>()
        .Field("sortingLayer", &Drawable::m_sortingLayer)
        .Field("sortingOrder", &Drawable::m_sortingOrder)
        .Property("sortingLayerName", [](Drawable& self) { return self.m_sortingLayer.Name(); })
        .Property("bounds", &Drawable::WorldBounds);
}

Drawable::Drawable() : m_serial(Services::Use<Drawables>().nextSerial++) {}

std::span<Drawable* const> Drawable::All() {
    return Services::Use<Drawables>().enabled;
}

std::span<const int> Drawable::AllLayers() {
    return Services::Use<Drawables>().layers;
}

void Drawable::OnEnable() {
    Drawables& all = Services::Use<Drawables>();
    m_place = all.enabled.size();
    all.enabled.push_back(this);
    all.layers.push_back(GetSceneObject().Layer());
}

void Drawable::OnDisable() {
    if (!m_place) return;
    Drawables& all = Services::Use<Drawables>();
    // The last entry fills the gap in both lists: with A, B and C enabled, disabling A leaves C,
    // B.
    all.enabled[*m_place] = all.enabled.back();
    all.layers[*m_place] = all.layers.back();
    all.enabled.back()->m_place = m_place;
    all.enabled.pop_back();
    all.layers.pop_back();
    // This must come last: when this drawable is itself the last entry, the lines above have just
    // written its own place again.
    m_place.reset();
}

void Drawable::OnLayerChanged() {
    if (m_place) Services::Use<Drawables>().layers[*m_place] = GetSceneObject().Layer();
}

} // namespace Engine
