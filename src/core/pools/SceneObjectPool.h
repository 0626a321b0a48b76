#pragma once

#include "core/managers/SingletonBehaviour.h"

#include <unordered_map>

namespace VEXA {

/// Keeps idle copies of templates under its cache root. It neither activates nor deactivates them, and forgets
/// them all, those that are out too, at every scene change.
class SceneObjectPool final : public Utility::SingletonBehaviour<SceneObjectPool> {
public:
    using SceneObject = Engine::SceneObject;
    using Callback = Engine::Callable<void(SceneObject*)>;

    /// The copy released last, else a new one, or none when the template does not load. The caller places it.
    SceneObject* Get(std::string_view templatePath, const Callback& callback = nullptr);
    SceneObject* Get(const SceneObject& original, const Callback& callback = nullptr);

    /// Once for each `Get`. Does nothing for an object that the pool does not know.
    void Release(SceneObject* instance, const Callback& callback = nullptr);
    bool IsFromPool(const SceneObject* instance) const;

    Engine::Task<> UninitSingleton() override;
    Engine::Task<> ReleaseCache() override;

    static void Describe(Engine::Type<SceneObjectPool>& type);

private:
    template <class Key>
    class Pool {
    public:
        template <class Factory>
        SceneObject* Get(const Key& key, const Callback& callback, Factory make);

        /// False when the instance is not this pool's.
        bool Release(const SceneObject& instance);
        bool IsFromPool(const SceneObject& instance) const { return m_allTemplateInfo.contains(instance.Id()); }
        void Clear();

    private:
        std::unordered_map<Engine::InstanceId, Key> m_allTemplateInfo;
        std::unordered_map<Key, std::vector<Engine::Handle<SceneObject>>> m_instances;
    };

    Engine::Handle<Engine::Transform> m_cacheRoot;
    Pool<std::string> m_pathPool;
    Pool<Engine::Handle<SceneObject>> m_commonPool;
};

} // namespace VEXA
