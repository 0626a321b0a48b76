/*
 * Keeps a tree of transforms and derives world poses from it on demand. Local setters store a
 * value and mark the subtree stale; the matrix is composed again when someone next asks for it.
 * World setters convert into the parent's space and end in the local ones. A root uses the scene's
 * list of roots where others use their parent's children, and a change of parent notifies
 * components only once links and pose are settled.
 */
#include "engine/scene/Transform.h"

#include "engine/base/types/Type.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {
namespace {

// An axis flattened to 0 has no inverse, so it yields 0 instead of infinity or NaN: (6, 4, 5) by
// (2, 0, 5) gives (3, 0, 1).
Vector3 DivideOrZero(Vector3 a, Vector3 b) {
    return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z};
}

} // namespace

ENGINE_REGISTER(Transform);

// The parent property needs its lambda because a member function pointer does not carry the
// default keepWorldPose = true.
void Transform::Describe(Type<Transform>& type) {
    type.Base<Component>()
        .Field("localPosition", &Transform::m_localPosition, &Transform::SetLocalPosition)
        .Field("localRotation", &Transform::m_localRotation, &Transform::SetLocalRotation)
        .Field("localScale", &Transform::m_localScale, &Transform::SetLocalScale)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("worldScale", &Transform::WorldScale)
        .Property("parent", &Transform::Parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", &Transform::Root)
        .Property("children", &Transform::Children)
        .Property("childCount", &Transform::ChildCount)
        .Property("siblingIndex", &Transform::SiblingIndex, &Transform::SetSiblingIndex)
        .Method("SetLocalPosition(x, y, z)",
                [](Transform& self, float x, float y, float z) { self.SetLocalPosition({x, y, z}); })
        .Method("SetParent(parent, keepWorldPose = true)", &Transform::SetParent)
        .Method("GetChild(index)", &Transform::GetChild)
        .Method("Find(path)", &Transform::Find)
        .Method("IsWithin(ancestor)", &Transform::IsWithin)
        .Method("SetAsFirstSibling()", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling()", &Transform::SetAsLastSibling)
        .Method("ResetLocalPose()", &Transform::ResetLocalPose)
        .Method("ToWorldPoint(point)", &Transform::ToWorldPoint)
        .Method("ToLocalPoint(point)", &Transform::ToLocalPoint);
}

Transform& Transform::Root() {
    return m_parent ? m_parent->Root() : *this;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    RequireOnStage();
    if (parent) parent->RequireOnStage();
    // IsWithin counts the transform itself, so making it its own parent is refused here too.
    if (parent && parent->IsWithin(*this)) throw Error("'{}' cannot become a child of its own descendant", Name());

    // Read while the old parent is still linked, since all three are derived through it.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    const Handle<Transform> previous = m_parent;
    const Handle<Transform> next = parent;
    const Handle<SceneObject> object = GetSceneObject();

    // An object that is taken out of a surviving hierarchy still survives.
    object->m_residence = Root().GetSceneObject().m_residence;
    // Root() above needs the old links, so the residence is copied before they are cut.
    Unlink();
    Link(parent);
    if (keepWorldPose) {
        SetRotation(rotation);
        // With a local scale of 1, WorldScale() shows what the new parent alone contributes, and
        // the wanted scale is divided by that: 2 under a parent of scale 4 becomes 0.5. The
        // rotation comes first because it decides how the parent's scale falls on each axis.
        SetLocalScale(Vector3(1));
        SetLocalScale(DivideOrZero(scale, WorldScale()));
    }
    Relocated();
    // Set after Relocated(), so that a subclass has had OnRelocated for the new parent before
    // OnLocalPositionSet reaches it.
    if (keepWorldPose) SetPosition(position);

    // From here on hooks run, and any of them may destroy any of the three.
    if (object) object->RefreshActivity();
    if (object) object->GetTransform().AnnounceParentChange();
    if (previous) previous->GetSceneObject().Notify(&Component::OnChildrenChanged);
    if (next) next->GetSceneObject().Notify(&Component::OnChildrenChanged);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("'{}' has no child {}", Name(), index);
    return *m_children[static_cast<std::size_t>(index)];
}

// Takes one name off the path per level. Siblings may share a name, so a failed search below one
// goes on to the next: with two children "Panel", only the second holding "Title", "Panel/Title"
// is still found.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : m_children) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

// A root without a sibling list, such as an offstage one, reports 0.
int Transform::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const auto from = std::ranges::find(*siblings, this);
    if (from == siblings->end()) return;
    // The clamp is what lets SetAsLastSibling pass the largest int: among 4 siblings it becomes 3.
    const auto to = siblings->begin() + Clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to) return;
    // Shifts the siblings in between by one and keeps their order. In A B C D, moving A to 2 gives
    // B C A D, and moving D to 1 gives A D B C.
    if (from < to) std::rotate(from, from + 1, to + 1);
    else std::rotate(to, from, from + 1);
    // Counted for roots as well, which have no parent to notify.
    ++Scene::Get().m_reorderCount;
    if (m_parent) m_parent->GetSceneObject().Notify(&Component::OnChildrenReordered);
}

