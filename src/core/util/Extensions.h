#pragma once

#include "engine/scene/Transform.h"

namespace Engine {
class Graphic;
class RectangleTransform;
enum class Axis;
} // namespace Engine
namespace VEXA::Asset {
class RetainerReference;
}

namespace VEXA::Utility {

/// Conveniences on callables, scene objects and transforms, for the client and for its scripts.
class Extensions {
public:
    using SceneObject = Engine::SceneObject;
    using Transform = Engine::Transform;
    using Rectangle = Engine::RectangleTransform;
    using Vector3 = Engine::Vector3;

    /// The guarded invoke: does nothing for an absent callable, and logs a failure with the tag "Error".
    template <class Code, class... Args>
    static void SafeInvoke(const Code& callable, Args&&... args) {
        if (!callable) return;
        try {
            callable(std::forward<Args>(args)...);
        } catch (const std::exception& failure) {
            ReportFailure(failure);
        }
    }

    /// The same for a callable with a result, which is `fallback` when it is absent or fails.
    template <class Result, class Code, class... Args>
    static Result SafeResult(Result fallback, const Code& callable, Args&&... args) {
        try {
            return callable ? callable(std::forward<Args>(args)...) : fallback;
        } catch (const std::exception& failure) {
            ReportFailure(failure);
            return fallback;
        }
    }

