/*
 * Searches the live hierarchy, swaps one scene for the next and passes application events to
 * components. The static searches share one depth-first walk from the roots. Replace copies the
 * new layout offstage, clears the old scene, moves the copies in and only then lets components run
 * their hooks. Hooks can change the hierarchy at any moment, so the code that runs them works on
 * copied lists and checks each entry again before using it.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"

namespace Engine {
namespace {

/// Offers each object until `visit` returns true.
template <class Visit>
bool SearchObjects(const std::vector<Transform*>& level, bool includeInactive, const Visit& visit) {
    for (const Transform* transform : level) {
        SceneObject& object = transform->GetSceneObject();
        // Skips the whole subtree, as nothing below an inactive object can be active.
        if (!includeInactive && !object.IsActive()) continue;
        if (visit(object) || SearchObjects(transform->Children(), includeInactive, visit)) return true;
    }
    return false;
}

} // namespace

ENGINE_REGISTER(Scene);

void Scene::Describe(Type<Scene>& type) {
    type.StaticProperty("activeName", &Scene::ActiveName)
        .StaticProperty("roots", &Scene::Roots)
        .Static("Find(path, includeInactive = false)", &Scene::Find)
        .Static("FindWithTag(tag, includeInactive = false)", &Scene::FindWithTag)
        .Static("FindAllWithTag(tag, includeInactive = false)", &Scene::FindAllWithTag)
        .Static("FindComponents(type, includeInactive = false)", [](const TypeInfo* of, bool includeInactive) {
            std::vector<Component*> all = FindComponents<Component>(includeInactive);
            std::erase_if(all, [of](const Component* one) { return !one->GetType().IsA(*of); });
            return all;
        });
}

// For "Boss/Arm/Hand", each object named "Boss" at any depth is tried in turn, and "Arm/Hand" is
// looked up below it. One that lacks this path does not end the search.
SceneObject* Scene::Find(std::string_view path, bool includeInactive) {
    const std::size_t slash = path.find('/');
    SceneObject* found = nullptr;
    SearchObjects(Roots(), includeInactive, [&](SceneObject& object) {
        if (object.Name() != path.substr(0, slash)) return false;
        const Transform* target = &object.GetTransform();
        if (slash != std::string_view::npos) target = target->Find(path.substr(slash + 1));
        // The start is active here, but the path may lead through inactive objects, so the target
        // is checked as well.
        if (target && (includeInactive || target->IsOnActiveObject())) found = &target->GetSceneObject();
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) {
    std::vector<SceneObject*> all;
    SearchObjects(Roots(), includeInactive, [&](SceneObject& object) {
        if (object.Tag() == tag) all.push_back(&object);
        // Never true, so the walk visits every object.
        return false;
    });
    return all;
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) {
    SceneObject* found = nullptr;
    SearchObjects(Roots(), includeInactive,
                  [&](SceneObject& object) { return (found = object.Tag() == tag ? &object : nullptr) != nullptr; });
    return found;
}

void Scene::Replace(std::string name, const SceneObject& layout) {
    // Copied before anything is destroyed: if copying throws, the present scene is untouched.
    const Owned<SceneObject> holder(layout.CloneOffstage());
    Clear(false);
    m_name = std::move(name);

    std::vector<Component*> awakened;
    // Walks a copy of the list, because Unlink takes each root out of the holder's own.
    for (Transform* root : std::vector(holder->GetTransform().Children())) {
        root->Unlink();
        root->GetSceneObject().m_residence = SceneObject::Residence::Scene;
        root->Link(nullptr);
        root->Relocated();
        // Only sets activity flags and collects components. Hooks wait until all roots are in, so
        // the first one to run already sees the complete scene.
        root->GetSceneObject().SpreadActivity(true, awakened);
    }
    // An earlier hook may have destroyed a later component of the list.
    for (Component* component : awakened)
        if (component->IsAlive()) component->Reconcile();
}

void Scene::SendPause(bool paused) {
    Send([paused](Component& component) { component.OnPause(paused); });
}

void Scene::SendFocus(bool focused) {
    Send([focused](Component& component) { component.OnFocus(focused); });
}

void Scene::SendQuit() {
    Send([](Component& component) { component.OnQuit(); });
}

void Scene::Clear(bool survivorsToo) {
    // What a destruction hook makes is left to the next scene, so that this always ends.
    for (const Handle<Transform> root : std::vector<Handle<Transform>>(m_roots.rbegin(), m_roots.rend())) {
        // A hook may have destroyed this root or put it under another object, whose fate it then
        // shares.
        if (!root || root->Parent()) continue;
        SceneObject& object = root->GetSceneObject();
        // Only the root's own residence counts; its descendants go or stay with it.
        if (survivorsToo || object.m_residence != SceneObject::Residence::Persistent) object.DestroyNow();
    }
}

template <class Hook>
void Scene::Send(Hook hook) {
    // Activity is checked again right before the call, since an earlier hook may have deactivated
    // this object.
    for (Component* component : FindComponents<Component>())
        if (component->IsOnActiveObject()) Contained([&] { hook(*component); });
}

} // namespace Engine
