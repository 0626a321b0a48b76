/*
 * Puts a clone of a template into a named window and keeps it over this object's place in the
 * world. InitInstance has to succeed first: until then the getters return null, and Update and
 * Show do nothing. The clone hangs in the window and not under this object, so OnDestroy removes
 * it explicitly.
 */
#include "ui/widgets/world/UIBridge.h"

#include "core/log/LogTool.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"
#include "engine/graphics/Camera.h"
#include "ui/windows/UIManager.h"
#include "ui/windows/UIUtility.h"

namespace VEXA::UI {

using namespace Engine;

ENGINE_REGISTER(UIBridge);

void UIBridge::Describe(Type<UIBridge>& type) {
    type.Base<Component>()
        .Field("m_targetWindowName", &UIBridge::m_targetWindowName)
        .Field("m_prefab", &UIBridge::m_prefab)
        .Method("InitInstance(uiPriority = '')", &UIBridge::InitInstance)
        .Method("GetInstance()", &UIBridge::GetInstance)
        .Method("GetInstanceComponent(type)",
                [](UIBridge& self, const TypeInfo* of) { return self.GetInstanceComponent(*of); })
        .Method("Update()", &UIBridge::Update);
}

void UIBridge::InitInstance(std::string_view uiPriority) {
    const auto manager = UIManager::Instance();
    // A second call does nothing while the first element exists, nor does a call before the window
    // can be found.
    const UIWindow* window = manager && !m_instance ? manager->FindWindow(m_targetWindowName) : nullptr;
    if (!window) return;
    if (!m_prefab) throw Error("{} has no template for its element", ToString());

    // A child named "UIBridges" holds the elements if the window has one; otherwise the window
    // itself does.
    const Transform* bridges = window->GetTransform().Find("UIBridges");
    m_targetWindowTransform = RectangleTransform::Of((bridges ? *bridges : window->GetTransform()).GetSceneObject());
    Transform* parent = uiPriority.empty() ? m_targetWindowTransform.Get() : m_targetWindowTransform->Find(uiPriority);
    // An unknown priority only costs a warning, and the element goes directly under the holder.
    if (!parent) {
        Debug::LogTool::LogWarning("GamePlay", "没有这个优先级的节点：{}", uiPriority);
        parent = m_targetWindowTransform.Get();
    }

    SceneObject& element = m_prefab->Clone(parent);
    // If the bridge died during the cloning, its OnDestroy can no longer remove the element, so it
    // is destroyed here and not kept.
    if (!IsAlive() || !element.IsAlive()) return element.DestroyNow();
    m_instance = RectangleTransform::Of(element);
    // Places the element at once, so it does not wait for the next update.
    Update();
}

SceneObject* UIBridge::GetInstance() const {
    return m_instance ? &m_instance->GetSceneObject() : nullptr;
}

Component* UIBridge::GetInstanceComponent(const TypeInfo& type) const {
    return m_instance ? GetInstance()->First(SceneObject::Scope::Self, true, type) : nullptr;
}

void UIBridge::Update() {
    if (!m_instance || !m_targetWindowTransform) return;
    if (!m_cam) m_cam = Camera::Main();
    const Vector2 position = UIUtility::WorldToUIPos(m_cam.Get(), GetTransform(), *m_targetWindowTransform);
    // A position that is not finite is skipped, and the element stays where it was.
    if (IsFinite(position)) m_instance->SetAnchoredPosition(position);
}

void UIBridge::Show(bool on) {
    if (m_instance) GetInstance()->SetActive(on);
}

void UIBridge::OnDestroy() {
    if (m_instance) GetInstance()->DestroyNow();
}

} // namespace VEXA::UI