void Transform::SetLocalPosition(Vector3 position) {
    StoreLocalPosition(position);
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == m_localRotation) return;
    // SetRotation and ToLocalPoint invert rotations by conjugate, which is the inverse only of a
    // unit quaternion.
    m_localRotation = glm::normalize(rotation);
    MarkStale();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(m_localScale, scale) != scale) MarkStale();
}

void Transform::ResetLocalPose() {
    SetLocalPosition(Vector3(0));
    SetLocalRotation(NoRotation);
    SetLocalScale(Vector3(1));
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->ToLocalPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

// Column lengths lose the sign, so the signs of all local scales up the chain are multiplied back
// in. Without rotation, -2 under a parent of -3 gives 6.
Vector3 Transform::WorldScale() const {
    Vector3 sign(1);
    for (const Transform* level = this; level; level = level->m_parent) sign *= glm::sign(level->m_localScale);
    const Matrix4& matrix = LocalToWorld();
    return sign * Vector3(glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2]));
}

// Undoes one level at a time from the root down, each in the order position, rotation, scale. With
// position 10, no rotation and scale 2, a world coordinate of 16 becomes 3. No matrix is inverted,
// so a scale of 0 is allowed.
Vector3 Transform::ToLocalPoint(Vector3 world) const {
    const Vector3 inParent = m_parent ? m_parent->ToLocalPoint(world) : world;
    return DivideOrZero(glm::conjugate(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

void Transform::StoreLocalPosition(Vector3 position) {
    if (std::exchange(m_localPosition, position) != position) MarkStale();
}

void Transform::RequireOnStage() const {
    if (GetSceneObject().IsOffstage()) throw Error("'{}' is part of a template; clone it first", Name());
}

// The list this transform belongs in. Null for a root that is offstage or has no object, so
// callers must test it.
std::vector<Transform*>* Transform::Siblings() const {
    if (m_parent) return &m_parent->m_children;
    const bool isInScene = m_object && m_object->m_residence != SceneObject::Residence::Offstage;
    return isInScene ? &Scene::Get().m_roots : nullptr;
}

void Transform::Link(Transform* parent) {
    // Set before Siblings() is called, which reads it to choose the list; Unlink clears it last
    // for the same reason.
    m_parent = parent;
    if (auto* siblings = Siblings()) siblings->push_back(this);
    MarkStale();
}

void Transform::Unlink() {
    if (auto* siblings = Siblings()) {
        // From the back: it is the newest that most often moves or goes.
        const auto place = std::find(siblings->rbegin(), siblings->rend(), this);
        // base() points one past the element that the reverse iterator stands for, hence the - 1.
        if (place != siblings->rend()) siblings->erase(place.base() - 1);
    }
    m_parent = nullptr;
}

// Unlike MarkStale, this does not stop at a transform that is already stale, because descendants
// need OnRelocated too. The loop goes by index since that hook may change the list.
void Transform::Relocated() {
    m_isStale = true;
    OnRelocated();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->Relocated();
}

void Transform::AnnounceParentChange() {
    // An inactive transform ends the walk, so nothing below it is told either.
    if (!IsOnActiveObject()) return;
    GetSceneObject().Notify(&Component::OnParentChanged);
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->AnnounceParentChange();
}

void Transform::Succeed(Transform& previous) {
    // Swapped in place to keep the sibling index, and done before the parent is taken over, since
    // Siblings() depends on it.
    if (auto* siblings = previous.Siblings()) std::ranges::replace(*siblings, &previous, this);
    m_parent = std::exchange(previous.m_parent, nullptr);
    m_children = std::exchange(previous.m_children, {});
    for (Transform* child : m_children) child->m_parent = this;
    m_localRotation = previous.m_localRotation;
    m_localScale = previous.m_localScale;
    // Continuing the count keeps cached versions valid for comparison: Relocated() marks this
    // stale, so the next PoseVersion() is higher than the one taken over.
    m_poseVersion = previous.m_poseVersion;
    previous.StopAllRoutines();
    previous.m_object = nullptr;
    TakeIdentityOf(previous);
    Relocated();
    // Left until last and sent through the setter, so that OnLocalPositionSet runs with parent,
    // children and object in place.
    SetLocalPosition(previous.m_localPosition);
}

// A stale transform has only stale descendants, so a second move within a frame stops here.
void Transform::MarkStale() {
    if (std::exchange(m_isStale, true)) return;
    for (Transform* child : m_children) child->MarkStale();
}

const Matrix4& Transform::UpdateMatrix() const {
    m_localToWorld = Compose(m_localPosition, m_localRotation, m_localScale);
    // LocalToWorld() refreshes stale ancestors first. This keeps the rule MarkStale relies on: a
    // fresh transform has no stale ancestor.
    if (m_parent) m_localToWorld = m_parent->LocalToWorld() * m_localToWorld;
    m_isStale = false;
    // Counts recomputations, not changes, so several local setters in a row may raise it by just
    // one.
    ++m_poseVersion;
    return m_localToWorld;
}

// Destroying the transform that its object uses means destroying the object. One that Succeed has
// replaced has no object left and goes alone.
Object& Transform::DestructionTarget() {
    if (m_object && m_object->m_transform == this) return *m_object;
    return *this;
}

} // namespace Engine
