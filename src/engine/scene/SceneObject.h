#pragma once

#include "engine/base/types/Convert.h"

#include <functional>

namespace Engine {

class Component;
class Transform;

/// A node of the scene: a name, a transform and the components that make it something.
/// It owns its components and, through its transform, its children.
class SceneObject final : public Object {
public:
    /// Where a search for components goes, beginning with this object.
    enum class Scope { Self, Down, Up };

    /// A new active object with a plain transform, at the scene's root or at the origin of `parent`.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    /// A copy of the whole hierarchy, named with "(Clone)" appended, that keeps the local pose under `parent`.
    /// Only described fields are copied, and they are all in place before the first creation hook runs.
    SceneObject& Clone(Transform* parent = nullptr) const;

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    /// The object layer, 0 to 31, by which cameras choose what they see.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// Active itself and in all its ancestors, and in a scene.
    bool IsActive() const { return m_isActive; }
    bool IsActiveSelf() const { return m_isActiveSelf; }
    void SetActive(bool active);

    /// The hierarchy that this object belongs to stays when another scene is loaded.
    void KeepAcrossScenes();

    Transform& GetTransform() const;

    /// On an active object the creation and enable hooks run inside this call; `prepare` comes before them.
    /// Adding a kind of transform replaces the present one, whose pose, place and handles it takes over.
    template <class T>
    T& AddComponent(const std::function<void(T&)>& prepare = nullptr) {
        RequireOpen();
        T& component = Engine::Create<T>();
        Attach(component);
        if (prepare) prepare(component);
        Activate(component);
        return component;
    }
    Component& AddComponent(const TypeInfo& type);

    /// In the order of their adding, the transform first.
    const std::vector<Component*>& Components() const { return m_components; }

    // `T` may be any base or interface. Searches go depth first, a parent before its children.
    template <class T>
    T* GetComponent() const {
        for (Component* component : m_components)
            if (T* found = dynamic_cast<T*>(component)) return found;
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return All<T>(Scope::Self, true);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Scope::Down, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Scope::Down, includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Scope::Up, includeInactive);
    }
    Component* First(Scope scope, bool includeInactive, const TypeInfo& type) const;
    std::vector<Component*> All(Scope scope, bool includeInactive, const TypeInfo& type) const;

    /// Walks the components in scope until `visit` returns true. It must not change the hierarchy.
    bool Search(Scope scope, bool includeInactive, const std::function<bool(Component&)>& visit) const;

    /// Calls the described method of that name, with the argument if it takes one, on every component that has
    /// it. A failure is logged. False when the object is inactive or none has it.
    bool SendMessage(std::string_view method, const Value& argument = {});

    /// Runs one of the notification hooks on the enabled components of an active object.
    void Notify(void (Component::*hook)());

    static void Describe(Type<SceneObject>& type);

private:
    friend class Component;
    friend class ObjectTemplate;
    friend class Scene;
    friend class Transform;

    /// What becomes of a root. An offstage hierarchy, a template's or one being built, is in no scene.
    enum class Residence : std::uint8_t { Scene, Persistent, Offstage };
    class Cloner;

    explicit SceneObject(std::string name) : m_name(std::move(name)) {}

    static SceneObject& CreateOffstage(std::string name, Transform* parent);
    SceneObject& CloneOffstage() const;
    void EnterStage(Transform* parent);
    bool IsOffstage() const;

    template <class T>
    T* First(Scope scope, bool includeInactive) const {
        T* found = nullptr;
        Search(scope, includeInactive, [&](Component& one) { return (found = dynamic_cast<T*>(&one)) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> All(Scope scope, bool includeInactive) const {
        std::vector<T*> all;
        Search(scope, includeInactive, [&](Component& one) {
            if (T* found = dynamic_cast<T*>(&one)) all.push_back(found);
            return false;
        });
        return all;
    }

    void RequireOpen() const;
    Component& AttachNew(const TypeInfo& type);
    void Attach(Component& component);
    void Detach(Component& component);
    static void Activate(Component& component);
    void RefreshActivity();
    void SpreadActivity(bool parentIsActive, std::vector<Component*>& changed);
    void TearDown() override;

    std::string m_name;
    std::string m_tag;
    std::vector<Component*> m_components;
    Transform* m_transform = nullptr;
    int m_layer = 0;
    bool m_isActiveSelf = true;
    bool m_isActive = false;
    Residence m_residence = Residence::Offstage;
};

} // namespace Engine
