#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectangleTransform.h"
#include "support/common/EngineRig.h"

namespace Test {

/// Before `Start`: adds the sample's default font to the content, and its large Chinese fallback only if asked.
void AuthorFont(const EngineRig& rig, bool withChinese = false);

/// A root canvas with a camera of its own, on which a unit is a pixel.
Engine::Canvas& NewCanvas();

/// A new object whose centre is `position` away from that of its parent.
Engine::RectangleTransform& NewRectangle(std::string name, Engine::Transform* parent = nullptr,
                                         Engine::Vector2 size = {}, Engine::Vector2 position = {});

/// A `T` on a new object that covers `area`, counted from the lower left corner of `parent`'s rectangle.
template <class T>
T& Place(const Engine::Component& parent, Engine::Rect area, std::string name = "Object") {
    Engine::RectangleTransform& rectangle = NewRectangle(std::move(name), &parent.GetTransform());
    rectangle.SetAnchors({0, 0}, {0, 0});
    rectangle.SetOffsets(area.Min(), area.Max());
    return rectangle.GetSceneObject().AddComponent<T>();
}

} // namespace Test
