/*
 * Binds one set of component searches, plus message sending, to the script type it is instantiated
 * for. Each bound method first resolves its instance to a scene object through one helper, then
 * forwards to that object, so a component and its object give the same answers.
 */
#pragma once

#include "engine/base/types/Type.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The searches and messages that scripts may start from a scene object or from any of its components.
template <class T>
void DescribeSearchMethods(Type<T>& type) {
    using enum SceneObject::Scope;
    // Being static, it can be used by the lambdas below without a capture.
    static constexpr auto objectOf = [](T& self) -> SceneObject& {
        if constexpr (std::same_as<T, SceneObject>) return self;
        else return self.GetSceneObject();
    };
    // The two searches on the object itself pass true where the others pass the script's
    // includeInactive, so they take no such argument.
    type.Method("GetComponent(type)", [](T& self, const TypeInfo* of) { return objectOf(self).First(Self, true, *of); })
        .Method("GetComponents(type)", [](T& self, const TypeInfo* of) { return objectOf(self).All(Self, true, *of); })
        .Method("GetComponentInChildren(type, includeInactive = false)",
                [](T& self, const TypeInfo* of, bool inactive) { return objectOf(self).First(Down, inactive, *of); })
        .Method("GetComponentsInChildren(type, includeInactive = false)",
                [](T& self, const TypeInfo* of, bool inactive) { return objectOf(self).All(Down, inactive, *of); })
        .Method("GetComponentInParent(type, includeInactive = false)",
                [](T& self, const TypeInfo* of, bool inactive) { return objectOf(self).First(Up, inactive, *of); })
        .Method("GetComponentsInParent(type, includeInactive = false)",
                [](T& self, const TypeInfo* of, bool inactive) { return objectOf(self).All(Up, inactive, *of); })
        .Method("SendMessage(method, argument)", [](T& self, std::string_view method, const Value& argument) {
            return objectOf(self).SendMessage(method, argument);
        });
}

} // namespace Engine
