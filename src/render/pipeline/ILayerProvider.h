#pragma once

#include "engine/graphics/Renderer.h"

namespace VEXA::Render {

/// Where something that is drawn stands, as far as a camera's choice of it goes.
class ILayerProvider {
public:
    virtual ~ILayerProvider() = default;

    /// The other two may be asked only while this holds.
    virtual bool Exists() const = 0;

    /// The object layer.
    virtual int layer() const = 0;

    /// The order value of the sorting layer.
    virtual int sortingLayer() const = 0;
};

template <class Drawn>
class LayerProviderOf final : public ILayerProvider {
public:
    explicit LayerProviderOf(const Drawn* drawn) : m_drawn(drawn) {}

    bool Exists() const override { return static_cast<bool>(m_drawn); }
    int layer() const override { return m_drawn->GetSceneObject().Layer(); }
    int sortingLayer() const override { return m_drawn->GetSortingLayer().OrderValue(); }

private:
    Engine::Handle<Drawn> m_drawn;
};

using RendererLayerProvider = LayerProviderOf<Engine::Renderer>;

} // namespace VEXA::Render
