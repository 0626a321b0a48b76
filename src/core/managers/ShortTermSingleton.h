#pragma once

#include "engine/scene/Transform.h"

namespace VEXA::Utility {
namespace Detail {
Engine::Component& MakeShortTermSingleton(const Engine::TypeInfo& type);
}

/// The base of a component `T` that is made on first use and goes with the scene. It is no manager.
template <class T>
class ShortTermSingleton : public Engine::Component {
public:
    /// Made from the template "Singleton/ShortTerm/" followed by the class name, or else on a bare object.
    static T& Instance() {
        if (!s_instance) s_instance = static_cast<T&>(Detail::MakeShortTermSingleton(Engine::TypeOf<T>()));
        return *s_instance;
    }

    /// None unless it exists.
    static Engine::Handle<T> WeakInstance() { return s_instance; }

protected:
    /// Describes the base and the two above.
    static Engine::Type<T>& DescribeSingleton(Engine::Type<T>& type) {
        return type.template Base<Component>()
            .StaticProperty("Instance", &Instance)
            .StaticProperty("WeakInstance", &WeakInstance);
    }

private:
    static inline Engine::Handle<T> s_instance;
};

} // namespace VEXA::Utility
