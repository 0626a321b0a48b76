#pragma once

#include "core/util/Layers.h"
#include "engine/scene/Transform.h"

/// Helpers on whole hierarchies and on values, mostly for the scripts. Given no object, they do nothing.
class GameUtility {
public:
    /// Seeds the engine's random generator from one of the device's clocks.
    static void InitRandom();

    // These reach the renderers of `obj` and of all below it, and but for `SetRenderVisible` the inactive ones too.
    static void SetSortingLayer(Engine::SceneObject* obj, Layers::SortingLayer sortingLayer, int orderInLayer);
    static void SetRenderVisible(Engine::SceneObject* obj, bool visible);

    /// A sprite's own colour, and the main colour of a mesh renderer's own copies of its materials.
    static void SetModelColor(Engine::SceneObject* obj, Engine::Color val);

    /// Moves the whole hierarchy, or only those of its objects that have a renderer.
    static void SetObjectLayer(Engine::SceneObject* obj, Layers::ObjectLayer layer, bool onlyRenderers);

    /// Puts `trans` at the origin of `parent`, unturned and unscaled.
    static void InitLocalPosition(Engine::Transform* trans, Engine::Transform* parent);

    /// A byte count: "512 B", "1.50 KB".
    static std::string ToHumanreadable(std::int64_t i);

    /// A short pulse, if the player's preferences have "vibration" on.
    static void Vibrate();

    /// 1 when there is no such touch, or the device measures no pressure.
    static float GetPressPressure(int touchId);

    /// Compares the properties of `type` (without one, of the first object's class) that hold numbers, truth values
    /// and small records, and the items of an indexed class. Properties that hold texts or objects are passed over.
    static bool CompareProperties(const Engine::Value& obj1, const Engine::Value& obj2,
                                  std::optional<const Engine::TypeInfo*> type,
                                  const std::vector<std::string>& ignoreList);

    static void Describe(Engine::Type<GameUtility>& type);
};
