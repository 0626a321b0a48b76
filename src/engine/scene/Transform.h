#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// An object's place in the hierarchy and its pose. Every scene object has exactly one, and destroying it
/// destroys the object.
class Transform : public Component {
public:
    Transform* Parent() const { return m_parent; }
    Transform& Root();

    /// Makes this the last child of `parent`, or a root. With `keepWorldPose` the local pose changes so that the
    /// object stays where it is. Throws for a parent below this transform, and for a part of a template.
    void SetParent(Transform* parent, bool keepWorldPose = true);

    /// Copy the list before running anything that may change the hierarchy.
    const std::vector<Transform*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }

    /// Throws for an index out of range.
    Transform& GetChild(int index) const;

    /// A descendant by its path of names, "Panel/Title", active or not.
    Transform* Find(std::string_view path) const;

    /// True for `ancestor` itself as well.
    bool IsWithin(const Transform& ancestor) const;

    int SiblingIndex() const;

    /// An index out of range means the nearer end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalEulerAngles() const { return ToEuler(m_localRotation); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 scale);

    /// Position zero, no rotation, scale one.
    void ResetLocalPose();

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

    /// How much each local axis is stretched in the world; negative along a mirrored one.
    Vector3 WorldScale() const;

    const Matrix4& LocalToWorld() const { return m_isStale ? UpdateMatrix() : m_localToWorld; }
    Vector3 ToWorldPoint(Vector3 local) const { return ApplyToPoint(LocalToWorld(), local); }

    /// An axis of scale 0 gives 0.
    Vector3 ToLocalPoint(Vector3 world) const;

    /// Differs from its earlier value whenever the world pose may, so that others can cache what depends on it.
    std::uint32_t PoseVersion() const {
        LocalToWorld();
        return m_poseVersion;
    }

    bool CanBeDisabled() const final { return false; }

    static void Describe(Type<Transform>& type);

protected:
    /// For a subclass that derives the position from something else: someone has set it directly.
    virtual void OnLocalPositionSet() {}

    /// The transform has another parent or has just been built, whether or not its object is active.
    virtual void OnRelocated() {}

    /// Moves the transform without `OnLocalPositionSet`.
    void StoreLocalPosition(Vector3 position);

private:
    friend class ObjectTemplate;
    friend class Scene;
    friend class SceneObject;

    void RequireOnStage() const;
    std::vector<Transform*>* Siblings() const;
    void Link(Transform* parent);
    void Unlink();
    void Relocated();
    void AnnounceParentChange();
    void Succeed(Transform& previous);
    void MarkStale();
    const Matrix4& UpdateMatrix() const;
    Object& DestructionTarget() final;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{};
    Quaternion m_localRotation = NoRotation;
    Vector3 m_localScale{1};
    mutable Matrix4 m_localToWorld{1};
    mutable std::uint32_t m_poseVersion = 0;
    mutable bool m_isStale = true;
};

} // namespace Engine
