#pragma once

#include "core/managers/SingletonBehaviourBase.h"

namespace VEXA::Utility {

/// The base of the manager class `T`:
///
///     class MailManager final : public VEXA::Utility::SingletonBehaviour<MailManager> { ... };
///
///     void MailManager::Describe(Type<MailManager>& type) {
///         DescribeManager(type).Method("Fetch()", &MailManager::Fetch);
///     }
template <class T>
class SingletonBehaviour : public SingletonBehaviourBase {
public:
    /// The manager, from its creation until it is uninitialised or destroyed; else none.
    static Engine::Handle<T> Instance() { return s_instance; }

    Engine::Task<> Init() override { co_await InitSingleton(); }

    Engine::Task<> Uninit() override {
        co_await UninitSingleton();
        s_instance = nullptr;
    }

protected:
    /// Describes the base and `Instance`.
    static Engine::Type<T>& DescribeManager(Engine::Type<T>& type) {
        return type.template Base<SingletonBehaviourBase>().StaticProperty("Instance", &Instance);
    }

    void OnCreate() override {
        SingletonBehaviourBase::OnCreate();
        s_instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        SingletonBehaviourBase::OnDestroy();
        s_instance = nullptr;
    }

private:
    static inline Engine::Handle<T> s_instance;
};

} // namespace VEXA::Utility
