#pragma once

#include "core/component/DelegatedBehaviour.h"

namespace VEXA::Utility {

/// What the organizer sees of a manager. It awaits each step before it turns to the next manager.
class SingletonBehaviourBase : public DelegatedBehaviour {
public:
    virtual Engine::Task<> Init() = 0;
    virtual Engine::Task<> Uninit() = 0;

    /// Drops what the manager caches; called at every scene change that is not a total reset.
    virtual Engine::Task<> ReleaseCache() { return {}; }

    /// The manager's own set-up and tear-down. When the application ends, only the destruction hook runs.
    virtual Engine::Task<> InitSingleton() { return {}; }
    virtual Engine::Task<> UninitSingleton() { return {}; }

    static void Describe(Engine::Type<SingletonBehaviourBase>& type);
};

} // namespace VEXA::Utility
