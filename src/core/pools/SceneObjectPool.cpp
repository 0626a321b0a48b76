#include "core/pools/SceneObjectPool.h"

#include "content/assets/AssetManager.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/base/types/Type.h"

namespace VEXA {

using namespace Engine;

template <class Key>
template <class Factory>
SceneObject* SceneObjectPool::Pool<Key>::Get(const Key& key, const Callback& callback, Factory make) {
    Handle<SceneObject> instance;
    if (auto& idle = m_instances[key]; !idle.empty()) {
        instance = idle.back();
        idle.pop_back();
    }
    if (!instance) instance = make();
    if (instance) m_allTemplateInfo.try_emplace(instance.Id(), key);
    if (callback) callback(instance.Get());
    return instance.Get();
}

template <class Key>
bool SceneObjectPool::Pool<Key>::Release(const SceneObject& instance) {
    const auto known = m_allTemplateInfo.find(instance.Id());
    if (known == m_allTemplateInfo.end()) return false;
    m_instances[known->second].emplace_back(instance);
    return true;
}

template <class Key>
void SceneObjectPool::Pool<Key>::Clear() {
    for (const auto& [key, idle] : m_instances)
        for (const auto instance : idle)
            if (instance) instance->DestroyAtEndOfFrame();
    m_instances.clear();
    m_allTemplateInfo.clear();
}

ENGINE_REGISTER(SceneObjectPool);

void SceneObjectPool::Describe(Type<SceneObjectPool>& type) {
    using Self = SceneObjectPool&;
    DescribeManager(type)
        .Field("m_cacheRoot", &SceneObjectPool::m_cacheRoot)
        .Method("Get(templatePath, callback)",
                [](Self self, std::string_view path, Callback done) { return self.Get(path, done); })
        .Method("Get(template, callback)",
                [](Self self, SceneObject& original, Callback done) { return self.Get(original, done); })
        .Method("Get(template, callback)",
                [](Self self, ObjectTemplate& original, Callback done) { return self.Get(original.Root(), done); })
        .Method("Release(instance, callback)",
                [](Self self, const Value& instance, Callback done) {
                    self.Release(instance.Instance<SceneObject>(), done);
                })
        .Method("IsFromPool(instance)",
                [](Self self, const Value& instance) { return self.IsFromPool(instance.Instance<SceneObject>()); });
}

SceneObject* SceneObjectPool::Get(std::string_view templatePath, const Callback& callback) {
    return m_pathPool.Get(std::string(templatePath), callback, [&] {
        const auto assets = VEXA::Asset::AssetManager::Instance();
        return assets ? assets->InstantiateTemplate(templatePath, this) : nullptr;
    });
}

SceneObject* SceneObjectPool::Get(const SceneObject& original, const Callback& callback) {
    return m_commonPool.Get(original, callback, [&] {
        SceneObject& clone = original.Clone();
        clone.SetName(original.Name());
        return &clone;
    });
}

void SceneObjectPool::Release(SceneObject* instance, const Callback& callback) {
    if (!instance || !instance->IsAlive()) return;
    if (!m_pathPool.Release(*instance) && !m_commonPool.Release(*instance)) return;
    if (callback) callback(instance);
    if (instance->IsAlive()) instance->GetTransform().SetParent(m_cacheRoot.Get(), false);
}

bool SceneObjectPool::IsFromPool(const SceneObject* instance) const {
    return instance && instance->IsAlive() && (m_pathPool.IsFromPool(*instance) || m_commonPool.IsFromPool(*instance));
}

Task<> SceneObjectPool::UninitSingleton() {
    co_await ReleaseCache();
    co_await SingletonBehaviour::UninitSingleton();
}

Task<> SceneObjectPool::ReleaseCache() {
    m_pathPool.Clear();
    m_commonPool.Clear();
    return SingletonBehaviour::ReleaseCache();
}

} // namespace VEXA
