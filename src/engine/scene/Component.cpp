/*
 * Leads a component through its life. `Reconcile` compares the state it should be in with the
 * flags of the one last seen, and runs the hooks between them; enabling and destruction both go
 * through it. A running component is also listed with `FrameHooks`, which calls its frame hooks.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/base/types/Type.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SearchMethods.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(Component);

void Component::Describe(Type<Component>& type) {
    type.Base<Object>()
        .Field("enabled", &Component::m_enabled, &Component::SetEnabled)
        .Property("sceneObject", &Component::GetSceneObject)
        .Property("transform", &Component::GetTransform)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("StartRoutine(routine)", &Component::StartRoutine)
        .Method("StopRoutine(routine)", [](Component&, const FrameRoutine& routine) { routine.Stop(); })
        .Method("StopAllRoutines()", &Component::StopAllRoutines);
    DescribeSearchMethods(type);
}

const std::string& Component::Name() const {
    static const std::string nameless;
    return m_object ? m_object->Name() : nameless;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled || !CanBeDisabled()) return;
    m_enabled = enabled;
    Reconcile();
}

FrameRoutine Component::StartRoutine(FrameRoutine routine) {
    Services::Use<RoutineScheduler>().Start(routine, *this);
    return routine;
}

void Component::StopAllRoutines() {
    while (!m_routines.empty()) {
        // Each routine leaves the list before it is stopped, so whatever `Stop` sets off may
        // change the list.
        const FrameRoutine last = std::move(m_routines.back());
        m_routines.pop_back();
        last.Stop();
    }
}

void Component::TearDown() {
    // The hooks run while the scene object can still be reached.
    RunDestructionHook();
    if (m_object) m_object->Detach(*this);
    m_object = nullptr;
}

void Component::OnFixedStep() {
    FrameHooks::Get().Lacks(*this, FrameHook::FixedStep);
}

void Component::OnFrame() {
    FrameHooks::Get().Lacks(*this, FrameHook::Frame);
}

void Component::OnLateFrame() {
    FrameHooks::Get().Lacks(*this, FrameHook::LateFrame);
}

void Component::Reconcile() {
    if (!m_created && !m_finished && IsOnActiveObject()) {
        // Set before the hook, which may lead back into this method; otherwise creation would run
        // twice.
        m_created = true;
        Contained([this] { OnCreate(); });
    }
    if (!IsOnActiveObject()) StopAllRoutines();

    // Worked out only now, since `OnCreate` may have changed the state.
    const bool shouldRun = m_enabled && !m_finished && IsOnActiveObject();
    if (shouldRun == m_running) return;
    m_running = shouldRun;
    if (shouldRun) {
        // Listed before the hook: a component that disables itself in `OnEnable` is then removed
        // after it was added.
        FrameHooks::Get().Add(*this);
        Contained([this] { OnEnable(); });
    } else {
        FrameHooks::Get().Remove(*this);
        Contained([this] { OnDisable(); });
    }
}

void Component::RunDestructionHook() {
    // Once this is set, `Reconcile` can only disable, not create or enable. A second call does
    // nothing.
    if (std::exchange(m_finished, true)) return;
    Reconcile();
    if (m_created) Contained([this] { OnDestroy(); });
    StopAllRoutines();
}

} // namespace Engine
