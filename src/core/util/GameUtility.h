#pragma once

#include "engine/scene/Transform.h"

/// Helpers on whole hierarchies and on values, mostly for the scripts. Given no object, they do nothing.
class GameUtility {
public:
    /// Seeds the engine's random generator from one of the device's clocks.
    static void InitRandom();

    /// Puts `trans` at the origin of `parent`, unturned and unscaled.
    static void InitLocalPosition(Engine::Transform* trans, Engine::Transform* parent);

    /// A byte count: "512 B", "1.50 KB".
    static std::string ToHumanreadable(std::int64_t i);

    /// 1 when there is no such touch, or the device measures no pressure.
    static float GetPressPressure(int touchId);

    /// Compares the properties of `type` (without one, of the first object's class) that hold numbers, truth values
    /// and small records, and the items of an indexed class. Properties that hold texts or objects are passed over.
    static bool CompareProperties(const Engine::Value& obj1, const Engine::Value& obj2,
                                  std::optional<const Engine::TypeInfo*> type,
                                  const std::vector<std::string>& ignoreList);

    static void Describe(Engine::Type<GameUtility>& type);
};
