#pragma once

#include "engine/base/Service.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// The objects that exist now: those of the active scene, and those that survive scene loads.
class Scene final : public Service {
public:
    static Scene& Get() { return Services::Use<Scene>(); }

    /// Empty until the first scene has been loaded.
    static const std::string& ActiveName() { return Get().m_name; }

    static const std::vector<Transform*>& Roots() { return Get().m_roots; }

    // Searches go depth first, in the order of the roots.

    /// By name, or by a name followed by a path below it.
    static SceneObject* Find(std::string_view path, bool includeInactive = false);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false);
    static SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false);

    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false) {
        std::vector<T*> all;
        for (const Transform* root : Roots())
            for (T* found : root->GetSceneObject().GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
        return all;
    }

    /// Destroys every object that does not survive scene loads. Clones of the children of `layout` then become
    /// the new scene; all are in place, under the new name, before the first creation hook runs.
    void Replace(std::string name, const SceneObject& layout);

    /// Rises whenever an object changes places among its siblings, for those who keep a hierarchy's order.
    std::uint32_t ReorderCount() const { return m_reorderCount; }

    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    void Clear(bool survivorsToo);

    static void Describe(Type<Scene>& type);

private:
    friend class Transform;

    template <class Hook>
    void Send(Hook hook);

    std::string m_name;
    std::vector<Transform*> m_roots;
    std::uint32_t m_reorderCount = 0;
};

} // namespace Engine
