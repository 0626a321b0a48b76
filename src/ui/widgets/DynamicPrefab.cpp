/*
 * Enabling the component makes its child, or takes up the one it still has, and disabling it
 * destroys the child or leaves it for the next time. `m_instance` carries the child between the
 * two, and as a described field it can also be set from data.
 */
#include "ui/widgets/DynamicPrefab.h"

#include "content/assets/RetainerReference.h"
#include "core/log/LogTool.h"
#include "core/util/Extensions.h"
#include "engine/base/types/Type.h"
#include "engine/canvas/RectangleTransform.h"

using namespace Engine;

using VEXA::Utility::Extensions;

ENGINE_REGISTER(DynamicPrefab);

void DynamicPrefab::Describe(Type<DynamicPrefab>& type) {
    type.Base<Component>()
        .Field("m_prefabPath", &DynamicPrefab::m_prefabPath)
        .Field("m_prefab", &DynamicPrefab::m_prefab)
        .Field("m_instance", &DynamicPrefab::m_instance)
        .Field("ShadowTransform", &DynamicPrefab::ShadowTransform)
        .Field("DestroyWhenDisabled", &DynamicPrefab::DestroyWhenDisabled);
}

void DynamicPrefab::OnEnable() {
    if (!m_instance) m_instance = Instantiate();
    RectangleTransform* rectangle = m_instance ? RectangleTransform::From(&m_instance->GetTransform()) : nullptr;
    if (!rectangle || !ShadowTransform) return;
    // Anchors at opposite corners with no size delta make the child exactly as large as its
    // parent, also when that is resized.
    rectangle->SetAnchors({0, 0}, {1, 1});
    rectangle->SetSizeDelta({});
}

SceneObject* DynamicPrefab::Instantiate() {
    // A template around this object would be copied into each copy of itself.
    if (m_prefab && GetTransform().IsWithin(m_prefab->GetTransform())) {
        VEXA::Debug::LogTool::LogError("UI", "A dynamic prefab cannot be made of a template that holds it.", this);
        return nullptr;
    }
    if (m_prefab) return &Extensions::AddChild(GetSceneObject(), *m_prefab);
    // The test for empty must come first, since `substr(1)` throws on an empty string. "/UI/Heavy"
    // becomes "UI/Heavy".
    return m_prefabPath.empty() ? nullptr : Extensions::AddChild(GetSceneObject(), m_prefabPath.substr(1), this);
}

void DynamicPrefab::OnDisable() {
    // The handle is emptied before the child goes, so the next `OnEnable` makes a new one.
    if (m_instance && DestroyWhenDisabled) std::exchange(m_instance, nullptr)->DestroyNow();
}
