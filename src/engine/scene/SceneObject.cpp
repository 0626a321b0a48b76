/*
 * Builds, copies, activates and destroys scene objects with their components. New hierarchies are
 * put together offstage, where they are inactive and no hooks run; EnterStage then links them into
 * the scene and refreshes their activity. Activity changes in two steps: flags are set through the
 * whole subtree first, and then the components collected on the way are reconciled, which is when
 * hooks run. As hooks may create, move or destroy objects, they are run from snapshots on one
 * shared stack. The first component of an object is its transform, and only the residence of a
 * hierarchy's root counts.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/SearchMethods.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int LayerCount = 32;

/// Components whose hooks are about to run. Hooks change hierarchies, so they are run from a snapshot; snapshots
/// nest, and share one stack so that showing and hiding objects does not allocate.
class Snapshot {
public:
    // Remembers where its part of the stack begins. With three entries from an outer snapshot, a
    // nested one begins at 3 and shrinks the stack back to 3 when it ends. Snapshots must
    // therefore end in the reverse order of their making.
    Snapshot() : m_begin(Stack().size()) {}
    Snapshot(const Snapshot&) = delete;
    ~Snapshot() { Stack().resize(m_begin); }

    static std::vector<Component*>& Stack() {
        static std::vector<Component*> stack;
        return stack;
    }

    void Add(const std::vector<Component*>& components) {
        Stack().insert(Stack().end(), components.begin(), components.end());
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        // Goes by index, since a nested snapshot may make the stack reallocate. The end is read
        // once, before the first hook.
        for (std::size_t i = m_begin, end = Stack().size(); i < end; ++i)
            if (Component* component = Stack()[i]; component->IsAlive()) visit(*component);
    }

private:
    std::size_t m_begin;
};

/// The hooks of a copy may make further copies, without end when a template leads back to itself.
class CloneNesting {
public:
    explicit CloneNesting(const SceneObject& original) {
        // Only an outermost copy clears the flag, so after one refusal all further copies inside
        // the same outermost one are refused too.
        if (s_depth == 0) s_isEndless = false;
        // Until the outermost copy is done, as hooks that make two copies each would still take for ever.
        s_isEndless |= s_depth == Deepest;
        // Thrown before the depth is raised, because the destructor does not run for a constructor
        // that throws. Nested copies see depths 0 to 31 and pass; the 33rd sees 32 and is refused.
        if (s_isEndless) throw Error("cannot copy '{}': copies go on making copies", original.Name());
        ++s_depth;
    }
    CloneNesting(const CloneNesting&) = delete;
    ~CloneNesting() { --s_depth; }

private:
    static constexpr int Deepest = 32;
    static inline int s_depth = 0;
    static inline bool s_isEndless = false;
};

} // namespace

// Copies in two rounds: Mirror makes all objects and components and pairs them with their
// originals, then the fields are copied. By then the map is complete, so a field can refer to a
// part of the hierarchy that comes later in the walk.
class SceneObject::Cloner {
public:
    SceneObject& Clone(const SceneObject& original) {
        SceneObject& clone = Mirror(original, nullptr);
        for (const auto& [from, to] : m_components) m_map.CopyFields(*to, *from);
        return clone;
    }

private:
    SceneObject& Mirror(const SceneObject& original, Transform* parent) {
        SceneObject& clone = CreateOffstage(original.m_name, parent);
        clone.m_tag = original.m_tag;
        clone.m_layer = original.m_layer;
        clone.m_isActiveSelf = original.m_isActiveSelf;
        m_map.Add(original, clone);
        for (const Component* component : original.m_components) {
            // A class that is not described cannot be made again.
            if (!Detail::FindDescribed(typeid(*component))) continue;
            // The clone already has a plain transform. For the original's transform, AttachNew
            // returns that one or replaces it by the same special kind.
            Component& twin = clone.AttachNew(component->GetType());
            m_map.Add(*component, twin);
            m_components.emplace_back(component, &twin);
        }
        for (const Transform* child : original.GetTransform().Children())
            Mirror(child->GetSceneObject(), clone.m_transform);
        return clone;
    }

    CloneMap m_map;
    std::vector<std::pair<const Component*, Component*>> m_components;
};

ENGINE_REGISTER(SceneObject);

void SceneObject::Describe(Type<SceneObject>& type) {
    type.Base<Object>()
        .Constructor("(name = 'Object', parent)", &SceneObject::Create)
        .Property("name", &SceneObject::Name, &SceneObject::SetName)
        .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("isActive", &SceneObject::IsActive)
        .Property("isActiveSelf", &SceneObject::IsActiveSelf, &SceneObject::SetActive)
        .Property("transform", &SceneObject::GetTransform)
        .Method("SetActive(active)", &SceneObject::SetActive)
        .Method("Clone(parent)", &SceneObject::Clone)
        .Method("KeepAcrossScenes()", &SceneObject::KeepAcrossScenes)
        .Method("AddComponent(type)", [](SceneObject& self, const TypeInfo* of) { return &self.AddComponent(*of); });
    DescribeSearchMethods(type);
}

// The object gets its parent only on entering the stage, so hooks first run when it is in place.
SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    if (parent) parent->RequireOnStage();
    SceneObject& object = CreateOffstage(std::move(name), nullptr);
    object.EnterStage(parent);
    return object;
}

SceneObject& SceneObject::Clone(Transform* parent) const {
    if (parent) parent->RequireOnStage();
    // Lives until EnterStage has returned, so copies made by the clone's hooks count as nested.
    const CloneNesting nesting(*this);
    SceneObject& clone = CloneOffstage();
    clone.m_name += "(Clone)";
    clone.EnterStage(parent);
    return clone;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) throw Error("there is no object layer {}", layer);
    // Setting the same layer again notifies nobody.
    if (std::exchange(m_layer, layer) != layer) Notify(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    // The transform goes first: the former parent's hooks still find a dying object without one.
    if (m_isActiveSelf == active || !m_transform) return;
    m_isActiveSelf = active;
    RefreshActivity();
}

void SceneObject::KeepAcrossScenes() {
    // Marks the root: called on a hand below "Player", it keeps all of "Player". A template's
    // hierarchy is left offstage.
    if (!IsOffstage()) GetTransform().Root().GetSceneObject().m_residence = Residence::Persistent;
}

Transform& SceneObject::GetTransform() const {
    if (!m_transform) Detail::ThrowMissingObject(typeid(SceneObject), Id());
    return *m_transform;
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    RequireOpen();
    Component& component = AttachNew(type);
    // Comes last, as hooks expect the component to be attached.
    Activate(component);
    return component;
}

Component* SceneObject::First(Scope scope, bool includeInactive, const TypeInfo& type) const {
    Component* found = nullptr;
    Search(scope, includeInactive, [&](Component& one) { return (found = one.GetType().IsA(type) ? &one : nullptr); });
    return found;
}

std::vector<Component*> SceneObject::All(Scope scope, bool includeInactive, const TypeInfo& type) const {
    std::vector<Component*> all = All<Component>(scope, includeInactive);
    std::erase_if(all, [&](const Component* one) { return !one->GetType().IsA(type); });
    return all;
}

// Returns true as soon as a visit does. Downward, an inactive object ends its branch unless
// inactive ones are included, as all below it are inactive too. Upward the search goes on
// regardless, because an inactive object can have an active parent.
bool SceneObject::Search(Scope scope, bool includeInactive, const std::function<bool(Component&)>& visit) const {
    if (!m_transform) return false;
    const bool takesPart = includeInactive || m_isActive;
    if (takesPart && std::ranges::any_of(m_components, [&](Component* one) { return visit(*one); })) return true;

    const auto searchIn = [&](const Transform* next) {
        return next && next->GetSceneObject().Search(scope, includeInactive, visit);
    };
    if (scope == Scope::Up) return searchIn(m_transform->Parent());
    return scope == Scope::Down && takesPart && std::ranges::any_of(m_transform->Children(), searchIn);
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument) {
    if (!m_isActive) return false;
    bool received = false;
    Snapshot snapshot;
    snapshot.Add(m_components);
    snapshot.ForEach([&](Component& component) {
        const Member* member = component.GetType().FindMember(method);
        if (!member || !member->IsMethod() || member->IsStatic()) return;
        // Set before the call, so a method that fails still counts as having received the message.
        received = true;
        // One input is the component itself, so a method takes an argument if some overload has
        // more than one.
        const bool takesArgument =
            std::ranges::any_of(member->Overloads(), [](const Overload& one) { return one.inputs.size() > 1; });
        Contained([&] { member->Call(component, takesArgument ? argument : Value()); });
    });
    return received;
}

// Whether a component is running is looked at just before its turn, so an earlier hook in the same
// round can still affect it.
void SceneObject::Notify(void (Component::*hook)()) {
    if (!m_isActive) return;
    Snapshot snapshot;
    snapshot.Add(m_components);
    snapshot.ForEach([hook](Component& component) {
        if (component.m_running) Contained([&] { (component.*hook)(); });
    });
}

SceneObject& SceneObject::CreateOffstage(std::string name, Transform* parent) {
    SceneObject& object = *new SceneObject(std::move(name));
    // Attached before anything else, which puts the transform at the front of m_components;
    // replacing it relies on that.
    object.Attach(Engine::Create<Transform>());
    object.m_transform->Link(parent);
    return object;
}

SceneObject& SceneObject::CloneOffstage() const {
    return Cloner().Clone(*this);
}

// Unlinks under the old residence and links under the new one. Hooks run from RefreshActivity on,
// with the object in its final place.
void SceneObject::EnterStage(Transform* parent) {
    m_transform->Unlink();
    m_residence = Residence::Scene;
    m_transform->Link(parent);
    m_transform->Relocated();
    RefreshActivity();
    // The hooks just run may have destroyed the parent.
    if (parent && parent->IsAlive()) parent->GetSceneObject().Notify(&Component::OnChildrenChanged);
}

bool SceneObject::IsOffstage() const {
    return GetTransform().Root().GetSceneObject().m_residence == Residence::Offstage;
}

void SceneObject::RequireOpen() const {
    if (!IsAlive() || IsBeingDestroyed()) Detail::ThrowMissingObject(typeid(SceneObject), Id());
}

Component& SceneObject::AttachNew(const TypeInfo& type) {
    // A plainer transform must not take over: handles to the present one rely on its class.
    if (type.IsA(TypeOf<Transform>()) && m_transform->GetType().IsA(type)) return *m_transform;
    // Stays null for a type that is no component, which gives the same error as one that cannot be
    // made.
    Object* made = type.IsA(TypeOf<Component>()) ? type.NewObject() : nullptr;
    if (!made) throw Error("{} cannot be added as a component", type.FullName());
    auto& component = static_cast<Component&>(*made);
    Attach(component);
    return component;
}

// Ordinary components go to the end of the list. A second transform instead takes the place of the
// first, which leaves the frame hooks and is then passed to Succeed.
void SceneObject::Attach(Component& component) {
    component.m_object = this;
    auto* transform = dynamic_cast<Transform*>(&component);
    if (transform && m_transform) {
        FrameHooks::Get().Remove(*m_transform);
        m_components.front() = transform;
        // The exchange makes the new transform current before Succeed runs with the old one.
        transform->Succeed(*std::exchange(m_transform, transform));
        return;
    }
    m_components.push_back(&component);
    if (transform) m_transform = transform;
}

void SceneObject::Detach(Component& component) {
    std::erase(m_components, &component);
}

void SceneObject::Activate(Component& component) {
    component.Reconcile();
}

void SceneObject::RefreshActivity() {
    const Transform* parent = m_transform->Parent();
    // SpreadActivity appends straight to the shared stack, so this snapshot must begin before that
    // call.
    const Snapshot changed;
    // Without a parent, a root counts as having an active one unless it is offstage.
    SpreadActivity(parent ? parent->IsOnActiveObject() : m_residence != Residence::Offstage, Snapshot::Stack());
    changed.ForEach([](Component& component) { component.Reconcile(); });
}

// Adds the components of every object whose activity changed, parents before children, and runs no
// hooks itself.
void SceneObject::SpreadActivity(bool parentIsActive, std::vector<Component*>& changed) {
    const bool active = parentIsActive && m_isActiveSelf && !IsBeingDestroyed();
    // Nothing below can change either. Hiding a child of an already hidden parent ends here, with
    // no hooks to run.
    if (active == m_isActive) return;
    m_isActive = active;
    changed.insert(changed.end(), m_components.begin(), m_components.end());
    for (Transform* child : m_transform->Children()) child->GetSceneObject().SpreadActivity(active, changed);
}

// Takes the object apart from the outside in. It becomes inactive first, while the hierarchy is
// still whole; then come the destruction hooks, the children from last to first, the link to the
// parent and finally the components.
void SceneObject::TearDown() {
    RefreshActivity();
    Snapshot snapshot;
    snapshot.Add(m_components);
    snapshot.ForEach([](Component& component) { component.RunDestructionHook(); });

    // Hooks may rescue a child or bring another, so the list is looked at anew each time.
    while (m_transform->ChildCount() > 0) {
        Transform& child = *m_transform->Children().back();
        // Without the unlinking this child would stay in the list and the loop would not end.
        if (child.GetSceneObject().IsBeingDestroyed()) child.Unlink(); // this destruction began inside the child's
        else child.GetSceneObject().DestroyNow();
    }

    // Read before Unlink, as the parent is still to be notified once everything is gone.
    Transform* parent = m_transform->Parent();
    m_transform->Unlink();
    // From here on GetTransform throws, and searches and SetActive do nothing on this object.
    m_transform = nullptr;
    // The list is emptied before the walk, so a Detach during the destruction cannot change what
    // is being iterated.
    for (Component* component : std::exchange(m_components, {})) component->DestroyNow();
    if (parent) parent->GetSceneObject().Notify(&Component::OnChildrenChanged);
}

} // namespace Engine
