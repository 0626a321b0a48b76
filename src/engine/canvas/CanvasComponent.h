#pragma once

#include "engine/canvas/RectangleTransform.h"

namespace Engine {

/// A component that lives in a rectangle. An object with a plain transform gets a rectangle transform for it.
class CanvasComponent : public Component {
public:
    RectangleTransform& Rectangle() const { return RectangleTransform::Of(GetSceneObject()); }

    static void Describe(Type<CanvasComponent>& type);

protected:
    CanvasComponent() = default;

    /// Has the layout that this object takes part in rebuilt before the next drawing.
    void MarkLayoutDirty();

    /// Stores a setting that the layout depends on.
    template <class T>
    void SetLayoutField(T& field, const T& value) {
        if (std::exchange(field, value) != value) MarkLayoutDirty();
    }

    /// Both mark the layout dirty.
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
};

} // namespace Engine
