/*
 * Offers scripts and the client helpers that act on whole object trees, the random generator,
 * touch and vibration, and a comparison of two values by reflection. The tree helpers accept a
 * null object and then do nothing; most collect their targets through Under. CompareProperties
 * hands its work to PropertyComparison, which checks public properties first and then the items of
 * containers, calling itself for each pair of items.
 */
#include "core/util/GameUtility.h"

#include "content/update/ConfigDataManager.h"
#include "core/android/NativeInterface.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/base/Random.h"
#include "engine/base/types/Type.h"
#include "engine/device/Input.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

using namespace Engine;
using VEXA::Utility::RuntimeUtilitly;

namespace {

// A null object gives an empty list, which spares the callers' loops a check of their own.
template <class T>
std::vector<T*> Under(const SceneObject* object, bool includeInactive = true) {
    return object ? object->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>();
}

// Keeps a reference to the list of ignored names, so that list must outlive the comparison.
class PropertyComparison {
public:
    explicit PropertyComparison(const std::vector<std::string>& ignored) : m_ignored(ignored) {}

    bool Equal(const Value& a, const Value& b, const TypeInfo* type, int depth = 0) const {
        // Values without an instance type, and plain ones, have no properties to walk and are
        // compared directly.
        if (!a.InstanceType() || !b.InstanceType() || IsPlainValue(a)) return a.Equals(b);
        // Stops containers that contain themselves from recursing forever. Depth 64 is still
        // compared, 65 throws.
        if (depth > DeepestNesting) throw Error("the objects are nested too deeply to compare");
        if (!type) type = a.InstanceType();
        // Both values must be of the given type or derive from it. With no type given, that of `a`
        // decides, so the result can depend on the order of the two.
        if (!a.InstanceType()->IsA(*type) || !b.InstanceType()->IsA(*type)) return false;
        return SameProperties(a, b, *type) && SameItems(a, b, *type, depth);
    }

private:
    static constexpr int DeepestNesting = 64;

    static bool IsPlainValue(const Value& value) {
        using enum Value::Kind;
        const Value::Kind kind = value.GetKind();
        return kind == Bool || kind == Integer || kind == Number || kind == Plain;
    }

    // Compares one class level, then climbs to the base type. Properties whose values are both not
    // plain are passed over, so a difference inside a nested object does not count.
    bool SameProperties(const Value& a, const Value& b, const TypeInfo& type) const {
        for (const auto& member : type.Members()) {
            if (member->IsMethod() || member->IsStatic() || !member->IsPublic()) continue;
            if (std::ranges::count(m_ignored, member->Name()) > 0) continue;
            const Value first = member->Get(a), second = member->Get(b);
            // One plain side is enough to compare, which catches a number set against nothing.
            if ((IsPlainValue(first) || IsPlainValue(second)) && !first.Equals(second)) return false;
        }
        return !type.Base() || SameProperties(a, b, *type.Base());
    }

    // A type without an indexer has no items and passes. One that can be indexed but not listed is
    // compared by its text.
    bool SameItems(const Value& a, const Value& b, const TypeInfo& type, int depth) const {
        const Member* indexer = type.FindMember("operator[]");
        const Member* keysOf = type.FindMember("operator pairs");
        if (!indexer) return true;
        if (!keysOf) return a.ToString() == b.ToString();
        const auto keys = keysOf->Call(a).To<ValueList>();
        // Only the keys of `a` are looked up, so the counts must match first, or extra entries in
        // `b` would go unnoticed.
        return keys.size() == keysOf->Call(b).To<ValueList>().size() &&
               std::ranges::all_of(keys, [&](const Value& key) {
                   // No type is passed, so each pair is judged by the type of its own first item.
                   return Equal(indexer->Call(a, key), indexer->Call(b, key), nullptr, depth + 1);
               });
    }

    const std::vector<std::string>& m_ignored;
};

} // namespace

ENGINE_REGISTER(GameUtility);

