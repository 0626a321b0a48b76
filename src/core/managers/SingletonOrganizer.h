#pragma once

#include "core/managers/SingletonBehaviour.h"

#include <vector>

namespace VEXA::Asset {
struct AssetReference;
}

namespace Engine {
class ObjectTemplate;
}

namespace VEXA::Utility {

/// Creates the managers, one after the other and under its own object, and takes them down newest first.
class SingletonOrganizer final : public SingletonBehaviour<SingletonOrganizer> {
public:
    ~SingletonOrganizer() override;

    /// The basements and then the dynamics. A basement's failure ends it; a dynamic's is logged and passed over.
    Engine::Task<> InitSingletons();

    /// Both log a manager's failure and go on.
    Engine::Task<> UninitSingletons();
    Engine::Task<> ReleaseCache() override;

    /// Adopts a new manager's object, named so that the Android side can address it. None when it is no manager.
    SingletonBehaviourBase* RegsiterInstance(Engine::SceneObject& object);

    static void Describe(Engine::Type<SingletonOrganizer>& type);

private:
    using Manager = Engine::Handle<SingletonBehaviourBase>;

    std::vector<Manager> NewestFirst() const { return {m_instances.rbegin(), m_instances.rend()}; }

    /// Managers that ship with the application, the asset manager among them.
    std::vector<Engine::Handle<Engine::ObjectTemplate>> m_basements;

    /// Managers that come with the content, and can be patched.
    std::vector<Asset::AssetReference> m_dynamics;
    std::vector<Manager> m_instances;
};

} // namespace VEXA::Utility
