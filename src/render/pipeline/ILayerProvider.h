#pragma once

#include "engine/base/Handle.h"

namespace Engine {
class Canvas;
class Renderer;
} // namespace Engine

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

struct RendererLayerProvider final : ILayerProvider {
    explicit RendererLayerProvider(const Engine::Renderer* drawn);

    bool Exists() const override { return static_cast<bool>(renderer); }
    int layer() const override;
    int sortingLayer() const override;

    Engine::Handle<Engine::Renderer> renderer;
};

/// A nested canvas that does not override the sorting lies on the sorting layer of the canvas that draws it.
struct CanvasLayerProvider final : ILayerProvider {
    explicit CanvasLayerProvider(const Engine::Canvas* drawn);

    bool Exists() const override { return static_cast<bool>(canvas); }
    int layer() const override;
    int sortingLayer() const override;

    Engine::Handle<Engine::Canvas> canvas;
};

} // namespace VEXA::Render