    template <class T>
    static T& GetOrAddComponent(SceneObject& object) {
        return object.GetOrAddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(Engine::Component* component) {
        return component ? &component->GetSceneObject().GetOrAddComponent<T>() : nullptr;
    }
    static Engine::Component& GetOrAddComponent(SceneObject& object, const Engine::TypeInfo& type);

    /// Destroys the component at once, if there is one. `owner` is an object or one of its components.
    template <class T, class Owner>
    static void RemoveComponent(Owner& owner) {
        if (T* component = owner.template GetComponent<T>()) component->DestroyNow();
    }

    /// The nearest among the ancestors, active or not; the object itself does not count.
    template <class T>
    static T* GetFirstComponentInParent(const SceneObject& object) {
        const Transform* parent = object.GetTransform().Parent();
        return parent ? parent->GetSceneObject().GetComponentInParent<T>(true) : nullptr;
    }

    static bool IsActiveAndEnabled(const Engine::Component& behaviour) { return behaviour.IsActiveAndEnabled(); }
    static bool IsNull(const Engine::Object* object) { return !object || !object->IsAlive(); }

    /// A clone under `parent` that keeps the template's local pose. An empty `name` leaves the clone's own.
    static SceneObject& AddChild(SceneObject& parent, const SceneObject& original, std::string_view name = {});

    /// The same from a template's path; none when that does not load.
    static SceneObject* AddChild(SceneObject& parent, std::string_view templatePath,
                                 const Asset::RetainerReference& retainer, std::string_view name = {});

    /// The same through the `SceneObjectPool`, which must exist.
    static SceneObject* AddPoolChild(SceneObject& parent, std::string_view templatePath, std::string_view name = {});
    static SceneObject* AddPoolChild(SceneObject& parent, const SceneObject& original, std::string_view name = {});

    /// Pooled children go back to the pool. The others leave now, and are destroyed now or at the end of the frame.
    static void ClearChildren(SceneObject& object, bool immediate);

    /// Stops the routine, the one it is waiting for, and so on.
    static void StopRoutineRecursive(Engine::Component& behaviour, Engine::FrameRoutine routine);

    template <class T>
    static bool IsEmptyOrNull(const std::vector<T>* array) {
        return !array || array->empty();
    }
    template <class T>
    static T GetOrDefault(const std::vector<T>& array, int index) {
        return index >= 0 && index < std::ssize(array) ? array[static_cast<std::size_t>(index)] : T();
    }

    static Vector3 Multiple(Vector3 a, Vector3 b) { return a * b; }

    /// Where `b` is 0 the result keeps `a`.
    static Vector3 Divide(Vector3 a, Vector3 b);

    // Each replaces the named components and keeps the others.
    static void SetX(Transform& transform, float x);
    static void SetY(Transform& transform, float y);
    static void SetZ(Transform& transform, float z);
    static void SetXY(Transform& transform, float x, float y);
    static void SetLocalX(Transform& transform, float x);
    static void SetLocalY(Transform& transform, float y);
    static void SetLocalZ(Transform& transform, float z);
    static void SetLocalXY(Transform& transform, float x, float y);
    static void SetLocalScale(Transform& transform, float x, float y);

    /// An HTML colour, or 0xRRGGBBAA. A text that is no colour is logged and changes nothing.
    static void SetColor(Engine::Graphic& graphic, std::string_view text);
    static void SetColor(Engine::Graphic& graphic, std::uint32_t rgba);
    static void SetRGBKeepA(Engine::Graphic& graphic, Engine::Color color);
    static void SetAlpha(Engine::Graphic& graphic, float alpha);

    /// Every graphic on and below the rectangle, active or not.
    static void SetChildrenColor(const Rectangle& rect, std::string_view text);

    static void SetSizeDeltaX(Rectangle& rect, float x);
    static void SetSizeDeltaY(Rectangle& rect, float y);
    static void SetSizeDelta(Rectangle& rect, float x, float y);
    static void SetAnchoredPosX(Rectangle& rect, float x);
    static void SetAnchoredPosY(Rectangle& rect, float y);
    static void SetAnchoredPos(Rectangle& rect, float x, float y);
    static void SetAnchorMinX(Rectangle& rect, float x);
    static void SetAnchorMaxX(Rectangle& rect, float x);
    static void SetWidth(Rectangle& rect, float width);
    static void SetHeight(Rectangle& rect, float height);

    // How far that edge lies inside the box of the anchors.
    static void SetBottom(Rectangle& rect, float bottom);
    static void SetTop(Rectangle& rect, float top);

    /// Leaves a rectangle that is neither turned nor scaled where it is.
    static void SetPivot(Rectangle& rect, Engine::Vector2 pivot);
    static void SetPivotX(Rectangle& rect, float x);
    static void SetPivotY(Rectangle& rect, float y);

    /// With `smart` the reference corner stays where it is.
    static void SetPivotSmart(Rectangle& rect, float value, Engine::Axis axis, bool smart, bool parentSpace);

    /// The lower left corner in the parent's space. Only with `worldSpace` do rotation and scale count.
    static Vector3 GetRectReferenceCorner(const Rectangle& rect, bool worldSpace);

    /// With `smart` the rectangle stays where it is. On the screen an anchor moves by whole units, for which `value`
    /// is adjusted unless `enforceExactValue`.
    static void SetAnchorSmart(Rectangle& rect, float value, Engine::Axis axis, bool isMax, bool smart,
                               bool enforceExactValue, bool enforceMinNoLargerThanMax);
    static void SetAnchorMinSmart(Rectangle& rect, Engine::Vector2 value);
    static void SetAnchorMaxSmart(Rectangle& rect, Engine::Vector2 value);
    static bool ShouldDoIntSnapping(const Rectangle& rect);

    /// A half goes up, below zero too.
    static float Round(float value);

    /// The string hash's step for one character, and its final step.
    static constexpr std::uint32_t CalculateHashHelper1(std::uint32_t num, std::uint32_t b) {
        return CalculateHashHelper(num ^ (b & 0xFF));
    }
    static constexpr std::uint32_t CalculateHashHelper(std::uint32_t num) { return num * HashMultiplier; }

    static void Describe(Engine::Type<Extensions>& type);

private:
    static constexpr std::uint32_t HashMultiplier = 16777619;

    static void DescribeCanvas(Engine::Type<Extensions>& type);
    static void DescribeChildren(Engine::Type<Extensions>& type);
    static void ReportFailure(const std::exception& failure);
};

} // namespace VEXA::Utility
