#include "engine/graphics/Drawable.h"

#include "engine/base/Service.h"
#include "engine/base/types/Type.h"

namespace Engine {
namespace {

struct Drawables final : Service {
    std::vector<Drawable*> enabled;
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

void Drawable::OnEnable() {
    auto& enabled = Services::Use<Drawables>().enabled;
    m_place = enabled.size();
    enabled.push_back(this);
}

void Drawable::OnDisable() {
    if (!m_place) return;
    auto& enabled = Services::Use<Drawables>().enabled;
    enabled[*m_place] = enabled.back();
    enabled.back()->m_place = m_place;
    enabled.pop_back();
    m_place.reset();
}

} // namespace Engine
