/*
 * Publishes the helpers of Extensions to scripts and implements those for components, routines and
 * transforms. Describe is the entry point: it passes one type description through four helpers,
 * each adding its group of script signatures, and then adds the rest itself. The script versions
 * take types as runtime handles where the C++ templates take them as parameters, and lead to the
 * same searches. Nothing is stored between calls; the transform setters read the current vector,
 * change part of it and write it back whole.
 */
#include "core/util/Extensions.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"

namespace VEXA::Utility {
namespace {

using namespace Engine;
using Scope = SceneObject::Scope;

// Works on its own copy, so the caller's vector stays as it was; `axis` is 0 for x, 1 for y and 2
// for z.
Vector3 With(Vector3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// Removes at most one component per call, the first match on the object itself. `type` is
// dereferenced and must not be null.
void RemoveComponentOf(SceneObject& object, const TypeInfo* type) {
    if (Component* component = object.First(Scope::Self, true, *type)) component->DestroyNow();
}

void DescribeComponentOperations(Type<Extensions>& type) {
    type.Static("GetOrAddComponent(object, type)",
                [](SceneObject& object, const TypeInfo* of) { return &Extensions::GetOrAddComponent(object, *of); })
        .Static("GetOrAddComponent(component, type)",
                [](Component* component, const TypeInfo* of) {
                    // A missing component gives null here, as in the C++ template, while the
                    // overload for objects takes a reference.
                    return component ? &Extensions::GetOrAddComponent(component->GetSceneObject(), *of) : nullptr;
                })
        .Static("RemoveComponent(object, type)", RemoveComponentOf)
        .Static("RemoveComponent(component, type)",
                [](Component& component, const TypeInfo* of) { RemoveComponentOf(component.GetSceneObject(), of); })
        .Static("GetFirstComponentInParent(object, type)",
                [](SceneObject& object, const TypeInfo* of) {
                    // The upward search starts at the parent, which keeps the object's own
                    // components out of the result. A root has no parent and gives null.
                    const Transform* parent = object.GetTransform().Parent();
                    return parent ? parent->GetSceneObject().First(Scope::Up, true, *of) : nullptr;
                })
        .Static("IsActiveAndEnabled(behaviour)", &Extensions::IsActiveAndEnabled)
        .Static("IsNull(object)", [](const Value& object) { return object.AsObject() == nullptr; })
        .Static("StopRoutineRecursive(behaviour, routine)", &Extensions::StopRoutineRecursive);
}

constexpr std::string_view ListPrefix = "list of ";

/// Lists reach scripts as tables and have no type handle, so a type is asked about by the name that
/// error messages give it, such as "list of Engine.Transform".
Value ElementTypeOf(const Value& type) {
    // The empty value means "not a list", and IsArrayOrList depends on that.
    if (!type.AsText().starts_with(ListPrefix)) return {};
    const std::string_view element = type.AsText().substr(ListPrefix.size());
    // A name the registry does not know stays text. So "list of list of Engine.Transform" gives
    // "list of Engine.Transform", which can be passed in again to reach the inner type.
    const TypeInfo* described = TypeRegistry::Find(element);
    return described ? Value(described) : Value(element);
}

void DescribeListOperations(Type<Extensions>& type) {
    // GetListType judges a list by its first item alone, and an empty list has no type to give.
    type.Static("IsArrayOrList(type)", [](const Value& of) { return !ElementTypeOf(of).IsNone(); })
        .Static("GetArrayOrListElementType(type)", ElementTypeOf)
        .Static("GetListType(list)",
                [](const ValueList& list) { return list.empty() ? nullptr : list[0].InstanceType(); })
        .Static("IsEmptyOrNull(array)", [](const ValueList& array) { return array.empty(); })
        .Static("GetOrDefault(array, index)", &Extensions::GetOrDefault<Value>);
}

} // namespace

ENGINE_REGISTER(Extensions);

void Extensions::Describe(Type<Extensions>& type) {
    DescribeComponentOperations(type);
    DescribeCanvas(type);
    DescribeChildren(type);
    DescribeListOperations(type);
    // A template has no address until its arguments are fixed, so scripts get the one form that
    // takes two values.
    type.Static("SafeInvoke(callable, first, second)",
                &Extensions::SafeInvoke<Callable<void(const Value&, const Value&)>, const Value&, const Value&>)
        .Static("Multiple(a, b)", &Extensions::Multiple)
        .Static("Divide(a, b)", &Extensions::Divide)
        .Static("SetX(transform, x)", &Extensions::SetX)
        .Static("SetY(transform, y)", &Extensions::SetY)
        .Static("SetZ(transform, z)", &Extensions::SetZ)
        .Static("SetXY(transform, x, y)", &Extensions::SetXY)
        .Static("SetLocalX(transform, x)", &Extensions::SetLocalX)
        .Static("SetLocalY(transform, y)", &Extensions::SetLocalY)
        .Static("SetLocalZ(transform, z)", &Extensions::SetLocalZ)
        .Static("SetLocalXY(transform, x, y)", &Extensions::SetLocalXY)
        .Static("SetLocalScale(transform, x, y)", &Extensions::SetLocalScale)
        .Static("CalculateHashHelper1(num, b)", &Extensions::CalculateHashHelper1)
        .Static("CalculateHashHelper(num)", &Extensions::CalculateHashHelper);
}

Component& Extensions::GetOrAddComponent(SceneObject& object, const TypeInfo& type) {
    Component* found = object.First(Scope::Self, true, type);
    return found ? *found : object.AddComponent(type);
}

// Awaited is read before the exchange, and Stop then runs on the old handle, so the next link is
// already held when a routine stops. If A waits for B and B for C, they stop in the order A, B, C.
void Extensions::StopRoutineRecursive(Component&, FrameRoutine routine) {
    while (routine) std::exchange(routine, routine.Awaited()).Stop();
}

// Only a divisor of exactly 0 is passed over: (6, 5, 4) by (2, 0, 4) gives (3, 5, 1).
Vector3 Extensions::Divide(Vector3 a, Vector3 b) {
    for (int axis = 0; axis < Vector3::length(); ++axis)
        if (b[axis] != 0) a[axis] /= b[axis];
    return a;
}

void Extensions::SetX(Transform& transform, float x) {
    transform.SetPosition(With(transform.Position(), 0, x));
}

void Extensions::SetY(Transform& transform, float y) {
    transform.SetPosition(With(transform.Position(), 1, y));
}

void Extensions::SetZ(Transform& transform, float z) {
    transform.SetPosition(With(transform.Position(), 2, z));
}

// Writes the position once, where SetX followed by SetY would write it twice.
void Extensions::SetXY(Transform& transform, float x, float y) {
    transform.SetPosition({x, y, transform.Position().z});
}

// The local setters work in the parent's space, the ones above in world space.
void Extensions::SetLocalX(Transform& transform, float x) {
    transform.SetLocalPosition(With(transform.LocalPosition(), 0, x));
}

void Extensions::SetLocalY(Transform& transform, float y) {
    transform.SetLocalPosition(With(transform.LocalPosition(), 1, y));
}

void Extensions::SetLocalZ(Transform& transform, float z) {
    transform.SetLocalPosition(With(transform.LocalPosition(), 2, z));
}

void Extensions::SetLocalXY(Transform& transform, float x, float y) {
    transform.SetLocalPosition({x, y, transform.LocalPosition().z});
}

void Extensions::SetLocalScale(Transform& transform, float x, float y) {
    transform.SetLocalScale({x, y, transform.LocalScale().z});
}

// Defined here so that the header's templates can log without including the log tool.
void Extensions::ReportFailure(const std::exception& failure) {
    Debug::LogTool::LogError("Error", failure);
}

} // namespace VEXA::Utility
