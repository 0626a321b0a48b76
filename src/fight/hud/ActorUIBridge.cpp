/*
 * Lends a pooled overhead block to an actor and places it in a UI window again in each late frame.
 * InitInstance finds the window, takes a block from the pool and hangs it there; Update projects
 * the actor's position into that window, and UnInitInstance gives the block back, at the latest on
 * destruction. The getters and Show go through m_instance, so without a block they return null or
 * do nothing.
 */
#include "fight/hud/ActorUIBridge.h"

#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/graphics/Camera.h"
#include "fight/hud/ActorUI.h"
#include "fight/hud/ActorUIPool.h"
#include "ui/windows/UIManager.h"
#include "ui/windows/UIUtility.h"

using namespace Engine;
using namespace VEXA::UI;

ENGINE_REGISTER(ActorUIBridge);

void ActorUIBridge::Describe(Type<ActorUIBridge>& type) {
    type.Base<Component>()
        .Field("m_targetWindowName", &ActorUIBridge::m_targetWindowName)
        .Method("InitInstance()", &ActorUIBridge::InitInstance)
        .Method("UnInitInstance()", &ActorUIBridge::UnInitInstance)
        .Method("Update()", &ActorUIBridge::Update)
        .Method("GetInstance()", &ActorUIBridge::GetInstance)
        .Method("GetInstanceComponent(type)", &ActorUIBridge::GetInstanceComponent);
}

void ActorUIBridge::InitInstance() {
    if (m_instance || !UIManager::Instance() || !ActorUIPool::Instance()) return;
    // The window is looked up before a block is taken, so a missing window leaves no block lent.
    const UIWindow* window = UIManager::Instance()->FindWindow(m_targetWindowName);
    if (!window) return;
    m_targetWindowTransform = RectangleTransform::Of(window->GetSceneObject());
    const ActorUI* block = ActorUIPool::Instance()->AquireActorUI();
    if (!block) return;
    m_instance = RectangleTransform::Of(block->GetSceneObject());
    m_instance->SetParent(m_targetWindowTransform.Get(), false);
    // Places the block at once, so that it does not wait for the next late frame at its old
    // position.
    Update();
}

void ActorUIBridge::UnInitInstance() {
    // m_instance is emptied first, so a repeated call, such as the one from OnDestroy, finds no
    // block.
    const auto block = std::exchange(m_instance, nullptr);
    if (block && ActorUIPool::Instance()) ActorUIPool::Instance()->RecycleActorUI(block->GetComponent<ActorUI>());
}

void ActorUIBridge::Update() {
    if (!m_instance || !m_targetWindowTransform) return;
    if (!m_cam) m_cam = Camera::Main();
    m_instance->SetAnchoredPosition(UIUtility::WorldToUIPos(m_cam.Get(), GetTransform(), *m_targetWindowTransform));
}

SceneObject* ActorUIBridge::GetInstance() const {
    return m_instance ? &m_instance->GetSceneObject() : nullptr;
}

Component* ActorUIBridge::GetInstanceComponent(const TypeInfo* type) const {
    return m_instance && type ? GetInstance()->First(SceneObject::Scope::Self, true, *type) : nullptr;
}

void ActorUIBridge::Show(bool shown) const {
    if (SceneObject* block = GetInstance()) block->SetActive(shown);
}