void GameUtility::Describe(Type<GameUtility>& type) {
    type.Static("InitRandom()", &GameUtility::InitRandom)
        .Static("SetSortingLayer(obj, sortingLayer, orderInLayer)", &GameUtility::SetSortingLayer)
        .Static("SetRenderVisible(obj, visible)", &GameUtility::SetRenderVisible)
        .Static("SetModelColor(obj, val)", &GameUtility::SetModelColor)
        .Static("SetObjectLayer(obj, layer, onlyRenderers = false)", &GameUtility::SetObjectLayer)
        .Static("InitLocalPosition(trans, parent)", &GameUtility::InitLocalPosition)
        .Static("ToHumanreadable(i)", &GameUtility::ToHumanreadable)
        .Static("Vibrate()", &GameUtility::Vibrate)
        .Static("GetPressPressure(touchId)", &GameUtility::GetPressPressure)
        .Static("CompareProperties(obj1, obj2, type, ignoreList)", &GameUtility::CompareProperties);
}

// Draws from the current generator to choose between two clocks for the new seed. The cast keeps
// the low 32 bits; in ticks of 100 nanoseconds these repeat about every 429 seconds.
void GameUtility::InitRandom() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Rounds to ticks before subtracting, because some two thousand years in nanoseconds do not
    // fit into 64 bits.
    const auto ticksSinceYearOne = floor<Ticks>(system_clock::now()) - sys_days(year(1) / 1 / 1);
    const auto uptime = duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    Random::Seed(static_cast<std::int32_t>(Random::Next() > 0.5f ? ticksSinceYearOne.count() : uptime.count()));
}

void GameUtility::SetSortingLayer(SceneObject* obj, Layers::SortingLayer sortingLayer, int orderInLayer) {
    if (!obj) return;
    // Every play of an effect comes through here, so no list is made.
    obj->Search(SceneObject::Scope::Down, true, [=](Component& component) {
        if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
            renderer->SetSortingLayer(sortingLayer);
            renderer->SetSortingOrder(orderInLayer);
        }
        // False tells the search to go on, so every renderer is reached and not just the first.
        return false;
    });
}

// Leaves out inactive objects, unlike the other tree helpers here: a renderer that is inactive now
// keeps its setting when it is activated later.
void GameUtility::SetRenderVisible(SceneObject* obj, bool visible) {
    for (Renderer* renderer : Under<Renderer>(obj, false)) renderer->SetEnabled(visible);
}

// Sprites carry the colour themselves, while meshes take it through their materials, where empty
// slots are skipped.
void GameUtility::SetModelColor(SceneObject* obj, Color val) {
    for (SpriteRenderer* renderer : Under<SpriteRenderer>(obj)) renderer->color = val;
    for (MeshRenderer* renderer : Under<MeshRenderer>(obj))
        for (const auto material : renderer->OwnMaterials())
            if (material) material->SetMainColor(val);
}

void GameUtility::SetObjectLayer(SceneObject* obj, Layers::ObjectLayer layer, bool onlyRenderers) {
    // Goes by transforms in order to reach objects without a renderer too; `onlyRenderers` then
    // filters those out.
    for (const Transform* transform : Under<Transform>(obj))
        if (!onlyRenderers || transform->GetComponent<Renderer>())
            transform->GetSceneObject().SetLayer(static_cast<int>(layer));
}

void GameUtility::InitLocalPosition(Transform* trans, Transform* parent) {
    if (trans) RuntimeUtilitly::SetParent(*trans, parent);
}

std::string GameUtility::ToHumanreadable(std::int64_t i) {
    return RuntimeUtilitly::ToHumanreadable(i);
}

void GameUtility::Vibrate() {
    constexpr int ShortPulse = 3;
    const auto config = ConfigDataManager::Instance();
    // Without a configuration, or without the preference, the device does not vibrate.
    if (config && config->Preferences().Get("vibration").Or(false))
        VEXA::Native::NativeInterface::External_ForceTouchVibrate(ShortPulse);
}

// `touchId` is a position in the current list of touches. With two touches 0 and 1 are valid; any
// other number, or a touch that reports no pressure, gives 1.
float GameUtility::GetPressPressure(int touchId) {
    const std::vector<Touch>& touches = Input::Touches();
    if (touchId < 0 || touchId >= std::ssize(touches)) return 1;
    return touches[static_cast<std::size_t>(touchId)].pressure.value_or(1);
}

// An absent type and a null one mean the same: the type of `obj1` is used. The error for too deep
// nesting reaches the caller.
bool GameUtility::CompareProperties(const Value& obj1, const Value& obj2, std::optional<const TypeInfo*> type,
                                    const std::vector<std::string>& ignoreList) {
    return PropertyComparison(ignoreList).Equal(obj1, obj2, type.value_or(nullptr));
}
