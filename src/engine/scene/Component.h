#pragma once

#include "engine/base/types/Event.h"
#include "engine/scene/FrameRoutine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// A piece of behaviour or data on a scene object, driven by hooks. What a hook throws is logged and goes no
/// further. A constructor only sets defaults: fields are filled, and the component is placed, after it.
class Component : public Object {
public:
    /// Both throw once the component has been destroyed.
    SceneObject& GetSceneObject() const { return *m_object; }
    Transform& GetTransform() const { return m_object->GetTransform(); }

    /// The name of the scene object.
    const std::string& Name() const override;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// False for components that are only data, such as a transform.
    virtual bool CanBeDisabled() const { return true; }

    bool IsOnActiveObject() const { return m_object && m_object->IsActive(); }
    bool IsActiveAndEnabled() const { return m_enabled && IsOnActiveObject() && !IsBeingDestroyed(); }

    template <class T>
    T* GetComponent() const {
        return m_object->GetComponent<T>();
    }

    /// Runs the routine's first step now. It ends at the latest when the object is deactivated or the component
    /// destroyed; disabling the component does not stop it. On an inactive object it is logged and never runs.
    FrameRoutine StartRoutine(FrameRoutine routine);
    void StopAllRoutines();

    static void Describe(Type<Component>& type);

protected:
    /// Once, when the object is first active: inside the call that adds, clones or activates it.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, at the start of the first frame that begins with the component enabled.
    virtual void OnFirstFrame() {}

    /// Also when the object is deactivated, and before destruction.
    virtual void OnDisable() {}

    /// Only for a component whose creation hook has run.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // The next five reach enabled components on active objects.

    /// The object has another object layer.
    virtual void OnLayerChanged() {}

    /// The object or one of its ancestors has another parent.
    virtual void OnParentChanged() {}

    /// A child came or went; neither activation nor a change of order counts.
    virtual void OnChildrenChanged() {}
    virtual void OnChildrenReordered() {}

    /// The size of the object's rectangle transform has changed.
    virtual void OnRectChanged() {}

    /// Within a phase, lower runs earlier, and equal in the order of enabling.
    virtual int FrameOrder() const { return 0; }

    void TearDown() override;

private:
    friend class FrameHooks;
    friend class RoutineScheduler;
    friend class Scene;
    friend class SceneObject;
    friend class Transform;
    enum class FrameHook { FixedStep, Frame, LateFrame };

    // Override these, but never call them: the first call of a default takes the component off that hook's list
    // for good, which is why a component without frame hooks costs nothing.
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();

    /// Runs the hooks that lead from the state last seen to the present one. A hook may change it again.
    void Reconcile();
    void RunDestructionHook();

    Handle<SceneObject> m_object;
    std::vector<FrameRoutine> m_routines;
    std::array<std::int32_t, 3> m_hookPlaces{-1, -1, -1};
    std::array<bool, 3> m_lacksHook{};
    bool m_enabled = true;
    bool m_created = false;
    bool m_running = false;
    bool m_hadFirstFrame = false;
    bool m_finished = false;
};

} // namespace Engine
