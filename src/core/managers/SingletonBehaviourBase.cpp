/*
 * Describes the steps of a manager's life once, on the shared base. Since the registered methods
 * are virtual, a call through this description reaches the override of the actual manager.
 */
#include "core/managers/SingletonBehaviourBase.h"

#include "engine/base/types/Type.h"

namespace VEXA::Utility {

ENGINE_REGISTER(SingletonBehaviourBase);

void SingletonBehaviourBase::Describe(Engine::Type<SingletonBehaviourBase>& type) {
    type.Base<DelegatedBehaviour>()
        .Method("Init()", &SingletonBehaviourBase::Init)
        .Method("Uninit()", &SingletonBehaviourBase::Uninit)
        .Method("ReleaseCache()", &SingletonBehaviourBase::ReleaseCache)
        .Method("InitSingleton()", &SingletonBehaviourBase::InitSingleton)
        .Method("UninitSingleton()", &SingletonBehaviourBase::UninitSingleton);
}

} // namespace VEXA::Utility
